/*
 * Picks the byte offset of a text field from one of two layouts, chosen at construction from the
 * record's type, and reads it through the record's checked accessors. Nothing is cached: a call
 * reads the bytes again. Text and Spacing build on the character count, and in the small layout
 * the options decide both where the string begins and how wide its characters are.
 */
#include "platform/gfx/EmfTextRecord.h"

#include "platform/core/CodePage.h"
#include "platform/gfx/EmfRecords.h"

namespace klv {

namespace {

constexpr uint32_t kExtReference = 36, kExtChars = 44, kExtString = 48, kExtOptions = 52,
                   kExtRect = 56, kExtSpacing = 72;
constexpr uint32_t kExtBounds = 8;
// The rectangle and the string without one share offset 36; a stored rectangle takes 16 bytes and
// moves the string to 52.
constexpr uint32_t kSmallReference = 8, kSmallChars = 16, kSmallOptions = 20, kSmallRect = 36,
                   kSmallStringWithRect = 52, kSmallStringWithoutRect = 36;

}  // namespace

bool TEmfTextRecord::IsText(uint32_t type) {
    return type == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW) ||
           type == EmfType(TEmfRecordType::EMR_EXTTEXTOUTA) ||
           type == EmfType(TEmfRecordType::EMR_SMALLTEXTOUT);
}

TEmfTextRecord::TEmfTextRecord(const TEmfRecord& record)
    : FRecord(record), FSmall(record.Type() == EmfType(TEmfRecordType::EMR_SMALLTEXTOUT)) {}

QPoint TEmfTextRecord::Reference() const {
    return FRecord.PointL(FSmall ? kSmallReference : kExtReference);
}

QRect TEmfTextRecord::Bounds() const {
    if (FSmall) FRecord.Fail(QStringLiteral("a small text record stores no bounds"));
    return FRecord.RectL(kExtBounds);
}

uint32_t TEmfTextRecord::Chars() const { return FRecord.U32(FSmall ? kSmallChars : kExtChars); }

uint32_t TEmfTextRecord::Options() const {
    return FRecord.U32(FSmall ? kSmallOptions : kExtOptions);
}

bool TEmfTextRecord::StoresRect() const { return !FSmall || (Options() & kEtoNoRect) == 0; }

QRect TEmfTextRecord::Rect() const {
    if (!StoresRect()) FRecord.Fail(QStringLiteral("the text record stores no rectangle"));
    return FRecord.RectL(FSmall ? kSmallRect : kExtRect);
}

QString TEmfTextRecord::Text() const {
    const uint32_t count = Chars();
    if (!FSmall) {
        // The string offset counts from the start of the record, not from the text fields at 36.
        const uint32_t at = FRecord.U32(kExtString);
        if (FRecord.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW))
            return FRecord.Utf16(at, count);
        return FromAnsi(FRecord.Span(at, count));
    }
    const uint32_t options = Options();
    const uint32_t at = StoresRect() ? kSmallStringWithRect : kSmallStringWithoutRect;
    if ((options & kEtoSmallChars) != 0) return QString::fromLatin1(FRecord.Span(at, count));
    return FRecord.Utf16(at, count);
}

std::vector<int32_t> TEmfTextRecord::Spacing() const {
    std::vector<int32_t> dx;
    // Small records have no spacing field, so they take the same path as a stored offset of 0.
    const uint32_t at = FSmall ? 0 : FRecord.U32(kExtSpacing);
    if (at == 0) return dx;
    const uint32_t count = Chars();
    // Checked before reserve, so an oversized count raises an error and asks for no memory. The
    // product is 64-bit because a count of 0x40000001 would wrap to 4 bytes in 32 bits.
    FRecord.Span(at, uint64_t(count) * 4);  // the whole array lies in the record
    dx.reserve(count);
    for (uint32_t i = 0; i < count; ++i) dx.push_back(FRecord.I32(at + 4 * i));
    return dx;
}

}  // namespace klv
