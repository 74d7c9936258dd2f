/*
 * Turns platform fonts into the font objects of a PDF. FontFromTable reduces a font to a base name
 * and a resolved charset, finds or adds the entry with that pair and returns its index; adding one
 * reserves the object number, so pages can refer to the font before it is written. TextWidth
 * measures codes with the widths of the entry's face or standard font and caches them beside the
 * list. WriteFonts comes last, since an entry added after it would not reach the file: it walks
 * the list in index order and writes each dictionary with the encoding, widths, descriptor and
 * font program the entry calls for.
 */
#include "export/PdfFonts.h"

#include "export/PdfGlyphNames.h"
#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "export/PdfStandardWidths.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/FontFile.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace klv {

namespace {

template <class Key, class Value>
struct TPair {
    Key From;
    Value To;
};

// A linear search in which the first match wins and a miss returns otherwise. Value is deduced
// from otherwise, not from the table, so callers looking up strings pass a nullptr cast to const
// char*; with a bare nullptr the return type would be std::nullptr_t and the text found could not
// be returned.
template <class Table, class Key, class Value>
Value Lookup(const Table& table, Key key, Value otherwise) {
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [&](const auto& e) { return e.From == key; });
    return it == std::end(table) ? otherwise : it->To;
}

// The charset a DEFAULT_CHARSET font gets on a system with this ANSI code page.
constexpr TPair<int, TFontCharset> kAnsiCodePageCharsets[] = {
    {874, THAI_CHARSET},        {932, SHIFTJIS_CHARSET},    {936, GB2312_CHARSET},
    {950, CHINESEBIG5_CHARSET}, {1250, EASTEUROPE_CHARSET}, {1251, RUSSIAN_CHARSET},
    {1253, GREEK_CHARSET},      {1254, TURKISH_CHARSET},    {1255, HEBREW_CHARSET},
    {1256, ARABIC_CHARSET},     {1257, BALTIC_CHARSET},     {1258, VIETNAMESE_CHARSET},
};

// Charsets whose fonts get a CJK base name instead of a standard one.
constexpr TPair<TFontCharset, const char*> kCjkFamilies[] = {
    {SHIFTJIS_CHARSET, "JapanFont"},
    {HANGEUL_CHARSET, "KoreanFont"},
    {CHINESEBIG5_CHARSET, "ChineseTraditionalFont"},
    {GB2312_CHARSET, "ChineseSimplifiedFont"},
};

// ANSI_CHARSET has a row with an empty suffix rather than no row. GetFontName takes a null pointer
// to mean "write the charset number", so without this row Helvetica would become Helvetica-0 and
// IsStandardFont would no longer match it.
constexpr TPair<TFontCharset, const char*> kFontNameSuffixes[] = {
    {ANSI_CHARSET, ""},
    {SYMBOL_CHARSET, "-Symbol"},
    {MAC_CHARSET, "-MAC"},
    {GREEK_CHARSET, "-Greek"},
    {TURKISH_CHARSET, "-Turkish"},
    {BALTIC_CHARSET, "-Baltic"},
    {RUSSIAN_CHARSET, "-Russian"},
    {EASTEUROPE_CHARSET, "-EastEurope"},
    {OEM_CHARSET, "-OEM"},
};

constexpr const char* kStandardFontNames[] = {"Helvetica", "Courier", "Times", "Symbol",
                                              "ZapfDingbats"};

// Width lines of the /Widths array are cut once the collected text passes this length.
constexpr qsizetype kWidthLineLength = 80;

// The character a face shows for an 8-bit code of the charset: through the charset's code page
// where it has one, else the code itself (symbol fonts map it through their own table).
char32_t CodeToChar(TFontCharset charset, int code) {
    const int codePage = CharsetCodePage(charset);
    return codePage != 0 ? CodePageChar(codePage, static_cast<unsigned char>(code))
                         : char32_t(code);
}

