#pragma once
// The small formatting rules of the PDF writer: decimal numbers, zero-padded numbers, colour
// operators and literal-string bodies. Every number is written with the C conventions (a point
// as the decimal separator, no grouping) whatever the user's locale.

#include "platform/gfx/Color.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace klv {

// Decimal text of value ("-12").
QByteArray PdfInt(std::int64_t value);

// value rounded to two decimals, without trailing zeros: 595.5, 842.25, 12, -0.75.
QByteArray PdfReal(double value);
// The same text written at `out`, for writers that append it without a temporary: at most
// kPdfRealMaxSize bytes. Returns the end of the text.
constexpr int kPdfRealMaxSize = 20;
char* WritePdfReal(char* out, double value);

// "n 0 R" and "n 0 obj" of object n.
QByteArray PdfRef(int object);
QByteArray PdfObjLine(int object);

// value as `width` decimal digits with leading zeros (value >= 0).
QByteArray PdfZeroPad(std::int64_t value, int width);

// "r g b rg" (fill) or "r g b RG" (stroke): each component of the colour (system colours
// resolved) divided by 255 with three decimals. A pure red fill gives "1.000 0.000 0.000 rg".
QByteArray PdfColorOperator(TColor color, bool stroke);

// The body of a PDF literal string: every backslash, "(" and ")" preceded by a backslash.
// a(b)c\d gives a\(b\)c\\d.
QString PdfLiteralBody(const QString& text);

// The upper-case hexadecimal digits of bytes, two per byte.
QByteArray PdfHex(QByteArrayView bytes);

}  // namespace klv
