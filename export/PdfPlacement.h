#pragma once
// Where the PDF writer places the pieces of a recorded page: a text by the left end of its
// baseline, a picture by the top-left corner of its destination, both as the page recorded them
// (the bounds the walker keeps are grown by 1 and clipped, and say nothing of the baseline).

#include "platform/gfx/EmfRecord.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/ReferenceDevice.h"

#include <QStringView>
#include <memory>
#include <optional>

namespace klv {

class TMetafile;

struct TPdfPlacement {
    double X = 0;  // recording units, without the page's offsets
    double Y = 0;
    bool Baseline = false;  // Y is the text's baseline; else the top of the piece
    // Texts: from X to the end of the last run's recorded advances (0: not recorded).
    double Width = 0;
};

// The font engine's face of the device's font, realized again only when that font changed: the
// texts of a page mostly share one.
class TPlacementFont {
public:
    const TFontInstance& Of(const TLogFont& font);

private:
    TLogFont FFont;
    std::shared_ptr<const TFontInstance> FInstance;
};

// The placement a text or picture record gives, with the alignment and font DC holds when the
// record is drawn (a text's baseline lies the font engine's ascent below a top-aligned reference
// point, and its width is the sum of the recorded advances); nullopt for other records and for
// records whose fields do not fit. `text`: the characters of a text record as ReadTextRun reads
// them, which the walk has read already (unused for pictures).
std::optional<TPdfPlacement> RecordedPlacement(const TEmfRecord& record, const TReferenceDevice& DC,
                                               TPlacementFont& fonts, QStringView text);

// PDF points per recording unit: 72 / the pixels per inch of the recording's reference device
// (the screen's pixels per inch when the header names no device).
double PdfPointsPerUnit(const TMetafile& page);

}  // namespace klv
