// The report settings dialog: it shows the report's settings, OK writes each group of them back
// (numbers that are not numbers, and counts below 1, falling back), Cancel changes nothing, and
// the paper list, printer choice and page preview keep their rules.
#include "designer/ReportSettingsDialog.h"

#include "controls/ColorButton.h"
#include "controls/ColorsCombo.h"
#include "controls/FontCombos.h"
#include "dialogs/PictureEditor.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/print/Printer.h"
#include "platform/ui/UiServices.h"
#include "tests/controls/ModalAnswer.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace klv {
namespace {

class ReportSettingsDialog : public ::testing::Test {
protected:
    // The model classes are registered before a label is added by its class info. Some tests call
    // front() or back() on Printers, so an empty list has to stop here: a fatal failure in SetUp
    // keeps the test body from running.
    void SetUp() override {
        RegisterReportModelClasses();
        Printers = Printer().Printers();
        ASSERT_FALSE(Printers.isEmpty()) << "the virtual printer is always listed";
        AddHeaderLabel(Report);
    }
    // Static and given its report, so that the group cases can prepare reports of their own. The
    // report must have a page header, as the band index is passed on unchecked.
    static void AddHeaderLabel(TKalvento& report) {
        report.GetBand(report.GetIndexBand(TBandType::btPageHeader))
            ->AddElement(TKlvLabel::StaticClassInfo());
    }
    // Runs the dialog on the report, lets `edit` change its controls and closes it with OK or
    // Cancel; returns what EditReportSettings returned.
    bool Edit(const std::function<void(TfrmReportSet&)>& edit, bool accept = true) {
        return Edit(Report, edit, accept);
    }
    bool Edit(TKalvento& report, const std::function<void(TfrmReportSet&)>& edit,
              bool accept = true) {
        // The answer is armed first, because EditReportSettings does not return until its dialog
        // is closed.
        test::AnswerNextDialog<TfrmReportSet>(accept, edit);
        return EditReportSettings(report, nullptr, &LayoutChanged);
    }
    TKlvBand* BandOf(TBandType type) const { return Report.GetBand(Report.GetIndexBand(type)); }

