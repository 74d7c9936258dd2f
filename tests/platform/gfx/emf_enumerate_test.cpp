// Enumeration: records in order with the handle table and the reference device, and clean
// rejection of malformed files.

#include "EmfTestSupport.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/EmfWriter.h"

#include <functional>

namespace klv {
namespace {

using test::PatchU32;

// Header (108 bytes, no description), CREATEPEN at 108, SELECTOBJECT at 136, SETBKMODE at 148,
// EOF at 160; 180 bytes.
QByteArray SmallFile() {
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    writer.CreatePen(writer.AllocateHandle(), {0, 3, 0x0000FF});
    // A new writer hands out handle 1 first, entry 0 being reserved, so this selects the pen just
    // created.
    writer.SelectObject(1);
    writer.SetBkMode(1);
    return writer.Finish({100, 50});
}

TEST(EmfEnumerate, RecordsArriveInOrderWithTheirOffsets) {
    const QByteArray file = SmallFile();
    std::vector<std::pair<uint32_t, int64_t>> seen;
    TReferenceDevice device;
    TMetafileEnumerator(file).Enumerate(
        device, [&seen](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
            seen.emplace_back(r.Type(), r.Offset());
            return true;
        });
    // Each offset is the one before plus that record's size: 108 + 28 = 136, 136 + 12 = 148, 148 +
    // 12 = 160.
    const std::vector<std::pair<uint32_t, int64_t>> expected{
        {1, 0}, {38, 108}, {37, 136}, {18, 148}, {14, 160}};
    EXPECT_EQ(seen, expected);
}

// The device is read inside the callback, so the expected pen shows that a record has taken effect
// by the time the callback sees it.
TEST(EmfEnumerate, DeviceReportsSelectedPenAtTheSelectRecord) {
    const QByteArray file = SmallFile();
    TReferenceDevice device;
    TLogPen atSelect;
    uint32_t modeAtEnd = 0;
    TMetafileEnumerator(file).Enumerate(
        device, [&](const TEmfRecord& r, THandleTable& table, TReferenceDevice& d) {
            if (r.Type() == EmfType(TEmfRecordType::EMR_SELECTOBJECT)) {
                atSelect = d.Pen();
                EXPECT_EQ(table.Object(1)->Kind, TEmfObjectKind::okPen);
            }
            // Overwritten at each record; what remains is the mode at EMR_EOF, after SETBKMODE.
            modeAtEnd = d.BkMode();
            return true;
        });
    EXPECT_EQ(atSelect, (TLogPen{0, 3, 0x0000FF}));
    EXPECT_EQ(modeAtEnd, kBkModeTransparent);
}

TEST(EmfEnumerate, CallbackReturningFalseStopsTheWalk) {
    const QByteArray file = SmallFile();
    int calls = 0;
    TReferenceDevice device;
    // The callback answers true on its first call (1 < 2) and false on its second (2 < 2 fails).
    // Enumerate must pass the false on and make no third call.
    EXPECT_FALSE(TMetafileEnumerator(file).Enumerate(
        device,
        [&calls](const TEmfRecord&, THandleTable&, TReferenceDevice&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

// One way to spoil SmallFile and the error it must give. Damage edits the bytes in place, and its
// patch positions rely on the record offsets listed above SmallFile.
struct TMalformedCase {
    const char* Name;
    std::function<void(QByteArray&)> Damage;
    // Start of the record at fault, not of the damaged field: a bad size at 152 is reported at
    // 148. A missing EMR_EOF is reported at the file's end, 180.
    int64_t Offset;       // where the error must point
    uint32_t RecordType;  // which record it must name (0: none)
    const char* Message;  // part of the message
};

class EmfMalformed : public ::testing::TestWithParam<TMalformedCase> {};

// Each case damages its own new file. FAIL leaves the test if validation accepts it, and an
// exception of another type is not caught here, so it fails the test too.
TEST_P(EmfMalformed, IsRejectedNamingOffsetAndRecord) {
    const TMalformedCase& c = GetParam();
    QByteArray file = SmallFile();
    c.Damage(file);
    try {
        ValidateMetafile(file);
        FAIL() << "accepted";
    } catch (const EMetafileError& e) {
        EXPECT_EQ(e.Offset(), c.Offset) << e.what();
        EXPECT_EQ(e.RecordType(), c.RecordType) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.Message))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("offset %1").arg(c.Offset))) << e.what();
    }
}

// A record's size is 4 bytes after its start and the handle index of these object records 8 bytes
// after: 152 is the size of SETBKMODE at 148, 144 the index in SELECTOBJECT at 136. Values are
// picked to break one rule at a time: 14 is above the 12-byte minimum but no multiple of 4, and
// 160 + 400 runs past 180. Truncated leaves 170 bytes under a header that still says 180, so the
// header is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmfMalformed,
    ::testing::Values(
        TMalformedCase{"Truncated", [](QByteArray& f) { f.chop(10); }, 0, 1, "truncated"},
        TMalformedCase{"ShorterThanHeader", [](QByteArray& f) { f.truncate(60); }, 0, 0,
                       "too short"},
        TMalformedCase{"NotAHeaderFirst", [](QByteArray& f) { PatchU32(f, 0, 2); }, 0, 2,
                       "not a header"},
        TMalformedCase{"BadSignature", [](QByteArray& f) { PatchU32(f, 40, 0x12345678); }, 0, 1,
                       "signature"},
        TMalformedCase{"SizeBelowMinimum", [](QByteArray& f) { PatchU32(f, 152, 8); }, 148, 18,
                       "below the minimum"},
        TMalformedCase{"SizeZero", [](QByteArray& f) { PatchU32(f, 152, 0); }, 148, 18,
                       "below the minimum"},
        TMalformedCase{"SizeNotMultipleOf4", [](QByteArray& f) { PatchU32(f, 152, 14); }, 148, 18,
                       "multiple of 4"},
        TMalformedCase{"RecordPastEnd", [](QByteArray& f) { PatchU32(f, 164, 400); }, 160, 14,
                       "past the end"},
        TMalformedCase{"SelectOutsideHandleTable", [](QByteArray& f) { PatchU32(f, 144, 7); }, 136,
                       37, "handle table"},
        TMalformedCase{"CreateAtIndexZero", [](QByteArray& f) { PatchU32(f, 116, 0); }, 108, 38,
                       "handle table"},
        TMalformedCase{"NoEofRecord", [](QByteArray& f) { PatchU32(f, 160, 33); }, 180, 0,
                       "EMR_EOF"},
        TMalformedCase{"SecondHeader", [](QByteArray& f) { PatchU32(f, 148, 1); }, 148, 1,
                       "second header"}),
    [](const ::testing::TestParamInfo<TMalformedCase>& info) {
        // Googletest makes this part of the test's name, so names must be unique and hold just
        // letters, digits and underscores.
        return std::string(info.param.Name);
    });

TEST(EmfEnumerate, FieldOutsideItsRecordIsRejected) {
    // A text record whose string offset points past its end: the reader of the field fails,
    // naming the record, instead of reading the next record's bytes.
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    writer.ExtTextOutW({0, 0}, {0, 0, 10, 10}, 0, nullptr, QStringLiteral("ab"),
                       std::vector<int>{5, 5});
    QByteArray file = writer.Finish({});
    // With no description the header takes 108 bytes, so the text record starts there and its
    // string offset is at 108 + 48. The record is 88 bytes long, far short of 4000.
    PatchU32(file, 108 + 48, 4000);
    TReferenceDevice device;
    EXPECT_THROW(TMetafileEnumerator(file).Enumerate(
                     device,
                     [](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
                         // Text() is called for its exception alone; the exception has to leave
                         // through Enumerate to reach EXPECT_THROW.
                         if (r.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW))
                             TEmfTextRecord(r).Text();
                         return true;
                     }),
                 EMetafileError);
}

}  // namespace
}  // namespace klv
