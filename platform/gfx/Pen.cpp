/*
 * Keeps the colour, width and style of a canvas line and reports changes through OnChange. The
 * property setters return early when nothing would change, while assigning a whole pen copies the
 * three values in one go and notifies once, even if they were equal.
 */
#include "platform/gfx/Pen.h"

namespace klv {

const QStringList& PenStyleNames() {
    // Position is the ordinal of TPenStyle, so index 5 has to stay psClear; reordering either list
    // alone would mislabel styles.
    static const QStringList names{QStringLiteral("psSolid"),      QStringLiteral("psDash"),
                                   QStringLiteral("psDot"),        QStringLiteral("psDashDot"),
                                   QStringLiteral("psDashDotDot"), QStringLiteral("psClear"),
                                   QStringLiteral("psInsideFrame")};
    return names;
}

// The defaults here repeat the field initialisers in the class; change both together.
const TClassInfo& TPen::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TPen>(QStringLiteral("TPen"))
            .Integer(QStringLiteral("Color"), &TPen::Color, &TPen::SetColor).Type(QStringLiteral("TColor")).Default(clBlack)
            .Enum(QStringLiteral("Style"), QStringLiteral("TPenStyle"), PenStyleNames(), &TPen::Style, &TPen::SetStyle)
            .Default(TPenStyle::psSolid)
            .Integer(QStringLiteral("Width"), &TPen::Width, &TPen::SetWidth).Default(1)
            .Build();
    // clang-format on
    return info;
}

TPen& TPen::operator=(const TPen& other) {
    if (this != &other) {
        CopyValues(other);
        Changed();
    }
    return *this;
}

// Leaves OnChange out, so an assigned pen keeps its own handler and a copy-constructed one starts
// with none.
void TPen::CopyValues(const TPen& other) {
    FColor = other.FColor;
    FWidth = other.FWidth;
    FStyle = other.FStyle;
}

void TPen::Assign(const TPersistent& source) {
    if (auto* pen = dynamic_cast<const TPen*>(&source)) {
        *this = *pen;
        return;
    }
    TPersistent::Assign(source);
}

void TPen::Changed() {
    if (OnChange) OnChange(*this);
}

void TPen::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TPen::SetWidth(int width) {
    // Zero passes as a valid width; SetWidth(-3) on a pen of width 2 leaves 2 and sends no
    // notification.
    if (width < 0 || width == FWidth) return;
    FWidth = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

}  // namespace klv
