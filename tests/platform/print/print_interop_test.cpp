// The virtual printer's PDF read by poppler's pdfinfo.
#include "PrinterFixture.h"

#include <QImage>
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

TEST_F(PrinterTest, PainterOriginIsTheTopLeftCornerOfThePrintableArea) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";

    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    printer.Painter().fillRect(0, 0, 600, 600, Qt::black);  // one inch at 600 dpi
    printer.EndDoc();

    // Rendered at 60 dpi the strip is 10 pixels and the square 60 pixels wide.
    const QString prefix = FDir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), OutputFile(), prefix});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    struct Probe { int x, y; bool black; };
    for (const Probe& p : {Probe{5, 5, false}, Probe{12, 12, true}, Probe{68, 68, true}, Probe{73, 73, false}})
        EXPECT_EQ(qGray(page.pixel(p.x, p.y)) < 128, p.black) << p.x << "," << p.y;
}

}  // namespace
}  // namespace klv
