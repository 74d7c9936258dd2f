/*
 * Implements hand-painted colour buttons and the palette window that one of them drops down. The
 * base class turns mouse events into down and hover flags and calls the hooks Pressed, Click,
 * Released, MouseEntered and MouseLeft, which the split button overrides in part to track which
 * half was hit. Painting reads those flags, so state changes are followed by update(). A click on
 * a palette cell sets the colour of the owning split button, whose OnChange then fires; the order
 * of the hooks on release matters, since Click reads the half that Released clears.
 */
#include "controls/ColorButton.h"

#include "controls/ColorName.h"
#include "controls/DrawnPicture.h"
#include "controls/WindowHelpers.h"

#include <qdrawutil.h>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace klv {

namespace {

QColor Shadow(const QWidget* w) { return w->palette().color(QPalette::Dark); }
QColor Highlight(const QWidget* w) { return w->palette().color(QPalette::Light); }

// Sunken and raised edges differ just in which of the two colours is passed first.
void SunkenOuter(QPainter& painter, const QWidget* w, const QRect& r) {
    DrawBorder(painter, r, Shadow(w), Highlight(w));
}
void RaisedInner(QPainter& painter, const QWidget* w, const QRect& r) {
    DrawBorder(painter, r, Highlight(w), Shadow(w));
}

// The glyphs of the split button: the drop-down arrow (7 x 5) and one 16 x 13 picture per
// colour type, its lower 4 rows left free for the colour bar.
QPixmap ArrowGlyph() {
    return DrawnPicture({7, 5}, [](QPainter& p) {
        // The rows are 7, 5, 3 and 1 pixels wide, narrowing to a tip at x = 3.
        for (int row = 0; row < 4; ++row) p.drawLine(row, row, 6 - row, row);
    });
}

// A type added to TColorType needs a case here, and room in FGlyphs, which is indexed by the same
// ordinal.
QPixmap TypeGlyph(TColorType type) {
    return DrawnPicture({16, 13}, [type](QPainter& p) {
        switch (type) {
        case TColorType::ctcText:  // a letter A
            p.drawLine(3, 10, 7, 0);
            p.drawLine(8, 0, 12, 10);
            p.drawLine(5, 6, 10, 6);
            break;
        case TColorType::ctcFill:  // a tipped paint bucket
            p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(8, 0), QPoint(13, 5), QPoint(8, 10)}));
            p.drawLine(13, 5, 14, 9);
            break;
        case TColorType::ctcLine:  // a pencil
            p.drawPolygon(QPolygon(
                {QPoint(2, 10), QPoint(3, 7), QPoint(11, 0), QPoint(13, 2), QPoint(5, 9)}));
            break;
        case TColorType::ctcHighlight:  // a marker over a line of text
            p.drawRect(5, 0, 5, 6);
            p.drawLine(5, 7, 10, 7);
            p.drawLine(2, 10, 13, 10);
            break;
        }
    });
}

}  // namespace

TKvCustomColorBtn::TKvCustomColorBtn(QWidget* parent) : QWidget(parent) {
    resize(kSize, kSize);
    SetFlat(true);
    setAttribute(Qt::WA_Hover);
    // Set here because SetColor returns early for the initial colour and would leave the hint
    // empty.
    setToolTip(ColorDisplayName(FColor));
}

void TKvCustomColorBtn::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    setToolTip(ColorDisplayName(value));
    update();
    if (OnChange) OnChange(this);
}

void TKvCustomColorBtn::SetFlat(bool value) {
    // The attribute is compared too, so a flag that already matches does not hide a background
    // setting that is out of step.
    if (value == FFlat && testAttribute(Qt::WA_NoSystemBackground) == value) return;
    FFlat = value;
    // A flat button shows its parent's background; a raised one paints all of itself.
    setAttribute(Qt::WA_NoSystemBackground, value);
    setAutoFillBackground(!value);
    update();
}

void TKvCustomColorBtn::Click() {
    if (OnClick) OnClick(this);
}

void TKvCustomColorBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    // Runs before the repaint is requested, so the split button already knows which half to draw
    // as pressed.
    Pressed(event->position().toPoint());
    FDown = true;
    FDragging = true;
    update();
}

void TKvCustomColorBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (!FDragging || event->button() != Qt::LeftButton) return;
    // Cleared first, because MouseLeft keeps the hover state while a drag is on.
    FDragging = false;
    // Letting go outside the button cancels the click.
    const bool clicked = rect().contains(event->position().toPoint());
    // Click must precede Released: the split button picks its action from FDownButton, which
    // Released resets.
    if (clicked) Click();
    Released(clicked);
    FDown = false;
    // Dropping the hover flag lets MouseEntered below set it afresh, which raises a flat button
    // again after a click and fires OnMouseEnter once more.
    FMouseInControl = false;
    if (clicked) update();
    if (FFlat && isEnabled()) {
        if (clicked)
            MouseEntered();
        else
            MouseLeft();
    }
}