    TKalvento Report;
    QStringList Printers;
    bool LayoutChanged = false;
};

TEST_F(ReportSettingsDialog, ShowsTheReportAndGivesItBackUnchanged) {
    Report.KvProperty().SetAuthor("Ann");
    // The setter changes the number alone and adds no column bands, which is why OK below still
    // finds something to change.
    Report.SetColumnNumber(3);
    Report.PrinterSetting().SetPaperSize(TKlvPaperSize::psA5);
    const TReportSettings shown = ReadReportSettings(Report, Printers);
    EXPECT_EQ(shown.Author, QStringLiteral("Ann"));
    EXPECT_EQ(shown.ColumnNumber, QStringLiteral("3"));
    // Sizes are in tenths of a millimetre: A5 is 148 mm wide.
    EXPECT_EQ(shown.PaperWidth, QStringLiteral("1480"));
    // Order of the four flags: report title, page header, page footer, report summary. A new
    // report has only the middle two of them.
    EXPECT_EQ(shown.BandIncluded, (std::array<bool, 4>{false, true, true, false}));
    const QByteArray before = Report.SaveReportToBytes();
    EXPECT_TRUE(Edit([](TfrmReportSet& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report properties"));
        EXPECT_EQ(dialog.edProperty[0]->text(), QStringLiteral("Ann"));
        // The rows of the list follow the values of TKlvPaperSize, so an enumerator serves
        // directly as a row number.
        EXPECT_EQ(dialog.lbPaperSize->currentRow(), int(TKlvPaperSize::psA5));
        EXPECT_TRUE(dialog.rbDefaultPrinter->isChecked());
        EXPECT_FALSE(dialog.lbPrinters->isEnabled());
        EXPECT_FALSE(dialog.cbNewPage[0]->isEnabled());      // no report title
        EXPECT_FALSE(dialog.edMargin[msLeft]->isEnabled());  // default margins
    }));
    // Three columns ask for the column bands, which the report lacked.
    EXPECT_TRUE(LayoutChanged);
    EXPECT_GE(Report.GetIndexBand(TBandType::btColumnHeader), 0);
    EXPECT_GE(Report.GetIndexBand(TBandType::btColumnFooter), 0);
    // The two added bands are the only difference allowed, so they are removed before the bytes
    // are compared. Each index is looked up anew, since a deletion shifts the bands behind it.
    Report.DeleteBand(Report.GetIndexBand(TBandType::btColumnHeader));
    Report.DeleteBand(Report.GetIndexBand(TBandType::btColumnFooter));
    EXPECT_EQ(Report.SaveReportToBytes(), before);
}

// One group of settings: what the user does in the dialog and what OK leaves in the report.
struct TGroupCase {
    const char* Name;
    std::function<void(TfrmReportSet&)> Edit;
    std::function<void(TKalvento&)> Check;
    // What EditReportSettings must report through its last argument. Adding or removing a band
    // sets it, and so does the paper case; the font, printer and margin cases do not.
    bool LayoutChanged;
};

TEST_F(ReportSettingsDialog, OkAppliesEachGroupOfSettings) {
    const TGroupCase cases[] = {
        {"document properties",
         [](TfrmReportSet& d) {
             for (int i = 0; i < 4; ++i) d.edProperty[i]->setText(QStringLiteral("p%1").arg(i));
             d.memComments->setPlainText("line 1\nline 2");
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.KvProperty().Author(), QStringLiteral("p0"));
             EXPECT_EQ(r.KvProperty().Keywords(), QStringLiteral("p3"));
             EXPECT_EQ(r.KvProperty().Comments().Count(), 2);
         },
         false},
        {"fixed bands",
         [](TfrmReportSet& d) {
             d.cbInclude[1]->setChecked(false);  // page header, with its label
             d.cbInclude[0]->setChecked(true);   // report title
             d.cbNewPage[0]->setChecked(true);
             d.cbNewPage[2]->setChecked(false);  // page footer not on the last page
         },
         [](TKalvento& r) {
             // GetIndexBand gives a negative index for a band the report lacks. The title has to
             // come out at 0, ahead of the other bands, and the GetBand(0) below relies on that.
             EXPECT_LT(r.GetIndexBand(TBandType::btPageHeader), 0);
             EXPECT_EQ(r.GetIndexBand(TBandType::btReportTitle), 0);
             EXPECT_TRUE(r.GetBand(0)->NewPage());
             EXPECT_FALSE(r.GetBand(r.GetIndexBand(TBandType::btPageFooter))->NewPage());
         },
         true},
        {"default font",
         [](TfrmReportSet& d) {
             d.cbFontSize->setEditText("17");
             d.btnFontStyle[1]->setChecked(true);
             d.btnFontColor->SetColor(clMaroon);
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.Font().Size(), 17);
             EXPECT_EQ(r.Font().Style(), TFontStyles({TFontStyle::fsItalic}));
             EXPECT_EQ(r.Font().Color(), clMaroon);
         },
         false},
        {"printer",
         [](TfrmReportSet& d) {
             d.rbSpecifiedPrinter->setChecked(true);
             d.lbPrinters->setCurrentRow(d.lbPrinters->count() - 1);
         },
         [this](TKalvento& r) {
             // The rows keep the order of Printers, so the last row stands for Printers.back() and
             // its index is the size less one.
             EXPECT_EQ(r.PrinterSetting().PrinterName(), Printers.back());
             EXPECT_EQ(r.PrinterSetting().PrinterIndex(), Printers.size() - 1);
         },
         false},
        {"margins",
         [](TfrmReportSet& d) {
             d.cbDefaultMargins->setChecked(false);
             d.edMargin[msLeft]->setText("150");
             d.edMargin[msBottom]->setText("");
         },
         [](TKalvento& r) {
             const TKlvPageMargins& m = r.PrinterSetting().Margins();
             EXPECT_FALSE(m.ByDefault());
             EXPECT_EQ(m.Left(), 150);
             // An empty margin is stored as 0, unlike the empty edCountBy further down, which
             // leaves the old value in place.
             EXPECT_EQ(m.Bottom(), 0);
         },
         false},
        {"custom paper and orientation",
         [](TfrmReportSet& d) {
             d.rbOrientation[int(TKlvPrinterOrientation::spoLandscape)]->setChecked(true);
             // keyClicks adds to the text already in the field, so it is cleared first; otherwise
             // the digits would join the old width.
             d.edPaperWidth->clear();
             QTest::keyClicks(d.edPaperWidth, "1500");  // typing selects "Custom Size"
             // Setting the text is enough for the height, because the typed width has already
             // selected the custom size.
             d.edPaperHeight->setText("1200");
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.PrinterSetting().Orientation(), TKlvPrinterOrientation::spoLandscape);
             EXPECT_EQ(r.PrinterSetting().PaperSize(), TKlvPaperSize::psCustom);
             EXPECT_EQ(r.PrinterSetting().PaperSizeWidth(), 1500);
             EXPECT_EQ(r.PrinterSetting().PaperSizeHeight(), 1200);
         },
         true},
        {"paper source and duplex",
         [](TfrmReportSet& d) {
             d.lbPaperSource->setCurrentRow(int(TKlvBin::sbManual));
             d.rbDuplex[int(TKlvDuplex::sdVertical)]->setChecked(true);
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.PrinterSetting().OutputBin(), TKlvBin::sbManual);
             EXPECT_EQ(r.PrinterSetting().Duplex(), TKlvDuplex::sdVertical);
         },
         false},
        {"page frame and background",
         [](TfrmReportSet& d) {
             d.cbFrameSide[int(TKvFrameSide::ftLeft)]->setChecked(true);
             d.cbFrameColor->SetColorValue(clNavy);
             d.cbBackColor->SetColorValue(clYellow);
             d.cbImageType->setCurrentIndex(int(TKvPicType::btTile));
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.Frame().FrameType(), TKvFrameType({TKvFrameSide::ftLeft}));
             EXPECT_EQ(r.Frame().Color(), clNavy);
             EXPECT_EQ(r.Frame().BackColor(), clYellow);
             EXPECT_EQ(r.Frame().PicType(), TKvPicType::btTile);
         },
         false},
        {"bars and columns",
         [](TfrmReportSet& d) {
             d.edBarNumber->setText("2");
             d.edColumnSpace->setText("12");
             d.edColumnNumber->setText("2");
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.BarNumber(), 2);
             EXPECT_EQ(r.ColumnSpace(), 12);
             EXPECT_EQ(r.ColumnNumber(), 2);
             // More than one column brings the column header and column footer along, hence the
             // layout change expected for this case.
             EXPECT_GE(r.GetIndexBand(TBandType::btColumnHeader), 0);
             EXPECT_GE(r.GetIndexBand(TBandType::btColumnFooter), 0);
         },
         true},
        {"page numbering and two passes",
         [](TfrmReportSet& d) {
             d.edStartAt->setText("5");
             d.edCountBy->setText("");
             d.cbTwoPass->setChecked(true);
         },
         [](TKalvento& r) {
             EXPECT_EQ(r.PageNoStartAt(), 5);
             EXPECT_EQ(r.PageNoCountBy(), 1);  // not a number: unchanged
             EXPECT_TRUE(r.TwoPass());
         },
         false},
    };
    for (const TGroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh report, so no case sees the edits of another. LayoutChanged is
        // shared by them all: the font case expects false right after the band case expected true,
        // so a call has to write false as well and not only set the flag.
        TKalvento report;
        AddHeaderLabel(report);
        EXPECT_TRUE(Edit(report, c.Edit));
        c.Check(report);
        EXPECT_EQ(LayoutChanged, c.LayoutChanged);
    }
}

