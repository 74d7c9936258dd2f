#pragma once
// The two-column grid of the object inspector (names, values) over the rows of TKlvOIRows: it
// draws the tree gutter with its plus and minus signs, bold values that differ from their
// defaults and colour swatches, and a press on the name of a row with children expands or
// collapses it. The name column never becomes current.

#include <QTableWidget>
#include <functional>

namespace klv {

class TKlvOIRows;

inline constexpr int kOIRowHeight = 18;  // pixels

class TKlvOIGrid : public QTableWidget {
public:
    TKlvOIGrid(const TKlvOIRows& rows, QWidget* parent = nullptr);

    // Lays the grid out again after the rows were rebuilt, expanded or collapsed.
    void ShowRows();

    // A press on the name of row `row`.
    std::function<void(int row)> OnNamePressed;
    // The value cell of `row` became current, or moved on the screen (-1: no value cell).
    std::function<void(int row)> OnPlaceEditor;

    // The tree's sign, drawn in code: 9 x 9 pixels.
    static QPixmap TreeSign(bool expanded);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    const TKlvOIRows& FRows;
};

}  // namespace klv
