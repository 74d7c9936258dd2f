#pragma once
// The designer window's toolbars: the standard toolbar's commands (as actions the menus share),
// the font, frame and alignment toolbars and the element palette, with their hints from the
// message tables. The toolbars only show values and report what the user chose; the window
// applies the commands.

#include "designer/DesignerOptions.h"
#include "designer/PropertyCommands.h"
#include "designer/SurfaceGeometry.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QMainWindow;
class QToolBar;
class QToolButton;

namespace klv {

class TColorButton;
class TKvBrushPenStyleCombo;
class TKvFontNamesCombo;
class TKvFontSizesCombo;
struct TClassInfo;

class TDesignerToolbars {
public:
    // The toolbars go into host's top area (the palette into its left one).
    TDesignerToolbars(QMainWindow& host, int langShift);

    // Standard toolbar.
    QAction* btnNewReport = nullptr;
    QAction* btnWizardReport = nullptr;
    QAction* btnOpenReport = nullptr;
    QAction* btnSaveToFile = nullptr;
    QAction* btnPrint = nullptr;
    QAction* btnPreview = nullptr;
    QAction* btnUndo = nullptr;
    QAction* btnRedo = nullptr;
    QAction* btnCut = nullptr;
    QAction* btnCopy = nullptr;
    QAction* btnPaste = nullptr;
    QAction* btnClear = nullptr;
    QAction* btnFront = nullptr;
    QAction* btnBack = nullptr;
    QAction* btnGroup = nullptr;
    QAction* btnUnGroup = nullptr;
    QAction* btnInvertGroup = nullptr;
    QAction* btnLayout = nullptr;
    QAction* btnReportSet = nullptr;
    QAction* btnGroups = nullptr;
    QAction* btnKlvExplorer = nullptr;
    QAction* btnKlvObjectInspector = nullptr;
    QAction* btnClose = nullptr;

    // Font toolbar.
    TKvFontNamesCombo* cbFont = nullptr;
    TKvFontSizesCombo* cbFontSize = nullptr;
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QToolButton* btnUnderline = nullptr;
    std::array<QToolButton*, 3> btnJustify{};  // left, centre, right
    TColorButton* btnBackColor = nullptr;
    TColorButton* btnFrameColor = nullptr;
    TColorButton* btnFontColor = nullptr;

    // Frame toolbar.
    std::array<QToolButton*, 4> btnFrameEdge{};  // top, left, bottom, right
    QToolButton* btnTypeLine = nullptr;
    TKvBrushPenStyleCombo* cbPenStyle = nullptr;
    TKvBrushPenStyleCombo* cbBrushStyle = nullptr;

    // Alignment toolbar and palette: the arrow (tag 0), the band (tag 1), then one button per
    // registered control class (tag = position + 2).
    std::array<QToolButton*, 10> btnAlign{};  // by TAlignCommand
    QToolButton* btnArrow = nullptr;
    QToolButton* btnBand = nullptr;
    std::vector<QToolButton*> PaletteButtons;  // the class buttons, in registration order
    QButtonGroup* grpPalette = nullptr;

    // The five panels by TKlvDToolbar.
    std::array<QToolBar*, 5> Panels{};

    // The values of the font and frame toolbars, with the frame width and pen style last seen on
    // the first selected control (doFrameWidth, doFrameStyle).
    TPropertyValues Values() const;
    // Shows the first selected control's values without firing any command.
    void ShowValues(const TPropertyValues& values);
    int doFrameWidth = 1;
    TPenStyle doFrameStyle = TPenStyle::psSolid;

    // Presses the arrow without firing OnPalette.
    void ResetPalette();
    // The class of a palette tag (nullptr for the arrow and the band).
    static const TClassInfo* PaletteClass(int tag);

    // What the user chose.
    std::function<void(TPropertySet kind)> OnProperty;
    std::function<void()> OnLineType;
    std::function<void(TAlignCommand command)> OnAlign;
    std::function<void(int tag)> OnPalette;

private:
    void BuildStandard(QMainWindow& host, int langShift);
    void BuildFont(QMainWindow& host, int langShift);
    void BuildFrame(QMainWindow& host, int langShift);
    void BuildAlign(QMainWindow& host, int langShift);
    void BuildPalette(QMainWindow& host, int langShift);
    void Fire(TPropertySet kind) const;

    bool FShowing = false;  // ShowValues is filling the controls
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

}  // namespace klv
