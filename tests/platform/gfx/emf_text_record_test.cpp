// The one decoder of the metafile text records: every field of EXTTEXTOUTW/A and SMALLTEXTOUT,
// read from small hand-made records, and the failures of fields that do not fit.
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using T = TEmfRecordType;

// An EXTTEXTOUT record: bounds, the EMRTEXT with the string at 76, then the spacing (if any).
QByteArray ExtText(T type, QPoint reference, const QByteArray& string, uint32_t chars,
                   uint32_t options, const std::vector<int>& dx = {}) {
    TEmfRecordBuilder r(EmfType(type));
    r.RectL(QRect(QPoint(1, 2), QPoint(30, 40))).U32(1).F32(0).F32(0);
    r.PointL(reference).U32(chars).U32(76).U32(options).RectL(QRect(QPoint(5, 6), QPoint(25, 35)));
    r.U32(dx.empty() ? 0 : 76 + ((string.size() + 3) & ~3));
    r.Bytes(string).PadTo4();
    r.I32s(dx, static_cast<uint32_t>(dx.size()));
    return r.Take();
}

QByteArray Utf16Bytes(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A SMALLTEXTOUT record: the clip rectangle unless ETO_NO_RECT, then the characters.
QByteArray SmallText(QPoint reference, const QByteArray& chars, uint32_t count, uint32_t options) {
    TEmfRecordBuilder r(EmfType(T::EMR_SMALLTEXTOUT));
    r.PointL(reference).U32(count).U32(options).U32(1).F32(0).F32(0);
    if ((options & kEtoNoRect) == 0) r.RectL(QRect(QPoint(3, 4), QPoint(50, 60)));
    return r.Bytes(chars).Take();
}

TEST(EmfTextRecord, DecodesEveryFieldOfTheThreeTextRecords) {
    struct Case {
        const char* why;
        QByteArray bytes;
        QPoint reference;
        QString text;
        bool storesRect;
        QRect rect;
        std::vector<int32_t> spacing;
    };
    const QRect extRect(QPoint(5, 6), QPoint(25, 35));
    // clang-format off
    const Case cases[] = {
        {"wide text with its advances", ExtText(T::EMR_EXTTEXTOUTW, {7, 8}, Utf16Bytes("Ab"), 2, 0, {6, 9}), {7, 8},
         "Ab", true, extRect, {6, 9}},
        // 0x80 is the euro sign in the ANSI code page, not a Latin-1 control character.
        {"ANSI text in the code page", ExtText(T::EMR_EXTTEXTOUTA, {1, 2}, "x\x80", 2, 0), {1, 2}, QString::fromUtf8("x€"),
         true, extRect, {}},
        {"small text of one-byte characters without a rectangle",
         SmallText({9, 10}, "hi", 2, kEtoNoRect | kEtoSmallChars), {9, 10}, "hi", false, {}, {}},
        {"small text in UTF-16 after its clip rectangle", SmallText({11, 12}, Utf16Bytes("Ω"), 1, 0), {11, 12}, "Ω",
         true, QRect(QPoint(3, 4), QPoint(50, 60)), {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TEmfRecord record(c.bytes, 0);
        ASSERT_TRUE(TEmfTextRecord::IsText(record.Type())) << c.why;
        const TEmfTextRecord text(record);
        EXPECT_EQ(text.Reference(), c.reference) << c.why;
        EXPECT_EQ(text.Text(), c.text) << c.why;
        EXPECT_EQ(text.Chars(), uint32_t(c.text.size())) << c.why;
        EXPECT_EQ(text.StoresRect(), c.storesRect) << c.why;
        if (c.storesRect) {
            EXPECT_EQ(text.Rect(), c.rect) << c.why;
        }
        EXPECT_EQ(text.Spacing(), c.spacing) << c.why;
    }
    EXPECT_EQ(TEmfTextRecord(TEmfRecord(cases[0].bytes, 0)).Bounds(),
              QRect(QPoint(1, 2), QPoint(30, 40)));
    EXPECT_FALSE(TEmfTextRecord::IsText(EmfType(T::EMR_LINETO)));
}

TEST(EmfTextRecord, FieldsThatDoNotFitTheRecordFail) {
    const QByteArray tooManyChars = ExtText(T::EMR_EXTTEXTOUTW, {0, 0}, Utf16Bytes("ab"), 400, 0);
    EXPECT_THROW(TEmfTextRecord(TEmfRecord(tooManyChars, 0)).Text(), EMetafileError);
    QByteArray spacingPastTheEnd =
        ExtText(T::EMR_EXTTEXTOUTW, {0, 0}, Utf16Bytes("ab"), 2, 0, {1, 2});
    qToLittleEndian<uint32_t>(uint32_t(spacingPastTheEnd.size()) - 4,
                              spacingPastTheEnd.data() + 72);
    EXPECT_THROW(TEmfTextRecord(TEmfRecord(spacingPastTheEnd, 0)).Spacing(), EMetafileError);
    const QByteArray noRect = SmallText({0, 0}, "a", 1, kEtoNoRect | kEtoSmallChars);
    EXPECT_THROW(TEmfTextRecord(TEmfRecord(noRect, 0)).Rect(), EMetafileError);
    EXPECT_THROW(TEmfTextRecord(TEmfRecord(noRect, 0)).Bounds(), EMetafileError);
}

}  // namespace
}  // namespace klv