void TKvCustomColorBtn::enterEvent(QEnterEvent*) { MouseEntered(); }
void TKvCustomColorBtn::leaveEvent(QEvent*) { MouseLeft(); }

void TKvCustomColorBtn::MouseEntered() {
    // The hover flag serves flat buttons that are enabled; the callback below fires in either
    // case.
    if (FFlat && isEnabled() && !FMouseInControl) {
        FMouseInControl = true;
        update();
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TKvCustomColorBtn::MouseLeft() {
    if (FFlat && isEnabled() && !FDragging && FMouseInControl) {
        FMouseInControl = false;
        update();
    }
    if (OnMouseLeave) OnMouseLeave(this);
}

void TKvCustomColorBtn::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // MouseEntered and MouseLeft leave the flag alone while the button is disabled, so it is
        // worked out again from the pointer's real position.
        FMouseInControl = isEnabled() && underMouse();
        update();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TKvCustomColorBtn::paintEvent(QPaintEvent*) {
    if (!isEnabled()) FDragging = false;
    QPainter painter(this);
    PaintButton(painter);
}

void TKvCustomColorBtn::PaintButton(QPainter& painter) {
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (!FFlat) {
        // Being pressed takes precedence over hovering; a flat button in neither state gets no
        // edge at all.
        qDrawWinButton(&painter, rect(), palette(), FDown);
    } else if (FDown) {
        SunkenOuter(painter, this, r);
    } else if (FMouseInControl) {
        RaisedInner(painter, this, r);
    }
}

TDropColorBtn::TDropColorBtn(QWidget* parent) : TKvCustomColorBtn(parent) {}

void TDropColorBtn::SetSelected(bool value) {
    if (value == FSelected) return;
    FSelected = value;
    update();
}

void TDropColorBtn::PaintButton(QPainter& painter) {
    if (FSelected) painter.fillRect(rect(), Qt::white);
    QRect area = rect();
    if (Flat()) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // A selected cell looks the same as a pressed one, sunken on white, whether or not the
        // pointer is over it.
        if (FSelected || Down())
            SunkenOuter(painter, this, r);
        else if (MouseInControl())
            RaisedInner(painter, this, r);
        area = rect().adjusted(4, 4, -4, -4);
    } else {
        qDrawWinButton(&painter, rect(), palette(), Down());
        area = rect().adjusted(3, 3, -3, -3);
    }
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    // The frame lies just outside the swatch. In a flat cell of 18 pixels the swatch covers 4 to
    // 13 and the frame runs from 3 to 14.
    painter.drawRect(area.adjusted(-1, -1, 0, 0));
    painter.fillRect(area, ToQColor(Color()));
}

const std::array<TColor, 16>& BasicColors() {
    // The position decides the cell: index 9, red, lands in row 2, column 1, counting from 0.
    static const std::array<TColor, 16> colors{
        clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
        clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    return colors;
}

TKvColorWin::TKvColorWin(TColorButton* colorButton)
    // A tool window of the button: owned and freed by it, placed on the screen by itself.
    : QWidget(colorButton, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowDoesNotAcceptFocus),
      FColorButton(colorButton) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    for (int i = 0; i < 16; ++i) {
        auto* cell = new TDropColorBtn(this);
        // A step of 19 leaves one pixel between cells of 18. Cell 6 is in column 2, row 1, and so
        // sits at (43, 24).
        cell->move((i % 4) * 19 + 5, (i / 4) * 19 + 5);
        cell->SetColor(BasicColors()[i]);
        // The colour is set first, so OnChange runs while the palette is still showing; the mark
        // moves afterwards, since it is compared with the button's new colour.
        cell->OnClick = [this](TKvCustomColorBtn* clicked) {
            FColorButton->SetColor(clicked->Color());
            FColorButton->SetDownButton(TDownButton::dbNone);
            MarkSelected();
            hide();
        };
        FCells[i] = cell;
    }
    MarkSelected();
}

void TKvColorWin::MarkSelected() {
    // If the button's colour is not one of the sixteen, no cell is marked.
    for (TDropColorBtn* cell : FCells) cell->SetSelected(cell->Color() == FColorButton->Color());
}

void TKvColorWin::leaveEvent(QEvent*) { hide(); }

TColorButton::TColorButton(QWidget* parent)
    : TKvCustomColorBtn(parent), FGlyphDropDown(ArrowGlyph()) {
    for (int i = 0; i < 4; ++i) FGlyphs[i] = TypeGlyph(static_cast<TColorType>(i));
    // The arrow's 7 pixels plus 4 make the drop part 11 wide, leaving 22 of the initial 33 for the
    // colour part.
    FDropWidth = FGlyphDropDown.width() + 4;
    resize(kWidth, kHeight);
}

void TColorButton::SetColorType(TColorType value) {
    if (value == FColorType) return;
    FColorType = value;
    update();
}

void TColorButton::Click() {
    // Hidden before either action, so a colour click closes an open palette and a drop click
    // places it anew. With no half chosen, as when called without a press, nothing else happens.
    if (FDropPnl && FDropPnl->isVisible()) FDropPnl->hide();
    if (FDownButton == TDownButton::dbColor) {
        TKvCustomColorBtn::Click();
    } else if (FDownButton == TDownButton::dbDropDown) {
        if (OnDropClick)
            OnDropClick(this);
        else
            DropClick();
    }
}

void TColorButton::CreateDropPnl() {
    // Created on first use and kept, so later drops show the same window.
    if (!FDropPnl) FDropPnl = new TKvColorWin(this);
}

void TColorButton::DropClick() {
    CreateDropPnl();
    const QPoint corner = mapToGlobal(QPoint(0, height()));
    FDropPnl->move(corner);
    // The palette hides when the pointer leaves it, so the pointer is put inside. The offset (10,
    // 30) falls on the first cell of the second row.
    QCursor::setPos(corner + QPoint(10, 30));
    // The colour may have been changed by SetColor while the palette was hidden, so the mark is
    // refreshed before showing.
    FDropPnl->MarkSelected();
    FDropPnl->show();
}

void TColorButton::Pressed(const QPoint& at) {
    // A press while a half is still chosen clears the choice, and the Click that follows then does
    // nothing.
    if (FDownButton != TDownButton::dbNone)
        FDownButton = TDownButton::dbNone;
    else
        FDownButton =
            at.x() <= width() - FDropWidth ? TDownButton::dbColor : TDownButton::dbDropDown;
}

void TColorButton::Released(bool clicked) {
    // After a release outside, the choice is left for MouseLeft to clear.
    if (clicked) FDownButton = TDownButton::dbNone;
}

void TColorButton::MouseLeft() {
    // Cleared before the base method runs, so an OnMouseLeave handler already sees dbNone.
    FDownButton = TDownButton::dbNone;
    TKvCustomColorBtn::MouseLeft();
}

void TColorButton::PaintButton(QPainter& painter) {
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const int split = width() - FDropWidth;
    if (Flat() && MouseInControl()) {
        RaisedInner(painter, this, rect().adjusted(0, 0, -1, -1));
        painter.setPen(Shadow(this));
        // A dark line beside a light one reads as a groove between the halves, at x = 21 and 22
        // for the initial width.
        painter.drawLine(split - 1, 2, split - 1, height() - 2);
        painter.setPen(Highlight(this));
        painter.drawLine(split, 2, split, height() - 2);
    }
    const QRect colorPart(0, 0, split, height());
    const QRect dropPart(split, 0, FDropWidth, height());
    const bool colorDown = Down() && FDownButton == TDownButton::dbColor;
    const bool dropDown = Down() && FDownButton == TDownButton::dbDropDown;
    // Each half gets its own edge, so one can look pressed while the other stays up.
    for (const auto& [part, down] :
         {std::pair{colorPart, colorDown}, std::pair{dropPart, dropDown}}) {
        if (!Flat())
            qDrawWinButton(&painter, part, palette(), down);
        else if (down)
            SunkenOuter(painter, this, part.adjusted(0, 0, -1, -1));
    }
    // A pressed half moves its picture one pixel right and down.
    const int dropShift = dropDown ? 1 : 0;
    painter.drawPixmap(split + (FDropWidth - FGlyphDropDown.width()) / 2 + dropShift,
                       (height() - FGlyphDropDown.height()) / 2 + dropShift, FGlyphDropDown);
    const QPixmap& glyph = FGlyphs[static_cast<int>(FColorType)];
    const int colorShift = colorDown ? 1 : 0;
    const int x = (split - glyph.width()) / 2 + colorShift;
    const int y = (height() - glyph.width()) / 2 + colorShift;
    painter.drawPixmap(x, y, glyph);
    // The bar uses the shifted x and y, so it moves together with the glyph when the colour part
    // is pressed.
    painter.fillRect(QRect(x, y + glyph.height(), glyph.width(), 4), ToQColor(Color()));
}

}  // namespace klv