TEST_F(ReportSettingsDialog, PageHeaderTickedAgainComesBackEmptyInItsPlace) {
    TReportSettings settings = ReadReportSettings(Report, Printers);
    settings.BandIncluded[1] = false;  // page header
    EXPECT_TRUE(ApplyReportSettings(Report, settings));
    EXPECT_LT(Report.GetIndexBand(TBandType::btPageHeader), 0);
    settings.BandIncluded = {true, true, true, true};
    // The flags pair up with BandIncluded by index: entry 1 gives the page header no new page, and
    // entry 3 gives the summary one.
    settings.BandNewPage = {false, false, true, true};
    EXPECT_TRUE(ApplyReportSettings(Report, settings));
    const TBandType order[] = {TBandType::btReportTitle, TBandType::btPageHeader,
                               TBandType::btDetail, TBandType::btPageFooter,
                               TBandType::btReportSummary};
    ASSERT_EQ(Report.BandCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Report.GetBand(i)->BandType(), order[i]) << i;
    EXPECT_EQ(Report.GetBand(1)->ObjectCount(), 0);  // the old header's label went with it
    EXPECT_FALSE(Report.GetBand(1)->NewPage());
    EXPECT_TRUE(Report.GetBand(4)->NewPage());
    EXPECT_FALSE(ApplyReportSettings(Report, settings));  // nothing to add or delete now
}

