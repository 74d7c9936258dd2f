// The print and export setup dialog: texts, the range controls, the format list and file name,
// and what the services hand back.
#include "platform/print/Printer.h"
#include "preview/PrintSetupDialog.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace klv {
namespace {

// The setup dialog that is running modally at the moment, or null if there is none or the modal
// window is of another type. It is meant for code queued on a timer, which runs while Execute
// blocks.
TfrmPrintSetup* ActiveSetup() {
    return dynamic_cast<TfrmPrintSetup*>(QApplication::activeModalWidget());
}

// Only what follows the last dot of the file name itself is replaced: "a.b.c" keeps "a.b". A name
// without a dot gets the extension added, and its letter case is taken over as given.
TEST(SetupDialog, FileNameTakesTheFormatsExtension) {
    const char* rows[][3] = {
        {"REPORT.QDX", "PDF", "REPORT.PDF"},
        {"REPORT", "TXT", "REPORT.TXT"},
        {"/tmp/my.reports/sales", "CSV", "/tmp/my.reports/sales.CSV"},  // the dot is the folder's
        {"a.b.c", "XLS", "a.b.XLS"},
    };
    for (auto& r : rows)
        EXPECT_EQ(FileNameWithExtension(QString::fromLatin1(r[0]), QString::fromLatin1(r[1])),
                  QString::fromLatin1(r[2]));
}

// One dialog class serves both modes. The mode decides the title and which of the two panels is
// hidden.
TEST(SetupDialog, PrintModeShowsThePrinterPanelWithItsTexts) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smPrint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print setup dialog"));
    EXPECT_FALSE(dialog.pnlPrinter->isHidden());
    EXPECT_TRUE(dialog.pnlExport->isHidden());
    EXPECT_EQ(dialog.btnPrinter->text(), QStringLiteral("Property..."));
    EXPECT_EQ(dialog.rbOdd->text(), QStringLiteral("odd only"));
    EXPECT_EQ(
        dialog.lblPrompt->text(),
        QStringLiteral(
            "Enter page numbers and/or page ranges separated by commas. \nFor example, 1,3,5-12."));
    EXPECT_EQ(dialog.edCopy->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.rbAll->isChecked());
    dialog.edCopy->clear();
    // Sent as key strokes because the digit filter works on typed input; setText would go past it.
    // Of "1a2-" only 1 and 2 arrive.
    QTest::keyClicks(dialog.edCopy, QStringLiteral("1a2-"));
    EXPECT_EQ(dialog.edCopy->text(), QStringLiteral("12"));  // digits only
}

// The user need not pick the radio button first: a click into the edit selects prPages, and
// choosing another button afterwards takes the choice away again.
TEST(SetupDialog, ClickingIntoThePagesEditChoosesPages) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smPrint);
    // Shown first so that the edit can receive the click and the focus for the keys that follow.
    dialog.show();
    QTest::mouseClick(dialog.edPages, Qt::LeftButton);
    QTest::keyClicks(dialog.edPages, QStringLiteral("1,3,5-7"));
    const TPageRangeChoice choice = dialog.RangeChoice();
    EXPECT_EQ(choice.Kind, TPageRangeKind::prPages);
    EXPECT_EQ(choice.Pages, QStringLiteral("1,3,5-7"));
    dialog.rbEven->click();
    EXPECT_EQ(dialog.RangeChoice().Kind, TPageRangeKind::prEven);
}

// Pairs of description and extension. The tests use the positions: 0 is the prepared report, 1 is
// text and 2 is CSV.
std::vector<TExportFormat> Formats() {
    return {{QStringLiteral("Kalvento generated"), QStringLiteral("QDX")},
            {QStringLiteral("Text file"), QStringLiteral("TXT")},
            {QStringLiteral("CSV file"), QStringLiteral("CSV")}};
}

// The prepared report format at index 0 does not offer separate files, and CSV does. The file name
// follows the format: index 2 turns REPORT.QDX into REPORT.CSV.
TEST(SetupDialog, ChoosingAFormatEnablesSeparateFilesAndChangesTheExtension) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smExport);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export setup dialog"));
    EXPECT_EQ(dialog.lblFileName->text(), QStringLiteral("File:"));
    dialog.SetFormats(Formats());
    // The default name while no other has been set; it has no extension yet.
    EXPECT_EQ(dialog.edFileName->text(), QStringLiteral("REPORT"));
    dialog.edFileName->setText(QStringLiteral("REPORT.QDX"));
    EXPECT_FALSE(dialog.cbSeparateFile->isEnabled());
    dialog.cbExportType->setCurrentIndex(2);
    EXPECT_EQ(dialog.edFileName->text(), QStringLiteral("REPORT.CSV"));
    EXPECT_TRUE(dialog.cbSeparateFile->isEnabled());
    EXPECT_FALSE(dialog.cbExportType->itemIcon(2).isNull());
}

