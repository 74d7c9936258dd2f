// Readers say where the fault lies in the fields of the exception, beside the message: the input,
// the byte offset or the line, the column in an expression, the record type or token.
#include "expr/ExprParser.h"
#include "platform/core/ByteCursor.h"
#include "platform/core/FileIO.h"
#include "platform/data/CsvReader.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace klv::test {
namespace {

// The defaults mean that a place is not given: -1 for the offset, because 0 is a real offset, and
// 0 for line and column, which count from 1.
struct TPlace {
    QString File;
    int64_t Offset = -1;
    int Line = 0;
    int Column = 0;
    QString Record;
};

// Runs fail and copies the place out of the exception it throws. If nothing is thrown, the test is
// marked failed and an empty place comes back, so the loop still goes on to the next case.
TPlace PlaceOf(const std::function<void()>& fail) {
    try {
        fail();
    } catch (const Exception& e) {
        return {e.File(), e.Offset(), e.Line(), e.Column(), e.Record()};
    }
    ADD_FAILURE() << "no exception";
    return {};
}

TEST(ErrorPlace, ReadersFillTheFieldsTheyKnow) {
    const QByteArray three("abc");
    const QByteArray csv("a,b\n\"open");
    const QByteArray text =
        TEmfRecordBuilder(EmfType(TEmfRecordType::EMR_EXTTEXTOUTW)).U32(0).Take();
    struct Case {
        const char* why;
        std::function<void()> fail;
        TPlace place;
    };
    // clang-format off
    const Case cases[] = {
        {"a byte cursor names its input and the offset of the short read",
         [&] {
             TByteCursor cursor(three, "report.klv");
             // One byte of three is left where four are needed, and the offset reported is 2,
             // where the read began.
             cursor.Skip(2);
             cursor.ReadU32();
         },
         {"report.klv", 2, 0, 0, {}}},
        {"a metafile record names its offset and type", [&] { TEmfTextRecord(TEmfRecord(text, 96)).Chars(); },
         {{}, 96, 0, 0, "EMR_EXTTEXTOUTW"}},
        {"a CSV text names its source and line",
         [&] {
             TCsvReader reader(csv, "orders.csv");
             std::vector<TCsvField> fields;
             // The first record reads normally and the loop's second call throws, which ends it.
             while (reader.ReadRecord(fields)) {}
         },
         {"orders.csv", -1, 2, 0, {}}},
        {"an expression names the column and the token", [] { TExprParser(nullptr, "1 + + 2", {}); },
         {{}, -1, 0, 5, "+"}},
        {"a file that cannot be opened is named", [] { ReadWholeFile("/no/such/file.klv"); },
         {"/no/such/file.klv", -1, 0, 0, {}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TPlace place = PlaceOf(c.fail);
        EXPECT_EQ(place.File, c.place.File) << c.why;
        EXPECT_EQ(place.Offset, c.place.Offset) << c.why;
        EXPECT_EQ(place.Line, c.place.Line) << c.why;
        EXPECT_EQ(place.Column, c.place.Column) << c.why;
        EXPECT_EQ(place.Record, c.place.Record) << c.why;
    }
}

}  // namespace
}  // namespace klv::test
