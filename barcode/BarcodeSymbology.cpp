#include "barcode/BarcodeSymbology.h"

#include <QStringList>

#include <array>
#include <span>

namespace klv {

namespace {

// A character of a symbology's table and its pattern: N narrow, W wide elements (alternately
// bar and space, starting with a bar), or 1 bar / 0 space modules.
struct TCode {
    char Character;
    const char* Pattern;
};

// The 43 data characters of Code 39, three wide elements out of nine. The start/stop character
// is kept apart: a "*" in the data would end the symbol for a scanner, so it is not encodable.
constexpr std::array<TCode, 43> kCode39 = {{
    {' ', "NWWNNNWNN"}, {'$', "NWNWNWNNN"}, {'%', "NNNWNWNWN"}, {'+', "NWNNNWNWN"},
    {'-', "NWNNNNWNW"}, {'.', "WWNNNNWNN"}, {'/', "NWNWNNNWN"}, {'0', "NNNWWNWNN"},
    {'1', "WNNWNNNNW"}, {'2', "NNWWNNNNW"}, {'3', "WNWWNNNNN"}, {'4', "NNNWWNNNW"},
    {'5', "WNNWWNNNN"}, {'6', "NNWWWNNNN"}, {'7', "NNNWNNWNW"}, {'8', "WNNWNNWNN"},
    {'9', "NNWWNNWNN"}, {'A', "WNNNNWNNW"}, {'B', "NNWNNWNNW"}, {'C', "WNWNNWNNN"},
    {'D', "NNNNWWNNW"}, {'E', "WNNNWWNNN"}, {'F', "NNWNWWNNN"}, {'G', "NNNNNWWNW"},
    {'H', "WNNNNWWNN"}, {'I', "NNWNNWWNN"}, {'J', "NNNNWWWNN"}, {'K', "WNNNNNNWW"},
    {'L', "NNWNNNNWW"}, {'M', "WNWNNNNWN"}, {'N', "NNNNWNNWW"}, {'O', "WNNNWNNWN"},
    {'P', "NNWNWNNWN"}, {'Q', "NNNNNNWWW"}, {'R', "WNNNNNWWN"}, {'S', "NNWNNNWWN"},
    {'T', "NNNNWNWWN"}, {'U', "WWNNNNNNW"}, {'V', "NWWNNNNNW"}, {'W', "WWWNNNNNN"},
    {'X', "NWNNWNNNW"}, {'Y', "WWNNWNNNN"}, {'Z', "NWWNWNNNN"},
}};
constexpr const char* kCode39StartStop = "NWNNWNWNN";

// The 2-of-5 widths of the digits 0 to 9.
constexpr std::array<const char*, 10> kTwoOfFive = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                                    "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// POSTNET bars of the digits 0 to 9 (1 full, 0 half), weights 7, 4, 2, 1, 0.
constexpr std::array<const char*, 10> kPostnet = {"11000", "00011", "00101", "00110", "01001",
                                                  "01010", "01100", "10001", "10010", "10100"};

// UPC-A left-hand modules of the digits 0 to 9; the right-hand ones exchange bars and spaces.
constexpr std::array<const char*, 10> kUPCALeft = {"0001101", "0011001", "0010011", "0111101",
                                                   "0100011", "0110001", "0101111", "0111011",
                                                   "0110111", "0001011"};

// Position of `c` in `table`, -1 when the table does not hold it.
int FindCode(QChar c, std::span<const TCode> table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (c == QLatin1Char(table[i].Character)) return static_cast<int>(i);
    return -1;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(const QString& text) {
    for (QChar c : text)
        if (!IsDigit(c)) return false;
    return true;
}

int DigitOf(QChar c) { return c.unicode() - u'0'; }

// Appends the N/W pattern as alternating bars and spaces, starting with `bar`.
void AppendWidths(std::string& out, const char* pattern, bool bar = true) {
    for (const char* p = pattern; *p; ++p, bar = !bar)
        out += bar ? (*p == 'W' ? 'B' : 'b') : (*p == 'W' ? 'S' : 's');
}

// Appends 1/0 modules as narrow bars and spaces, exchanged when `invert`.
void AppendModules(std::string& out, const char* modules, bool invert = false) {
    for (const char* p = modules; *p; ++p) out += ((*p == '1') != invert) ? 'b' : 's';
}

QString PostnetDigits(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (IsDigit(c))
            digits += c;
        else if (c != u'-' && c != u'/')
            return {};
    }
    return digits;
}

}  // namespace

const QStringList& BarCodeTypeNames() {
    static const QStringList names = {QStringLiteral("bcCode39"),
                                      QStringLiteral("bcInterleaved2of5"),
                                      QStringLiteral("bcPostnet"), QStringLiteral("bcUPCA")};
    return names;
}

std::string EncodeCode39(const QString& text) {
    if (text.isEmpty()) return {};
    std::string out;
    AppendWidths(out, kCode39StartStop);
    for (QChar c : text) {
        const int index = FindCode(c, kCode39);
        if (index < 0) continue;
        out += 's';
        AppendWidths(out, kCode39[static_cast<size_t>(index)].Pattern);
    }
    out += 's';
    AppendWidths(out, kCode39StartStop);
    return out;
}

std::string EncodeInterleaved2of5(const QString& text) {
    if (text.isEmpty() || !AllDigits(text)) return {};
    const QString digits = text.size() % 2 ? QStringLiteral("0") + text : text;
    std::string out = "bsbs";
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char* bars = kTwoOfFive[static_cast<size_t>(DigitOf(digits[i]))];
        const char* spaces = kTwoOfFive[static_cast<size_t>(DigitOf(digits[i + 1]))];
        for (int k = 0; k < 5; ++k) {
            out += bars[k] == 'W' ? 'B' : 'b';
            out += spaces[k] == 'W' ? 'S' : 's';
        }
    }
    out += "Bsb";
    return out;
}

