/*
 * Keeps the row colours of an automatic report and fills them from a table when a named style is
 * chosen. The enum, the name list and the colour table are tied together by position only, so a
 * new style must be added at the same place in each of them.
 */
#include "auto/KlvStyle.h"

#include <array>

namespace klv {

namespace {

struct TRowColours {
    TColor Odd;
    TColor Even;
};

// Odd and even row colours of each style after rsNormal, 0xBBGGRR.
constexpr std::array<TRowColours, 11> kRowColours = {{
    {cl3DLight, clWhite},  // rsPriceList
    {0xFFFBF0, clWindow},  // rsMSMoney
    {0xCFDFDF, 0xA0BFBF},  // rsBrick
    {0xB8CCD8, 0x688CA0},  // rsDesert
    {0xA8B090, 0x788058},  // rsEggplant
    {0xD8A8B0, 0xB05058},  // rsLilac
    {0xA8D8EB, 0x48A8C8},  // rsMaple
    {0xB8C088, 0x889048},  // rsMarine
    {0xB8B0D0, 0x7060A0},  // rsRose
    {0xA8C8A0, 0x689858},  // rsSpruce
    {0xA0E0E0, 0x40BCC0},  // rsWheat
}};

}  // namespace

// In the order of the TKlvRowStyle enumerators, rsNormal included, so this list is one entry
// longer than kRowColours.
const QStringList& KlvRowStyleNames() {
    static const QStringList names = {
        QStringLiteral("rsNormal"), QStringLiteral("rsPriceList"), QStringLiteral("rsMSMoney"),
        QStringLiteral("rsBrick"),  QStringLiteral("rsDesert"),    QStringLiteral("rsEggplant"),
        QStringLiteral("rsLilac"),  QStringLiteral("rsMaple"),     QStringLiteral("rsMarine"),
        QStringLiteral("rsRose"),   QStringLiteral("rsSpruce"),    QStringLiteral("rsWheat")};
    return names;
}

// RowStyle stands before the two colours because setting it overwrites both; applying the
// properties in this order lets separately chosen colours win.
const TClassInfo& TKlvStyle::StaticClassInfo() {
    using S = TKlvStyle;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<S>(QStringLiteral("TKlvStyle"))
            .Boolean("FixedCols", &S::FixedCols, &S::SetFixedCols).Default(true)
            .Boolean("FixedRows", &S::FixedRows, &S::SetFixedRows).Default(true)
            .Enum("RowStyle", "TKlvRowStyle", KlvRowStyleNames(), &S::RowStyle, &S::SetRowStyle)
                .Default(TKlvRowStyle::rsNormal)
            .Integer("OddColor", &S::OddColor, &S::SetOddColor).Type(QStringLiteral("TColor")).Default(clWhite)
            .Integer("EvenColor", &S::EvenColor, &S::SetEvenColor).Type(QStringLiteral("TColor")).Default(clWhite)
            .Build();
    // clang-format on
    return info;
}

void TKlvStyle::Assign(const TPersistent& source) {
    // A plain member copy that bypasses SetRowStyle, so colours changed after the style was chosen
    // are copied as they are.
    if (const auto* other = dynamic_cast<const TKlvStyle*>(&source)) {
        *this = *other;
        return;
    }
    TPersistent::Assign(source);
}

void TKlvStyle::SetRowStyle(TKlvRowStyle value) {
    // Setting the current style again changes nothing, which keeps colours that were adjusted
    // since.
    if (value == FRowStyle) return;
    FRowStyle = value;
    // rsNormal has no table row: the colours of the previous style stay in force.
    if (value == TKlvRowStyle::rsNormal) return;
    // Minus one because the table begins after rsNormal: rsPriceList (1) reads row 0 and rsWheat
    // (11) row 10.
    const TRowColours& c = kRowColours[static_cast<size_t>(value) - 1];
    FOddColor = c.Odd;
    FEvenColor = c.Even;
}

}  // namespace klv
