#include "export/PdfPlacement.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileError.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <cmath>

namespace klv {
namespace {

constexpr double kMinPixelsPerInch = 1;
constexpr double kMaxPixelsPerInch = 100000;

// The text records keep their reference point in their EMRTEXT (at 36) or, the small-text
// record, at 8; the picture records their destination corner at 24.
struct TPlacementField {
    TEmfRecordType Type;
    uint32_t At;
    bool Text;
};

constexpr TPlacementField kPlacementFields[] = {
    {TEmfRecordType::EMR_EXTTEXTOUTA, 36, true}, {TEmfRecordType::EMR_EXTTEXTOUTW, 36, true},
    {TEmfRecordType::EMR_SMALLTEXTOUT, 8, true}, {TEmfRecordType::EMR_BITBLT, 24, false},
    {TEmfRecordType::EMR_STRETCHBLT, 24, false}, {TEmfRecordType::EMR_STRETCHDIBITS, 24, false},
};

// The advances an EXTTEXTOUT record gives its characters (offDx at 72), summed; the font's own
// advances when it gives none, as for the small-text record.
double RunWidth(const TEmfRecord& record, QStringView text, const TFontInstance& font) {
    const bool ext = record.Type() != EmfType(TEmfRecordType::EMR_SMALLTEXTOUT);
    const uint32_t dxAt = ext ? record.U32(72) : 0;
    if (dxAt == 0 || text.isEmpty()) return font.TextWidth(text);
    int64_t width = 0;
    for (uint32_t i = 0; i < uint32_t(text.size()); ++i) width += record.I32(dxAt + 4 * i);
    return double(width);
}

// The left end of the text's baseline for a reference point under the device's alignment.
TPdfPlacement TextPlacement(const TEmfRecord& record, QPoint reference, const TReferenceDevice& DC,
                            TPlacementFont& fonts, QStringView text) {
    const TFontInstance& font = fonts.Of(DC.Font());
    const TTextMetric& tm = font.TextMetric();
    const double width = RunWidth(record, text, font);
    const unsigned horz = DC.TextAlign() & TA_HORZMASK;
    const unsigned vert = DC.TextAlign() & TA_VERTMASK;
    const double x = reference.x() - (horz == TA_CENTER ? width / 2 : horz == TA_RIGHT ? width : 0);
    const double y = reference.y() + (vert == TA_BASELINE ? 0
                                      : vert == TA_BOTTOM ? -tm.tmDescent
                                                          : tm.tmAscent);
    return {x, y, true, width};
}

}  // namespace

const TFontInstance& TPlacementFont::Of(const TLogFont& font) {
    if (!FInstance || !(FFont == font)) {
        FInstance = TFontEngine::Instance().Realize(font);
        FFont = font;
    }
    return *FInstance;
}

std::optional<TPdfPlacement> RecordedPlacement(const TEmfRecord& record, const TReferenceDevice& DC,
                                               TPlacementFont& fonts, QStringView text) {
    for (const TPlacementField& f : kPlacementFields) {
        if (EmfType(f.Type) != record.Type()) continue;
        try {
            const QPoint at = record.PointL(f.At);
            if (f.Text) return TextPlacement(record, at, DC, fonts, text);
            return TPdfPlacement{double(at.x()), double(at.y()), false};
        } catch (const EMetafileError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

double PdfPointsPerUnit(const TMetafile& page) {
    const double perInch = page.Header().PixelsPer01mmX() * 2540.0;
    // Device sizes are whole micrometres: 96 pixels per inch reads back as 96.0000000001. A
    // header from elsewhere may name any device: resolutions beyond a printer's are kept within
    // reach, so that no coordinate grows out of range.
    const double ppi = std::round(perInch * 1000.0) / 1000.0;
    if (!(ppi > 0)) return 72.0 / ScreenPixelsPerInch();
    return 72.0 / std::clamp(ppi, kMinPixelsPerInch, kMaxPixelsPerInch);
}

}  // namespace klv
