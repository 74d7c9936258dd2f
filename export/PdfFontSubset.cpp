/*
 * Cuts a TrueType face down to the glyphs a document uses and names the result. TrueTypeSubset
 * reads the table directory, adds the parts of composite glyphs to the wanted set, rebuilds the
 * outline, offset and metric tables, patches the headers to match and has AssembleFont lay out the
 * new file. Glyph numbers do not change: unused ones below the last kept glyph stay as empty
 * slots, so codes already written to pages remain valid. SubsetTag derives the prefix of the
 * font's name from the same kind of glyph set.
 */
#include "export/PdfFontSubset.h"

#include "platform/core/ByteCursor.h"
#include "platform/gfx/FontFile.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace klv {

namespace {

// Flags of a composite glyph's component record.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;

// The tables a subset copies (when the face has them) besides the ones it rebuilds.
constexpr const char* kCopiedTables[] = {"OS/2", "cvt ", "fpgm", "prep"};

// sfnt files are big-endian throughout, so values go through these helpers rather than being
// copied directly.
std::uint16_t U16(TByteCursor& c) { return qFromBigEndian<quint16>(c.ReadBytes(2).data()); }
std::uint32_t U32(TByteCursor& c) { return qFromBigEndian<quint32>(c.ReadBytes(4).data()); }

// Overwrites bytes in place, so `out` must already reach past `at`.
void PutU16(QByteArray& out, qsizetype at, std::uint16_t v) {
    qToBigEndian<quint16>(v, out.data() + at);
}
void PutU32(QByteArray& out, qsizetype at, std::uint32_t v) {
    qToBigEndian<quint32>(v, out.data() + at);
}
void AppendU16(QByteArray& out, std::uint16_t v) {
    out.resize(out.size() + 2);
    PutU16(out, out.size() - 2, v);
}
void AppendU32(QByteArray& out, std::uint32_t v) {
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, v);
}

// Reads exactly four characters, so shorter tags need their padding space, as in "cvt ".
std::uint32_t Tag(const char* tag) { return qFromBigEndian<quint32>(tag); }

// Sums big-endian words modulo 2^32, taking missing bytes at the end as zeros. The five bytes 00
// 00 00 01 02 give 1 + 0x02000000 = 0x02000001, the same as after padding to eight.
std::uint32_t TableChecksum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? std::uint8_t(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// The face's tables by tag, as views into its file.
class TFaceTables {
public:
    // Keeps views and a reference to the face's data, so the face must outlive this object and
    // whatever is read through it.
    explicit TFaceTables(const TFontFile& face) : FData(face.Data) {
        TByteCursor dir(FData, QStringLiteral("font table directory"));
        // The count follows the four-byte version; the six bytes skipped after it are search
        // hints, and the four inside each record are the table's checksum.
        dir.Seek(face.DirOffset + 4);
        const int count = U16(dir);
        dir.Skip(6);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t tag = U32(dir);
            dir.Skip(4);
            const std::uint32_t offset = U32(dir);
            const std::uint32_t length = U32(dir);
            TByteCursor whole(FData, QStringLiteral("font file"));
            // Offsets count from the start of the file, not from the directory. The range is
            // checked here because sliced requires it to lie within the data.
            whole.Seek(offset);
            whole.Require(length);
            FTables[tag] = QByteArrayView(FData).sliced(offset, length);
        }
    }
    std::optional<QByteArrayView> Find(const char* tag) const {
        const auto it = FTables.find(Tag(tag));
        return it == FTables.end() ? std::nullopt : std::optional<QByteArrayView>(it->second);
    }
    QByteArrayView Get(const char* tag) const {
        const std::optional<QByteArrayView> table = Find(tag);
        if (!table)
            throw EReadError(
                QStringLiteral("The font has no '%1' table to subset").arg(QLatin1String(tag)));
        return *table;
    }

private:
    const QByteArray& FData;
    std::map<std::uint32_t, QByteArrayView> FTables;
};

class TGlyphTable {
public:
    TGlyphTable(const TFaceTables& tables, bool longLoca, int numGlyphs)
        : FLoca(tables.Get("loca")),
          FGlyf(tables.Get("glyf")),
          FLong(longLoca),
          FCount(numGlyphs) {}