// Describes the face that widths are taken from, rebuilt from the entry alone because the platform
// font is gone by then. TextWidth and WriteFonts both go through here, which keeps measured and
// written widths equal.
TLogFont MetricsLogFont(const TKlvPDFFont& font) {
    TLogFont lf;
    // A negative height asks for the em size, not the cell height, so advances come out in
    // thousandths of the font size, the unit of /Widths: an advance of 556 is 6.672 points at 12
    // points.
    lf.lfHeight = -1000;
    lf.lfWeight = font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Style.Contains(TFontStyle::fsItalic) ? 1 : 0;
    lf.lfUnderline = font.Style.Contains(TFontStyle::fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = font.Style.Contains(TFontStyle::fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = font.CharSet;
    lf.lfFaceName = font.Name;
    return lf;
}

}  // namespace

bool PdfMayEmbed(std::uint16_t fsType) { return (LicenceBits(fsType) & OTM_EMBED_RESTRICTED) == 0; }

bool IsPlainTrueTypeFile(const QByteArray& data) {
    // An sfnt header takes 12 bytes; the check also keeps the four-byte tag read below inside the
    // data.
    if (data.size() < 12) return false;
    const quint32 tag = qFromBigEndian<quint32>(data.constData());
    // Collections start with 'ttcf' and CFF-flavoured files with 'OTTO', so both stop here without
    // being parsed.
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */) return false;
    try {
        return TFontFile::Parse(data).HasGlyf;
    } catch (const Exception&) {
        return false;  // a file we cannot read is not one we embed
    }
}

// --- TKlvPDFFont --------------------------------------------------------------------------

const TPdfFontRealizer& EngineFontRealizer() {
    // The engine is looked up inside the lambda, at each call, so building this object, or a
    // TKlvPDFFonts that copies it, does not touch the engine yet.
    static const TPdfFontRealizer realize = [](const TLogFont& lf) {
        return TFontEngine::Instance().Realize(lf);
    };
    return realize;
}

// Fills the entry in two steps: what the font itself says, then what its face says. The face
// fields are reset before the face is asked for, so the early return leaves defined values. A
// realizer reports failure by raising EInvalidFont, not by returning null, as the result is
// dereferenced at once; other exceptions pass through to the caller.
void TKlvPDFFont::FontParameters(const TFont& font, const TPdfFontRealizer& realize) {
    Name = font.Name();
    Style = font.Style();
    IsTrueType = false;
    IsEmbeddable = false;
    Flags = 32;
    std::shared_ptr<const TFontInstance> face;
    try {
        face = realize(font.LogFont());
    } catch (const EInvalidFont&) {
        return;  // no face: the entry is written from its base name alone
    }
    const TTextMetric& tm = face->TextMetric();
    IsTrueType = (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    if (tm.tmPitchAndFamily & 0x10) Flags |= 2;
    if (tm.tmPitchAndFamily & 0x40) Flags |= 2;
    // Flags are combined bit by bit: an italic face with no other flag ends at 32 | 64 = 96.
    if (tm.tmItalic != 0) Flags |= 64;
    IsEmbeddable = PdfMayEmbed(face->OutlineTextMetric().otmRawFsType);
}

QByteArray TKlvPDFFont::GetFontName() const {
    const char* suffix = Lookup(kFontNameSuffixes, CharSet, static_cast<const char*>(nullptr));
    // Charsets without a suffix row show as their number: JapanFont with SHIFTJIS_CHARSET (128)
    // becomes JapanFont-128.
    return suffix ? BaseFont + suffix : BaseFont + '-' + PdfInt(CharSet);
}

// The whole suffixed name has to match, so a style or a charset takes an entry out of the standard
// set: Helvetica matches, while Helvetica-Bold and Helvetica-Greek do not and get their own
// encoding object.
bool TKlvPDFFont::IsStandardFont() const {
    const QByteArray name = GetFontName();
    return std::any_of(
        std::begin(kStandardFontNames), std::end(kStandardFontNames),
        [&](const char* standard) { return name.compare(standard, Qt::CaseInsensitive) == 0; });
}

// Goes by the platform face name and the charset, not by BaseFont. National charsets fall through
// to WinAnsiEncoding, which is the base that WriteFontDifferences compares with; changing one
// means changing the other.
QByteArray TKlvPDFFont::EncodingString() const {
    if (Name.compare(u"ZapfDingbats", Qt::CaseInsensitive) == 0 ||
        Name.compare(u"Symbol", Qt::CaseInsensitive) == 0 || CharSet == SYMBOL_CHARSET)
        return "StandardEncoding";
    if (CharSet == MAC_CHARSET) return "MacRomanEncoding";
    return "WinAnsiEncoding";
}

// --- TKlvPDFFonts -------------------------------------------------------------------------

TFontCharset TKlvPDFFonts::GetFontCharset(TFontCharset charset) {
    if (charset != DEFAULT_CHARSET) return charset;
    // A code page without a row, such as 1252, resolves to ANSI_CHARSET; 1251 gives
    // RUSSIAN_CHARSET.
    return Lookup(kAnsiCodePageCharsets, AnsiCodePage(), ANSI_CHARSET);
}

QByteArray TKlvPDFFonts::FontFamily(const TFont& font, TFontCharset charset) {
    // The charset decides before the face name does, so with SHIFTJIS_CHARSET even Arial becomes
    // JapanFont, and bold and italic leave no trace in the name.
    if (const char* cjk = Lookup(kCjkFamilies, charset, static_cast<const char*>(nullptr)))
        return cjk;
    const QString upper = font.Name().toUpper();
    const bool bold = font.Style().Contains(TFontStyle::fsBold);
    const bool italic = font.Style().Contains(TFontStyle::fsItalic);
    // Helvetica and Courier name their slanted forms Oblique; a later match wins.
    auto obliqueFamily = [&](const char* family) {
        QByteArray name(family);
        if (bold)
            name += italic ? "-BoldOblique" : "-Bold";
        else if (italic)
            name += "-Oblique";
        return name;
    };
    // The tests below run in order and overwrite each other, so a name holding both ARIAL and
    // SYMBOL ends as Symbol. Bold italic Arial gives Helvetica-BoldOblique. A name that matches
    // nothing stays Times-Roman whatever its style.
    QByteArray result = "Times-Roman";
    if (upper.contains(u"ARIAL") || upper.contains(u"MS SANS SERIF"))
        result = obliqueFamily("Helvetica");
    if (upper.contains(u"COURIER")) result = obliqueFamily("Courier");
    if (upper.contains(u"TIMES"))
        result = bold ? (italic ? "Times-BoldItalic" : "Times-Bold")
                      : (italic ? "Times-Italic" : "Times-Roman");
    if (upper.contains(u"SYMBOL"))
        result = "Symbol";
    else if (upper.contains(u"ZAPFDINGBATS") || upper.contains(u"WINGDINGS"))
        result = "ZapfDingbats";
    return result;
}

bool TKlvPDFFonts::ShowsExactly(const TFont& font, const QString& text) {
    // ASCII is the same in every encoding an entry has.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; }))
        return true;
    const TFontCharset charset = GetFontCharset(font.Charset());
    if (charset == SYMBOL_CHARSET) return true;
    const QByteArray codes = ToAnsi(text);
    // The round trip finds characters the ANSI code page lacks, because they do not come back as
    // themselves.
    bool shown = FromAnsi(codes) == text;
    if (shown &&
        charset == MAC_CHARSET)  // MacRomanEncoding agrees with the code pages in ASCII only
        shown = std::all_of(codes.begin(), codes.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 128; });
    else if (shown) {
        // The codes were made with the ANSI code page but are read with that of the charset. With
        // ANSI code page 1251 and GREEK_CHARSET (1253), Cyrillic U+0430 becomes code 0xE0, which
        // decodes as Greek U+03B0, so the text does not count as shown. When both pages are the
        // same, the round trip above has already answered.
        const int codePage = CharsetCodePage(charset) != 0 ? CharsetCodePage(charset) : 1252;
        shown = codePage == AnsiCodePage() || DecodeCodePage(codes, codePage) == text;
    }
    if (shown) return true;
    // Symbol faces map codes through their own table; only their (costlier) base name tells.
    const QByteArray family = FontFamily(font, charset);
    return family == "Symbol" || family == "ZapfDingbats";
}

