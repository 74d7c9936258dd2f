#pragma once
// TBrush: the fill of a canvas, a value object copied with Assign. bsClear fills nothing; the
// hatch styles paint Color lines over the background (background colour in OPAQUE mode,
// untouched in TRANSPARENT mode), like the platform's hatched brushes.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"

#include <functional>

namespace klv {

enum class TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
const QStringList& BrushStyleNames();  // in ordinal order

// The platform's HS_xxx hatch index of a hatch style (HS_HORIZONTAL = 0 ... HS_DIAGCROSS = 5);
// -1 for bsSolid and bsClear.
int HatchIndex(TBrushStyle style);

class TBrush : public TPersistent {
public:
    TBrush() = default;
    TBrush(const TBrush& other) : TPersistent() { CopyValues(other); }
    TBrush& operator=(const TBrush& other);

    void Assign(const TPersistent& source) override;
    QString ClassName() const override { return QStringLiteral("TBrush"); }
    // Published: Color (default clWhite), Style (bsSolid).
    KLV_CLASSINFO()

    TColor Color() const { return FColor; }
    void SetColor(
        TColor color);  // a solid colour on a clear brush makes it solid, like the platform
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

    friend bool operator==(const TBrush& a, const TBrush& b) {
        return a.FColor == b.FColor && a.FStyle == b.FStyle;
    }

    std::function<void(TBrush& sender)> OnChange;

private:
    void CopyValues(const TBrush& other);
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

}  // namespace klv
