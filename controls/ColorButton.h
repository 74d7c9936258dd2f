#pragma once
// Colour buttons: a plain swatch button, the cells of the palette window, and the split
// toolbar button TColorButton whose left part applies the colour and whose right part drops
// down a 4 x 4 palette of the sixteen basic colours. All are drawn by hand.

#include "platform/gfx/Color.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

namespace klv {

enum class TColorType { ctcText, ctcFill, ctcLine, ctcHighlight };
enum class TDownButton { dbNone, dbColor, dbDropDown };

class TKvCustomColorBtn : public QWidget {
public:
    explicit TKvCustomColorBtn(QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    // A different colour is stored, shown in the hint and repainted, and OnChange fires.
    void SetColor(TColor value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Down() const { return FDown; }
    bool MouseInControl() const { return FMouseInControl; }

    std::function<void(TKvCustomColorBtn*)> OnChange;
    std::function<void(TKvCustomColorBtn*)> OnClick;
    std::function<void(TKvCustomColorBtn*)> OnMouseEnter;
    std::function<void(TKvCustomColorBtn*)> OnMouseLeave;

    // The ordinary click: OnClick.
    virtual void Click();

    static constexpr int kSize = 18;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // What a press does besides pressing the button (the split button chooses its part).
    virtual void Pressed(const QPoint&) {}
    virtual void Released(bool /*clicked*/) {}
    virtual void PaintButton(QPainter& painter);
    virtual void MouseEntered();
    virtual void MouseLeft();
    bool Dragging() const { return FDragging; }

private:
    TColor FColor = clBlack;
    bool FDragging = false;
    bool FFlat = false;
    bool FDown = false;
    bool FMouseInControl = false;
};

// One cell of the palette window.
class TDropColorBtn : public TKvCustomColorBtn {
public:
    explicit TDropColorBtn(QWidget* parent = nullptr);
    bool Selected() const { return FSelected; }
    void SetSelected(bool value);

protected:
    void PaintButton(QPainter& painter) override;

private:
    bool FSelected = false;
};

class TColorButton;

// The palette window: sixteen cells in four rows of four; a click on a cell gives its colour to
// the owning button and hides the window, as does the pointer leaving it.
class TKvColorWin : public QWidget {
public:
    explicit TKvColorWin(TColorButton* colorButton);
    TDropColorBtn* Cell(int index) const { return FCells.at(index); }
    // Marks the cell holding the button's colour as selected.
    void MarkSelected();

    static constexpr int kWidth = 4 * 19 + 15;
    static constexpr int kHeight = 4 * 19 + 30;

protected:
    void leaveEvent(QEvent* event) override;

private:
    TColorButton* FColorButton;
    std::array<TDropColorBtn*, 16> FCells{};
};

// The sixteen basic colours in palette order (black .. white).
const std::array<TColor, 16>& BasicColors();

class TColorButton : public TKvCustomColorBtn {
    Q_OBJECT

public:
    explicit TColorButton(QWidget* parent = nullptr);

    TColorType ColorType() const { return FColorType; }
    void SetColorType(TColorType value);
    TDownButton DownButton() const { return FDownButton; }
    void SetDownButton(TDownButton value) { FDownButton = value; }
    int DropWidth() const { return FDropWidth; }
    TKvColorWin* DropPanel() const { return FDropPnl; }

    // Replaces the palette window when assigned.
    std::function<void(TColorButton*)> OnDropClick;

    // Hides the palette; the colour part clicks, the drop part drops down.
    void Click() override;
    virtual void CreateDropPnl();
    // Shows the palette under the button's bottom-left corner, the pointer inside it.
    virtual void DropClick();

    static constexpr int kWidth = 33;
    static constexpr int kHeight = 25;

protected:
    void Pressed(const QPoint& at) override;
    void Released(bool clicked) override;
    void MouseLeft() override;
    void PaintButton(QPainter& painter) override;

private:
    QPixmap FGlyphDropDown;
    std::array<QPixmap, 4> FGlyphs;  // in TColorType order
    TDownButton FDownButton = TDownButton::dbNone;
    TColorType FColorType = TColorType::ctcText;
    int FDropWidth = 0;
    TKvColorWin* FDropPnl = nullptr;
};

}  // namespace klv