// Hands out one file name as if the user had chosen it.
class TChosenFile : public IOpenFileDialog {
public:
    explicit TChosenFile(QString name) : FName(std::move(name)) {}
    // The request is ignored, and true stands for a user who confirmed the file dialog.
    bool Execute(const TOpenFileRequest&, QString& fileName) override {
        fileName = FName;
        return true;
    }

private:
    QString FName;
};

TEST_F(ReportSettingsDialog, BackgroundPictureReachesTheReportOnlyOnOk) {
    QTemporaryDir folder;
    const QString file = folder.filePath("back.bmp");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file, "BMP"));
    // Starts from a copy of the current services, so that only the file dialog is replaced. The
    // ASSERT above comes before the swap, so its early return cannot leave the replacement behind.
    TUiServices services = UiServices();
    services.OpenFile = std::make_shared<TChosenFile>(file);
    const TUiServices previous = SetUiServices(services);
    // The picture editor opens on the dialog's copy; its Load reads the chosen file.
    const auto choose = [](TfrmReportSet& d) {
        test::AnswerNextDialog<TfrmPicEdit>(true,
                                            [](TfrmPicEdit& editor) { editor.btnLoad->click(); });
        d.btnPicture->click();
    };
    // The same choice is made twice, cancelled first. The report must still have no picture after
    // that, so the one found at the end can only come from the second run.
    EXPECT_FALSE(Edit(choose, false));
    EXPECT_TRUE(Report.Frame().Picture().Empty());
    EXPECT_TRUE(Edit(choose));
    EXPECT_EQ(QSize(Report.Frame().Picture().Width(), Report.Frame().Picture().Height()),
              QSize(8, 6));
    // The services outlive this test; without this line later tests would be handed the chosen
    // file, whose folder is gone once the QTemporaryDir is destroyed.
    SetUiServices(previous);
}

TEST_F(ReportSettingsDialog, CancelChangesNothing) {
    const QByteArray before = Report.SaveReportToBytes();
    // The edits touch several groups at once, and comparing the saved bytes also catches a change
    // in a setting that no line here names.
    EXPECT_FALSE(Edit(
        [](TfrmReportSet& d) {
            d.edProperty[0]->setText("someone");
            d.cbInclude[1]->setChecked(false);
            d.edColumnNumber->setText("3");
            d.lbPaperSize->setCurrentRow(int(TKlvPaperSize::psA3));
            d.cbImageType->setCurrentIndex(2);
            d.btnFontStyle[0]->setChecked(true);
        },
        false));
    EXPECT_EQ(Report.SaveReportToBytes(), before);
}

TEST_F(ReportSettingsDialog, ZeroOrMissingCountsOfBarsAndColumnsFallBackToOne) {
    // Text typed and count expected. "00" is not the text "0" but still the number zero, so the
    // rule has to look at the value.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"", 1}, {"00", 1}, {"3", 3}};
    for (const auto& [text, count] : cases) {
        // Both counts start at 2 in each round, so that a fallback to 1 can be told from a value
        // left alone.
        Report.SetColumnNumber(2);
        Report.SetBarNumber(2);
        TReportSettings settings = ReadReportSettings(Report, Printers);
        settings.BarNumber = settings.ColumnNumber = QString::fromLatin1(text);
        ApplyReportSettings(Report, settings);
        EXPECT_EQ(Report.BarNumber(), count) << '"' << text << '"';
        EXPECT_EQ(Report.ColumnNumber(), count) << '"' << text << '"';
        // One column goes without a column header band, three columns have one. The "3" comes
        // last, so the rows before it start with no column bands left over.
        EXPECT_EQ(Report.GetIndexBand(TBandType::btColumnHeader) >= 0, count > 1) << text;
    }
}

