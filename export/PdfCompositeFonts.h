#pragma once
// TKlvPDFCompositeFonts: the composite fonts of one PDF file, for texts that the 8-bit code
// page of their font cannot hold. Each realized face is one /Type0 font with /Identity-H codes
// over a /CIDFontType2 descendant whose CIDs are the face's glyph numbers (/CIDToGIDMap
// /Identity): a text is shown as two bytes per glyph, /W gives the widths of the glyphs used
// (from the font engine, at an em of 1000), a /ToUnicode map gives the characters back to
// readers, and the face's program is embedded as a subset of the glyphs used when its licence
// allows and it has TrueType outlines. A character the face lacks is shown in the face that
// fontconfig falls back to, as the screen would.
//
// Entry i is the font resource /U<i> of the pages.

#include "platform/gfx/Font.h"
#include "platform/gfx/FontEngine.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace klv {

class TPdfObjectWriter;

// How the file's streams are written: Flate at a zlib level, or hexadecimal.
struct TPdfStreamEncoding {
    bool Flate = false;
    int Level = 6;
};

class TKlvPDFCompositeFonts {
public:
    // A stretch of text in one face: the font resource and the operand that shows it.
    struct TRun {
        int Font = 0;
        QByteArray Operand;  // <0024004A>, or the same two bytes a glyph as a literal string
        int Glyphs = 0;
        double Width = 0;  // the sum of the glyphs' widths, in thousandths of the font size
    };

    int Count() const { return int(FItems.size()); }
    int RefIndex(int index) const { return FItems[size_t(index)]->RefIndex; }
    void Clear();

    // The runs that show `text` in `font`, the fonts they need made (with object numbers from pdf)
    // and their glyphs noted for the subsets. The operands are hexadecimal strings, or with
    // `literal` literal strings of half the size (for streams that are compressed anyway).
    // Raises EInvalidFont when the font has no face.
    std::vector<TRun> Encode(TPdfObjectWriter& pdf, const TFont& font, const QString& text,
                             bool literal = false);

    // The objects of every entry, each Type0 font dictionary under its RefIndex.
    void WriteFonts(TPdfObjectWriter& pdf, const TPdfStreamEncoding& encoding);

private:
    struct TGlyph {
        int Width = 0;  // at an em of 1000
        QString Text;   // the character(s) the glyph stands for
    };
    struct TEntry {
        int RefIndex = 0;
        std::shared_ptr<const TFontInstance> Face;  // at an em of 1000
        std::map<std::uint32_t, TGlyph> Glyphs;
    };

    // The entry of a face at an em of 1000, made when missing.
    int EntryOf(TPdfObjectWriter& pdf, const std::shared_ptr<const TFontInstance>& face);
    // The face at an em of 1000 that shows ch for the font whose own face is `own`, and in
    // `glyph` the character's glyph there (0 when no face has it).
    const std::shared_ptr<const TFontInstance>& FaceFor(
        const std::shared_ptr<const TFontInstance>& own, const TLogFont& lf, char32_t ch,
        std::uint32_t& glyph);
    void WriteEntry(TPdfObjectWriter& pdf, const TEntry& entry, int index,
                    const TPdfStreamEncoding& encoding);

    // Where a character of a font's own face is shown: entry, glyph and width.
    struct TResolved {
        int Entry = 0;
        std::uint32_t Glyph = 0;
        int Width = 0;
    };

    std::vector<std::unique_ptr<TEntry>> FItems;
    QHash<std::pair<const TFontInstance*, char32_t>, TResolved> FResolved;
    QHash<const TFontFile*, int> FByFile;
    std::map<QString, std::shared_ptr<const TFontInstance>> FFallbacks;  // by family and style
};

// A stream object: dictionary entries (without /Length and /Filter), then the data, Flate
// compressed or hexadecimal, with /Length counting exactly the stream's bytes.
void WritePdfStream(TPdfObjectWriter& pdf, int object, const QByteArray& entries,
                    const QByteArray& data, const TPdfStreamEncoding& encoding);

// The zlib stream of data at a level; EOutOfResources when zlib fails.
QByteArray PdfDeflate(const QByteArray& data, int level);

}  // namespace klv
