// A generated report printed onto a real CUPS queue with the cups-pdf backend, started by
// scripts/start-cups.sh, and the PDF it writes read back by pdfinfo and pdftotext.
#include "PreviewTestReport.h"
#include "platform/print/Printer.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace klv {
namespace {

const QString kQueue = QStringLiteral("KalventoPDF");

// Runs a program to its end, waiting at most a minute, and returns its standard output only; error
// output is not part of the result.
QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    // A crashed program has no meaningful exit code, so -1 stands for it and callers need only
    // compare with 0.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The folder cups-pdf writes into, or empty when CUPS cannot run here.
QString StartCups() {
    const QString script = QStringLiteral(KLV_TEST_DATA "/../../scripts/start-cups.sh");
    int exitCode = -1;
    const QStringList lines =
        RunTool(QStringLiteral("bash"), {script}, &exitCode).trimmed().split(QLatin1Char('\n'));
    // The script's last output line is taken as the folder, so anything it prints earlier is
    // ignored. Empty output also ends up as an empty folder.
    return exitCode == 0 && !lines.isEmpty() ? lines.last().trimmed() : QString();
}

// Polls the folder for a PDF whose name is not in `before` and returns its path, or an empty
// string after a minute. Printing is asynchronous, so the file may appear well after the print
// call returns.
QString WaitForNewPdf(const QString& folder, const QStringList& before) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        const QStringList now = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString& name : now)
            if (!before.contains(name)) {
                const QString path = QDir(folder).filePath(name);
                // cups-pdf renames the finished file into place; give it a moment to settle.
                QThread::msleep(300);
                return path;
            }
        QThread::msleep(200);
    }
    return {};
}

TEST(CupsPrinting, AReportPrintedOnTheCupsPdfQueueComesOutAsItsPages) {
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    const QString folder = StartCups();
    if (folder.isEmpty()) GTEST_SKIP() << "CUPS with cups-pdf cannot be started on this machine";

    TPrinterOptions options;
    options.ShowVirtualPrinter = false;
    // The printer is global, so the former one is kept and put back both on the skip below and
    // after printing.
    std::unique_ptr<TPrinter> previous = ReplacePrinter(std::make_unique<TPrinter>(options));
    if (!Printer().Printers().contains(kQueue)) {
        ReplacePrinter(std::move(previous));
        GTEST_SKIP() << "the queue " << kQueue.toStdString()
                     << " is not listed by the print system";
    }
    QDir().mkpath(folder);
    // Listed before printing; a listing made later could already hold the new file, and the wait
    // would then miss it.
    const QStringList before = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    test::TLabelledReport report({4});
    report.KvProperty().SetTitle(
        QStringLiteral("kalvento-cups-%1").arg(QCoreApplication::applicationPid()));
    report.PrinterSetting().SetPrinterName(kQueue);
    // Page 2 is left out, so the four-page report must give three sheets, labelled 1, 3 and 4.
    report.PrintPages({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")});
    // Restored ahead of the ASSERTs, which leave the test at once when they fail.
    ReplacePrinter(std::move(previous));

    const QString pdf = WaitForNewPdf(folder, before);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file into " << folder.toStdString();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    // pdftotext writes to standard output for "-" and ends every page with a form feed. Three
    // pages therefore split into four pieces, the last one empty, which is why the size check is a
    // lower bound.
    const QStringList sheets =
        RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(sheets.size(), 3);
    EXPECT_TRUE(sheets[0].contains(test::TLabelledReport::Label(1, 1))) << sheets[0].toStdString();
    EXPECT_TRUE(sheets[1].contains(test::TLabelledReport::Label(3, 1))) << sheets[1].toStdString();
    EXPECT_TRUE(sheets[2].contains(test::TLabelledReport::Label(4, 1))) << sheets[2].toStdString();
    QFile::remove(pdf);
}

}  // namespace
}  // namespace klv
