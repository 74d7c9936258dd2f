// The designer's options in the settings store, the grid-size texts, and saving with backups.
#include "designer/DesignerOptions.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

// Checks how designer options and toolbar panel positions pass through the settings store, how
// grid-size text is parsed, and how saving a report keeps a backup. Each test that touches the
// disk has its own temporary folder, so no stored value reaches another test. Loading fills
// objects the caller passes in: a missing value leaves the field as it was, while a faulty one is
// replaced or fitted to the window size given.
TEST(DesignerOptions, SettingsWrittenAreReadBackFromTheStoreFile) {
    QTemporaryDir dir;
    TKlvDOptions saved;
    saved.SnapToGrid = true;
    saved.GridSizeX = 4;
    saved.GridSizeY = 12;
    saved.CreateBackup = false;
    saved.Toolbars = 0b10101;
    saved.Color = 0x00FF00;
    TPanelLayout panels;
    // These bounds lie inside the 1000 by 800 area passed on loading, so fitting to the window
    // leaves them unchanged and the comparison can be exact.
    panels[1] = {false, QRect(10, 20, 300, 30)};
    SaveDesignerSettings(saved, panels, dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Dulcarin/Kalvento.conf"))));
    TKlvDOptions read;
    TPanelLayout readPanels;
    LoadDesignerSettings(read, readPanels, {1000, 800}, dir.path());
    EXPECT_EQ(read, saved);
    EXPECT_EQ(readPanels, panels);
    const TSettings store(kDesignerSettingsKey, dir.path());
    // Reading the store directly pins the key name as well: the top of panel 1 is kept as
    // pnlFontTop. A renamed key would still pass the round trip but lose the positions users have
    // already stored.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("pnlFontTop")), 20);
}

TEST(DesignerOptions, MissingValuesKeepTheCurrentSettings) {
    QTemporaryDir dir;
    TKlvDOptions options;
    options.GridSizeX = 5;
    TPanelLayout panels;
    panels[0].Bounds = QRect(1, 2, 3, 4);
    // Nothing was saved in this folder, so no key exists and the values set above must survive the
    // load.
    LoadDesignerSettings(options, panels, {1000, 800}, dir.path());
    EXPECT_EQ(options.GridSizeX, 5);
    EXPECT_EQ(panels[0].Bounds, QRect(1, 2, 3, 4));
}

TEST(DesignerOptions, StoredFaultsAreMendedOnReading) {
    QTemporaryDir dir;
    {
        // The inner scope destroys this store before LoadDesignerSettings reads the same settings.
        TSettings store(kDesignerSettingsKey, dir.path());
        store.WriteInteger(QStringLiteral("GridSizeX"), 0);
        store.WriteInteger(QStringLiteral("GridSizeY"), -4);
        // Sets fifteen bits; those that stand for no toolbar must be dropped, which leaves exactly
        // kAllToolbars.
        store.WriteInteger(QStringLiteral("Toolbars"), 0x7FFF);
        store.WriteInteger(QStringLiteral("pnlModeLeft"), 5000);
        store.WriteInteger(QStringLiteral("pnlModeTop"), -50);
        store.WriteInteger(QStringLiteral("pnlModeWidth"), 3000);
        store.WriteInteger(QStringLiteral("pnlModeHeight"), 30);
    }
    TKlvDOptions options;
    TPanelLayout panels;
    LoadDesignerSettings(options, panels, {1000, 800}, dir.path());
    EXPECT_EQ(options.GridSizeX, 8);
    EXPECT_EQ(options.GridSizeY, 8);
    EXPECT_EQ(options.Toolbars, kAllToolbars);
    // The width 3000 is cut to 1000, which leaves 0 as the only left edge that fits, in place of
    // 5000. The top rises from -50 to 0, and the height of 30 already fits.
    EXPECT_EQ(panels[0].Bounds, QRect(0, 0, 1000, 30));  // inside the window
}

TEST(DesignerOptions, GridSizeTextsThatAreNotPositiveIntegersBecomeEight) {
    // Spaces around a number are accepted, but 4.5 is not cut down to 4: text that is no whole
    // number counts as invalid.
    const std::pair<const char*, int> rows[] = {{"12", 12}, {" 3 ", 3}, {"abc", 8}, {"", 8},
                                                {"0", 8},   {"-2", 8},  {"4.5", 8}};
    for (auto [text, size] : rows)
        EXPECT_EQ(GridSizeFromText(QString::fromLatin1(text)), size) << text;
}

TEST(DesignerOptions, BackupReplacesTheExtensionOfTheFileNamePartOnly) {
    // clang-format off
    const std::pair<const char*, const char*> rows[] = {
        {"/r/report.klv", "/r/report.~klv"},
        {"/r/report", "/r/report.~klv"},
        {"/r/v1.2/report", "/r/v1.2/report.~klv"},  // a dot in a folder is no extension
        {"/r/a.b.klv", "/r/a.b.~klv"},
        {"report.klv", "report.~klv"},
    };
    // clang-format on
    for (auto [file, backup] : rows)
        EXPECT_EQ(BackupFileName(QString::fromLatin1(file)), QString::fromLatin1(backup));
}

TEST(DesignerOptions, SavingOverAReportKeepsThePreviousContentAsBackup) {
    RegisterReportModelClasses();  // reading the report back finds its classes by name
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.klv"));
    const QString backup = dir.filePath(QStringLiteral("report.~klv"));
    TKalvento report;
    SaveReportWithBackup(report, file, true);  // no file yet: no backup
    EXPECT_FALSE(QFile::exists(backup));
    QFile first(file);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The bytes are captured before the second save overwrites the file, for an exact comparison
    // with the backup.
    const QByteArray before = first.readAll();
    first.close();
    // Makes the second save differ from the first, so the old and new contents can be told apart.
    report.GetBand(0)->SetHeight(77);
    SaveReportWithBackup(report, file, true);
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    TKalvento reread;
    reread.LoadReport(file);
    EXPECT_EQ(reread.GetBand(0)->Height(), 77);
    // The earlier backup has to go first; otherwise its presence would hide whether the save with
    // backups off had made one.
    QFile::remove(backup);
    SaveReportWithBackup(report, file, false);
    EXPECT_FALSE(QFile::exists(backup));
}

}  // namespace
}  // namespace klv
