/*
 * Holds the fixed table from which the Qt Designer plugin fills its widget box. Each row joins the
 * texts and the starting size Qt Designer asks for with a function that creates the widget. The
 * plugin makes one TKlvWidgetInterface per row, which keeps a reference to the row instead of a
 * copy.
 */
#include "plugins/designer/WidgetCatalog.h"

#include "controls/BrushPenStyleCombo.h"
#include "controls/ColorButton.h"
#include "controls/ColorsCombo.h"
#include "controls/FontCombos.h"
#include "controls/NumberEdit.h"
#include "designer/KvRuler.h"
#include "preview/PagePreview.h"
#include "preview/Preview.h"

namespace klv::designtime {

namespace {

// Gives each widget class a plain function of the signature that Create expects. T needs a
// constructor taking the parent, and a non-null parent owns the new widget.
template <class T>
QWidget* Make(QWidget* parent) {
    return new T(parent);
}

}  // namespace

// The rows are built on the first call and stay in place until static destruction, which the
// references held by the plugin's entries rely on.
const std::vector<TWidgetEntry>& WidgetCatalog() {
    // Values go by position, in the field order of TWidgetEntry. The class name also yields the
    // default object name in domXml: "klv::TColorButton" loses its namespace and first letter and
    // becomes "colorButton".
    static const std::vector<TWidgetEntry> kCatalog = {
        {QStringLiteral("klv::TKlvPreview"), kDesignerGroup, QStringLiteral("preview/Preview.h"),
         QStringLiteral(
             "Preview control: the pages of a report, with thumbnails, outlines and find"),
         400, 300, Make<TKlvPreview>},
        {QStringLiteral("klv::TKlvPagePreview"), kDesignerGroup,
         QStringLiteral("preview/PagePreview.h"),
         QStringLiteral("Page preview: one page of a report, scaled"), 300, 300,
         Make<TKlvPagePreview>},
        {QStringLiteral("klv::TKvRuler"), kDesignerGroup, QStringLiteral("designer/KvRuler.h"),
         QStringLiteral("Ruler with margins and a position marker"), 300, 24, Make<TKvRuler>},
        {QStringLiteral("klv::TColorButton"), kControlsGroup,
         QStringLiteral("controls/ColorButton.h"),
         QStringLiteral("Colour button with a drop-down palette"), 60, 24, Make<TColorButton>},
        {QStringLiteral("klv::TKvColorsCombo"), kControlsGroup,
         QStringLiteral("controls/ColorsCombo.h"), QStringLiteral("Colour combo"), 140, 24,
         Make<TKvColorsCombo>},
        {QStringLiteral("klv::TKvFontNamesCombo"), kControlsGroup,
         QStringLiteral("controls/FontCombos.h"), QStringLiteral("Font names combo"), 160, 24,
         Make<TKvFontNamesCombo>},
        {QStringLiteral("klv::TKvFontSizesCombo"), kControlsGroup,
         QStringLiteral("controls/FontCombos.h"), QStringLiteral("Font sizes combo"), 60, 24,
         Make<TKvFontSizesCombo>},
        {QStringLiteral("klv::TKvBrushPenStyleCombo"), kControlsGroup,
         QStringLiteral("controls/BrushPenStyleCombo.h"),
         QStringLiteral("Brush or pen style combo"), 120, 24, Make<TKvBrushPenStyleCombo>},
        {QStringLiteral("klv::TKvNumberEdit"), kControlsGroup,
         QStringLiteral("controls/NumberEdit.h"), QStringLiteral("Number edit"), 100, 24,
         Make<TKvNumberEdit>},
    };
    return kCatalog;
}

}  // namespace klv::designtime
