#include "platform/core/FileIO.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace klv {
namespace {

// Small files and files of many megabytes (read into one buffer at once) come back byte for byte.
TEST(FileIO, WholeFilesOfEverySizeReadBackExactly) {
    QTemporaryDir dir;
    for (const qsizetype size : {qsizetype(0), qsizetype(5), (qsizetype(9) << 20) + 3}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 4096) & 0xFF);
        const QString file = dir.filePath(QString::number(size));
        WriteFileAtomically(file, bytes);
        EXPECT_EQ(ReadWholeFile(file), bytes) << size;
    }
    EXPECT_THROW(ReadWholeFile(dir.filePath(QStringLiteral("missing"))), EFOpenError);
}

}  // namespace
}  // namespace klv
