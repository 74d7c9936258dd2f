#pragma once
// The shape controls: TKlvShape holds every shape setting; TKlvLine, TKlvRectangle and
// TKlvEllipse fix the shape type and publish the setting of their own kind.

#include "model/KlvControl.h"

namespace klv {

enum class TLineStyle { lsSingle, lsDouble };
enum class TShapeStretch { ssNoStretch, ssTallest, ssHeight };
enum class TShapeType { stLine, stRectangle, stEllipse };
enum class TLineType {
    ltTop,
    ltBottom,
    ltLeft,
    ltRight,
    ltLeftDiagonal,
    ltRightDiagonal,
    ltHCenter,
    ltVCenter
};
enum class TRectangleType { rtRectangle, rtRoundRect, rtSquare, rtRoundSquare };
enum class TEllipseType { etEllipse, etCircle };
const QStringList& LineStyleNames();
const QStringList& ShapeStretchNames();
const QStringList& LineTypeNames();
const QStringList& RectangleTypeNames();
const QStringList& EllipseTypeNames();

class TKlvShape : public TKlvControl {
public:
    // Published: Stretch (ssNoStretch, always stored), LineStyle (lsSingle).
    KLV_CLASSINFO()

    TShapeType ShapeType() const { return FShapeType; }
    TShapeStretch Stretch() const { return FStretch; }
    void SetStretch(TShapeStretch value) { FStretch = value; }
    TLineStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(TLineStyle value) { FLineStyle = value; }
    TLineType LineType() const { return FLineType; }
    void SetLineType(TLineType value) { FLineType = value; }
    TRectangleType RectangleType() const { return FRectangleType; }
    void SetRectangleType(TRectangleType value) { FRectangleType = value; }
    TEllipseType EllipseType() const { return FEllipseType; }
    void SetEllipseType(TEllipseType value) { FEllipseType = value; }
    int Draw(TCanvas& canvas, TRect& rect, int bandHeight,
             unsigned flags) override;  // ShapeDrawing.cpp

protected:
    // `nameMessage`: the message naming a new control of the kind.
    TKlvShape(TComponent* owner, TShapeType type, int nameMessage);

private:
    TShapeStretch FStretch = TShapeStretch::ssNoStretch;
    TLineType FLineType = TLineType::ltTop;
    TRectangleType FRectangleType = TRectangleType::rtRectangle;
    TEllipseType FEllipseType = TEllipseType::etEllipse;
    TLineStyle FLineStyle = TLineStyle::lsSingle;
    TShapeType FShapeType;
};

class TKlvLine : public TKlvShape {
public:
    explicit TKlvLine(TComponent* owner = nullptr);
    KLV_CLASSINFO()  // LineType (ltTop)
};

class TKlvRectangle : public TKlvShape {
public:
    explicit TKlvRectangle(TComponent* owner = nullptr);
    KLV_CLASSINFO()  // RectangleType (rtRectangle)
};

class TKlvEllipse : public TKlvShape {
public:
    explicit TKlvEllipse(TComponent* owner = nullptr);
    KLV_CLASSINFO()  // EllipseType (etEllipse)
};

}  // namespace klv
