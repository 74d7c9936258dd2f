/*
 * Checks that files are told apart by their first bytes and that whatever is no report is refused
 * with a hint at what it seems to be. LooksLike classifies the bytes alone, while CheckReportFile
 * also takes the file's name for its message and returns quietly only for a report. All samples
 * are built in memory, most of the valid ones with TextField.
 */
#include "apps/kalvento/FileKind.h"
#include "platform/core/Exception.h"
#include "tests/apps/ExpectError.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace klv::cli {
namespace {

// A text field: the byte count, then UTF-16LE text.
QByteArray TextField(const QString& text) {
    // The count is in bytes and little-endian: "KLVP" is 4 characters, so the field starts with 8
    // and is 12 bytes long in all.
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(text.size() * 2), bytes.data());
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// Samples with zero bytes are built with an explicit length, since a QByteArray made from a plain
// literal would stop at the first zero.
TEST(FileKind, TheFirstBytesTellWhatAFileHolds) {
    // Just long enough for the signature, which takes up bytes 40 to 43.
    QByteArray emf(44, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    struct TCase {
        QByteArray Bytes;
        TFileLooks Looks;
        const char* What;
    };
    // clang-format off
    const TCase cases[] = {
        {{}, TFileLooks::flEmpty, "empty"},
        {TextField("Kalvento report") + "TPF0", TFileLooks::flReport, "report"},
        {TextField("KLVP") + TextField(""), TFileLooks::flPrepared, "prepared"},
        {emf, TFileLooks::flMetafile, "metafile"},
        {"%PDF-1.4\n", TFileLooks::flPdf, "pdf"},
        {"SELECT order_id FROM orders\n", TFileLooks::flText, "sql"},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), TFileLooks::flData, "png"},
        // A count beyond the file, or a field of control characters, is no text field.
        {QByteArray("\xff\xff\x00\x00" "abc", 7), TFileLooks::flData, "count beyond the end"},
        {QByteArray("\x04\x00\x00\x00\x01\x00\x02\x00", 8), TFileLooks::flData, "control characters"},
    };
    // clang-format on
    for (const TCase& c : cases) EXPECT_EQ(LooksLike(c.Bytes), c.Looks) << c.What;
}

TEST(FileKind, ANonReportIsNamedWithWhatItLooksLike) {
    test::ExpectError<Exception>([] { CheckReportFile("orders.sql", "SELECT 1\n"); },
                                 "orders.sql: not a Kalvento report (.klv); it looks like text",
                                 "text");
    test::ExpectError<Exception>([] { CheckReportFile("x.klv", {}); }, "the file is empty",
                                 "empty");
    // The name ends in .klv, but the content is that of a prepared report, so the message points
    // to the command that takes such files.
    test::ExpectError<Exception>([] { CheckReportFile("p.klv", TextField("KLVP")); },
                                 "kalvento convert", "qdx");
    // The text in the field is free: "banner" passes as "Kalvento report" does, as long as TPF0
    // follows.
    EXPECT_NO_THROW(CheckReportFile("r.klv", TextField("banner") + "TPF0"));
}

}  // namespace
}  // namespace klv::cli
