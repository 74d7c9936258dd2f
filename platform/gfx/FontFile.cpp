#include "platform/gfx/FontFile.h"

#include <algorithm>
#include <optional>

namespace klv {

namespace {

// Big-endian reads inside one table; every read is checked against the table's bounds.
class TTableCursor {
public:
    TTableCursor(const QByteArray& data, qsizetype offset, qsizetype length, const char* table)
        : FData(data), FOffset(offset), FLength(length), FTable(table) {}

    std::uint8_t U8(qsizetype at) const { return std::uint8_t(FData[Check(at, 1)]); }
    std::uint16_t U16(qsizetype at) const {
        const qsizetype p = Check(at, 2);
        return std::uint16_t((std::uint8_t(FData[p]) << 8) | std::uint8_t(FData[p + 1]));
    }
    std::int16_t S16(qsizetype at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(qsizetype at) const { return (std::uint32_t(U16(at)) << 16) | U16(at + 2); }
    qsizetype Length() const { return FLength; }

private:
    qsizetype Check(qsizetype at, qsizetype size) const {
        if (at < 0 || at + size > FLength)
            throw EInvalidFont(QStringLiteral("Font table '%1' is too short: %2 bytes needed at offset %3, it has %4.")
                                   .arg(QLatin1String(FTable)).arg(size).arg(at).arg(FLength));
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
        const TTableCursor dir(Data, 0, Data.size(), "table directory");
        const std::uint32_t want = (std::uint32_t(std::uint8_t(tag[0])) << 24) | (std::uint32_t(std::uint8_t(tag[1])) << 16) |
                                   (std::uint32_t(std::uint8_t(tag[2])) << 8) | std::uint8_t(tag[3]);
        for (int i = 0; i < NumTables; ++i) {
            const qsizetype rec = DirOffset + 12 + qsizetype(i) * 16;
            if (dir.U32(rec) != want) continue;
            const qsizetype offset = dir.U32(rec + 8);
            const qsizetype length = dir.U32(rec + 12);
            if (offset > Data.size() || length > Data.size() - offset)
                throw EInvalidFont(QStringLiteral("Font table '%1' lies outside the file (offset %2, length %3).")
                                       .arg(QLatin1String(tag)).arg(offset).arg(length));
            return TTableCursor(Data, offset, length, tag);
        }
        return std::nullopt;
    }
};

}  // namespace

std::uint16_t TFontFile::Advance(std::uint32_t glyph) const {
    if (Advances.empty()) return 0;
    return glyph < Advances.size() ? Advances[glyph] : Advances.back();
}

TFontFile TFontFile::Parse(const QByteArray& data, int index) {
    TFontFile f;
    f.Data = data;
    const TTableCursor file(f.Data, 0, f.Data.size(), "file header");
    qsizetype dirOffset = 0;
    if (file.U32(0) == 0x74746366u) {  // 'ttcf': a collection
        const std::uint32_t count = file.U32(8);
        if (index < 0 || std::uint32_t(index) >= count)
            throw EInvalidFont(QStringLiteral("Font collection has %1 faces; face %2 was asked for.").arg(count).arg(index));
        dirOffset = file.U32(12 + qsizetype(index) * 4);
    }
    TTableDirectory dir{f.Data, dirOffset, file.U16(dirOffset + 4)};

    const auto head = dir.Find("head");
    const auto hhea = dir.Find("hhea");
    if (!head || !hhea) throw EInvalidFont(QStringLiteral("Font file has no 'head' or 'hhea' table."));
    f.UnitsPerEm = head->U16(18);
    if (f.UnitsPerEm == 0) throw EInvalidFont(QStringLiteral("Font table 'head' gives 0 units per em."));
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
        const int count = std::min<qsizetype>(numberOfHMetrics, hmtx->Length() / 4);
        f.Advances.reserve(count);
        for (int g = 0; g < count; ++g) f.Advances.push_back(hmtx->U16(qsizetype(g) * 4));
    }
    f.HasGlyf = dir.Find("glyf").has_value();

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
        f.WinDescent = std::uint16_t(std::max<int>(0, -f.HheaDescender));
        f.TypoAscender = f.HheaAscender;
        f.TypoDescender = f.HheaDescender;
        f.TypoLineGap = f.HheaLineGap;
        f.XAvgCharWidth = std::int16_t(f.AdvanceWidthMax / 2);
    }
    if (const auto post = dir.Find("post")) {
        f.ItalicAngle = std::int32_t(post->U32(4));
        f.UnderlinePosition = post->S16(8);
        f.UnderlineThickness = post->S16(10);
        f.IsFixedPitch = post->U32(12) != 0;
    }
    return f;
}

}  // namespace klv
