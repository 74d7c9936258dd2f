/*
 * Turns the raw bytes of a TrueType or OpenType file into the numbers the font engine measures
 * with, and answers glyph lookups from the same bytes. Parse keeps the file in Data, finds each
 * table through the face's directory and copies the fixed fields out. For the large tables (cmap,
 * loca and glyf) it stores just absolute offsets and lengths, and GlyphIndex and GlyphBox rebuild
 * cursors from those on each call. The stored offsets therefore hold only while Data stays
 * unchanged. Table reads go through TTableCursor, which raises EInvalidFont rather than read past
 * a table's end.
 */
#include "platform/gfx/FontFile.h"

#include <algorithm>
#include <optional>

namespace klv {

namespace {

// Big-endian reads inside one table; every read is checked against the table's bounds.
class TTableCursor {
public:
    // Holds a reference to the bytes and the bare name pointer, so both must outlive the cursor.
    // Callers pass string literals as names.
    TTableCursor(const QByteArray& data, qsizetype offset, qsizetype length, const char* table)
        : FData(data), FOffset(offset), FLength(length), FTable(table) {}

    std::uint8_t U8(qsizetype at) const { return std::uint8_t(FData[Check(at, 1)]); }
    std::uint16_t U16(qsizetype at) const {
        const qsizetype p = Check(at, 2);
        return std::uint16_t((std::uint8_t(FData[p]) << 8) | std::uint8_t(FData[p + 1]));
    }
    std::int16_t S16(qsizetype at) const { return std::int16_t(U16(at)); }
    // Made of two checked 16-bit reads, so an error message may name the second half's offset.
    std::uint32_t U32(qsizetype at) const { return (std::uint32_t(U16(at)) << 16) | U16(at + 2); }
    qsizetype Length() const { return FLength; }
    qsizetype Offset() const { return FOffset; }

private:
    // Turns a position in the table into one in the file. Two bytes at 53 of a 54-byte table
    // throw, since 55 exceeds 54.
    qsizetype Check(qsizetype at, qsizetype size) const {
        if (at < 0 || at + size > FLength)
            throw EInvalidFont(
                QStringLiteral(
                    "Font table '%1' is too short: %2 bytes needed at offset %3, it has %4.")
                    .arg(QLatin1String(FTable))
                    .arg(size)
                    .arg(at)
                    .arg(FLength));
        return FOffset + at;
    }
    const QByteArray& FData;
    qsizetype FOffset, FLength;
    const char* FTable;
};

struct TTableDirectory {
    const QByteArray& Data;
    qsizetype DirOffset = 0;
    int NumTables = 0;

