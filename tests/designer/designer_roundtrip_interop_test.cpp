// The designer's round trip through the command line: the sales sample opened in the designer
// window, a label moved with the mouse and a band made taller, saved, and rendered by `kalvento`
// into a PDF whose text (read by pdftotext) shows the label where it was moved to.
#include "designer/DesignSurface.h"
#include "designer/KlvDesigner.h"
#include "designer/ReportDesignerWindow.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"
#include "tests/apps/CliRunner.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace klv {
namespace {

// The left edge, in PDF points, of the first word `word` on page 1 (pdftotext -bbox); -1 if none.
double WordLeft(const QString& pdf, const QString& word) {
    const test::TRun run =
        test::RunProgram(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const auto match = re.match(run.Out);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

TEST(DesignerRoundTrip, AControlMovedWithTheMouseIsWhereTheRenderedPdfShowsIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::TDemoFixture& demo = test::TDemoFixture::Get();
    if (!demo.Ready())
        GTEST_SKIP() << "the demo data could not be made: " << demo.Problem().toStdString();
    RegisterReportModelClasses();
    TKalvento report;
    report.LoadReport(demo.Report(QStringLiteral("sales")));
    // The page header's "Product" label, a word to find again in the PDF.
    TKlvBand* header = report.GetBand(report.GetIndexBand(TBandType::btPageHeader));
    ASSERT_NE(header, nullptr);
    TKlvControl* label = nullptr;
    for (TKlvControl* c : header->Objects())
        if (dynamic_cast<TKlvLabel*>(c) && c->DisplayName() == QStringLiteral("Product")) label = c;
    ASSERT_NE(label, nullptr);
    const QString word = label->DisplayName();
    const int left = label->Left();

    TKlvDesigner designer;
    designer.SetReport(&report);
    TfrmReportDesigner window(designer);
    window.show();
    TKlvDesignSurface* surface = window.Surface();
    const QPoint at = surface->ControlRect(*label).topLeft() +
                      QPoint(label->Width() / 4, label->Height() / 2);  // off the handles
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);                 // selects
    QTest::mousePress(surface, Qt::LeftButton, {}, at);  // and drags 100 pixels right
    QTest::mouseMove(surface, at + QPoint(100, 0));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at + QPoint(100, 0));
    ASSERT_EQ(label->Left(), left + 100);
    TKlvBand* band = report.GetBand(0);
    const int height = band->Height();
    const QPoint splitter(surface->BandAreaRect(0).left() + 5,
                          surface->BandAreaRect(0).bottom() + 2);
    QTest::mousePress(surface, Qt::LeftButton, {}, splitter);
    QTest::mouseMove(surface, splitter + QPoint(0, 30));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, splitter + QPoint(0, 30));
    ASSERT_EQ(band->Height(), height + 30);
    const QString edited = demo.Dir() + QStringLiteral("/sales-edited.klv");
    window.SaveReport(edited);

    const QString before = demo.Dir() + QStringLiteral("/sales-before.pdf");
    const QString after = demo.Dir() + QStringLiteral("/sales-after.pdf");
    const QString data = demo.Data(QStringLiteral("Sales"), QStringLiteral("sales"));
    ASSERT_EQ(test::Kalvento(
                  {"render", demo.Report(QStringLiteral("sales")), "--data", data, "-o", before})
                  .Exit,
              0);
    const test::TRun run = test::Kalvento({"render", edited, "--data", data, "-o", after});
    ASSERT_EQ(run.Exit, 0) << run;
    const double x0 = WordLeft(before, word), x1 = WordLeft(after, word);
    ASSERT_GE(x0, 0) << word.toStdString();
    // 100 screen pixels at 96 per inch are 75 points.
    EXPECT_NEAR(x1 - x0, 75.0, 1.5) << word.toStdString();
}

}  // namespace
}  // namespace klv
