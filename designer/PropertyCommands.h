#pragma once
// The toolbar commands applied to the selection (SetProperty) and the values the toolbars show
// for the first selected control. Pure model code: the window only reads its buttons into a
// TPropertyValues and calls SetProperty.

#include "model/KlvControl.h"

#include <QString>

namespace klv {

class TKalvento;

enum class TPropertySet {
    psFrameType,
    psFramePen,
    psFrameColor,
    psPenStyle,
    psBrushStyle,
    psBackColor,
    psFontColor,
    psFontName,
    psFontSize,
    psFontStyle,
    psAlignment,
    psBringToFront,
    psSendToBack,
    psSelectAll
};

// The toolbars' state: each command reads the fields of its kind.
struct TPropertyValues {
    bool FrameTop = false;
    bool FrameLeft = false;
    bool FrameBottom = false;
    bool FrameRight = false;
    int FrameWidth = 1;  // pixels
    TPenStyle FrameStyle = TPenStyle::psSolid;
    TColor FrameColor = clBlack;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    TColor BackColor = clWhite;
    TColor FontColor = clBlack;
    QString FontName;
    int FontSize = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TKlvSelectMode SelectMode = TKlvSelectMode::kvSelect;
};

// What the toolbars show for `control`.
TPropertyValues PropertyValuesOf(const TKlvControl& control);

// psSelectAll selects by SelectMode. Every other kind goes over the bands in order: a selected
// band takes the property itself; then the band's selected controls, from the last to the
// first, take it (bring to front and send to back reorder the band's list instead). Each changed
// object is repainted.
void SetProperty(TKalvento& report, TPropertySet kind, const TPropertyValues& values);

// Whether any band or control of the report is selected.
bool HasSelection(const TKalvento& report);

// A typed font size: 8 unless the text is an integer of at least 1.
int FontSizeFromText(const QString& text);
// A typed line thickness: 1 unless the text is an integer of at least 1.
int PenWidthFromText(const QString& text);

}  // namespace klv
