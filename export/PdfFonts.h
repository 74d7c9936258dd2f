#pragma once
// TKlvPDFFonts: the fonts of one PDF file. Every platform font that a text piece uses maps to a
// PDF base font (one of the standard names, or one of four CJK names) and a character set; two
// platform fonts with the same base name and charset share one entry, the first one deciding
// its face, style and metrics. WriteFonts writes, at the end of the file, each entry's font
// dictionary and, for the non-standard ones, an encoding with the national /Differences and,
// for TrueType faces, the widths, a font descriptor and, where allowed, the font program.
//
// Entry i is the font resource /F<i> of the pages.

#include "platform/gfx/Font.h"
#include "platform/gfx/FontEngine.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace klv {

class TPdfObjectWriter;

// Where the faces come from: the font engine, unless a test stands in for a platform that
// cannot provide a face (by raising EInvalidFont).
using TPdfFontRealizer = std::function<std::shared_ptr<const TFontInstance>(const TLogFont&)>;
const TPdfFontRealizer& EngineFontRealizer();

class TKlvPDFFont {
public:
    int RefIndex = 0;                     // object number of the font dictionary
    QByteArray BaseFont;                  // mapped base name, e.g. Helvetica-Bold
    QString Name;                         // face name of the platform font that made the entry
    TFontCharset CharSet = ANSI_CHARSET;  // resolved charset
    TFontStyles Style;
    bool IsTrueType = false;
    bool IsEmbeddable = false;  // the face's licence allows embedding
    std::int32_t Flags = 32;    // the font descriptor's /Flags

    // Name and Style of the platform font, and the fields its face decides (TrueType outlines,
    // descriptor flags, licence). Without a face the entry is not TrueType and not embeddable.
    void FontParameters(const TFont& font, const TPdfFontRealizer& realize = EngineFontRealizer());
    // BaseFont with the charset's suffix: Helvetica-Bold-Russian, ZapfDingbats-Symbol.
    QByteArray GetFontName() const;
    // Only Helvetica, Courier, Symbol and ZapfDingbats with charset 0 are written as standard
    // fonts (no encoding object, no widths, no descriptor).
    bool IsStandardFont() const;
    // StandardEncoding, MacRomanEncoding or WinAnsiEncoding.
    QByteArray EncodingString() const;
};

// Whether an OS/2 fsType lets a PDF embed the font program: installable, editable and
// preview-and-print licences do; a restricted licence and bitmap-only embedding do not.
bool PdfMayEmbed(std::uint16_t fsType);

// Whether a font file is a plain TrueType file with 'glyf' outlines, the only kind a PDF takes
// as /FontFile2 (collections and CFF-flavoured files are not).
bool IsPlainTrueTypeFile(const QByteArray& data);

class TKlvPDFFonts {
public:
    int Count() const { return int(FItems.size()); }
    void Clear() {
        FItems.clear();
        FWidths.clear();
    }

    // Index of the entry for font, made (with a new object number from pdf) when missing.
    int FontFromTable(TPdfObjectWriter& pdf, const TFont& font);
    // The entry, or nullptr outside the list.
    const TKlvPDFFont* GetFont(int index) const;
    // First entry with exactly this base name and charset; -1 when none.
    int GetItemByFont(const QByteArray& baseFont, TFontCharset charset) const;

    // Width of `codes` (the 8-bit codes a text operator shows) in entry `index`, in thousandths
    // of the font size, as a reader takes it: from the standard font's own metrics or from the
    // /Widths the entry writes. nullopt where the file leaves the widths to the reader (the CJK
    // names) or outside the list.
    std::optional<double> TextWidth(int index, QByteArrayView codes) const;

    static QByteArray FontFamily(const TFont& font, TFontCharset charset);
    // Whether the entry of `font` shows `text` exactly: its 8-bit codes in the ANSI code page
    // hold every character and the entry's encoding (WinAnsiEncoding with the charset's
    // differences) shows each code as that character. Symbol fonts map codes through their own
    // table and always count as showing their text.
    static bool ShowsExactly(const TFont& font, const QString& text);
    // DEFAULT_CHARSET resolves through the ANSI code page; any other charset stays.
    static TFontCharset GetFontCharset(TFontCharset charset);

    // The objects of every entry, each font dictionary under its RefIndex.
    void WriteFonts(TPdfObjectWriter& pdf);
    // "/Differences [" ... "]" for the seven national charsets; nothing for others.
    static void WriteFontDifferences(TPdfObjectWriter& pdf, const TKlvPDFFont& font);

    TPdfFontRealizer Realize = EngineFontRealizer();

private:
    void WriteTrueTypeMetrics(TPdfObjectWriter& pdf, const TKlvPDFFont& font,
                              const TFontInstance* face);
    void WriteDescriptor(TPdfObjectWriter& pdf, const TKlvPDFFont& font, const TFontInstance* face,
                         int descriptor, const QByteArray& program);

    std::vector<std::unique_ptr<TKlvPDFFont>> FItems;
    // By entry, once asked: what TextWidth adds for each code (nullopt: the entry has no widths).
    using TCodeWidths = std::array<int, 256>;
    mutable std::vector<std::optional<std::optional<TCodeWidths>>> FWidths;
};

}  // namespace klv
