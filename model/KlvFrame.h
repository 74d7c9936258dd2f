#pragma once
// TKlvFrame: which sides of a rectangle get a line, the line's pen, a back colour and an optional
// picture drawn with it. Owned by value by pages' components and by every report control.

#include "model/KlvEnumSet.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Picture.h"

#include <functional>

namespace klv {

class TCanvas;
struct TRect;

enum class TKvFrameSide { ftTop, ftBottom, ftLeft, ftRight };
const QStringList& KvFrameSideNames();

// Bit 0 ftTop, bit 1 ftBottom, bit 2 ftLeft, bit 3 ftRight.
using TKvFrameType = TKlvEnumSet<TKvFrameSide, 4>;

enum class TKvPicType { btNone, btCenter, btStretch, btTile, btTileAsFrame, btCorners };
const QStringList& KvPicTypeNames();

class TKlvFrame : public TPersistent {
public:
    TKlvFrame();
    TKlvFrame(const TKlvFrame&) = delete;
    TKlvFrame& operator=(const TKlvFrame&) = delete;

    // Published: Color (default 0, black), Style (psSolid), Width (1), FrameType (empty),
    // BackColor (16777215, white), Picture, PicType (btNone).
    KLV_CLASSINFO()
    // Copies every value except Parent and OnChange.
    void Assign(const TPersistent& source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TPenStyle Style() const { return FPenStyle; }
    void SetStyle(TPenStyle value);
    int Width() const { return FWidth; }  // pixels
    void SetWidth(int value);
    TKvFrameType FrameType() const;
    void SetFrameType(TKvFrameType value);  // writes all four sides
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value);
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& value);  // copies
    TKvPicType PicType() const { return FPicType; }
    void SetPicType(TKvPicType value);

    bool DrawTop() const { return FTop; }
    void SetDrawTop(bool value);
    bool DrawBottom() const { return FBottom; }
    void SetDrawBottom(bool value);
    bool DrawLeft() const { return FLeft; }
    void SetDrawLeft(bool value);
    bool DrawRight() const { return FRight; }
    void SetDrawRight(bool value);

    // The visual object to repaint on change; not owned. Every setter calls OnChange (when
    // set) after storing its value, which is how the parent gets repainted.
    TPersistent* Parent() const { return FParent; }
    void SetParent(TPersistent* parent) { FParent = parent; }
    std::function<void(TKlvFrame& sender)> OnChange;

    bool AnyFrame() const { return FTop || FBottom || FLeft || FRight; }
    // Width, plus the larger side of the picture when it is drawn as a frame or in the corners.
    int GetFrameWidth() const;
    // Copies width, style and colour into `pen`.
    void SetPen(TPen& pen) const;
    // Draws the chosen sides along the edges of `rect` (screen pixels) with the frame's pen.
    void DrawFrame(TCanvas& canvas, const TRect& rect) const;

private:
    void Changed();

    bool FBottom = false;
    bool FLeft = false;
    bool FRight = false;
    bool FTop = false;
    TPersistent* FParent = nullptr;
    TPenStyle FPenStyle = TPenStyle::psSolid;
    int FWidth = 1;
    TColor FColor = 0;
    TColor FBackColor = 16777215;
    TPicture FPicture;
    TKvPicType FPicType = TKvPicType::btNone;
};

}  // namespace klv