TEST_F(ReportSettingsDialog, TypingASizeChoosesCustomAndANamedSizeOverwritesBoth) {
    TfrmReportSet dialog(Printers);
    std::array<TKlvPaperMetrics, KlvPaperSizeCount> extents{};
    for (int i = 0; i < KlvPaperSizeCount; ++i)
        extents[i] = SettingsPaperExtent(Report, TKlvPaperSize(i));
    dialog.SetSettings(ReadReportSettings(Report, Printers), extents);
    EXPECT_TRUE(dialog.lbPaperSize->item(int(TKlvPaperSize::psA4))
                    ->text()
                    .contains(QStringLiteral("2100 x 2970")));
    QTest::keyClicks(dialog.edPaperHeight, "1");
    EXPECT_EQ(dialog.lbPaperSize->currentRow(), int(TKlvPaperSize::psCustom));
    dialog.lbPaperSize->setCurrentRow(int(TKlvPaperSize::psLetter));
    // Letter is 215.9 by 279.4 mm, again in tenths of a millimetre.
    EXPECT_EQ(dialog.edPaperWidth->text(), QStringLiteral("2159"));
    EXPECT_EQ(dialog.edPaperHeight->text(), QStringLiteral("2794"));
    // Filling the two fields from the named size must not count as typing, or the list would jump
    // back to the custom size.
    EXPECT_EQ(dialog.lbPaperSize->currentRow(), int(TKlvPaperSize::psLetter));
}

TEST_F(ReportSettingsDialog, APrinterThatIsNotInstalledOpensWithTheDefaultPrinter) {
    Report.PrinterSetting().SetPrinterName("No such printer");
    ASSERT_EQ(Report.PrinterSetting().PrinterIndex(), -1);
    EXPECT_FALSE(ReadReportSettings(Report, Printers).SpecifiedPrinter);
    Report.PrinterSetting().SetPrinterName(Printers.front());
    const TReportSettings named = ReadReportSettings(Report, Printers);
    EXPECT_TRUE(named.SpecifiedPrinter);
    EXPECT_EQ(named.PrinterName, Printers.front());
}

TEST_F(ReportSettingsDialog, PreviewMarginsScaleThePageIntoTheBox) {
    struct TCase {
        int PageWidth, PageHeight;
        std::array<int, 4> Margins;  // left, top, right, bottom
        // The order differs from Margins: left, right, top, bottom.
        TPreviewMargins Expected;
    };
    // First row: left is 90 * 210 / 2100 = 9; right is 90 * 105 / 2100 = 4.5, cut to 4 and taken
    // from 90; top is 107 * 297 / 2970 = 10.7, cut to 10; bottom is 21.4, cut to 21 and taken from
    // 107. In the last row only the left product leaves the int range, yet the right line falls to
    // 0 with it, although its own margin of 0 would put it at 90.
    const TCase cases[] = {
        {2100, 2970, {210, 297, 105, 594}, {9, 90 - 4, 10, 107 - 21}},  // 90 x 107 box
        {0, 2970, {210, 297, 105, 594}, {0, 0, 10, 86}},      // no width: both vertical lines 0
        {2100, 2970, {0x7fffffff, 0, 0, 0}, {0, 0, 0, 107}},  // the product overflows
    };
    for (const TCase& c : cases) {
        const TPreviewMargins lines = PreviewMargins(90, 107, c.PageWidth, c.PageHeight, c.Margins);
        EXPECT_EQ(lines.Left, c.Expected.Left);
        EXPECT_EQ(lines.Right, c.Expected.Right);
        EXPECT_EQ(lines.Top, c.Expected.Top);
        EXPECT_EQ(lines.Bottom, c.Expected.Bottom);
    }
}

}  // namespace
}  // namespace klv
