// Conversion to a placeable Windows metafile.

#include "EmfTestSupport.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/WmfWriter.h"

#include <map>

namespace klv {
namespace {

uint16_t U16At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

struct TWmfRecordView {
    uint16_t Function;
    QByteArray Params;
};

// Splits the records after the two headers; fails the test when a size does not add up.
std::vector<TWmfRecordView> Records(const QByteArray& wmf) {
    std::vector<TWmfRecordView> records;
    qsizetype at = 22 + 18;
    while (at + 6 <= wmf.size()) {
        const qsizetype bytes = qsizetype(test::U32At(wmf, at)) * 2;
        EXPECT_GE(bytes, 6);
        EXPECT_LE(at + bytes, wmf.size());
        if (bytes < 6 || at + bytes > wmf.size()) break;
        records.push_back({U16At(wmf, at + 4), wmf.mid(at + 6, bytes - 6)});
        at += bytes;
    }
    EXPECT_EQ(at, wmf.size());
    return records;
}

QByteArray SampleEmf() {
    TEmfWriter writer({1000, 500, 96, 96}, QString(), QString());
    TLogFont font;
    font.lfHeight = -16;
    font.lfFaceName = QStringLiteral("Arial");
    writer.ExtCreateFontIndirectW(writer.AllocateHandle(), font);
    writer.SelectObject(1);
    writer.SelectObject(StockIndex(TStockObject::NULL_BRUSH));
    writer.SelectObject(StockIndex(TStockObject::NULL_BRUSH));
    const int dx[] = {8, 9};
    writer.ExtTextOutW({10, 20}, {10, 20, 27, 38}, 0, nullptr, QStringLiteral("Hi"), dx);
    writer.BoxRecord(TEmfRecordType::EMR_RECTANGLE, {1, 2, 30, 40});
    writer.DeleteObject(1);
    return writer.Finish({96, 48});
}

TEST(WmfWriter, PlaceableHeaderHasKeyBoundsInchAndChecksum) {
    const QByteArray wmf = EmfToWmf(SampleEmf());
    ASSERT_GE(wmf.size(), 40);
    EXPECT_EQ(test::U32At(wmf, 0), kWmfPlaceableKey);
    EXPECT_EQ(U16At(wmf, 10), 96);  // right: 96 px
    EXPECT_EQ(U16At(wmf, 12), 48);  // bottom
    EXPECT_EQ(U16At(wmf, 14), 96);  // units per inch
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= U16At(wmf, 2 * i);
    EXPECT_EQ(U16At(wmf, 20), checksum);
    // Metafile header: in memory, 9 words, version 3.0, total size in words.
    EXPECT_EQ(U16At(wmf, 22), 1);
    EXPECT_EQ(U16At(wmf, 24), 9);
    EXPECT_EQ(U16At(wmf, 26), 0x0300);
    EXPECT_EQ(test::U32At(wmf, 28) * 2, static_cast<uint32_t>(wmf.size() - 22));
}

TEST(WmfWriter, RecordsAreSixteenBitWithTextAdvancesAndOneStockObject) {
    const std::vector<TWmfRecordView> records = Records(EmfToWmf(SampleEmf()));
    std::vector<uint16_t> functions;
    for (const TWmfRecordView& r : records) functions.push_back(r.Function);
    const std::vector<uint16_t> expected{
        0x0103, 0x020B, 0x020C,  // map mode, window origin and extent
        0x02FB, 0x012D,          // font created in slot 0, selected
        0x02FC, 0x012D, 0x012D,  // stock null brush made once (slot 1), selected twice
        0x0A32, 0x041B,          // text, rectangle
        0x01F0, 0x0000};         // font deleted, EOF
    EXPECT_EQ(functions, expected);
    const QByteArray text = records[8].Params;
    EXPECT_EQ(
        text.toHex(' '),
        QByteArray("14 00 0a 00 02 00 00 00 48 69 08 00 09 00"));  // y, x, count, opts, "Hi", dx
    EXPECT_EQ(records[9].Params.toHex(' '),
              QByteArray("28 00 1e 00 02 00 01 00"));  // bottom, right, top, left
    EXPECT_EQ(records[6].Params.toHex(' '), QByteArray("01 00"));
}

TEST(WmfWriter, MetafileWithEnhancedOffSavesPlaceableWmf) {
    TMetafile metafile;
    metafile.SetData(SampleEmf());
    metafile.SetEnhanced(false);
    EXPECT_EQ(test::U32At(metafile.SaveToBytes(), 0), kWmfPlaceableKey);
    metafile.SetEnhanced(true);
    EXPECT_EQ(metafile.SaveToBytes(), metafile.Data());
}

TEST(WmfWriter, PlaceableAndMetafileHeadersAreExact) {
    const QByteArray wmf = EmfToWmf(SampleEmf());
    // Key, handle 0, box (0, 0)-(96, 48), 96 units per inch, reserved, XOR of those ten words.
    EXPECT_EQ(wmf.left(22).toHex(' '),
              QByteArray("d7 cd c6 9a 00 00 00 00 00 00 60 00 30 00 60 00 00 00 00 00 21 57"));
    uint32_t largest = 0;
    for (const TWmfRecordView& r : Records(wmf))
        largest = std::max<uint32_t>(largest, 3 + uint32_t(r.Params.size()) / 2);
    EXPECT_EQ(test::U32At(wmf, 22 + 6) * 2,
              static_cast<uint32_t>(wmf.size() - 22));  // size in words
    EXPECT_EQ(U16At(wmf, 22 + 10), 2);                  // font and null brush
    EXPECT_EQ(test::U32At(wmf, 22 + 12), largest);
    EXPECT_EQ(U16At(wmf, 22 + 16), 0);
}

// A reader puts each new object into the lowest free slot; selections must name that slot.
TEST(WmfWriter, ObjectsTakeTheLowestFreeSlot) {
    TEmfWriter writer({1000, 500, 96, 96}, QString(), QString());
    const uint32_t a = writer.AllocateHandle();
    writer.CreatePen(a, {});  // slot 0
    const uint32_t b = writer.AllocateHandle();
    writer.CreatePen(b, {});  // slot 1
    writer.DeleteObject(a);   // frees slot 0
    const uint32_t c = writer.AllocateHandle();
    writer.CreateBrushIndirect(c, {});  // slot 0 again
    const uint32_t d = writer.AllocateHandle();
    writer.CreatePen(d, {});  // slot 2
    for (uint32_t index : {c, b, d}) writer.SelectObject(index);
    const QByteArray wmf = EmfToWmf(writer.Finish({96, 48}));
    QByteArray selected;
    for (const TWmfRecordView& r : Records(wmf))
        if (r.Function == 0x012D) selected += r.Params;
    EXPECT_EQ(selected.toHex(' '), QByteArray("00 00 01 00 02 00"));
    EXPECT_EQ(U16At(wmf, 22 + 10), 3);  // never more than three live
}

TEST(WmfWriter, AFrameBeyondSixteenBitsIsScaledThroughTheUnitsPerInch) {
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    TLogFont font;
    font.lfHeight = -16;
    font.lfFaceName = QStringLiteral("Arial");
    writer.ExtCreateFontIndirectW(writer.AllocateHandle(), font);
    writer.LineTo({100, 60000});
    const int dx[] = {8, 9, 7};
    writer.ExtTextOutW({10, 64000}, {10, 63980, 34, 64000}, 0, nullptr, QStringLiteral("abc"), dx);
    const QByteArray wmf = EmfToWmf(writer.Finish({100, 65000}));
    EXPECT_EQ(U16At(wmf, 14), 48);  // 96 pixels per inch halved: 65000 pixels fit as 32500 units
    EXPECT_NEAR(U16At(wmf, 12), 32500, 1);
    const std::vector<TWmfRecordView> records = Records(wmf);
    std::map<uint16_t, QByteArray> params;
    for (const TWmfRecordView& r : records) params.emplace(r.Function, r.Params);
    EXPECT_EQ(params[0x0213].toHex(' '), QByteArray("30 75 32 00"));  // LINETO y 30000, x 50
    EXPECT_EQ(U16At(params[0x02FB], 0), uint16_t(-8));                // font height
    // Text at (5, 32000); the advances 8, 9, 7 scaled at their running sum: 4, 5, 3 (total 12).
    EXPECT_EQ(params[0x0A32].toHex(' '),
              QByteArray("00 7d 05 00 03 00 00 00 61 62 63 00 04 00 05 00 03 00"));
}

TEST(WmfWriter, AFrameTooLargeToScaleIsARangeError) {
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    writer.LineTo({10, 10});
    EXPECT_THROW(EmfToWmf(writer.Finish({100, 4 * 32767 + 100})), ERangeError);
    EXPECT_EQ(WmfUnitsPerInch(32767, 96), 96);
    EXPECT_EQ(WmfUnitsPerInch(4 * 32767, 96), 24);
    EXPECT_THROW(WmfUnitsPerInch(4 * 32767 + 100, 96), ERangeError);
}

TEST(WmfWriter, TextIsWrittenInTheAnsiCodePage) {
    struct {
        int CodePage;
        QString Text;
        QByteArray Bytes;
    } cases[] = {
        {1252, QStringLiteral("\u20ac\u0160\u00e9"), "80 8a e9"},  // euro, S caron, e acute
        {1251, QStringLiteral("\u0416\u0436\u20ac"), "c6 e6 88"},
        {1250, QStringLiteral("\u0160\u0416"), "8a 3f"},  // no Cyrillic: '?'
    };
    const int saved = AnsiCodePage();
    for (const auto& c : cases) {
        SetAnsiCodePage(c.CodePage);
        TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
        const std::vector<int> dx(size_t(c.Text.size()), 8);
        writer.ExtTextOutW({10, 20}, {10, 5, 40, 20}, 0, nullptr, c.Text, dx);
        QByteArray text;
        for (const TWmfRecordView& r : Records(EmfToWmf(writer.Finish({100, 100}))))
            if (r.Function == 0x0A32) text = r.Params.mid(8, c.Text.size());
        EXPECT_EQ(text.toHex(' '), c.Bytes) << c.CodePage;
    }
    SetAnsiCodePage(saved);
}

TEST(WmfWriter, CoordinatesBeyondSixteenBitsAreClamped) {
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    writer.LineTo({70000, -70000});
    const std::vector<TWmfRecordView> records = Records(EmfToWmf(writer.Finish({10, 10})));
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[3].Function, 0x0213);
    EXPECT_EQ(records[3].Params.toHex(' '), QByteArray("00 80 ff 7f"));  // y = -32768, x = 32767
}

}  // namespace
}  // namespace klv