int TKlvPDFFonts::GetItemByFont(const QByteArray& baseFont, TFontCharset charset) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->BaseFont == baseFont && FItems[i]->CharSet == charset) return int(i);
    return -1;
}

const TKlvPDFFont* TKlvPDFFonts::GetFont(int index) const {
    // Entries are held by unique_ptr, so a returned pointer stays valid while the list grows,
    // until Clear.
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

int TKlvPDFFonts::FontFromTable(TPdfObjectWriter& pdf, const TFont& font) {
    // The charset is resolved before the lookup: a DEFAULT_CHARSET font and one that names the
    // same charset outright then share an entry. On a hit the entry is left as it is, even if this
    // font has another face or style.
    const TFontCharset charset = GetFontCharset(font.Charset());
    const QByteArray name = FontFamily(font, charset);
    if (const int index = GetItemByFont(name, charset); index >= 0) return index;
    auto entry = std::make_unique<TKlvPDFFont>();
    entry->BaseFont = name;
    entry->RefIndex = pdf.GetNextRefIndex();
    entry->CharSet = charset;
    entry->FontParameters(font, Realize);
    FItems.push_back(std::move(entry));
    return Count() - 1;
}

std::optional<double> TKlvPDFFonts::TextWidth(int index, QByteArrayView codes) const {
    const TKlvPDFFont* font = GetFont(index);
    // The outer optional tells whether the entry has been looked at, the inner one whether it has
    // widths. Keeping them apart means an entry without widths is not realized again at each call.
    // Growing the vector keeps earlier results, and Clear has to empty both lists together, since
    // the cache is matched to entries by index alone.
    if (!font) return std::nullopt;
    // The same source of widths as WriteFonts: the metrics face of a non-standard TrueType
    // entry, else the standard font the entry is named after. An entry never changes, so the
    // width of each of its codes is found once.
    if (FWidths.size() < FItems.size()) FWidths.resize(FItems.size());
    std::optional<std::optional<TCodeWidths>>& known = FWidths[size_t(index)];
    if (!known) {
        std::shared_ptr<const TFontInstance> face;
        if (!font->IsStandardFont() && font->IsTrueType) {
            try {
                // A face that cannot be made leaves face null, and the standard widths take over,
                // as they do in WriteTrueTypeMetrics.
                face = Realize(MetricsLogFont(*font));
            } catch (const EInvalidFont&) {}
        }
        const std::span<const short> standard =
            face ? std::span<const short>() : StandardFontWidths(font->BaseFont);
        known.emplace();
        if (face || !standard.empty()) {
            TCodeWidths& widths = known->emplace();
            for (int code = 0; code < int(widths.size()); ++code) {
                int& width = widths[size_t(code)];
                width = 0;  // codes outside the face's range, or below the standard table
                if (face && code >= face->TextMetric().tmFirstChar &&
                    code <= face->TextMetric().tmLastChar)
                    width = face->Advance(CodeToChar(font->CharSet, code));
                else if (!face && code >= kStandardWidthFirstChar)
                    width = standard[size_t(code - kStandardWidthFirstChar)];
            }
        }
    }
    if (!*known) return std::nullopt;
    const TCodeWidths& widths = **known;
    double sum = 0;
    // char may be signed; without the cast a code from 128 up would become a negative index.
    for (const char c : codes) sum += widths[static_cast<unsigned char>(c)];
    return sum;
}

void TKlvPDFFonts::WriteFontDifferences(TPdfObjectWriter& pdf, const TKlvPDFFont& font) {
    // The national charsets get a /Differences array against Windows-1252.
    const int codePage = font.CharSet == ANSI_CHARSET ? 0 : CharsetCodePage(font.CharSet);
    if (codePage == 0) return;
    pdf.WriteString("/Differences [");
    for (int code = 128; code <= 255; ++code) {
        const char16_t ch = CodePageChar(codePage, static_cast<unsigned char>(code));
        // Codes left out keep the glyph of the base encoding, which is why each name is written
        // with its own code. In 1251, code 192 is U+0410 where 1252 has U+00C0, so the array gets
        // "192 /afii10017".
        if (ch == 0 || ch == CodePageChar(1252, static_cast<unsigned char>(code))) continue;
        const QByteArrayView glyph = AdobeGlyphName(ch);
        if (!glyph.isEmpty()) pdf.WriteString(PdfInt(code) + " /" + glyph.toByteArray());
    }
    pdf.WriteString("]");
}

void TKlvPDFFonts::WriteTrueTypeMetrics(TPdfObjectWriter& pdf, const TKlvPDFFont& font,
                                        const TFontInstance* face) {
    // Without a face the widths are those of the standard font the entry is named after.
    const int first = face ? face->TextMetric().tmFirstChar : kStandardWidthFirstChar;
    const int last = face ? face->TextMetric().tmLastChar : kStandardWidthLastChar;
    pdf.WriteString("/FirstChar " + PdfInt(first));
    pdf.WriteString("/LastChar " + PdfInt(last));
    pdf.WriteString("/Widths [");
    const std::span<const short> standard =
        face ? std::span<const short>() : StandardFontWidths(font.BaseFont);
    QByteArray line;
    for (int code = first; code <= last && (face || !standard.empty()); ++code) {
        const int width =
            face ? face->Advance(CodeToChar(font.CharSet, code)) : standard[size_t(code - first)];
        line += PdfInt(width);
        line += ' ';
        if (line.size() > kWidthLineLength) {
            pdf.WriteString(line);
            line.clear();
        }
    }
    pdf.WriteString(line + "]");
}

void TKlvPDFFonts::WriteDescriptor(TPdfObjectWriter& pdf, const TKlvPDFFont& font,
                                   const TFontInstance* face, int descriptor,
                                   const QByteArray& program) {
    const int weight = face ? face->TextMetric().tmWeight
                            : (font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL);
    // The stem width is estimated from the weight: 400 gives 38 + 50 = 88, and 700 gives 116 + 50
    // = 166.
    const int stemV = int(std::lround(std::pow(weight / 65.0, 2))) + 50;
    pdf.AddRef(descriptor);
    pdf.WriteString(PdfObjLine(descriptor));
    pdf.WriteString("<< /Type /FontDescriptor ");
    pdf.WriteString("/FontName /" + font.GetFontName());
    pdf.WriteString("/FontBBox [ 0 0 0 0 ] ");
    pdf.WriteString("/Flags " + PdfInt(font.Flags));
    pdf.WriteString("/StemV " + PdfInt(stemV));
    pdf.WriteString("/ItalicAngle 0");
    pdf.WriteString("/CapHeight " + PdfInt(face ? face->TextMetric().tmHeight : 1000));
    pdf.WriteString("/Ascent 1000");
    pdf.WriteString("/Descent -250");
    pdf.WriteString("/MaxWidth 1000");
    // The number is reserved while the descriptor is open, but the stream follows after its
    // endobj, because indirect objects cannot nest. 0 can stand for "no program" since PDF never
    // gives object number 0 to a real object.
    const int fontFile = program.isEmpty() ? 0 : pdf.GetNextRefIndex();
    if (fontFile != 0) pdf.WriteString("/FontFile2 " + PdfRef(fontFile));
    pdf.WriteString(">>");
    pdf.WriteString("endobj");
    if (fontFile == 0) return;
    pdf.AddRef(fontFile);
    pdf.WriteString(PdfObjLine(fontFile));
    pdf.WriteString("<< /Filter /ASCIIHexDecode ");
    // /Length counts the hex text, two digits a byte, and /Length1 the decoded program: 50000
    // bytes give 100000 and 50000.
    pdf.WriteString("/Length " + PdfInt(2 * program.size()) + " /Length1 " +
                    PdfInt(program.size()));
    pdf.WriteString(">>");
    pdf.WriteString("stream");
    pdf.WriteString(PdfHex(program));
    pdf.WriteString("endstream");
    pdf.WriteString("endobj");
}

void TKlvPDFFonts::WriteFonts(TPdfObjectWriter& pdf) {
    for (int i = 0; i < Count(); ++i) {
        const TKlvPDFFont& font = *FItems[size_t(i)];
        const bool standard = font.IsStandardFont();
        pdf.AddRef(font.RefIndex);
        pdf.WriteString(PdfObjLine(font.RefIndex));
        pdf.WriteString("<< /Type /Font ");
        // The position in the list is the resource name, so it must stay the index that
        // FontFromTable returned; removing or reordering entries would make pages show text in
        // another font.
        pdf.WriteString("/Name /F" + PdfInt(i) + " ");
        pdf.WriteString("/BaseFont /" + font.BaseFont + " ");
        const int encoding = standard ? 0 : pdf.GetNextRefIndex();
        pdf.WriteString(standard ? "/Encoding /" + font.EncodingString() + " "
                                 : "/Encoding " + PdfRef(encoding));
        int descriptor = 0;
        std::shared_ptr<const TFontInstance> face;
        if (standard || !font.IsTrueType) {
            pdf.WriteString("/Subtype /TrueType >>");
        } else {
            // Every charset, Big5 included, is a simple TrueType font: a Type0 font would need
            // descendant fonts and a CMap that this writer does not make.
            pdf.WriteString("/Subtype /TrueType ");
            try {
                face = Realize(MetricsLogFont(font));
            } catch (const EInvalidFont&) {
                face.reset();
            }
            WriteTrueTypeMetrics(pdf, font, face.get());
            descriptor = pdf.GetNextRefIndex();
            pdf.WriteString("/FontDescriptor " + PdfRef(descriptor) + " >>");
        }
        if (!standard) {
            // Ends the font dictionary so that the encoding can be an object of its own. The
            // endobj after this block then closes the encoding, or the font dictionary itself when
            // the entry is standard.
            pdf.WriteString("endobj");
            pdf.AddRef(encoding);
            pdf.WriteString(PdfObjLine(encoding));
            pdf.WriteString("<</Type /Encoding ");
            pdf.WriteString("/BaseEncoding /" + font.EncodingString() + " ");
            WriteFontDifferences(pdf, font);
            pdf.WriteString(">>");
        }
        pdf.WriteString("endobj");
        // Standard entries and those without TrueType outlines reserved no descriptor and are
        // complete here.
        if (descriptor == 0) continue;
        QByteArray program;
        // The program is embedded only with a face at hand, a licence that allows it and a charset
        // other than ANSI_CHARSET. A file of another kind is dropped, and the descriptor is then
        // written without /FontFile2.
        if (face && font.IsEmbeddable && font.CharSet != ANSI_CHARSET) {
            program = face->FontData();
            if (!IsPlainTrueTypeFile(program)) program.clear();
        }
        WriteDescriptor(pdf, font, face.get(), descriptor, program);
    }
}

}  // namespace klv
