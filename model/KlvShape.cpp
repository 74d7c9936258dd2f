/*
 * Gives the shape controls their enumerator names, their initial display names and their tables of
 * published properties. Each concrete constructor hands a fixed shape type and a name message to
 * the TKlvShape constructor, which does the shared setup. A class table is built once, on first
 * request, and refers to its parent's table, so asking for TKlvLine's table brings TKlvShape's
 * into being as well. The name lists supply the texts for the enum entries of those tables.
 */
#include "model/KlvShape.h"

#include "model/Kalvento.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

// Entry i names the enumerator of value i, here and in the four lists below: ssTallest has value 1
// and stands at index 1 of ShapeStretchNames(). A new enumerator needs its name at the same
// position.
const QStringList& LineStyleNames() {
    static const QStringList names = {QStringLiteral("lsSingle"), QStringLiteral("lsDouble")};
    return names;
}

const QStringList& ShapeStretchNames() {
    static const QStringList names = {QStringLiteral("ssNoStretch"), QStringLiteral("ssTallest"),
                                      QStringLiteral("ssHeight")};
    return names;
}

// Eight names for the values 0 (ltTop) to 7 (ltVCenter).
const QStringList& LineTypeNames() {
    static const QStringList names = {
        QStringLiteral("ltTop"),          QStringLiteral("ltBottom"),
        QStringLiteral("ltLeft"),         QStringLiteral("ltRight"),
        QStringLiteral("ltLeftDiagonal"), QStringLiteral("ltRightDiagonal"),
        QStringLiteral("ltHCenter"),      QStringLiteral("ltVCenter")};
    return names;
}

const QStringList& RectangleTypeNames() {
    static const QStringList names = {QStringLiteral("rtRectangle"), QStringLiteral("rtRoundRect"),
                                      QStringLiteral("rtSquare"), QStringLiteral("rtRoundSquare")};
    return names;
}

const QStringList& EllipseTypeNames() {
    static const QStringList names = {QStringLiteral("etEllipse"), QStringLiteral("etCircle")};
    return names;
}

// FShapeType has no initializer in the class and no setter, so the value passed here holds for the
// control's whole life.
TKlvShape::TKlvShape(TComponent* owner, TShapeType type, int nameMessage)
    : TKlvControl(owner), FShapeType(type) {
    SetDisplayName(GetString(LanguageShift(), nameMessage));
}

// The default declared for LineStyle repeats the initial value of FLineStyle in the class; change
// both together. The shape type itself is not published.
const TClassInfo& TKlvShape::StaticClassInfo() {
    using S = TKlvShape;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<S>(QStringLiteral("TKlvShape"), &TKlvControl::StaticClassInfo())
            .Enum("Stretch", "TShapeStretch", ShapeStretchNames(), &S::Stretch, &S::SetStretch).NoDefault()
            .Enum("LineStyle", "TLineStyle", LineStyleNames(), &S::LineStyle, &S::SetLineStyle)
                .Default(TLineStyle::lsSingle)
            .Build();
    // clang-format on
    return info;
}

TKlvLine::TKlvLine(TComponent* owner) : TKlvShape(owner, TShapeType::stLine, msg::LineName) {}

// The line type is stored in TKlvShape, so rectangles and ellipses carry it too, but only this
// table publishes it.
const TClassInfo& TKlvLine::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvLine>(QStringLiteral("TKlvLine"), &TKlvShape::StaticClassInfo())
            .Enum("LineType", "TLineType", LineTypeNames(), &TKlvLine::LineType, &TKlvLine::SetLineType)
                .Default(TLineType::ltTop)
            .Build();
    // clang-format on
    return info;
}

TKlvRectangle::TKlvRectangle(TComponent* owner)
    : TKlvShape(owner, TShapeType::stRectangle, msg::RectangleName) {}

const TClassInfo& TKlvRectangle::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvRectangle>(QStringLiteral("TKlvRectangle"), &TKlvShape::StaticClassInfo())
            .Enum("RectangleType", "TRectangleType", RectangleTypeNames(), &TKlvRectangle::RectangleType,
                  &TKlvRectangle::SetRectangleType)
                .Default(TRectangleType::rtRectangle)
            .Build();
    // clang-format on
    return info;
}

TKlvEllipse::TKlvEllipse(TComponent* owner)
    : TKlvShape(owner, TShapeType::stEllipse, msg::EllipseName) {}

// The declared default has to stay equal to the initial value of FEllipseType in TKlvShape.
const TClassInfo& TKlvEllipse::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvEllipse>(QStringLiteral("TKlvEllipse"), &TKlvShape::StaticClassInfo())
            .Enum("EllipseType", "TEllipseType", EllipseTypeNames(), &TKlvEllipse::EllipseType,
                  &TKlvEllipse::SetEllipseType)
                .Default(TEllipseType::etEllipse)
            .Build();
    // clang-format on
    return info;
}

}  // namespace klv