    int Count() const { return FCount; }
    // The glyph's outline bytes (empty for an empty glyph or one outside the face).
    QByteArrayView Outline(std::uint32_t glyph) const {
        if (glyph >= std::uint32_t(FCount)) return {};
        TByteCursor loca(FLoca, QStringLiteral("font table 'loca'"));
        loca.Seek(qsizetype(glyph) * (FLong ? 4 : 2));
        // Two neighbouring 'loca' entries bound the outline. The short form stores half the
        // offset, hence the doubling.
        const qsizetype start = FLong ? qsizetype(U32(loca)) : qsizetype(U16(loca)) * 2;
        const qsizetype end = FLong ? qsizetype(U32(loca)) : qsizetype(U16(loca)) * 2;
        if (end <= start) return {};
        TByteCursor glyf(FGlyf, QStringLiteral("font table 'glyf'"));
        glyf.Seek(start);
        return glyf.ReadBytes(end - start);
    }
    // The glyphs a composite glyph is built from.
    std::vector<std::uint32_t> Components(std::uint32_t glyph) const {
        std::vector<std::uint32_t> parts;
        const QByteArrayView outline = Outline(glyph);
        if (outline.size() < 10) return parts;
        TByteCursor c(outline, QStringLiteral("composite glyph"));
        // A negative contour count marks a composite glyph; the eight bytes after it are the
        // bounding box.
        if (std::int16_t(U16(c)) >= 0) return parts;
        c.Skip(8);
        // Starting with the flag set lets the first record be read. Each record is flags, glyph
        // number, two arguments of one or two bytes each, then a transform of 8, 4, 2 or 0 bytes;
        // a wrong skip would misread the records after it.
        for (std::uint16_t flags = kMoreComponents; flags & kMoreComponents;) {
            flags = U16(c);
            parts.push_back(U16(c));
            c.Skip((flags & kArgsAreWords) ? 4 : 2);
            c.Skip((flags & kHaveTwoByTwo)  ? 8
                   : (flags & kHaveXYScale) ? 4
                   : (flags & kHaveScale)   ? 2
                                            : 0);
        }
        return parts;
    }

private:
    QByteArrayView FLoca, FGlyf;
    bool FLong;
    int FCount;
};

// The glyphs with every component of the composite ones among them.
std::set<std::uint32_t> WithComponents(const TGlyphTable& table, std::set<std::uint32_t> glyphs) {
    // Glyph 0 is the missing-glyph shape and is kept in each subset.
    glyphs.insert(0);
    std::vector<std::uint32_t> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const std::uint32_t glyph = pending.back();
        pending.pop_back();
        // Components may be composite themselves, so new ones are queued in turn. A glyph is
        // queued only when the insert really added it, which also ends the loop for glyphs that
        // refer to each other.
        for (std::uint32_t part : table.Components(glyph))
            if (part < std::uint32_t(table.Count()) && glyphs.insert(part).second)
                pending.push_back(part);
    }
    return glyphs;
}

// An sfnt file of the tables, in tag order, each padded to four bytes, with head's checksum
// adjustment set.
QByteArray AssembleFont(std::map<std::uint32_t, QByteArray> tables) {
    const int count = int(tables.size());
    int power = 1, log2 = 0;
    // Finds the largest power of two not above the count, for the directory's binary search
    // fields: 10 tables give 8 and 3, so the fields hold 128, 3 and 32.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    AppendU32(out, 0x00010000u);
    AppendU16(out, std::uint16_t(count));
    AppendU16(out, std::uint16_t(power * 16));
    AppendU16(out, std::uint16_t(log2));
    AppendU16(out, std::uint16_t(count * 16 - power * 16));
    // Table data begins after the 12-byte header and 16 bytes per record. Each offset advances by
    // the padded size, which must agree with the padding appended below, while the record keeps
    // the true length.
    qsizetype offset = 12 + qsizetype(count) * 16;
    for (const auto& [tag, table] : tables) {
        AppendU32(out, tag);
        AppendU32(out, TableChecksum(table));
        AppendU32(out, std::uint32_t(offset));
        AppendU32(out, std::uint32_t(table.size()));
        offset += (table.size() + 3) & ~qsizetype(3);
    }
    qsizetype headAt = -1;
    for (const auto& [tag, table] : tables) {
        if (tag == Tag("head")) headAt = out.size();
        out += table;
        out.append((4 - table.size() % 4) % 4, '\0');
    }
    // The adjustment makes the checksum of the whole file come out at 0xB1B0AFBA. It has to be
    // computed last, over a file whose adjustment field is still zero.
    if (headAt >= 0) PutU32(out, headAt + 8, 0xB1B0AFBAu - TableChecksum(out));
    return out;
}

}  // namespace

