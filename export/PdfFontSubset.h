#pragma once
// A TrueType subset for embedding: the face's outlines cut down to the glyphs a file shows.
//
// Glyph numbers stay as they are (a PDF maps its codes straight to them), so the subset keeps
// the face's glyph table up to the highest glyph used, with every glyph not used left empty;
// composite glyphs bring the glyphs they are built from. The subset holds the tables a PDF
// reader needs to draw TrueType outlines (head, hhea, maxp, loca, glyf, hmtx, and the hinting
// tables cvt, fpgm, prep and OS/2 when present), no character map and no names.

#include <QByteArray>
#include <cstdint>
#include <set>

namespace klv {

struct TFontFile;

// The subset of `face` with `glyphs` (glyph 0, the missing glyph, is always kept). Raises
// EReadError for a face whose tables do not hold what they claim.
QByteArray TrueTypeSubset(const TFontFile& face, const std::set<std::uint32_t>& glyphs);

// Six capital letters that name a subset ("ABCDEF" in /BaseFont /ABCDEF+Name), the same for
// the same glyphs of the same face.
QByteArray SubsetTag(const QByteArray& faceName, const std::set<std::uint32_t>& glyphs);

}  // namespace klv