// SelectFormat(1) gives the initial name REPORT.TXT, and the filter is built from the same format
// with its extension in lower case, followed by the entry for all files.
TEST(SetupDialog, TheFileButtonOffersTheFormatsFilterAndTakesTheChosenName) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smExport);
    dialog.SetFormats(Formats());
    dialog.SelectFormat(1);
    QString title, initial, filter;
    // Takes the place of the save dialog and records what it would have been opened with. The name
    // it returns goes into the edit unchanged.
    dialog.RunSaveDialog = [&](const QString& t, const QString& name, const QString& f) {
        title = t;
        initial = name;
        filter = f;
        return QStringLiteral("/tmp/out.TXT");
    };
    dialog.pnlFileName->click();
    EXPECT_EQ(title, QStringLiteral("Input a file name for save of then page"));
    EXPECT_EQ(initial, QStringLiteral("REPORT.TXT"));
    EXPECT_EQ(filter, QStringLiteral("Text file (*.txt);;All files (*.*)"));
    EXPECT_EQ(dialog.edFileName->text(), QStringLiteral("/tmp/out.TXT"));
}

// Execute blocks in a modal loop, so each round first queues a timer with the user's actions, and
// that runs once the dialog is open. An action has to close the dialog, or Execute would not
// return.
TEST(SetupDialog, ServicesHandBackTheChoicesOnOkAndNothingOnCancel) {
    TWidgetPrintSetup print;
    TPrintSetupRequest request;
    request.Printers = {QStringLiteral("Office"), QStringLiteral("Virtual")};
    request.PrinterIndex = 1;
    TPrintSetupChoices choices;
    QTimer::singleShot(0, [] {
        TfrmPrintSetup* dialog = ActiveSetup();
        ASSERT_NE(dialog, nullptr);
        // The request's PrinterIndex 1 preselects the second name, and it comes back unchanged in
        // the choices.
        EXPECT_EQ(dialog->cbPrinterName->currentText(), QStringLiteral("Virtual"));
        dialog->edCopy->setText(QStringLiteral("3"));
        dialog->cbCollate->setChecked(true);
        dialog->rbOdd->setChecked(true);
        dialog->btnOk->click();
    });
    ASSERT_TRUE(print.Execute(request, choices));
    EXPECT_EQ(choices.PrinterIndex, 1);
    EXPECT_EQ(choices.CopiesText, QStringLiteral("3"));
    EXPECT_TRUE(choices.Collate);
    EXPECT_EQ(choices.Range.Kind, TPageRangeKind::prOdd);

    TWidgetExportSetup exportSetup;
    TExportSetupRequest exportRequest;
    exportRequest.Formats = Formats();
    // The lower-case extension is replaced as well when the format changes: with item 1
    // "sales.qdx" comes back as "sales.TXT".
    exportRequest.FileName = QStringLiteral("sales.qdx");
    TExportSetupChoices exportChoices;
    QTimer::singleShot(0, [] {
        TfrmPrintSetup* dialog = ActiveSetup();
        ASSERT_NE(dialog, nullptr);
        dialog->cbExportType->setCurrentIndex(1);
        dialog->cbSeparateFile->setChecked(true);
        dialog->btnOk->click();
    });
    ASSERT_TRUE(exportSetup.Execute(exportRequest, exportChoices));
    EXPECT_EQ(exportChoices.FormatIndex, 1);
    EXPECT_EQ(exportChoices.FileName, QStringLiteral("sales.TXT"));
    EXPECT_TRUE(exportChoices.SeparateFiles);

    QTimer::singleShot(0, [] { ActiveSetup()->btnCancel->click(); });
    // A fresh object, so that the empty file name at the end proves that a cancelled dialog writes
    // nothing into the choices.
    TExportSetupChoices untouched;
    EXPECT_FALSE(exportSetup.Execute(exportRequest, untouched));
    EXPECT_EQ(untouched.FileName, QString());
}

// The Property button changes the process printer at once and not only on OK, so Cancel has to
// undo it: the index goes 0, 1 inside the dialog, then 0 again.
TEST(SetupDialog, CancelAfterPropertyPutsBackThePrinterThatWasCurrent) {
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    devices.push_back(test::FakeA4(QStringLiteral("First")));
    devices.push_back(test::FakeA4(QStringLiteral("Second")));
    test::TScopedPrinter printer(std::move(devices));
    TWidgetPrintSetup print;
    TPrintSetupRequest request;
    request.Printers = Printer().Printers();
    request.PrinterIndex = 0;
    TPrintSetupChoices choices;
    // Starts at a value that is no printer index, so the check on 1 also fails if the timer code
    // never ran.
    int currentInside = -1;
    // Capturing by reference is fine here, because the timer fires inside Execute while the locals
    // still exist.
    QTimer::singleShot(0, [&] {
        TfrmPrintSetup* dialog = ActiveSetup();
        // Replaces the system's printer dialog and answers that printer 1 was chosen; the name box
        // must follow it.
        dialog->RunPrinterSetup = [](int) { return 1; };
        dialog->btnPrinter->click();
        currentInside = Printer().PrinterIndex();
        EXPECT_EQ(dialog->cbPrinterName->currentIndex(), 1);
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(print.Execute(request, choices));
    EXPECT_EQ(currentInside, 1);
    EXPECT_EQ(Printer().PrinterIndex(), 0);
}

}  // namespace
}  // namespace klv
