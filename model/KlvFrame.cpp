/*
 * Keeps a frame's line, colour and picture values, publishes them as properties and draws the
 * chosen sides as lines. The value setters here end in Changed, which calls OnChange once the new
 * value is already in place. The four side flags are the stored state; FrameType and SetFrameType
 * only translate them to and from a set. DrawFrame uses the flags and pen values alone, not the
 * picture or back colour.
 */
#include "model/KlvFrame.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Rect.h"

#include <algorithm>

namespace klv {

const QStringList& KvFrameSideNames() {
    // The order must follow TKvFrameSide, where ordinal is also bit number: ftLeft is index 2, bit
    // 2, mask 4.
    static const QStringList names{"ftTop", "ftBottom", "ftLeft", "ftRight"};
    return names;
}

const QStringList& KvPicTypeNames() {
    static const QStringList names{"btNone", "btCenter",      "btStretch",
                                   "btTile", "btTileAsFrame", "btCorners"};
    return names;
}

TKlvFrame::TKlvFrame() = default;

// The defaults repeat the field initialisers in the header, such as Width 1, so a change to one
// needs the same change to the other.
const TClassInfo& TKlvFrame::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvFrame>(QStringLiteral("TKlvFrame"))
            .Integer("Color", &TKlvFrame::Color, &TKlvFrame::SetColor).Default(0)
            .Type(QStringLiteral("TColor"))
            .Enum("Style", "TPenStyle", PenStyleNames(), &TKlvFrame::Style, &TKlvFrame::SetStyle)
            .Default(TPenStyle::psSolid)
            .Integer("Width", &TKlvFrame::Width, &TKlvFrame::SetWidth).Default(1)
            .Set("FrameType", "TKvFrameType", KvFrameSideNames(), &TKlvFrame::FrameType,
                 &TKlvFrame::SetFrameType)
            .Default(TKvFrameType())
            .Integer("BackColor", &TKlvFrame::BackColor, &TKlvFrame::SetBackColor).Default(16777215)
            .Type(QStringLiteral("TColor"))
            .Object("Picture", "TPicture", [](const TKlvFrame& f) { return &f.Picture(); })
            .Enum("PicType", "TKvPicType", KvPicTypeNames(), &TKlvFrame::PicType, &TKlvFrame::SetPicType)
            .Default(TKvPicType::btNone)
            .Build();
    // clang-format on
    return info;
}

void TKlvFrame::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvFrame*>(&source);
    if (!other) return TPersistent::Assign(source);
    // Writing the fields directly, not through the setters, makes OnChange run once, after the
    // whole frame is copied.
    FTop = other->FTop;
    FBottom = other->FBottom;
    FLeft = other->FLeft;
    FRight = other->FRight;
    FPenStyle = other->FPenStyle;
    FWidth = other->FWidth;
    FColor = other->FColor;
    FBackColor = other->FBackColor;
    FPicture.Assign(other->FPicture);
    FPicType = other->FPicType;
    Changed();
}

void TKlvFrame::Changed() {
    // Calling an empty std::function throws, so a frame without a listener has to skip the call.
    if (OnChange) OnChange(*this);
}

void TKlvFrame::SetColor(TColor value) {
    // The old value is not compared, so setting the same colour again still notifies.
    FColor = value;
    Changed();
}
void TKlvFrame::SetStyle(TPenStyle value) {
    FPenStyle = value;
    Changed();
}
void TKlvFrame::SetWidth(int value) {
    FWidth = value;
    Changed();
}
void TKlvFrame::SetBackColor(TColor value) {
    FBackColor = value;
    Changed();
}
void TKlvFrame::SetPicture(const TPicture& value) {
    FPicture.Assign(value);
    Changed();
}
void TKlvFrame::SetPicType(TKvPicType value) {
    FPicType = value;
    Changed();
}
void TKlvFrame::SetDrawTop(bool value) {
    FTop = value;
    Changed();
}
void TKlvFrame::SetDrawBottom(bool value) {
    FBottom = value;
    Changed();
}
void TKlvFrame::SetDrawLeft(bool value) {
    FLeft = value;
    Changed();
}
void TKlvFrame::SetDrawRight(bool value) {
    FRight = value;
    Changed();
}

TKvFrameType TKlvFrame::FrameType() const {
    TKvFrameType t;
    if (FTop) t.Include(TKvFrameSide::ftTop);
    if (FBottom) t.Include(TKvFrameSide::ftBottom);
    if (FLeft) t.Include(TKvFrameSide::ftLeft);
    if (FRight) t.Include(TKvFrameSide::ftRight);
    return t;
}

void TKlvFrame::SetFrameType(TKvFrameType value) {
    // Sides missing from the set are switched off, and one notification covers all four.
    FTop = value.Contains(TKvFrameSide::ftTop);
    FBottom = value.Contains(TKvFrameSide::ftBottom);
    FLeft = value.Contains(TKvFrameSide::ftLeft);
    FRight = value.Contains(TKvFrameSide::ftRight);
    Changed();
}

int TKlvFrame::GetFrameWidth() const {
    const bool pictureFrames =
        FPicType == TKvPicType::btTileAsFrame || FPicType == TKvPicType::btCorners;
    // With Width 1, a 16 by 8 picture gives 1 + 16 = 17; an empty picture adds nothing.
    if (pictureFrames && !FPicture.Empty())
        return FWidth + std::max(FPicture.Width(), FPicture.Height());
    return FWidth;
}

void TKlvFrame::SetPen(TPen& pen) const {
    pen.SetWidth(FWidth);
    pen.SetStyle(FPenStyle);
    pen.SetColor(FColor);
}

void TKlvFrame::DrawFrame(TCanvas& canvas, const TRect& rect) const {
    if (!AnyFrame()) return;
    // This changes the canvas's own pen, and the former settings are not restored afterwards.
    SetPen(canvas.Pen());
    // Lines end one pixel short of the far edge, as LineTo leaves its end point out.
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    auto line = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    // With Left 10 and Right 110, right is 109: the line runs to x 110, so its last pixel is 109,
    // the column of the right side.
    if (FTop) line(rect.Left, rect.Top, right + 1, rect.Top);
    if (FBottom) line(rect.Left, bottom, right + 1, bottom);
    if (FLeft) line(rect.Left, rect.Top, rect.Left, bottom + 1);
    if (FRight) line(right, rect.Top, right, bottom + 1);
}

}  // namespace klv
