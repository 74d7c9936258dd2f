#include "platform/data/TextValue.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace klv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number grammar's match at the start of a text.
struct TNumberMatch {
    size_t Length = 0;  // 0 when there is none
    size_t Digits = 0;  // of the mantissa
    bool Fraction = false, Exponent = false;
};

TNumberMatch MatchNumber(std::string_view text) {
    TNumberMatch match;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++match.Digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        match.Fraction = true;
        while (i < text.size() && IsDigit(text[i])) ++i, ++match.Digits;
    }
    if (match.Digits == 0) return match;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits == 0) return match;
        match.Exponent = true;
        i = j;
    }
    match.Length = i;
    return match;
}

}  // namespace

bool ParseIntegerText(std::string_view text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseFloatText(std::string_view text, double& value) {
    const TNumberMatch match = MatchNumber(text);
    if (text.empty() || match.Length != text.size()) return false;
    // Up to 15 digits without an exponent: the digits as an integer and the power of ten of the
    // fraction are both exact doubles, so their quotient is rounded once, correctly, and is the
    // double nearest the decimal value, as from_chars finds it.
    if (!match.Exponent && match.Digits <= 15) {
        static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        uint64_t digits = 0;
        size_t fraction = 0;
        bool inFraction = false;
        for (const char c : text) {
            if (c == '.') {
                inFraction = true;
            } else if (c != '-') {
                digits = digits * 10 + static_cast<uint64_t>(c - '0');
                fraction += inFraction ? 1 : 0;
            }
        }
        const double magnitude = static_cast<double>(digits) / Powers[fraction];
        value = text[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

TNumberShape NumberShape(std::string_view text) {
    TNumberShape shape;
    const TNumberMatch match = MatchNumber(text);
    if (text.empty() || match.Length != text.size()) return shape;
    // Digits only (the integer grammar): up to 18 fit in 64 bits, up to 9 in 32.
    if (!match.Fraction && !match.Exponent) {
        int64_t value;
        if (match.Digits <= 18 || ParseIntegerText(text, value)) {
            shape.Integer = shape.Float = true;
            shape.Int32 =
                match.Digits <= 9 || (match.Digits <= 18 && ParseIntegerText(text, value) &&
                                      value >= INT32_MIN && value <= INT32_MAX);
            return shape;
        }
    }
    // Without an exponent, up to 300 digits keep a double far from overflow and underflow.
    double number;
    shape.Float = (!match.Exponent && match.Digits <= 300) || ParseFloatText(text, number);
    return shape;
}

bool ParseBooleanText(std::string_view text, bool& value) {
    struct TWord {
        std::string_view Text;
        bool Value;
    };
    static constexpr std::array<TWord, 10> Words{{{"true", true},
                                                  {"false", false},
                                                  {"t", true},
                                                  {"f", false},
                                                  {"yes", true},
                                                  {"no", false},
                                                  {"y", true},
                                                  {"n", false},
                                                  {"1", true},
                                                  {"0", false}}};
    for (const TWord& word : Words) {
        if (word.Text.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) == word.Text[i];
        if (same) {
            value = word.Value;
            return true;
        }
    }
    return false;
}

}  // namespace klv
