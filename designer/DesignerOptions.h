#pragma once
// The designer's options, their place in the settings store (the registry key
// "\SOFTWARE\Dulcarin\Kalvento\Designer"), the toolbar panels' stored layout, and the report file
// commands' backup rule.

#include "platform/gfx/Color.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace klv {

class TKalvento;

// The toolbar panels, as bits of the Toolbars mask (bit 0 = rtStandard ... bit 4 = rtAlignment).
enum class TKlvDToolbar { rtStandard, rtFont, rtFrame, rtElement, rtAlignment };
inline constexpr int kAllToolbars = 0x1F;

struct TKlvDOptions {
    bool DisplayGrid = true;
    bool SnapToGrid = false;
    int GridSizeX = 8;  // pixels
    int GridSizeY = 8;
    bool ShowBandTitle = false;  // edited and stored; the surface always shows titles
    bool Flat = true;
    bool AutoSaveOptions = false;
    bool CreateBackup = true;
    bool ShowExplorer = false;
    bool ShowInspector = true;
    int Toolbars = kAllToolbars;
    TColor Color = 0xDDDDDD;
    int UndoDepth = 100;  // the most edits the designer can undo; stored as "UndoDepth"
    int curPalette = 0;   // the palette tool in use; not stored

    bool HasToolbar(TKlvDToolbar bar) const { return Toolbars & (1 << int(bar)); }
    bool operator==(const TKlvDOptions&) const = default;
};

// The four toolbar panels whose place is stored, in this order: pnlMode, pnlFont, pnlFrame,
// pnlAlign (the element palette's is not).
struct TPanelPlace {
    bool Visible = true;
    QRect Bounds;
    bool operator==(const TPanelPlace&) const = default;
};
using TPanelLayout = std::array<TPanelPlace, 4>;
inline constexpr const char* kStoredPanels[] = {"pnlMode", "pnlFont", "pnlFrame", "pnlAlign"};

inline const QString kDesignerSettingsKey =
    QStringLiteral("\\SOFTWARE\\Dulcarin\\Kalvento\\Designer");

// Writes every option and panel value. configRoot as for TSettings (empty: the user's).
void SaveDesignerSettings(const TKlvDOptions& options, const TPanelLayout& panels,
                          const QString& configRoot = {});
// Reads each value that exists and keeps the current setting otherwise. Grid sizes below 1
// become 8, the toolbar mask keeps only its five bits, and panel bounds are clamped into a
// window of windowSize so no toolbar is lost off screen.
void LoadDesignerSettings(TKlvDOptions& options, TPanelLayout& panels, QSize windowSize,
                          const QString& configRoot = {});

// A grid size text from the options dialog: 8 unless it is an integer of at least 1.
int GridSizeFromText(const QString& text);

// The backup beside a report file: the extension of the file-name part (not of a folder)
// replaced by ".~klv", or ".~klv" appended when the name has none.
QString BackupFileName(const QString& fileName);

// Saves the report under fileName; with createBackup the existing file is first copied to its
// backup name (written atomically; a failed copy is ignored and the save goes ahead).
void SaveReportWithBackup(TKalvento& report, const QString& fileName, bool createBackup);

}  // namespace klv
