#pragma once
// TPen: the line style of a canvas, a value object copied with Assign. Width is in device pixels;
// 0 draws the thinnest line the device can (one pixel), as the platform.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"

#include <functional>

namespace klv {

// Ordinals match the platform's PS_xxx pen styles (psSolid = PS_SOLID = 0 ... psInsideFrame = 6).
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
const QStringList& PenStyleNames();  // in ordinal order

class TPen : public TPersistent {
public:
    TPen() = default;
    TPen(const TPen& other) : TPersistent() { CopyValues(other); }
    TPen& operator=(const TPen& other);

    void Assign(const TPersistent& source) override;
    QString ClassName() const override { return QStringLiteral("TPen"); }
    // Published: Color (default clBlack), Style (psSolid), Width (1).
    KLV_CLASSINFO()

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);  // negative widths are ignored, like the platform
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);

    friend bool operator==(const TPen& a, const TPen& b) {
        return a.FColor == b.FColor && a.FWidth == b.FWidth && a.FStyle == b.FStyle;
    }

    std::function<void(TPen& sender)> OnChange;

private:
    void CopyValues(const TPen& other);
    void Changed();

    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

}  // namespace klv
