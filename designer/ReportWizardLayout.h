#pragma once
// The report wizard's answers and the report it builds from them, without any window: the
// dialog (ReportWizard.h) only collects a TWizardChoices and calls BuildWizardReport.
// All coordinates are design pixels.

#include "platform/data/FieldType.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace klv {

class TFont;
class TKalvento;
class TKlvControl;
class TKlvDataManager;

enum class TWizardReportType { wtBlank, wtColumnar, wtTabular, wtMailLabels };
enum class TWizardStyle { wsStandard, wsExecutive, wsPresentative, wsCorporative };
enum class TWizardLabelShape { lsNone, lsRectangle, lsRoundRect };
// The three kinds of element a style dresses.
enum class TWizardElement { weTitle, weHeader, weData };

// One ticked field of the field list.
struct TWizardField {
    QString DatasetCaption;
    QString FieldName;
    QString DisplayName;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;  // characters for strings; 0 for most other types
    TAlignment Alignment = TAlignment::taLeftJustify;
};

// A row of the field list: every field of every dataset of the data manager, in order; a row
// starts ticked when its field is visible and belongs to the first dataset.
struct TWizardFieldRow {
    TWizardField Field;
    bool Ticked = false;
};
std::vector<TWizardFieldRow> WizardFieldRows(const TKlvDataManager* manager);

struct TWizardGroup {
    bool Checked = false;
    QString Expression;  // the chosen field reference; empty: nothing chosen
    bool Active() const { return Checked && !Expression.isEmpty(); }
};

// One row of the calculated-values grid, as the cells read (the calculation and reset cells
// hold texts of the lists the dialog offers, in the report's language).
struct TWizardCalculation {
    QString Expression;
    QString CalcType;
    QString ResetBy;
};

struct TWizardChoices {
    TWizardReportType ReportType = TWizardReportType::wtBlank;
    TWizardStyle Style = TWizardStyle::wsStandard;
    std::vector<TWizardField> Fields;  // the ticked rows, in list order
    std::array<TWizardGroup, 3> Groups;
    std::vector<TWizardCalculation> Calculations;
    QString LabelsAcross = QStringLiteral("2");  // as typed
    TWizardLabelShape LabelShape = TWizardLabelShape::lsNone;
};

// Width of `text` in `font`, pixels; may throw when the font cannot be measured.
using TWizardMeasure = std::function<int(const QString& text, const TFont& font)>;

// What the build needs besides the answers.
struct TWizardPage {
    int PrintableWidth = 0;  // the page's printable width across the design
    int FitWidth = 0;        // the columns of a columnar or tabular report are fitted into this
    int LangShift = 0;
    TWizardMeasure Measure;  // empty: the font engine
};

// 1 for a blank report, 4 for mail labels, 5 for columnar and tabular reports.
int WizardStepCount(TWizardReportType type);

// Labels across the page from the typed text: 2 unless it is a whole number of at least 1
// (0 would leave the report without a column).
int WizardLabelsAcross(const QString& text);

// The display format of a field value by its type ("@C ", "@N @ND0 @NR1 ", ...); empty for
// types without one.
QString WizardFieldFormat(TFieldType type);

// The calculation choices in TCalcType order, and the reset choices for the active groups:
// "End Of Report", "End Of Page", then, when group 1 is active, a dashed separator,
// "End Of Group:" and the expression of every active group.
QStringList WizardCalcTypeList(int langShift);
QStringList WizardResetList(const std::array<TWizardGroup, 3>& groups, int langShift);

// The width a field's column starts from: a string of as many "W" as the field's size (10 for
// size 0) measured in `font` made bold, italic and underlined; the letter count itself when the
// font cannot be measured.
int WizardFieldWidth(const TWizardField& field, const TFont& font, const TWizardMeasure& measure);

// The column widths: when the widths plus 10 each sum above fitWidth, each is scaled by
// fitWidth / sum and truncated.
std::vector<int> WizardFittedWidths(const std::vector<int>& widths, int fitWidth);

// Dresses `control` as `kind` in `style` (font style and colour, frame, background); a title
// also gets font size 14 and height 35.
void ApplyWizardStyle(TKlvControl& control, TWizardElement kind, TWizardStyle style);

// Replaces `report`'s bands by a new report laid out from the answers. An element block (the
// title, the page footer, one group, one calculated value) that fails is left out and the
// build goes on with the next.
void BuildWizardReport(TKalvento& report, const TWizardChoices& choices, const TWizardPage& page);

}  // namespace klv
