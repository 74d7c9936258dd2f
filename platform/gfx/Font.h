#pragma once
// TFont: the logical font of a canvas, a value object copied with Assign.
//
// Height < 0 is the character (em) height in pixels, Height > 0 the cell height (em plus internal
// leading) in pixels, as the platform's logical fonts. Size is in points at PixelsPerInch:
// Size = -MulDiv(Height, 72, PixelsPerInch), so a negative Size stands for a positive Height.
// Orientation is the escapement of the text baseline in tenths of a degree, counter-clockwise.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <tuple>

namespace klv {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of TFontStyle; bit n stands for the member of ordinal n, as the platform stores sets.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle s : styles) FBits |= Bit(s);
    }
    static constexpr TFontStyles FromBits(unsigned bits) {
        TFontStyles r;
        r.FBits = bits & 0x0F;
        return r;
    }
    constexpr unsigned Bits() const { return FBits; }
    constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TFontStyles& Include(TFontStyle s) {
        FBits |= Bit(s);
        return *this;
    }
    constexpr TFontStyles& Exclude(TFontStyle s) {
        FBits &= ~Bit(s);
        return *this;
    }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    static constexpr unsigned Bit(TFontStyle s) { return 1u << static_cast<unsigned>(s); }
    unsigned FBits = 0;
};

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// Member names in ordinal order, for the published-property tables.
const QStringList& FontStyleNames();
const QStringList& FontPitchNames();

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset OEM_CHARSET = 255;
constexpr TFontCharset JOHAB_CHARSET = 130;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset MAC_CHARSET = 77;
constexpr TFontCharset BALTIC_CHARSET = 186;

// The Windows code page of a charset's 8-bit codes (1252 for ANSI_CHARSET), or 0 when the
// charset has none among the supported code pages (CodePage.h).
int CharsetCodePage(TFontCharset charset);

// Font weights of a logical font.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Pitch and family byte of a logical font: pitch in the low 2 bits, family in the high nibble.
constexpr std::uint8_t DEFAULT_PITCH = 0;
constexpr std::uint8_t FIXED_PITCH = 1;
constexpr std::uint8_t VARIABLE_PITCH = 2;
constexpr std::uint8_t FF_DONTCARE = 0x00;
constexpr std::uint8_t FF_ROMAN = 0x10;
constexpr std::uint8_t FF_SWISS = 0x20;
constexpr std::uint8_t FF_MODERN = 0x30;
constexpr std::uint8_t FF_SCRIPT = 0x40;
constexpr std::uint8_t FF_DECORATIVE = 0x50;

// The platform's logical-font record, as metafiles store it (face name at most 31 characters).
struct TLogFont {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;   // tenths of a degree
    int lfOrientation = 0;  // tenths of a degree
    int lfWeight = FW_NORMAL;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = DEFAULT_CHARSET;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = DEFAULT_PITCH;
    QString lfFaceName;
    // Every field but the face name.
    auto Metrics() const {
        return std::tie(lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight, lfItalic,
                        lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision,
                        lfQuality, lfPitchAndFamily);
    }
    friend bool operator==(const TLogFont& a, const TLogFont& b) {
        return a.Metrics() == b.Metrics() && a.lfFaceName == b.lfFaceName;
    }
};
constexpr int LF_FACESIZE = 32;  // including the terminating zero

class TFont : public TPersistent {
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    void Assign(const TPersistent& source) override;
    QString ClassName() const override { return QStringLiteral("TFont"); }
    // Published: Charset, Color, Height, Name, Orientation, Pitch, Size (not stored), Style.
    KLV_CLASSINFO()

    const QString& Name() const { return FName; }
    void SetName(const QString& name);  // an empty name is ignored, like the platform
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    int PixelsPerInch() const { return FPixelsPerInch; }  // defaults to ScreenPixelsPerInch()
    void SetPixelsPerInch(int ppi);  // ERangeError for ppi <= 0; keeps Height, so Size changes
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);
    int Orientation() const { return FOrientation; }
    void SetOrientation(int tenthsOfDegree);

    // The logical font this font selects (lfEscapement = lfOrientation = Orientation), and back.
    // SetLogFont keeps Color and PixelsPerInch.
    TLogFont LogFont() const;
    void SetLogFont(const TLogFont& logFont);
    // LogFont() == logFont, without building a logical font (and copying the name) to compare.
    bool Selects(const TLogFont& logFont) const;

    // Same face, height, style, charset, pitch and orientation: the fonts select the same glyphs.
    // Color is not compared (it is the canvas's text colour, not part of the logical font).
    bool SameLogFont(const TFont& other) const;
    friend bool operator==(const TFont& a, const TFont& b) {
        return a.SameLogFont(b) && a.FColor == b.FColor;
    }

    // Called after every change of a property value.
    std::function<void(TFont& sender)> OnChange;

private:
    void CopyValues(const TFont& other);
    void Changed();
    TLogFont LogFontWithoutFace() const;

    QString FName = QStringLiteral("MS Sans Serif");
    int FHeight = -11;  // 8 points at 96 pixels per inch
    int FPixelsPerInch;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = TFontPitch::fpDefault;
    int FOrientation = 0;
};

}  // namespace klv
