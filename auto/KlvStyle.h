#pragma once
// TKlvStyle: the row colours and the fixed rows and columns of an automatic report.

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"

#include <QStringList>

namespace klv {

enum class TKlvRowStyle {
    rsNormal,
    rsPriceList,
    rsMSMoney,
    rsBrick,
    rsDesert,
    rsEggplant,
    rsLilac,
    rsMaple,
    rsMarine,
    rsRose,
    rsSpruce,
    rsWheat
};
const QStringList& KlvRowStyleNames();

class TKlvStyle : public TPersistent {
public:
    // Published: FixedCols (true), FixedRows (true), RowStyle (rsNormal), OddColor and EvenColor
    // (white).
    KLV_CLASSINFO()
    void Assign(const TPersistent& source) override;

    bool FixedCols() const { return FFixedCols; }  // fixed columns repeat on every strip
    void SetFixedCols(bool value) { FFixedCols = value; }
    bool FixedRows() const { return FFixedRows; }  // titles repeat on every page
    void SetFixedRows(bool value) { FFixedRows = value; }
    TKlvRowStyle RowStyle() const { return FRowStyle; }
    // A style other than rsNormal also sets both colours from its table row.
    void SetRowStyle(TKlvRowStyle value);
    TColor OddColor() const { return FOddColor; }
    void SetOddColor(TColor value) { FOddColor = value; }
    TColor EvenColor() const { return FEvenColor; }
    void SetEvenColor(TColor value) { FEvenColor = value; }

private:
    bool FFixedCols = true;
    bool FFixedRows = true;
    TKlvRowStyle FRowStyle = TKlvRowStyle::rsNormal;
    TColor FOddColor = clWhite;
    TColor FEvenColor = clWhite;
};

}  // namespace klv
