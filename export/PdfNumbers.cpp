#include "export/PdfNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace klv {

QByteArray PdfInt(std::int64_t value) { return QByteArray::number(static_cast<qlonglong>(value)); }

QByteArray PdfReal(double value) {
    char text[kPdfRealMaxSize];
    return QByteArray(text, WritePdfReal(text, value) - text);
}

namespace {

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

}  // namespace

char* WritePdfReal(char* out, double value) {
    // Far beyond any page; keeps the rounding within 64 bits.
    constexpr double kLimit = 1e15;
    const double bounded = std::isnan(value) ? 0 : std::clamp(value, -kLimit, kLimit);
    // Hundredths rounded half away from zero. This runs several times for every text of a page,
    // so the rounding is done here rather than by a library call: the part cut off is exact.
    const double scaled = bounded * 100.0;
    auto hundredths = static_cast<std::int64_t>(scaled);
    if (const double rest = scaled - double(hundredths); rest >= 0.5)
        ++hundredths;
    else if (rest <= -0.5)
        --hundredths;
    if (hundredths < 0) *out++ = '-';
    const std::uint64_t magnitude = hundredths < 0 ? -std::uint64_t(hundredths) : hundredths;
    std::uint64_t whole = magnitude / 100;
    // The whole part two digits at a time, from its last digit back.
    int count = 1;
    for (std::uint64_t power = 10; whole >= power; power *= 10) ++count;  // at most 16 digits
    char* const end = out + count;
    char* p = end;
    for (; whole >= 100; whole /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (whole % 100)], 2);
    }
    if (whole >= 10)
        std::memcpy(p - 2, &kDigitPairs[2 * whole], 2);
    else
        *--p = char('0' + whole);
    out = end;
    if (const int fraction = static_cast<int>(magnitude % 100); fraction != 0) {
        *out++ = '.';
        *out++ = char('0' + fraction / 10);
        if (fraction % 10 != 0) *out++ = char('0' + fraction % 10);
    }
    return out;
}

QByteArray PdfRef(int object) { return PdfInt(object) + " 0 R"; }
QByteArray PdfObjLine(int object) { return PdfInt(object) + " 0 obj"; }

QByteArray PdfZeroPad(std::int64_t value, int width) {
    return QByteArray::number(static_cast<qlonglong>(value)).rightJustified(width, '0');
}

namespace {

// component / 255 with three decimals, rounded half up. No component lands exactly on a half
// (that would need 2000 * c to be an odd multiple of 255), so the rounding rule never matters.
void AppendComponent(QByteArray& out, int component) {
    const int thousandths = (component * 2000 + 255) / 510;  // 0 to 1000
    const char text[] = {char('0' + thousandths / 1000), '.', char('0' + thousandths / 100 % 10),
                         char('0' + thousandths / 10 % 10), char('0' + thousandths % 10)};
    out.append(text, sizeof text);
}

}  // namespace

QByteArray PdfColorOperator(TColor color, bool stroke) {
    const TColor rgb = ColorToRGB(color);
    QByteArray out;
    out.reserve(24);
    AppendComponent(out, GetRValue(rgb));
    out += ' ';
    AppendComponent(out, GetGValue(rgb));
    out += ' ';
    AppendComponent(out, GetBValue(rgb));
    out += stroke ? " RG" : " rg";
    return out;
}

QString PdfLiteralBody(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar ch : text) {
        if (ch == u'\\' || ch == u'(' || ch == u')') out += u'\\';
        out += ch;
    }
    return out;
}

QByteArray PdfHex(QByteArrayView bytes) { return bytes.toByteArray().toHex().toUpper(); }

}  // namespace klv