int PostnetCheckDigit(const QString& digits) {
    int sum = 0;
    for (QChar c : digits) sum += DigitOf(c);
    return (10 - sum % 10) % 10;
}

std::string EncodePostnet(const QString& text) {
    const QString digits = PostnetDigits(text);
    if (digits.isEmpty()) return {};
    std::string out = "bs";
    auto digit = [&out](int d) {
        for (const char* p = kPostnet[static_cast<size_t>(d)]; *p; ++p) {
            out += *p == '1' ? 'b' : 'h';
            out += 's';
        }
    };
    for (QChar c : digits) digit(DigitOf(c));
    digit(PostnetCheckDigit(digits));
    out += 'b';
    return out;
}

int UPCACheckDigit(const QString& elevenDigits) {
    int sum = 0;
    for (qsizetype i = 0; i < elevenDigits.size(); ++i)
        sum += DigitOf(elevenDigits[i]) * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

std::string EncodeUPCA(const QString& text) {
    if (text.size() != 11 || !AllDigits(text)) return {};
    std::string out = "bsb";
    for (qsizetype i = 0; i < 6; ++i)
        AppendModules(out, kUPCALeft[static_cast<size_t>(DigitOf(text[i]))]);
    out += "sbsbs";
    for (qsizetype i = 6; i < 11; ++i)
        AppendModules(out, kUPCALeft[static_cast<size_t>(DigitOf(text[i]))], true);
    AppendModules(out, kUPCALeft[static_cast<size_t>(UPCACheckDigit(text))], true);
    out += "bsb";
    return out;
}

std::string EncodeBarcode(TBarCodeType type, const QString& text) {
    using Encoder = std::string (*)(const QString&);
    static constexpr std::array<Encoder, 4> encoders = {EncodeCode39, EncodeInterleaved2of5,
                                                        EncodePostnet, EncodeUPCA};
    return encoders[static_cast<size_t>(type)](text);
}

}  // namespace klv
