/*
 * Turns text into strings of two-byte glyph codes, then writes the font objects those codes refer
 * to. Encode resolves each new character through FaceFor, EntryOf files the face found under a
 * reserved object number, and the glyph is noted in that entry; a character already seen in the
 * same face comes straight from FResolved. WriteFonts builds the widths, the character map and the
 * embedded subset from the noted glyphs, so it has to run after the last Encode of the file.
 */
#include "export/PdfCompositeFonts.h"

#include "export/PdfFontSubset.h"
#include "export/PdfFonts.h"
#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "platform/gfx/FontFile.h"

#include <zlib.h>
#include <cmath>
#include <set>

namespace klv {

namespace {

// Lines of /W and of the character map are cut once they pass this length; a map block holds
// at most 100 entries, as CMap readers expect.
constexpr qsizetype kLineLength = 80;
constexpr int kMapBlock = 100;

// Covers the C0 controls, DEL and the C1 range up to 0x9F; 0xA0, the no-break space, counts as
// text.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// Appends the four upper-case hexadecimal digits of a 16-bit value.
void AppendHex4(QByteArray& out, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char digits[4] = {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15],
                            kDigits[(value >> 4) & 15], kDigits[value & 15]};
    out.append(digits, 4);
}

// Appends a 16-bit value as two bytes of a literal string: the string's delimiters, the
// backslash and the end-of-line bytes (which a reader would turn into LF) escaped.
void AppendLiteral2(QByteArray& out, std::uint32_t value) {
    // The high byte goes first, as Identity-H reads its codes, and each byte is tested on its own.
    // Glyph 0x0028 thus comes out as 00 5C 28, because its low byte happens to equal an opening
    // parenthesis.
    for (const char byte : {char((value >> 8) & 0xFF), char(value & 0xFF)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\': out.append('\\').append(byte); break;
        case '\r': out.append("\\r"); break;
        case '\n': out.append("\\n"); break;
        default: out.append(byte); break;
        }
    }
}

QByteArray Hex4(std::uint32_t value) {
    QByteArray out;
    AppendHex4(out, value);
    return out;
}

// The face's name as a PDF name: letters, digits and hyphens of family and style.
QByteArray PostScriptName(const TFontInstance& face) {
    QByteArray name;
    // Dropping spaces and punctuation keeps out the delimiters that would end a PDF name: family
    // "Some Sans" with style "Bold Italic" gives SomeSans-BoldItalic.
    const auto keep = [&name](const QString& part) {
        for (QChar c : part)
            if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-')) name += char(c.unicode());
    };
    keep(face.FaceName());
    if (!face.StyleName().isEmpty()) {
        name += '-';
        keep(face.StyleName());
    }
    // A font name may not be missing, so a family that leaves no characters, with an empty style,
    // still gets one.
    return name.isEmpty() ? QByteArray("Font") : name;
}

// A negative height asks for the em rather than the cell height, so at -1000 the advances are
// already in the thousandths that /W uses. Width and rotation are cleared because they belong to
// the page's text placement, not to the font resource.
TLogFont MetricsLogFont(TLogFont lf, const QString& face = {}) {
    lf.lfHeight = -1000;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    if (!face.isEmpty()) lf.lfFaceName = face;
    return lf;
}

// The subset needs outlines in 'glyf', a 'loca' table to find them by, and embedding rights that
// permit it. A face failing one of these is only referenced by name.
bool MayEmbedSubset(const TFontInstance& face) {
    const std::shared_ptr<const TFontFile>& file = face.FontFile();
    return file && file->HasGlyf && file->FLocaOffset >= 0 &&
           PdfMayEmbed(face.OutlineTextMetric().otmRawFsType);
}

// Builds groups of the form "first [w w ...]", one per stretch of consecutive glyph numbers:
// widths 36:667, 37:722 and 40:500 become 36 [667 722] 40 [500]. The map's ascending order is what
// lets a single comparison with `next` find the gaps.
QByteArray WidthArray(const std::map<std::uint32_t, int>& widths) {
    QByteArray out = "/W [";
    QByteArray line;
    std::uint32_t next = 0;
    bool open = false;
    for (const auto& [glyph, width] : widths) {
        if (!open || glyph != next) {
            if (open) line += "] ";
            line += PdfInt(glyph) + " [";
            open = true;
        } else {
            line += ' ';
        }
        line += PdfInt(width);
        next = glyph + 1;
        // The cut may fall inside an open group. `open` and `next` carry over, so the following
        // line goes on with bare widths and the bracket is closed later.
        if (line.size() > kLineLength) {
            out += "\r\n" + line;
            line.clear();
        }
    }
    if (open) line += ']';
    return out + "\r\n" + line + " ]";
}

// Maps each two-byte code back to its text. The code space <0000> to <FFFF> matches the two bytes
// per glyph that Encode writes; a different code length there would make readers split the
// operands wrongly.
QByteArray UnicodeMap(const std::map<std::uint32_t, QString>& texts) {
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = texts.begin();
    while (it != texts.end()) {
        // Each block has to announce its exact entry count: 250 glyphs give blocks of 100, 100 and
        // 50.
        const int block = int(std::min<size_t>(kMapBlock, size_t(std::distance(it, texts.end()))));
        map += PdfInt(block) + " beginbfchar\n";
        for (int i = 0; i < block; ++i, ++it) {
            QByteArray utf16;
            // The text is written in UTF-16 units, so a character beyond U+FFFF takes two of them:
            // U+1F600 becomes D83DDE00.
            for (QChar c : it->second) utf16 += Hex4(c.unicode());
            map += '<' + Hex4(it->first) + "> <" + utf16 + ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

QByteArray PdfDeflate(const QByteArray& data, int level) {
    // compressBound gives the worst case for this length, so the buffer cannot be too small.
    // compress2 reads `size` as the room available and sets it to the bytes used, which is why the
    // array is cut to it afterwards.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    const int rc =
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), level);
    if (rc != Z_OK)
        throw EOutOfResources(
            QStringLiteral("Cannot compress a stream of the PDF file (zlib error %1)").arg(rc));
    packed.truncate(qsizetype(size));
    return packed;
}

void WritePdfStream(TPdfObjectWriter& pdf, int object, const QByteArray& entries,
                    const QByteArray& data, const TPdfStreamEncoding& encoding) {
    // The closing '>' is the end mark of ASCIIHexDecode and part of the body, so /Length counts it
    // too.
    const QByteArray body = encoding.Flate ? PdfDeflate(data, encoding.Level) : PdfHex(data) + '>';
    pdf.AddRef(object);
    pdf.WriteString(PdfObjLine(object));
    // /Filter follows `entries` directly, so a caller that passes entries must end them with a
    // space.
    pdf.WriteString("<< " + entries +
                    (encoding.Flate ? "/Filter /FlateDecode " : "/Filter /ASCIIHexDecode ") +
                    "/Length " + PdfInt(body.size()) + " >>");
    pdf.WriteString("stream");
    pdf.WriteString(body);
    pdf.WriteString("endstream");
    pdf.WriteString("endobj");
}

// FByFile and FResolved hold indexes into FItems, and the entries hold object numbers of one PDF
// file, so all of them have to go together.
void TKlvPDFCompositeFonts::Clear() {
    FItems.clear();
    FByFile.clear();
    FFallbacks.clear();
    FResolved.clear();
}

// Entries are told apart by font file, so two realized faces of one file share a font resource.
// The object number is reserved here, long before WriteEntry uses it, so that pages can refer to
// the font while glyphs are still being added.
int TKlvPDFCompositeFonts::EntryOf(TPdfObjectWriter& pdf,
                                   const std::shared_ptr<const TFontInstance>& face) {
    const TFontFile* file = face->FontFile().get();
    if (const auto it = FByFile.constFind(file); it != FByFile.constEnd()) return *it;
    auto entry = std::make_unique<TEntry>();
    entry->RefIndex = pdf.GetNextRefIndex();
    entry->Face = face;
    FItems.push_back(std::move(entry));
    FByFile.insert(file, Count() - 1);
    return Count() - 1;
}

// Tries the font's own face first and asks for a fallback only when the character has no glyph
// there. When the fallback lacks it too, the result is `own` with glyph 0, the face's
// missing-glyph shape, so the character still takes up a place in the text.
const std::shared_ptr<const TFontInstance>& TKlvPDFCompositeFonts::FaceFor(
    const std::shared_ptr<const TFontInstance>& own, const TLogFont& lf, char32_t ch,
    std::uint32_t& glyph) {
    glyph = own->GlyphIndex(ch);
    if (glyph != 0) return own;
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    const QString family = TFontEngine::Instance().FallbackFace(ch, own->FaceName(), bold, italic);
    if (family.isEmpty()) return own;
    // The key joins family and style, such as "Family|10" for bold upright. The reference points
    // into a std::map, whose elements do not move, so it stays valid while later fallbacks are
    // added, until Clear.
    std::shared_ptr<const TFontInstance>& face =
        FFallbacks[family + u'|' + QString::number(bold) + QString::number(italic)];
    if (!face) {
        try {
            face = TFontEngine::Instance().Realize(MetricsLogFont(lf, family));
        } catch (const EInvalidFont&) {
            face = own;  // a face fontconfig names but we cannot read
        }
    }
    glyph = face->GlyphIndex(ch);
    return glyph != 0 ? face : own;
}

std::vector<TKlvPDFCompositeFonts::TRun> TKlvPDFCompositeFonts::Encode(TPdfObjectWriter& pdf,
                                                                       const TFont& font,
                                                                       const QString& text,
                                                                       bool literal) {
    const char open = literal ? '(' : '<', close = literal ? ')' : '>';
    const TLogFont lf = MetricsLogFont(font.LogFont());
    const std::shared_ptr<const TFontInstance> own = TFontEngine::Instance().Realize(lf);
    std::vector<TRun> runs;
    // Going through UCS-4 joins surrogate pairs, so a character beyond U+FFFF is looked up once as
    // a whole.
    for (const char32_t ch : text.toUcs4()) {
        if (IsControl(ch)) continue;  // nothing to show; an 8-bit text would show no glyph either
        auto it = FResolved.constFind({own.get(), ch});
        if (it == FResolved.constEnd()) {
            TResolved resolved;
            const std::shared_ptr<const TFontInstance>& face = FaceFor(own, lf, ch, resolved.Glyph);
            resolved.Entry = EntryOf(pdf, face);
            resolved.Width = face->Advance(ch);
            // The first character to reach a glyph sets its text; a later one sharing the glyph
            // leaves the entry as it is.
            FItems[size_t(resolved.Entry)]->Glyphs.try_emplace(
                resolved.Glyph, TGlyph{resolved.Width, QString::fromUcs4(&ch, 1)});
            it = FResolved.insert({own.get(), ch}, resolved);
        }
        // Only neighbours in the same entry share a run. If the middle one of three characters
        // needs a fallback, three runs come out, with entries such as 0, 1, 0. Text that is empty
        // or all controls yields no run.
        if (runs.empty() || runs.back().Font != it->Entry) {
            if (!runs.empty()) runs.back().Operand += close;
            runs.push_back({it->Entry, QByteArray(1, open), 0, 0});
        }
        TRun& run = runs.back();
        literal ? AppendLiteral2(run.Operand, it->Glyph) : AppendHex4(run.Operand, it->Glyph);
        ++run.Glyphs;
        run.Width += it->Width;
    }
    if (!runs.empty()) runs.back().Operand += close;
    return runs;
}

// The position in FItems is also the number in the resource name /U<i>, so entries must keep the
// order in which Encode made them.
void TKlvPDFCompositeFonts::WriteFonts(TPdfObjectWriter& pdf, const TPdfStreamEncoding& encoding) {
    for (int i = 0; i < Count(); ++i) WriteEntry(pdf, *FItems[size_t(i)], i, encoding);
}

// Writes the Type0 font, its descendant, the character map, the descriptor and, when a subset
// could be made, the font program. Codes, CIDs and glyph numbers are the same throughout, which
// relies on TrueTypeSubset keeping the face's glyph numbers.
void TKlvPDFCompositeFonts::WriteEntry(TPdfObjectWriter& pdf, const TEntry& entry, int index,
                                       const TPdfStreamEncoding& encoding) {
    const TFontInstance& face = *entry.Face;
    std::set<std::uint32_t> glyphs;
    std::map<std::uint32_t, int> widths;
    std::map<std::uint32_t, QString> texts;
    for (const auto& [glyph, used] : entry.Glyphs) {
        glyphs.insert(glyph);
        widths[glyph] = used.Width;
        texts[glyph] = used.Text;
    }
    QByteArray subset;
    if (MayEmbedSubset(face)) {
        try {
            subset = TrueTypeSubset(*face.FontFile(), glyphs);
        } catch (const EReadError&) {
            subset.clear();  // a face whose tables we cannot cut is referenced, not embedded
        }
    }
    const bool embed = !subset.isEmpty();
    const QByteArray name = PostScriptName(face);
    // The tag before the plus sign marks a partial font, so it is added only when a subset is
    // really embedded.
    const QByteArray baseFont = embed ? SubsetTag(name, glyphs) + '+' + name : name;
    // Numbers are taken before anything is written because the dictionaries refer forward to
    // objects that follow them. 0 stands for no font program and is tested again below.
    const int descendant = pdf.GetNextRefIndex();
    const int toUnicode = pdf.GetNextRefIndex();
    const int descriptor = pdf.GetNextRefIndex();
    const int program = embed ? pdf.GetNextRefIndex() : 0;

    pdf.AddRef(entry.RefIndex);
    pdf.WriteString(PdfObjLine(entry.RefIndex));
    pdf.WriteString("<< /Type /Font /Subtype /Type0 /Name /U" + PdfInt(index) + " /BaseFont /" +
                    baseFont);
    pdf.WriteString("/Encoding /Identity-H /DescendantFonts [ " + PdfRef(descendant) +
                    " ] /ToUnicode " + PdfRef(toUnicode) + " >>");
    pdf.WriteString("endobj");

    pdf.AddRef(descendant);
    pdf.WriteString(PdfObjLine(descendant));
    pdf.WriteString("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseFont);
    pdf.WriteString("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>");
    pdf.WriteString("/FontDescriptor " + PdfRef(descriptor) + " /CIDToGIDMap /Identity");
    pdf.WriteString(WidthArray(widths) + " >>");
    pdf.WriteString("endobj");

    const QByteArray map = UnicodeMap(texts);
    if (encoding.Flate) {
        WritePdfStream(pdf, toUnicode, {}, map, encoding);
    } else {
        // The map is plain ASCII, so without Flate it goes out unfiltered instead of doubling in
        // size as hexadecimal.
        pdf.AddRef(toUnicode);
        pdf.WriteString(PdfObjLine(toUnicode));
        pdf.WriteString("<< /Length " + PdfInt(map.size()) + " >>");
        pdf.WriteString("stream");
        pdf.WriteString(map);
        pdf.WriteString("endstream");
        pdf.WriteString("endobj");
    }

    const TTextMetric& tm = face.TextMetric();
    const TOutlineTextMetric& otm = face.OutlineTextMetric();
    const TRect& box = otm.otmrcFontBox;
    // An estimate from the weight, since the metrics carry no stem width: weight 400 gives 38 + 50
    // = 88, weight 700 gives 116 + 50 = 166.
    const int stemV = int(std::lround(std::pow(tm.tmWeight / 65.0, 2))) + 50;
    std::int32_t flags = 32;
    // TMPF_FIXED_PITCH is set for variable pitch despite its name, so a clear bit means a
    // fixed-pitch face. The values are the descriptor's flags: 1 fixed pitch, 32 nonsymbolic, 64
    // italic.
    if ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0) flags |= 1;
    if (tm.tmItalic) flags |= 64;
    pdf.AddRef(descriptor);
    pdf.WriteString(PdfObjLine(descriptor));
    pdf.WriteString("<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags " + PdfInt(flags));
    pdf.WriteString("/FontBBox [ " + PdfInt(box.Left) + ' ' + PdfInt(box.Bottom) + ' ' +
                    PdfInt(box.Right) + ' ' + PdfInt(box.Top) + " ] /ItalicAngle " +
                    PdfReal(otm.otmItalicAngle / 10.0));
    // tmDescent counts downwards as a positive number, while PDF wants a negative one below the
    // baseline.
    pdf.WriteString("/Ascent " + PdfInt(tm.tmAscent) + " /Descent " + PdfInt(-tm.tmDescent) +
                    " /CapHeight " + PdfInt(tm.tmAscent) + " /StemV " + PdfInt(stemV));
    pdf.WriteString(program ? "/FontFile2 " + PdfRef(program) + " >>" : QByteArray(">>"));
    pdf.WriteString("endobj");
    if (program)
        WritePdfStream(pdf, program, "/Length1 " + PdfInt(subset.size()) + ' ', subset, encoding);
}

}  // namespace klv
