// The virtual printer's PDF read by poppler's pdfinfo.
#include "PrinterFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace klv {
namespace {

TEST_F(PrinterTest, PdfinfoReadsTheVirtualPrintersJob) {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";

    TPrinter printer(VirtualOnly());
    TDeviceMode landscape;
    landscape.dmFields = DM_ORIENTATION;
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    printer.SetDeviceMode(landscape);
    printer.SetTitle(QStringLiteral("Quarterly figures"));
    printer.BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) printer.NewPage();
        printer.Painter().drawRect(0, 0, printer.PageWidth() - 1, printer.PageHeight() - 1);
    }
    printer.EndDoc();

    QProcess process;
    process.start(pdfinfo, {OutputFile()});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Quarterly figures"))) << info.toStdString();
    // A4 landscape: 842 x 595 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
        << info.toStdString();
}

}  // namespace
}  // namespace klv