QByteArray TrueTypeSubset(const TFontFile& face, const std::set<std::uint32_t>& glyphs) {
    const TFaceTables tables(face);
    QByteArray head = tables.Get("head").toByteArray();
    QByteArray hhea = tables.Get("hhea").toByteArray();
    QByteArray maxp = tables.Get("maxp").toByteArray();
    const QByteArrayView hmtx = tables.Get("hmtx");
    // These minimum sizes cover the fields read and patched below, the furthest being at 50 in
    // head, 34 in hhea and 4 in maxp.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6)
        throw EReadError(
            QStringLiteral("The font's 'head', 'hhea' or 'maxp' table is too short to subset"));
    const int numGlyphs = qFromBigEndian<quint16>(maxp.constData() + 4);
    const TGlyphTable table(tables, qFromBigEndian<qint16>(head.constData() + 50) != 0, numGlyphs);
    const std::set<std::uint32_t> kept = WithComponents(table, glyphs);
    std::uint32_t last = 0;
    // The set is ascending, so the last number within the face wins; requested numbers beyond it
    // do not lengthen the tables.
    for (std::uint32_t g : kept)
        if (g < std::uint32_t(numGlyphs)) last = g;
    const int count = int(last) + 1;

    QByteArray glyf;
    std::vector<std::uint32_t> offsets;
    for (int g = 0; g < count; ++g) {
        // A glyph that is not kept adds no bytes, so its offset equals the next one and it reads
        // as empty. With 0 and 5 kept, there are six slots and seven offsets.
        offsets.push_back(std::uint32_t(glyf.size()));
        if (kept.count(std::uint32_t(g))) {
            glyf += table.Outline(std::uint32_t(g)).toByteArray();
            // Short offsets are stored halved, so each outline has to start on an even byte.
            if (glyf.size() % 2) glyf += '\0';
        }
    }
    offsets.push_back(std::uint32_t(glyf.size()));
    // Short offsets (halved) when the outlines allow, as they halve the table.
    const bool shortLoca = glyf.size() <= 0x1FFFE;
    QByteArray loca;
    for (std::uint32_t offset : offsets)
        shortLoca ? AppendU16(loca, std::uint16_t(offset / 2)) : AppendU32(loca, offset);

    // Metrics of the glyphs up to the last kept: the long entries, then left side bearings;
    // glyphs not kept get zeros (a reader takes the widths from the PDF, and zeros pack well).
    const int fullLong = qFromBigEndian<quint16>(hhea.constData() + 34);
    // With 3 long entries and 5 glyphs, 3 * 4 + 2 * 2 = 16 bytes are needed, and glyph 4 has its
    // two bytes at 12 + 2 = 14. With 10 long entries, all five glyphs use the four-byte form.
    const int longMetrics = std::min(fullLong, count);
    TByteCursor metrics(hmtx, QStringLiteral("font table 'hmtx'"));
    metrics.Require(qsizetype(longMetrics) * 4 + qsizetype(std::max(0, count - fullLong)) * 2);
    QByteArray widths;
    for (int g = 0; g < count; ++g) {
        const qsizetype size = g < longMetrics ? 4 : 2;
        const qsizetype at = g < longMetrics
                                 ? qsizetype(g) * 4
                                 : qsizetype(fullLong) * 4 + qsizetype(g - fullLong) * 2;
        widths += kept.count(std::uint32_t(g)) ? hmtx.sliced(at, size).toByteArray()
                                               : QByteArray(size, '\0');
    }

    // Clears the checksum adjustment before AssembleFont sums the table. The other fields must
    // agree with the rebuilt tables: offset format, number of long metrics and glyph count.
    PutU32(head, 8, 0);
    PutU16(head, 50, shortLoca ? 0 : 1);
    PutU16(hhea, 34, std::uint16_t(longMetrics));
    PutU16(maxp, 4, std::uint16_t(count));
    std::map<std::uint32_t, QByteArray> out{{Tag("head"), head}, {Tag("hhea"), hhea},
                                            {Tag("maxp"), maxp}, {Tag("loca"), loca},
                                            {Tag("glyf"), glyf}, {Tag("hmtx"), widths}};
    for (const char* tag : kCopiedTables)
        if (const std::optional<QByteArrayView> copied = tables.Find(tag))
            out[Tag(tag)] = copied->toByteArray();
    return AssembleFont(std::move(out));
}

QByteArray SubsetTag(const QByteArray& faceName, const std::set<std::uint32_t>& glyphs) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(faceName);
    // The set's order and the fixed byte order make the tag depend only on the name and the
    // glyphs, so equal subsets get equal tags.
    for (std::uint32_t g : glyphs) {
        const quint32 big = qToBigEndian<quint32>(g);
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&big), 4));
    }
    const QByteArray digest = hash.result();
    QByteArray tag(6, 'A');
    // The unsigned cast keeps the remainder from going negative: a byte of 200 gives 18, the
    // letter S.
    for (int i = 0; i < 6; ++i) tag[i] = char('A' + std::uint8_t(digest[i]) % 26);
    return tag;
}

}  // namespace klv
