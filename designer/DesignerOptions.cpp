/*
 * Stores the designer's options and toolbar panel places in a settings store, and writes report
 * files with an optional backup. Two tables of names and member pointers drive both directions, so
 * a value listed there is saved and loaded under the same name. Loading uses the value already in
 * the caller's structures as the fallback, then forces the numbers into usable ranges. The report
 * functions are separate from the store: the backup name is worked out from the file name alone,
 * and the old file is copied before the new one is written.
 */
#include "designer/DesignerOptions.h"

#include "designer/SurfaceGeometry.h"
#include "model/Kalvento.h"
#include "platform/core/FileIO.h"
#include "platform/core/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace klv {

namespace {

// The stored values: name and member, Booleans and integers apart.
struct TBoolValue {
    const char* Name;
    bool TKlvDOptions::*Member;
};
// One row here is enough to have a Boolean both saved and loaded. The name is the stored key, so
// renaming it makes values saved earlier fall back to the current setting.
constexpr TBoolValue kBools[] = {
    {"DisplayGrid", &TKlvDOptions::DisplayGrid},
    {"SnapToGrid", &TKlvDOptions::SnapToGrid},
    {"ShowBandTitle", &TKlvDOptions::ShowBandTitle},
    {"AutoSaveOptions", &TKlvDOptions::AutoSaveOptions},
    {"CreateBackup", &TKlvDOptions::CreateBackup},
    {"ShowExplorer", &TKlvDOptions::ShowExplorer},
    {"ShowInspector", &TKlvDOptions::ShowInspector},
    {"Flat", &TKlvDOptions::Flat},
};
struct TIntValue {
    const char* Name;
    int TKlvDOptions::*Member;
};
constexpr TIntValue kInts[] = {{"GridSizeX", &TKlvDOptions::GridSizeX},
                               {"GridSizeY", &TKlvDOptions::GridSizeY},
                               {"Toolbars", &TKlvDOptions::Toolbars},
                               {"UndoDepth", &TKlvDOptions::UndoDepth}};

// Joins the panel's name and the part: panel 0 with "Left" gives "pnlModeLeft". The index must be
// below the four entries of kStoredPanels.
QString PanelValue(int panel, const char* part) {
    return QString::fromLatin1(kStoredPanels[panel]) + QString::fromLatin1(part);
}

}  // namespace

void SaveDesignerSettings(const TKlvDOptions& options, const TPanelLayout& panels,
                          const QString& configRoot) {
    TSettings store(kDesignerSettingsKey, configRoot);
    for (const TBoolValue& v : kBools)
        store.WriteBool(QString::fromLatin1(v.Name), options.*v.Member);
    for (const TIntValue& v : kInts)
        store.WriteInteger(QString::fromLatin1(v.Name), options.*v.Member);
    store.WriteInteger(QStringLiteral("Color"), int(options.Color));
    for (int p = 0; p < int(panels.size()); ++p) {
        const TPanelPlace& place = panels[p];
        store.WriteBool(PanelValue(p, "Visible"), place.Visible);
        store.WriteInteger(PanelValue(p, "Left"), place.Bounds.left());
        store.WriteInteger(PanelValue(p, "Top"), place.Bounds.top());
        store.WriteInteger(PanelValue(p, "Width"), place.Bounds.width());
        store.WriteInteger(PanelValue(p, "Height"), place.Bounds.height());
    }
    store.Flush();
}

void LoadDesignerSettings(TKlvDOptions& options, TPanelLayout& panels, QSize windowSize,
                          const QString& configRoot) {
    const TSettings store(kDesignerSettingsKey, configRoot);
    for (const TBoolValue& v : kBools)
        options.*v.Member = store.ReadBool(QString::fromLatin1(v.Name), options.*v.Member);
    for (const TIntValue& v : kInts)
        options.*v.Member = store.ReadInteger(QString::fromLatin1(v.Name), options.*v.Member);
    options.Color = TColor(store.ReadInteger(QStringLiteral("Color"), int(options.Color)));
    // Range checks run after all reads, so they also correct an unusable value that was already in
    // options when the store holds none.
    options.GridSizeX = NormalizedGridSize(options.GridSizeX);
    options.GridSizeY = NormalizedGridSize(options.GridSizeY);
    options.Toolbars &= kAllToolbars;
    options.UndoDepth = std::max(1, options.UndoDepth);
    for (int p = 0; p < int(panels.size()); ++p) {
        TPanelPlace& place = panels[p];
        place.Visible = store.ReadBool(PanelValue(p, "Visible"), place.Visible);
        QRect b = place.Bounds;
        b = QRect(store.ReadInteger(PanelValue(p, "Left"), b.left()),
                  store.ReadInteger(PanelValue(p, "Top"), b.top()),
                  store.ReadInteger(PanelValue(p, "Width"), b.width()),
                  store.ReadInteger(PanelValue(p, "Height"), b.height()));
        // Size is limited before position, which keeps the upper bound for left and top from going
        // negative. In a window 800 wide, a stored left of 900 with width 200 becomes left 600; a
        // stored width of 1000 becomes 800 at left 0. The window size itself must not be negative,
        // as std::clamp needs ordered bounds.
        const int w = std::clamp(b.width(), 0, windowSize.width());
        const int h = std::clamp(b.height(), 0, windowSize.height());
        place.Bounds = QRect(std::clamp(b.left(), 0, windowSize.width() - w),
                             std::clamp(b.top(), 0, windowSize.height() - h), w, h);
    }
}

int GridSizeFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text such as "12 px", an empty text or a number too large for int fails to parse and gives
    // the default; a parsed 0 or negative goes through the same normalization as stored sizes.
    return ok ? NormalizedGridSize(value) : kDefaultGridSize;
}

QString BackupFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    // Searching only the file-name part keeps "a.b/report" from being cut at the folder's dot: it
    // becomes "a.b/report.~klv". A dot at position 0 does not count as an extension, so ".klv"
    // becomes ".klv.~klv".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = fileName.left(fileName.size() - name.size());
    return folder + base + QStringLiteral(".~klv");
}

void SaveReportWithBackup(TKalvento& report, const QString& fileName, bool createBackup) {
    if (createBackup && QFile::exists(fileName)) {
        try {
            QFile current(fileName);
            // A file that exists but cannot be opened is skipped without an exception, and the
            // save still follows.
            if (current.open(QIODevice::ReadOnly))
                WriteFileAtomically(BackupFileName(fileName), current.readAll());
        } catch (const std::exception&) {
            // A backup is a courtesy: losing it must not cost the user the save itself.
        }
    }
    // This stays outside the try block, so an exception from the save itself reaches the caller.
    report.SaveReport(fileName);
}

}  // namespace klv
