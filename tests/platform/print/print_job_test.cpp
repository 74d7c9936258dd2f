/*
 * Drives whole print jobs on the virtual printer and checks both the printer's state and what ends
 * up on disk. A job runs from BeginDoc through drawing and NewPage to EndDoc, which delivers the
 * file, or to Abort, which drops it. The output file is examined only once the job is over. Calls
 * made in the wrong state must raise EPrinter without disturbing a running job.
 */
#include "PrinterFixture.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Screen.h"
#include "platform/print/PrinterError.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace klv {
namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// tests about existence use QFile::exists.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& fileName, const QByteArray& bytes) {
    // The destructor closes the file, so the bytes are flushed before the caller starts its job.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(PrinterTest, VirtualPrinterWritesItsJobIntoThePdfFile) {
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    printer.Canvas().FillRect(Rect(0, 0, printer.PageWidth(), 100));
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.Canvas().LineTo(1000, 1000);
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 0);
    EXPECT_TRUE(ReadAll(OutputFile()).startsWith("%PDF-"));
}

TEST_F(PrinterTest, CanvasFontMeasuresAtThePrinterResolutionKeepingItsSize) {
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    const TFont& font = printer.Canvas().Font();
    EXPECT_EQ(font.PixelsPerInch(), 600);
    EXPECT_EQ(font.Size(), TFont().Size());
    // A point is 1/72 inch, so a 12 point font would be MulDiv(12, 600, 72) = 100 pixels high. The
    // negative sign is the Windows convention for character height without internal leading.
    EXPECT_EQ(font.Height(), -MulDiv(font.Size(), 600, 72));
    printer.Abort();
}

TEST_F(PrinterTest, AbortedJobLeavesThePreviousFileUntouched) {
    WriteAll(OutputFile(), "previous job");
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    printer.Canvas().LineTo(100, 100);
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(ReadAll(OutputFile()), "previous job");
    // No temporary or partial file may stay beside the old one.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("job.pdf")});
}

TEST_F(PrinterTest, JobWithNothingPrintedWritesNoFile) {
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    printer.EndDoc();
    // A job without any drawing ends normally and does not count as aborted, yet it leaves nothing
    // on disk.
    EXPECT_FALSE(QFile::exists(OutputFile()));
    EXPECT_FALSE(printer.Aborted());
}

TEST_F(PrinterTest, UnwritableOutputFileFailsAtBeginDoc) {
    TPrinterOptions options = VirtualOnly();
    options.VirtualPrinterFile = FDir.filePath(QStringLiteral("missing/folder/job.pdf"));
    TPrinter printer(options);
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "BeginDoc succeeded";
    } catch (const EPrinter& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("missing/folder/job.pdf"))) << e.what();
    }
    // The failed start must not leave the printer inside a job.
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterTest, JobOperationsOutOfOrderRaise) {
    TPrinter printer(VirtualOnly());
    // clang-format off
    const std::pair<const char*, std::function<void()>> idle[] = {
        {"NewPage", [&] { printer.NewPage(); }},
        {"EndDoc", [&] { printer.EndDoc(); }},
        {"Abort", [&] { printer.Abort(); }},
        {"Canvas", [&] { printer.Canvas(); }},
        {"DrawPage", [&] { printer.DrawPage(TMetafile()); }},
    };
    // clang-format on
    for (const auto& [name, call] : idle)
        EXPECT_THROW(call(), EPrinter) << name << " outside a job";

    // From here the rules flip: starting a job or changing the printer is refused, even
    // SetPrinterIndex(0), which names the printer already selected.
    printer.BeginDoc();
    // clang-format off
    const std::pair<const char*, std::function<void()>> busy[] = {
        {"BeginDoc", [&] { printer.BeginDoc(); }},
        {"SetPrinterIndex", [&] { printer.SetPrinterIndex(0); }},
        {"SetDeviceMode", [&] { printer.SetDeviceMode(TDeviceMode()); }},
        {"SetCopies", [&] { printer.SetCopies(2); }},
        {"Refresh", [&] { printer.Refresh(); }},
    };
    // clang-format on
    for (const auto& [name, call] : busy)
        EXPECT_THROW(call(), EPrinter) << name << " while printing";
    // None of the refused calls may have ended the job; otherwise the Abort below would itself
    // raise.
    EXPECT_TRUE(printer.Printing());
    printer.Abort();
}

TEST_F(PrinterTest, DestroyingThePrinterDuringAJobDropsTheJob) {
    {
        TPrinter printer(VirtualOnly());
        printer.BeginDoc();
        printer.Canvas().LineTo(100, 100);
    }
    // The printer was destroyed at the closing brace with its job still open, which must act like
    // Abort and not like EndDoc.
    EXPECT_FALSE(QFile::exists(OutputFile()));
}

}  // namespace
}  // namespace klv
