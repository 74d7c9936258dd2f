#pragma once
// The graphics objects a metafile creates and selects, as the format stores them: LOGFONTW
// (TLogFont of Font.h), LOGPEN (extended pens are reduced to style, width and colour) and
// LOGBRUSH; plus the stock objects a record may select with the high bit of its index set. Colours
// are COLORREF values (0x00BBGGRR), lengths are logical units of the recording device.

#include "platform/gfx/EmfRecord.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace klv {

struct TLogPen {
    uint32_t lopnStyle =
        0;  // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4, PS_NULL 5
    int32_t lopnWidth = 0;  // 0 and 1 both draw one device pixel
    uint32_t lopnColor = 0;

    bool operator==(const TLogPen&) const = default;
};

struct TLogBrush {
    uint32_t lbStyle = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2
    uint32_t lbColor = 0;
    uint32_t lbHatch = 0;  // HS_HORIZONTAL 0 .. HS_DIAGCROSS 5

    bool operator==(const TLogBrush&) const = default;
};

constexpr uint32_t kPenStyleNull = 5;
constexpr uint32_t kPenStyleMask = 0x0F;
constexpr uint32_t kBrushStyleNull = 1;
constexpr uint32_t kBrushStyleHatched = 2;
constexpr uint32_t kLogFontSize = 92;

// Field offsets are from the start of the record; `at` is where the structure begins.
TLogFont ReadLogFont(const TEmfRecord& record, uint32_t at);
TLogPen ReadLogPen(const TEmfRecord& record, uint32_t at);
TLogPen ReadExtLogPen(const TEmfRecord& record, uint32_t at);  // LOGPEN_EX, as a plain pen
TLogBrush ReadLogBrush(const TEmfRecord& record, uint32_t at);
void WriteLogFont(TEmfRecordBuilder& b, const TLogFont& font);
void WriteLogPen(TEmfRecordBuilder& b, const TLogPen& pen);
void WriteLogBrush(TEmfRecordBuilder& b, const TLogBrush& brush);

enum class TEmfObjectKind : uint8_t { okNone, okPen, okBrush, okFont, okOther };

// One object as the handle table and the reference device keep it.
struct TEmfObject {
    TEmfObjectKind Kind = TEmfObjectKind::okNone;
    TLogFont Font;
    TLogPen Pen;
    TLogBrush Brush;
};

// Stock objects by number (index & 0x7FFFFFFF): WHITE_BRUSH 0 .. DC_PEN 19; nullopt for a
// number the system does not define.
std::optional<TEmfObject> StockObject(uint32_t number);

enum class TStockObject : uint32_t {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    DEFAULT_PALETTE = 15,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
    DC_BRUSH = 18,
    DC_PEN = 19,
};

constexpr uint32_t StockIndex(TStockObject object) {
    return 0x80000000u | static_cast<uint32_t>(object);
}

}  // namespace klv
