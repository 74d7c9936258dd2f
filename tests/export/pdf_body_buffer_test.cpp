// The buffer of a PDF being written: in memory up to its limit, then in a scratch file, with
// the same bytes either way.

#include "export/PdfBodyBuffer.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

QByteArray Copied(TPdfBodyBuffer& body) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    body.CopyTo(out);
    return bytes;
}

TEST(PdfBodyBuffer, BytesMoveToAFileOncePastTheLimitAndCopyBackUnchanged) {
    TPdfBodyBuffer body(10);
    body.write("0123456789");  // exactly the limit: still in memory
    EXPECT_FALSE(body.InFile());
    EXPECT_EQ(Copied(body), "0123456789");
    body.write("abc");
    EXPECT_TRUE(body.InFile());
    body.write("def");
    EXPECT_EQ(Copied(body), "0123456789abcdef");
    // Copying reads the file from its start every time and leaves the writing where it was.
    body.write("!");
    EXPECT_EQ(Copied(body), "0123456789abcdef!");
}

TEST(PdfBodyBuffer, ScratchFileCopiedIntoAFileLandsAfterWhatTheFileHeldAndBeforeWhatFollows) {
    TPdfBodyBuffer body(10);
    body.write("0123456789abcdef");
    ASSERT_TRUE(body.InFile());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("head:");  // still in the file's own buffer
    body.CopyTo(file);
    file.write(":tail");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "head:0123456789abcdef:tail");
}

}  // namespace
}  // namespace klv
