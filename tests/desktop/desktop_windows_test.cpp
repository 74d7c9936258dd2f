// The windows of kalvento-designer and kalvento-preview offscreen: a sample opens over its data,
// generates and exports; failures leave the session as it was; the data-source dialog checks
// what it is given; the designer opens on the report and marks it modified.
#include "apps/desktop/DesktopScope.h"
#include "apps/desktop/ExportPages.h"
#include "apps/kalvento-designer/DataSourceDialog.h"
#include "apps/kalvento-designer/DesignerMainWindow.h"
#include "apps/kalvento-preview/PreviewProgram.h"
#include "model/Kalvento.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/ModalCloser.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace klv::desktop {
namespace {

using test::Demo;

// Drives the windows, sessions and dialogs inside the test process, so that labels, tables and the
// report behind them can be inspected directly. In the designer, sources are set on the session
// and the report is opened within Guarded, after which the summary and the sources table show the
// outcome. Exports take a prepared report, derive the format from the output name and hand both to
// ExportAllPages. The failure tests call Open and SetSources without Guarded and expect the
// exception itself. Files are written to a temporary folder that goes away with the fixture.
class DesktopWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Demo().Ready()) << Demo().Problem().toStdString(); }
    QString Out(const QString& name) const { return FOut.filePath(name); }
    static QByteArray Head(const QString& file, int bytes) {
        return test::ReadAll(file).left(bytes);
    }
    // Windows are locals of the test bodies, so they are destroyed before this member, which lives
    // as long as the fixture.
    TDesktopScope FScope;
    QTemporaryDir FOut;
};

TEST_F(DesktopWindows, DesignerOpensTheSalesSampleOverItsSourceAndExportsIt) {
    TDesignerMainWindow window;
    window.Guarded([&] {
        window.Session().SetSources({{"Sales", test::SalesSource()}});
        window.OpenReport(Demo().Report("sales"));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowTitle().startsWith("sales.klv")) << window.windowTitle().toStdString();
    // Fatal, because the next line dereferences the item in row 0, and item gives null for a cell
    // that does not exist.
    ASSERT_EQ(window.SourcesTable()->rowCount(), 1);
    EXPECT_EQ(window.SourcesTable()->item(0, 0)->text(), "Sales");
    EXPECT_FALSE(window.Summary()->toPlainText().contains("no source binds"));
    TKalvento& report = window.Session().Report();
    // The pages counted and exported below come from this call, so it has to precede both.
    report.Prepare();
    ASSERT_GT(report.PageCount(), 0);
    ExportAllPages(report, Out("sales.pdf"), ExportFormatOf(Out("sales.pdf")));
    EXPECT_EQ(Head(Out("sales.pdf"), 5), "%PDF-");
}

TEST_F(DesktopWindows, DesignerNamesTheDatasetsNoSourceBinds) {
    TDesignerMainWindow window;
    window.Guarded([&] { window.OpenReport(Demo().Report("sales")); });
    const QString summary = window.Summary()->toPlainText();
    EXPECT_TRUE(summary.contains("datasets no source binds yet: Sales")) << summary.toStdString();
    // The report is already open at this point, so adding the source alone has to refresh the
    // summary, without a second OpenReport.
    window.Guarded([&] { window.AddSource({"Sales", test::SalesSource()}); });
    EXPECT_FALSE(window.Summary()->toPlainText().contains("no source binds"));
}

TEST_F(DesktopWindows, AFailedOpenOrBindingLeavesTheSessionAsItWas) {
    TReportSession session;
    session.SetSources({{"Sales", test::SalesSource()}});
    session.Open(Demo().Report("sales"));
    // The serialized report serves as a snapshot: equal bytes after the three failed calls show
    // that none of them left a partial change.
    const QByteArray before = session.Report().SaveReportToBytes();
    EXPECT_THROW(session.Open(Out("missing.klv")), Exception);
    // This source is well formed but its file does not exist, while the next one has no kind
    // before a colon. Both must throw and leave the earlier Sales binding in place.
    EXPECT_THROW(session.SetSources({{"Sales", "csv:" + Out("missing.csv")}}), Exception);
    EXPECT_THROW(session.SetSources({{"Sales", "nonsense"}}), Exception);
    EXPECT_EQ(session.FileName(), Demo().Report("sales"));
    ASSERT_EQ(session.Sources().size(), 1);
    EXPECT_EQ(session.Report().SaveReportToBytes(), before);
    session.Report().Prepare();  // the datasets still bound
    EXPECT_GT(session.Report().PageCount(), 0);
}

TEST_F(DesktopWindows, SaveWritesTheReportThatOpensAgain) {
    TReportSession session;
    session.Open(Demo().Report("products"));
    // Set by hand, so that the false checked below can only come from Save.
    session.Modified = true;
    session.Save(Out("copy.klv"));
    EXPECT_FALSE(session.Modified);
    // Saving to another path also moves the session to it: the name is now copy.klv, no longer the
    // products sample.
    EXPECT_EQ(session.FileName(), Out("copy.klv"));
    TReportSession again;
    again.Open(Out("copy.klv"));
    // A full round trip: the report read back from copy.klv must serialize to the same bytes as
    // the one that was saved.
    EXPECT_EQ(again.Report().SaveReportToBytes(), session.Report().SaveReportToBytes());
}

TEST_F(DesktopWindows, DataSourceDialogChecksNameAndSource) {
    // The list passed in holds the names already taken, which is what the row with "sales" runs
    // into. The rows with a.csv pass although no test creates that file, so the dialog judges the
    // form of a source and not whether it can be opened.
    TDataSourceDialog dialog({"Sales"});
    const struct {
        const char* Name;
        const char* Source;
        const char* Problem;  // part of the message; empty when the entry is good
    } cases[] = {
        {"", "csv:a.csv", "Give the dataset a name"},
        {"Orders.x", "csv:a.csv", "Give the dataset a name"},
        {"sales", "csv:a.csv", "bound already"},  // names match ignoring case, as expressions do
        {"Orders", "ftp://x", "data source 'ftp://x'"},
        {"Orders", "csv:a.csv", ""},
        {"Orders", "qtsql:QSQLITE:/tmp/x.db?sql=SELECT 1", ""},
    };
    for (const auto& c : cases) {
        dialog.NameEdit()->setText(c.Name);
        dialog.SourceEdit()->setText(c.Source);
        const QString problem = dialog.Problem();
        // An empty expectation needs its own branch, because contains with an empty string is true
        // for any text and would let an unwanted message pass.
        if (*c.Problem == 0)
            EXPECT_TRUE(problem.isEmpty()) << c.Name << " " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(c.Problem)) << c.Name << " " << problem.toStdString();
    }
}

