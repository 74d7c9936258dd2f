#pragma once
// TKvPrintCustomGrid: the common table printer of the string-grid and list-view reports. A
// descendant answers the table's size, cells, fonts, alignments and lines; the printer lays the
// columns out, breaks rows across pages (repeating the fixed rows on every page) and columns
// across strips printed as bars, as the dataset report does.

#include "auto/ColumnLayout.h"
#include "auto/KvAutoPrint.h"

#include <vector>

namespace klv {

class TKvPrintCustomGrid : public TKvAutoPrint {
public:
    explicit TKvPrintCustomGrid(TComponent* owner = nullptr);
    // Published: GapHorizontal and GapVertical (2), GridLine, AutoFit (false).
    KLV_CLASSINFO()

    int GapHorizontal() const { return FGapHorizontal; }  // pixels inside a cell on each side
    void SetGapHorizontal(int value) { FGapHorizontal = value; }
    int GapVertical() const { return FGapVertical; }
    void SetGapVertical(int value) { FGapVertical = value; }
    bool AutoFit() const { return FAutoFit; }
    void SetAutoFit(bool value) { FAutoFit = value; }

    // CheckAvailableGrid, then nothing more for a table of no columns and no rows; otherwise
    // every strip with its once-only header and footer lines and all rows, fixed rows first on
    // every page.
    void PrepareReport() override;

    const std::vector<TColumnInfo>& Columns() const { return FPosition; }

protected:
    // Height of a row: the tallest cell text measured in its font, alignment and the column's
    // word wrap, at least "Wg", plus 2 x GapVertical.
    virtual int GetMaxSize(int row);
    // A line across the strip (with horizontal lines), then the fixed rows; returns their height.
    virtual int PrintHeaderGrid(int width);
    virtual void PrintRow(int row, int width, int height);
    virtual bool PrintHorizontalLines() const { return true; }
    virtual bool PrintVerticalLines() const { return true; }
    // Raises when there is nothing to print from.
    virtual void CheckAvailableGrid() {}
    virtual int GetColCount() const { return -1; }
    virtual int GetRowCount() const { return -1; }
    virtual int GetFixedColCount() const { return -1; }
    virtual int GetFixedRowCount() const { return -1; }
    virtual QString GetCellText(int column, int row) const;
    // The column's Alignment for a valid column, else left.
    virtual TAlignment GetCellAlignment(int column, int row) const;
    // The font of a cell; the component's Font when none.
    virtual TFont GetControlFont(int column, int row) const;
    // Descendants add their columns, then call this, which scales and positions them.
    virtual void FillColumnInfo();

    std::vector<TColumnInfo> FPosition;

private:
    unsigned CellFlags(int column, int row) const;

    int FGapHorizontal = 2;
    int FGapVertical = 2;
    bool FAutoFit = false;
    int FStart = 0;
    int FEnd = -1;
};

}  // namespace klv
