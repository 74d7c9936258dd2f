// Exact bytes of the records we write and of the header around them.

#include "EmfTestSupport.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfWriter.h"

namespace klv {
namespace {

using test::Le32;

// 254 pixels per inch: one pixel is exactly 0.1 mm, so every size in the header is exact.
const TDeviceCaps kDevice{1000, 500, 254, 254};

TEST(EmfBytes, TinyFileIsHeaderOneRecordAndEof) {
    TEmfWriter writer(kDevice, QStringLiteral("A"), QStringLiteral("B"));
    writer.SetBkMode(1);
    const QByteArray expected =
        Le32({1,          120,                // EMR_HEADER, padded to 120 bytes
              0,          0,       -1,  -1,   // bounds: nothing drawn
              0,          0,       100, 200,  // frame 10 x 20 px in 0.01 mm
              0x464D4520, 0x10000, 152, 3,    // signature, version, nBytes, nRecords
              1,                              // nHandles 1, reserved 0
              5,          108,     0,         // description: 5 chars at 108; no palette
              1000,       500,     100, 50,   // szlDevice, szlMillimeters
              0,          0,       0,         // no pixel format, no OpenGL
              100000,     50000,              // szlMicrometers
              0x41,       0x42,    0}) +      // "A\0B\0\0" and 2 bytes of padding
        Le32({18, 12, 1}) +                   // EMR_SETBKMODE TRANSPARENT
        Le32({14, 20, 0, 16, 20});            // EMR_EOF
    EXPECT_EQ(writer.Finish({10, 20}).toHex(' '), expected.toHex(' '));
}

TEST(EmfBytes, TextRecordCarriesOneAdvancePerCharacter) {
    TEmfWriter writer(kDevice, QString(), QString());
    const int dx[] = {7, 8, 9};
    writer.ExtTextOutW({5, 6}, {5, 6, 29, 20}, 0, nullptr, QStringLiteral("abc"), dx);
    const QByteArray file = writer.Finish({});
    const QByteArray record = file.mid(108, 96);
    const QByteArray expected =
        Le32({84, 96, 5, 6, 28, 19,                 // EMR_EXTTEXTOUTW, bounds inclusive
              1}) +                                 // GM_COMPATIBLE
        Le32({0x41200000, 0x41200000}) +            // exScale = eyScale = 10.0 (0.01 mm per px)
        Le32({5, 6, 3, 76, 0,                       // reference, nChars, offString, options
              0, 0, -1, -1,                         // no rectangle
              84}) +                                // offDx
        QByteArray::fromHex("610062006300 0000") +  // "abc", padded to 4
        Le32({7, 8, 9});
    EXPECT_EQ(record.toHex(' '), expected.toHex(' '));
}

TEST(EmfBytes, WriterStartsAfreshAfterFinish) {
    TEmfWriter writer(kDevice, QStringLiteral("A"), QStringLiteral("B"));
    writer.AllocateHandle();
    writer.BoxRecord(TEmfRecordType::EMR_RECTANGLE, {1, 2, 3, 4});
    writer.Finish({10, 20});
    writer.SetBkMode(1);
    TEmfWriter fresh(kDevice, QStringLiteral("A"), QStringLiteral("B"));
    fresh.SetBkMode(1);
    EXPECT_EQ(writer.Finish({10, 20}).toHex(' '), fresh.Finish({10, 20}).toHex(' '));
}

TEST(EmfBytes, RecordBuiltOntoAFileIsTheRecordOfItsOwn) {
    const QByteArray blob(200, 'x');  // more than the room a builder makes at first
    const auto fill = [&blob](TEmfRecordBuilder& b) {
        b.U32(7).Utf16(QStringLiteral("abc")).PadTo4().U16(9).Bytes(blob);
    };
    TEmfRecordBuilder own(84);
    fill(own);
    QByteArray file("odd");  // padding and positions count from the record's start, not the file's
    TEmfRecordBuilder onto(file, 84);
    fill(onto);
    EXPECT_EQ(onto.Position(), 222u);
    onto.End();
    const QByteArray record = own.Take();
    EXPECT_EQ(record.size(), 224);
    EXPECT_EQ(test::U32At(record, 4), 224u);
    EXPECT_EQ(file.toHex(' '), (QByteArray("odd") + record).toHex(' '));
}

TEST(EmfBytes, HandlesAreReusedLowestFirstAndCountedInHeader) {
    TEmfWriter writer(kDevice, QString(), QString());
    const uint32_t a = writer.AllocateHandle();
    const uint32_t b = writer.AllocateHandle();
    writer.DeleteObject(a);
    const uint32_t c = writer.AllocateHandle();
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 1u);
    const QByteArray file = writer.Finish({});
    EXPECT_EQ(test::U32At(file, 56) & 0xFFFF, 3u);  // entries 0..2
}

TEST(EmfBytes, HandleTableBeyondSixteenBitsIsRefused) {
    TEmfWriter writer(kDevice, QString(), QString());
    for (size_t i = 1; i < TEmfWriter::kMaxHandles; ++i) writer.AllocateHandle();
    EXPECT_THROW(writer.AllocateHandle(), EOutOfResources);
    writer.ReleaseHandle(7);
    EXPECT_EQ(writer.AllocateHandle(), 7u);
}

TEST(EmfBytes, RecordTableHasUniqueTypesAndAlignedMinimumSizes) {
    std::vector<uint32_t> seen;
    for (uint32_t type = 0; type < 200; ++type) {
        const TEmfRecordInfo* info = EmfRecordInfo(type);
        if (!info) continue;
        EXPECT_EQ(info->Type, type);
        EXPECT_GE(info->MinSize, 8u) << info->Name;
        EXPECT_EQ(info->MinSize % 4, 0u) << info->Name;
        seen.push_back(type);
    }
    EXPECT_GT(seen.size(), 100u);
    EXPECT_EQ(EmfRecordName(84), QStringLiteral("EMR_EXTTEXTOUTW"));
    EXPECT_EQ(EmfRecordName(117), QStringLiteral("EMR_117"));
    EXPECT_EQ(EmfRecordMinSize(117), 8u);
}

}  // namespace
}  // namespace klv
