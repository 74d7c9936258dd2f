#include "platform/data/TextValue.h"

#include <array>
#include <cctype>
#include <charconv>

namespace klv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number grammar's match at the start of text (0 when there is none).
size_t NumberLength(std::string_view text) {
    size_t i = 0, digits = 0;
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits == 0) return 0;
        i = j;
    }
    return i;
}

}  // namespace

bool ParseIntegerText(std::string_view text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseFloatText(std::string_view text, double& value) {
    if (text.empty() || NumberLength(text) != text.size()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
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
