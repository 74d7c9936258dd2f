// The BMP files TBitmap writes, in every pixel format, as the file(1) magic database reads them.

#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace klv;

// The test covers both directions of a mismatch, since a wrong size or a wrong depth in the header
// changes the text that file(1) prints.
TEST(BmpInterop, FileRecognisesEveryPixelFormatWeWrite) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("file"));
    if (tool.isEmpty()) GTEST_SKIP() << "file(1) is not installed";
    // Bits is the depth file(1) should report, not the depth of the colour data: a BMP header has
    // no 15-bit depth, so pf15bit is expected as 16, like pf16bit.
    struct {
        TPixelFormat Format;
        int Bits;
    } cases[] = {{TPixelFormat::pf1bit, 1},   {TPixelFormat::pf4bit, 4},
                 {TPixelFormat::pf8bit, 8},   {TPixelFormat::pf15bit, 16},
                 {TPixelFormat::pf16bit, 16}, {TPixelFormat::pf24bit, 24},
                 {TPixelFormat::pf32bit, 32}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        TBitmap bitmap(5, 2);
        bitmap.SetPixelFormat(c.Format);
        // Named by the format, since two cases share the depth 16.
        const QString path = dir.filePath(QStringLiteral("out%1.bmp").arg(int(c.Format)));
        bitmap.SaveToFile(path);
        QProcess process;
        // With -b the tool leaves out the file's name, so the description begins with the type.
        process.start(tool, {QStringLiteral("-b"), path});
        ASSERT_TRUE(process.waitForFinished(10000));
        const QString description = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(description.startsWith(
            QStringLiteral("PC bitmap, Windows 3.x format, 5 x 2 x %1").arg(c.Bits)))
            << c.Bits << ": " << description.toStdString();
    }
}
