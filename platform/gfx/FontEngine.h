#pragma once
// The font engine: logical fonts (TFont / TLogFont) matched to font files through fontconfig and
// measured from the files' own tables, unhinted, so that every metric depends only on the font
// file and the pixel height, never on the screen. Glyph outlines come from Qt (QRawFont) with
// hinting off.
//
// Units: pixels. A logical height h < 0 asks for an em of -h pixels; h > 0 for a cell (ascent +
// descent) of h pixels; 0 for the default em of 16 pixels (12 points at 96 pixels per inch).
// Every metric is the design value scaled to that em and rounded to the nearest pixel, and a text
// width is the sum of the rounded advances of its characters (no kerning), so ABC widths, advances
// and text widths always agree.

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace klv {

struct TFontFile;

// Bits of tmPitchAndFamily (low nibble). Note the platform's naming: TMPF_FIXED_PITCH set means a
// VARIABLE-pitch font.
constexpr std::uint8_t TMPF_FIXED_PITCH = 0x01;
constexpr std::uint8_t TMPF_VECTOR = 0x02;
constexpr std::uint8_t TMPF_TRUETYPE = 0x04;
constexpr std::uint8_t TMPF_DEVICE = 0x08;

struct TTextMetric {
    int tmHeight = 0;  // ascent + descent: the line height
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;  // tmHeight - em
    int tmExternalLeading = 0;  // extra gap the font suggests between lines
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = FW_NORMAL;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 96;
    int tmDigitizedAspectY = 96;
    // First and last character codes of the 8-bit character set, as the platform's ANSI form
    // reports them (0..255).
    std::uint8_t tmFirstChar = 32;
    std::uint8_t tmLastChar = 255;
    std::uint8_t tmDefaultChar = 31;
    std::uint8_t tmBreakChar = 32;
    std::uint8_t tmItalic = 0;
    std::uint8_t tmUnderlined = 0;
    std::uint8_t tmStruckOut = 0;
    std::uint8_t tmPitchAndFamily = 0;  // TMPF_xxx bits | FF_xxx family
    std::uint8_t tmCharSet = ANSI_CHARSET;
};

// Licence bits of otmfsType, derived from the OpenType OS/2 fsType field.
constexpr unsigned OTM_EMBED_RESTRICTED = 0x0001;  // the licence forbids embedding
constexpr unsigned OTM_EMBED_READONLY = 0x0002;    // embedding for preview and print only

// otmfsType bits for an OS/2 fsType value. The usage permissions are bits 1..3 of fsType; when a
// file sets several, the least restrictive applies (the OpenType rule for old files). Bitmap-only
// embedding (0x0200) forbids embedding the outlines a PDF needs.
unsigned LicenceBits(std::uint16_t fsType);

struct TOutlineTextMetric {
    TTextMetric otmTextMetrics;
    unsigned otmfsType = 0;          // OTM_EMBED_xxx
    std::uint16_t otmRawFsType = 0;  // OS/2 fsType as stored in the file
    unsigned otmEMSquare = 0;        // design units per em
    int otmAscent = 0;               // typographic ascender, pixels
    int otmDescent = 0;              // typographic descender, pixels (negative below the baseline)
    int otmLineGap = 0;
    int otmsUnderscorePosition = 0;  // pixels above the baseline (negative: below)
    int otmsUnderscoreSize = 0;
    int otmsStrikeoutPosition = 0;
    int otmsStrikeoutSize = 0;
    int otmItalicAngle = 0;  // tenths of a degree
    TRect otmrcFontBox;      // pixels, y up
    bool EmbeddingAllowed() const { return (otmfsType & OTM_EMBED_RESTRICTED) == 0; }
};

struct TABC {
    int abcA = 0;       // left side bearing
    unsigned abcB = 0;  // ink width
    int abcC = 0;       // right side bearing
    int Advance() const { return abcA + int(abcB) + abcC; }
};

// One logical font realised at one pixel height. Immutable; the metric queries may be called from
// any thread. RawFont() is Qt's object and follows Qt's rule: draw with it in one thread at a time.
class TFontInstance {
public:
    const TLogFont& LogFont() const { return FLogFont; }
    // The face actually used ("Liberation Sans" for "Arial") and its style name ("Bold").
    const QString& FaceName() const { return FFaceName; }
    const QString& StyleName() const { return FStyleName; }
    const QString& FilePath() const { return FFilePath; }
    double EmPixels() const {
        return FEm;
    }  // at most 2^18: larger heights are realized at that size
    // Bold or italic asked of a face that has no such variant: drawing imitates it.
    bool SimulatedBold() const { return FSimulatedBold; }
    bool SimulatedItalic() const { return FSimulatedItalic; }

    const TTextMetric& TextMetric() const { return FMetric; }
    const TOutlineTextMetric& OutlineTextMetric() const { return FOutline; }

    // Advance of one character in pixels (0 for a control character; the missing-glyph advance
    // for a character the face lacks).
    int Advance(char32_t ch) const;
    // Advance(ch) of the characters below the table's size (the Latin ranges), precomputed.
    std::span<const int> AdvanceTable() const { return FLatinAdvances; }
    TABC CharABC(char32_t ch) const;
    // Advance of each UTF-16 unit of text: a surrogate pair gets the character's advance on its
    // first unit and 0 on the second.
    std::vector<int> Advances(QStringView text) const;
    int TextWidth(QStringView text) const;

    // The complete font file (all tables), as a PDF embeds it. Empty when it cannot be read.
    QByteArray FontData() const;
    // The parsed face the metrics come from (shared by every instance of the face).
    const std::shared_ptr<const TFontFile>& FontFile() const { return FFile; }
    // Qt's view of the face at EmPixels(), unhinted, for drawing glyph runs; made on first use
    // (it needs a QGuiApplication, the metrics above do not).
    const QRawFont& RawFont() const;
    // The same face opened by Qt's font database from its file, for devices that embed fonts
    // (Qt's PDF engine embeds only faces it knows by file name and draws others as outlines).
    // RawFont() when the database does not offer this very file under the face's family and style.
    const QRawFont& EmbeddableRawFont() const;
    quint32 GlyphIndex(char32_t ch) const;

private:
    friend class TFontEngine;
    TFontInstance() = default;
    int ComputeAdvance(char32_t ch) const;
    // Calls visit(index, advance) for each character of text, at the index of its first unit.
    template <class Visit>
    void ForEachAdvance(QStringView text, Visit visit) const;

    TLogFont FLogFont;
    QString FFaceName, FStyleName, FFilePath;
    double FEm = 16;    // pixels per em
    double FScale = 0;  // pixels per design unit
    bool FSimulatedBold = false;
    bool FSimulatedItalic = false;
    TTextMetric FMetric;
    TOutlineTextMetric FOutline;
    mutable QRawFont FRawFont;
    mutable std::once_flag FRawFontOnce;
    mutable QRawFont FEmbeddableRawFont;
    mutable std::once_flag FEmbeddableRawFontOnce;
    std::shared_ptr<const TFontFile> FFile;
    std::vector<int> FLatinAdvances;  // pixels, characters 0..LatinCacheSize-1
};

size_t qHash(const TLogFont& logFont, size_t seed = 0);

// EInvalidOperation naming `work` unless a QGuiApplication runs: Qt opens fonts for drawing only
// through its GUI platform, and crashes without one.
void RequireGuiApplication(const QString& work);

class TFontEngine {
public:
    // The process-wide engine; instances are cached by logical font.
    static TFontEngine& Instance();

    std::shared_ptr<const TFontInstance> Realize(const TLogFont& logFont);
    std::shared_ptr<const TFontInstance> Realize(const TFont& font) {
        return Realize(font.LogFont());
    }

    // The face fontconfig picks for a family name and style: "Arial" gives "Liberation Sans".
    QString MatchFace(const QString& family, bool bold = false, bool italic = false);

    // The family of a face that has a glyph for `ch`, as fontconfig ranks them for the request
    // (the face the screen would fall back to when the requested face lacks the character);
    // empty when no installed face has it. Answers are kept per request.
    QString FallbackFace(char32_t ch, const QString& family, bool bold = false,
                         bool italic = false);

    // Families fontconfig knows, sorted, without duplicates (for font pickers).
    QStringList Families();

private:
    TFontEngine() = default;
    std::mutex FMutex;
    QHash<TLogFont, std::shared_ptr<const TFontInstance>> FCache;
    QHash<QString, QString> FFallbacks;  // by character, family and style
};

}  // namespace klv