TEST_F(DesktopWindows, TheCsvButtonFillsTheSourceAndNamesTheDataset) {
    TDataSourceDialog dialog({});
    // Stands in for the file prompt, so the click gets a path at once. From /data/towns.csv the
    // dialog must derive the name towns, without folder or extension, and the source
    // csv:/data/towns.csv.
    dialog.ChooseFile = [](const QString&, const QString&) { return QString("/data/towns.csv"); };
    // The button is found by its caption. If the caption changes, nothing is clicked and the
    // comparison below fails.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "CSV file...") button->click();
    EXPECT_EQ(dialog.Source(), (cli::TNameValue{"towns", "csv:/data/towns.csv"}));
}

TEST_F(DesktopWindows, DesignOpensTheDesignerOnTheReportAndMarksItModified) {
    TDesignerMainWindow window;
    window.Guarded([&] { window.OpenReport(Demo().Report("sales")); });
    // The action opens a modal window, which would keep trigger from returning, so it runs inside
    // RunClosingModals. Nothing is edited, yet the session must count as modified afterwards.
    EXPECT_TRUE(test::RunClosingModals([&] { window.Action("Design...")->trigger(); }));
    EXPECT_TRUE(window.Session().Modified);
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(DesktopWindows, PreviewProgramShowsThePreparedSalesReport) {
    TPreviewProgram program;
    program.Open(test::SalesQdx());
    program.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.Window()));
    // Kept for the check after the failed Open, which must leave the earlier report and its page
    // count in place.
    const int pages = program.Pages().PageCount();
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(program.Window().lblNumPages->text().contains(QString::number(pages)));
    EXPECT_THROW(program.Open(Out("missing.qdx")), Exception);
    EXPECT_EQ(program.Pages().PageCount(), pages);
    ExportAllPages(program.Pages(), Out("sales.html"), ExportFormatOf(Out("sales.html")));
    // Lowercased first, so the case in which the export writes its tags does not matter.
    EXPECT_TRUE(test::ReadAll(Out("sales.html")).toLower().contains("<html"));
}

}  // namespace
}  // namespace klv::desktop