    // The table with the four-letter tag, or nullopt.
    std::optional<TTableCursor> Find(const char* tag) const {
        // Table offsets count from the start of the file, even in a collection, so this cursor
        // spans the whole file and not just the directory.
        const TTableCursor dir(Data, 0, Data.size(), "table directory");
        const std::uint32_t want = (std::uint32_t(std::uint8_t(tag[0])) << 24) |
                                   (std::uint32_t(std::uint8_t(tag[1])) << 16) |
                                   (std::uint32_t(std::uint8_t(tag[2])) << 8) |
                                   std::uint8_t(tag[3]);
        for (int i = 0; i < NumTables; ++i) {
            // A 12-byte header precedes records of 16 bytes: tag, checksum, offset, length. With
            // DirOffset 0, record 2 starts at 12 + 32 = 44.
            const qsizetype rec = DirOffset + 12 + qsizetype(i) * 16;
            if (dir.U32(rec) != want) continue;
            const qsizetype offset = dir.U32(rec + 8);
            const qsizetype length = dir.U32(rec + 12);
            // Comparing length with the space left after offset avoids forming a sum that could
            // overflow.
            if (offset > Data.size() || length > Data.size() - offset)
                throw EInvalidFont(
                    QStringLiteral("Font table '%1' lies outside the file (offset %2, length %3).")
                        .arg(QLatin1String(tag))
                        .arg(offset)
                        .arg(length));
            return TTableCursor(Data, offset, length, tag);
        }
        return std::nullopt;
    }
};

// Picks the best Unicode subtable: full-range format 12, then BMP format 4, then a symbol
// font's (3,0) format 4 table.
void ChooseCmap(TFontFile& f, const TTableCursor& cmap) {
    int bestRank = 0;
    const int count = cmap.U16(2);
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 4 + qsizetype(i) * 8;
        const int platform = cmap.U16(rec), encoding = cmap.U16(rec + 2);
        const qsizetype offset = cmap.U32(rec + 4);
        // A subtable without room for 8 bytes is skipped, not reported; the format and length
        // reads below rely on this test.
        if (offset + 8 > cmap.Length()) continue;
        const int format = cmap.U16(offset);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const bool symbol = platform == 3 && encoding == 0;
        int rank = 0;
        if (format == 12 && unicode)
            rank = 4;
        else if (format == 4 && unicode)
            rank = 3;
        else if (format == 4 && symbol)
            rank = 2;
        // Only a strictly better rank replaces the choice, so the first of several equal subtables
        // wins. Rank 0 marks unsupported ones and never passes.
        if (rank <= bestRank) continue;
        // Format 12 has a 32-bit length at byte 4, after a reserved field; format 4 has a 16-bit
        // one at byte 2.
        const qsizetype length =
            format == 12 ? qsizetype(cmap.U32(offset + 4)) : qsizetype(cmap.U16(offset + 2));
        bestRank = rank;
        f.FCmapOffset = cmap.Offset() + offset;
        // The stated length is cut to what the cmap table really holds, so later lookups cannot
        // run into another table.
        f.FCmapLength = std::min(length, cmap.Length() - offset);
        f.FCmapFormat = format;
        f.FSymbolCmap = rank == 2;
    }
}

// Format 4 keeps four parallel arrays of segCount 16-bit values: end codes from byte 14, then,
// after 2 bytes of padding, start codes, deltas and range offsets. Consecutive arrays are segX2
// bytes apart, which is how one segment's other values are reached from startPos.
std::uint32_t LookupFormat4(const TTableCursor& t, std::uint32_t ch) {
    if (ch > 0xFFFF) return 0;
    const int segX2 = t.U16(6);
    const int segCount = segX2 / 2;
    int lo = 0, hi = segCount - 1, seg = -1;
    while (lo <= hi) {  // first segment whose end code is >= ch
        const int mid = (lo + hi) / 2;
        if (t.U16(14 + qsizetype(mid) * 2) >= ch) {
            seg = mid;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    // No segment ends at or after ch. The next test covers a ch that falls in the gap before the
    // segment found.
    if (seg < 0) return 0;
    const qsizetype startPos = 16 + segX2 + qsizetype(seg) * 2;
    const std::uint32_t start = t.U16(startPos);
    if (ch < start) return 0;
    const std::uint16_t delta = t.U16(startPos + segX2);
    const qsizetype rangePos = startPos + 2 * qsizetype(segX2);
    const std::uint16_t rangeOffset = t.U16(rangePos);
    // The sum wraps at 16 bits, which lets delta act as a negative number: 0x41 + 0xFFE3 =
    // 0x10024, masked to glyph 0x24.
    if (rangeOffset == 0) return (ch + delta) & 0xFFFF;
    // The range offset counts in bytes from its own position in the file, so rangePos is part of
    // the address. Delta applies to the glyph read there, except to 0, which must remain the
    // missing glyph.
    const std::uint16_t glyph = t.U16(rangePos + rangeOffset + 2 * qsizetype(ch - start));
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

std::uint32_t LookupFormat12(const TTableCursor& t, std::uint32_t ch) {
    // The group count comes from the file; limiting it to the whole 12-byte groups that fit after
    // the 16-byte header keeps the search inside the table.
    const qsizetype groups = std::min<qsizetype>(t.U32(12), (t.Length() - 16) / 12);
    qsizetype lo = 0, hi = groups - 1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        const qsizetype g = 16 + mid * 12;
        if (ch < t.U32(g))
            hi = mid - 1;
        else if (ch > t.U32(g + 4))
            lo = mid + 1;
        else
            return t.U32(g + 8) + (ch - t.U32(g));
    }
    return 0;
}

}  // namespace

std::uint32_t TFontFile::GlyphIndex(char32_t ch) const {
    if (FCmapOffset < 0) return 0;
    const TTableCursor t(Data, FCmapOffset, FCmapLength, "cmap");
    std::uint32_t code = ch;
    // 'A' (0x41) becomes 0xF041; codes from 0x100 up are looked up as they are.
    if (FSymbolCmap && code < 0x100) code |= 0xF000;
    return FCmapFormat == 12 ? LookupFormat12(t, code) : LookupFormat4(t, code);
}

bool TFontFile::GlyphBox(std::uint32_t glyph, int& xMin, int& yMin, int& xMax, int& yMax) const {
    if (FLocaOffset < 0 || FGlyfOffset < 0) return false;
    const TTableCursor loca(Data, FLocaOffset, FLocaLength, "loca");
    const qsizetype entries = FLongLoca ? FLocaLength / 4 : FLocaLength / 2;
    // A glyph's data ends where the next one's begins, so entry glyph + 1 must exist too. With 5
    // entries, 3 is the last valid glyph.
    if (qsizetype(glyph) + 1 >= entries) return false;
    // Short entries store half the byte offset, hence the factor 2.
    const qsizetype from = FLongLoca ? qsizetype(loca.U32(qsizetype(glyph) * 4))
                                     : qsizetype(loca.U16(qsizetype(glyph) * 2)) * 2;
    const qsizetype to = FLongLoca ? qsizetype(loca.U32(qsizetype(glyph) * 4 + 4))
                                   : qsizetype(loca.U16(qsizetype(glyph) * 2 + 2)) * 2;
    if (to <= from) return false;
    const TTableCursor glyf(Data, FGlyfOffset, FGlyfLength, "glyf");
    // The first 2 bytes hold the contour count; the box follows.
    xMin = glyf.S16(from + 2);
    yMin = glyf.S16(from + 4);
    xMax = glyf.S16(from + 6);
    yMax = glyf.S16(from + 8);
    return true;
}

std::uint16_t TFontFile::Advance(std::uint32_t glyph) const {
    if (Advances.empty()) return 0;
    return glyph < Advances.size() ? Advances[glyph] : Advances.back();
}

TFontFile TFontFile::Parse(const QByteArray& data, int index) {
    TFontFile f;
    f.Data = data;
    // The cursors refer to f.Data, not to the argument, so Data has to be set first.
    const TTableCursor file(f.Data, 0, f.Data.size(), "file header");
    qsizetype dirOffset = 0;
    if (file.U32(0) == 0x74746366u) {  // 'ttcf': a collection
        const std::uint32_t count = file.U32(8);
        if (index < 0 || std::uint32_t(index) >= count)
            throw EInvalidFont(
                QStringLiteral("Font collection has %1 faces; face %2 was asked for.")
                    .arg(count)
                    .arg(index));
        dirOffset = file.U32(12 + qsizetype(index) * 4);
    }
    f.DirOffset = dirOffset;
    TTableDirectory dir{f.Data, dirOffset, file.U16(dirOffset + 4)};

    const auto head = dir.Find("head");
    const auto hhea = dir.Find("hhea");
    if (!head || !hhea)
        throw EInvalidFont(QStringLiteral("Font file has no 'head' or 'hhea' table."));
    f.UnitsPerEm = head->U16(18);
    if (f.UnitsPerEm == 0)
        throw EInvalidFont(QStringLiteral("Font table 'head' gives 0 units per em."));
    f.XMin = head->S16(36);
    f.YMin = head->S16(38);
    f.XMax = head->S16(40);
    f.YMax = head->S16(42);
    f.HheaAscender = hhea->S16(4);
    f.HheaDescender = hhea->S16(6);
    f.HheaLineGap = hhea->S16(8);
    f.AdvanceWidthMax = hhea->U16(10);
    const int numberOfHMetrics = hhea->U16(34);
    if (const auto hmtx = dir.Find("hmtx")) {
        // Each record is 4 bytes, an advance and a side bearing. The smaller count wins when the
        // table is shorter than hhea says.
        const int count = std::min<qsizetype>(numberOfHMetrics, hmtx->Length() / 4);
        f.Advances.reserve(count);
        for (int g = 0; g < count; ++g) f.Advances.push_back(hmtx->U16(qsizetype(g) * 4));
    }
    const auto glyf = dir.Find("glyf");
    const auto loca = dir.Find("loca");
    f.HasGlyf = glyf.has_value();
    // Both tables are needed to find a glyph; otherwise the offsets stay -1 and GlyphBox returns
    // false.
    if (glyf && loca) {
        f.FGlyfOffset = glyf->Offset();
        f.FGlyfLength = glyf->Length();
        f.FLocaOffset = loca->Offset();
        f.FLocaLength = loca->Length();
        f.FLongLoca = head->S16(50) != 0;
    }
    if (const auto cmap = dir.Find("cmap")) ChooseCmap(f, *cmap);

    // The last read ends at byte 78, so an OS/2 table that is present but shorter raises
    // EInvalidFont.
    if (const auto os2 = dir.Find("OS/2")) {
        f.HasOs2 = true;
        f.XAvgCharWidth = os2->S16(2);
        f.WeightClass = os2->U16(4);
        f.FsType = os2->U16(8);
        f.StrikeoutSize = os2->S16(26);
        f.StrikeoutPosition = os2->S16(28);
        f.FamilyClass = os2->S16(30);
        for (int i = 0; i < 10; ++i) f.Panose[i] = os2->U8(32 + i);
        f.FsSelection = os2->U16(62);
        f.FirstCharIndex = os2->U16(64);
        f.LastCharIndex = os2->U16(66);
        f.TypoAscender = os2->S16(68);
        f.TypoDescender = os2->S16(70);
        f.TypoLineGap = os2->S16(72);
        f.WinAscent = os2->U16(74);
        f.WinDescent = os2->U16(76);
    } else {
        f.WinAscent = std::uint16_t(std::max<int>(0, f.HheaAscender));
        // hhea gives the descender as negative below the baseline, while WinDescent is a positive
        // distance: -400 becomes 400.
        f.WinDescent = std::uint16_t(std::max<int>(0, -f.HheaDescender));
        f.TypoAscender = f.HheaAscender;
        f.TypoDescender = f.HheaDescender;
        f.TypoLineGap = f.HheaLineGap;
        f.XAvgCharWidth = std::int16_t(f.AdvanceWidthMax / 2);
    }
    if (const auto post = dir.Find("post")) {
        // The signed cast keeps left-right slant: 0xFFF40000 is -12 degrees.
        f.ItalicAngle = std::int32_t(post->U32(4));
        f.UnderlinePosition = post->S16(8);
        f.UnderlineThickness = post->S16(10);
        f.IsFixedPitch = post->U32(12) != 0;
    }
    return f;
}

}  // namespace klv
