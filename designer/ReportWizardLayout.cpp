/*
 * Builds a report's bands and controls from the wizard's answers, and supplies the field rows,
 * lists, formats and widths that go with them. BuildWizardReport hands the work to a TBuild, whose
 * Run clears the report and then adds the blocks in a fixed order, since later blocks read band
 * heights and group footers left by earlier ones. All blocks reach their bands through the report
 * itself, so two blocks that ask for the same band type add to the same band. Looks come from a
 * table indexed by style and element kind, which ApplyWizardStyle copies onto each text control.
 */
#include "designer/ReportWizardLayout.h"

#include "expr/TextUtils.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/gfx/FontEngine.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <algorithm>
#include <optional>

namespace klv {

namespace {

constexpr int kTitleFontSize = 14;
constexpr int kTitleHeight = 35;
constexpr int kFooterElementWidth = 100;
constexpr int kGroupLabelWidth = 150;
// The group's label starts at 2 and is 150 wide, so it ends at 152 and the value at 165 leaves a
// gap of 13. Change this together with kGroupLabelWidth.
constexpr int kGroupValueLeft = 165;

// The initializer_list does not own its elements. They live as long as the rule only because the
// table below is brace-initialised in place; a rule copied out of a temporary would point at dead
// storage.
struct TFormatRule {
    std::initializer_list<TFieldType> Types;
    const char* Format;
};
// Each type is listed in one rule only, so the order of the rules has no effect. A type found in
// none of them gets an empty format.
const TFormatRule kFieldFormats[] = {
    {{TFieldType::ftString, TFieldType::ftMemo, TFieldType::ftFmtMemo}, "@C "},
    {{TFieldType::ftSmallint, TFieldType::ftInteger, TFieldType::ftWord, TFieldType::ftFloat,
      TFieldType::ftBCD, TFieldType::ftAutoInc},
     "@N @ND0 @NR1 "},
    {{TFieldType::ftCurrency}, "@N @CT "},
    {{TFieldType::ftDate}, "@D @DS "},
    {{TFieldType::ftTime}, "@T @TS "},
    {{TFieldType::ftDateTime}, "@D @DS @T @TS "},
};

// How a style dresses one kind of element.
struct TStyleLook {
    // The style is assigned even when it is empty, so it replaces what the control's font had;
    // colour, frame and background are applied only where the look sets them.
    TFontStyles FontStyle;
    std::optional<TColor> FontColor;  // none: the report font's colour stays
    TKvFrameType Sides;
    int FrameWidth = 1;
    TColor FrameColor = clBlack;
    std::optional<TColor> Background;  // set: opaque on that colour
};
using TStyleRow = std::array<TStyleLook, 3>;  // title, header, data
// Indexed by int(style) and then int(kind) without a range check, so the rows and columns must
// stay in the order of the TWizardStyle and TWizardElement enumerators.
const TStyleRow kStyleLooks[] = {
    // Standard
    {{{{TFontStyle::fsBold}, clBlack, {TKvFrameSide::ftBottom}, 2, clBlack, {}},
      {{TFontStyle::fsBold}, clBlack, {}, 1, clBlack, {}},
      {{}, clBlack, {}, 1, clBlack, {}}}},
    // Executive
    {{{{TFontStyle::fsBold}, clYellow, {}, 1, clBlack, clTeal},
      {{TFontStyle::fsBold}, clNavy, {}, 1, clBlack, {}},
      {{}, {}, {}, 1, clBlack, {}}}},
    // Presentative
    {{{{TFontStyle::fsBold},
       clMaroon,
       {TKvFrameSide::ftTop, TKvFrameSide::ftBottom},
       2,
       clMaroon,
       {}},
      {{TFontStyle::fsBold}, {}, {}, 1, clBlack, {}},
      {{}, {}, {}, 1, clBlack, {}}}},
    // Corporative
    {{{{TFontStyle::fsBold, TFontStyle::fsItalic}, clNavy, {TKvFrameSide::ftTop}, 3, clNavy, {}},
      {{TFontStyle::fsItalic}, clNavy, {}, 1, clBlack, {}},
      {{}, {}, {}, 1, clBlack, {}}}},
};

// A new control of class T on `band` at (left, top); EInvalidOperation when the band refuses it,
// which abandons the block being built.
template <class T>
T& AddControl(TKlvBand& band, int left, int top) {
    const int index = band.AddElement(T::StaticClassInfo());
    // The cast yields null both for a missing object and for one of another class, so one test
    // covers both before the control is touched.
    auto* control = dynamic_cast<T*>(band.Object(index));
    if (!control) throw EInvalidOperation(QStringLiteral("The band refused a new control"));
    control->SetLeft(left);
    control->SetTop(top);
    return *control;
}

// Finds the report's band of this type or adds one, so repeated calls give the same band and
// blocks can share it. Calling it is therefore not a plain lookup: the first call for a type
// changes the report.
TKlvBand& BandOfType(TKalvento& report, TBandType type) {
    int index = report.GetIndexBand(type);
    if (index < 0) index = report.AddBand(type, true);
    return *report.GetBand(index);
}

void MakeStretchable(TKlvBand& band, int height) {
    band.SetStretch(true);
    band.SetHeight(height);
}

// Styling comes first, so a caller's later width, alignment or frame settings win over the style.
// Only the weTitle kind gets a height here; header and data controls keep the height they were
// created with, which the callers read back to size their band.
template <class T>
T& AddText(TKlvBand& band, int left, int top, TWizardElement kind, TWizardStyle style,
           bool stretch) {
    T& control = AddControl<T>(band, left, top);
    ApplyWizardStyle(control, kind, style);
    control.SetStretch(stretch);
    control.SetWordWrap(false);
    return control;
}

TKlvExpression& AddExpression(TKlvBand& band, int left, int top, const QString& expression,
                              TWizardElement kind, TWizardStyle style) {
    auto& control = AddText<TKlvExpression>(band, left, top, kind, style, false);
    control.SetExpression(expression);
    control.SetDisplayName(expression);
    return control;
}

// An element block that fails is left out; the rest of the report is still worth building.
template <class Build>
void BuildBlock(Build build) {
    // Only Exception and its descendants are swallowed. Nothing is rolled back here: a band or
    // control added before the throw stays in the report.
    try {
        build();
    } catch (const Exception&) {}
}

// Holds references only, so it must not outlive the report, choices and page it was made from;
// BuildWizardReport uses it as a temporary. The methods are const because they leave these members
// alone, though they do change the report behind the reference.
struct TBuild {
    TKalvento& Report;
    const TWizardChoices& Choices;
    const TWizardPage& Page;
    TWizardStyle Style() const { return Choices.Style; }
    int Width() const { return Page.PrintableWidth; }
    bool IsColumnar() const { return Choices.ReportType == TWizardReportType::wtColumnar; }
    bool IsTabular() const { return Choices.ReportType == TWizardReportType::wtTabular; }
    bool IsLabels() const { return Choices.ReportType == TWizardReportType::wtMailLabels; }
    TKlvBand& Detail() const { return BandOfType(Report, TBandType::btDetail); }

    void Title() const {
        TKlvBand& band = BandOfType(Report, TBandType::btReportTitle);
        auto& label = AddText<TKlvLabel>(band, 2, 1, TWizardElement::weTitle, Style(), true);
        label.SetWidth(Width() - 4);
        label.SetDisplayName(QStringLiteral("<Report title>"));
        if (Style() != TWizardStyle::wsStandard) label.SetAlignment(TAlignment::taCenter);
        MakeStretchable(band, label.Height() + 2);
    }

    // Places a value for each field in the detail band. Columnar puts the captions in the page
    // header and advances p to the right; tabular puts each caption beside its value and advances
    // p downwards; mail labels stack the values the same way without captions.
    void Fields() const {
        std::vector<int> widths;
        for (const TWizardField& field : Choices.Fields)
            widths.push_back(WizardFieldWidth(field, Report.Font(), Page.Measure));
        // Only columnar and tabular reports are shrunk to the page; mail labels keep the measured
        // widths.
        const std::vector<int> fitted =
            IsLabels() ? widths : WizardFittedWidths(widths, Page.FitWidth);
        TKlvBand& header = BandOfType(Report, TBandType::btPageHeader);
        TKlvBand& detail = Detail();
        int p = 0;
        for (size_t i = 0; i < Choices.Fields.size(); ++i) {
            const TWizardField& field = Choices.Fields[i];
            if (IsColumnar() || IsTabular()) {
                TKlvBand& band = IsColumnar() ? header : detail;
                auto& label =
                    AddText<TKlvLabel>(band, IsColumnar() ? p + 5 : 2, IsColumnar() ? 0 : p,
                                       TWizardElement::weHeader, Style(), true);
                label.SetDisplayName(field.DisplayName);
                if (IsColumnar()) {
                    label.SetWidth(fitted[i]);
                    label.SetAlignment(field.Alignment);
                } else {
                    label.SetAlignment(TAlignment::taRightJustify);
                }
                // The Presentative header look has no frame sides, so ApplyWizardStyle leaves the
                // frame alone and the line under the caption is added here.
                if (Style() == TWizardStyle::wsPresentative) label.Frame().SetDrawBottom(true);
                MakeStretchable(band, (IsColumnar() ? label.Height() : p) + 2);
            }
            auto& value = AddExpression(detail, IsColumnar() ? p + 5 : 60, IsColumnar() ? 1 : p,
                                        SetDSExpression(field.DatasetCaption, field.FieldName),
                                        TWizardElement::weData, Style());
            value.SetWidth(fitted[i]);
            value.SetAlignment(field.Alignment);
            value.SetFormat(WizardFieldFormat(field.DataType));
            if (IsColumnar()) {
                // Caption and value share the left edge p + 5. With fitted widths 50 and 150, the
                // first column starts at 5, p becomes 55, the second starts at 60 and p ends at
                // 210.
                p += value.Width() + 5;
                MakeStretchable(detail, value.Top() + value.Height());
            } else {
                p += value.Height() + 5;
                MakeStretchable(detail, p);
            }
        }
        // The record's rule lines: once under the record (and over it for a boxed tabular
        // record), not once per field, which would stack copies on one another.
        if (Choices.Fields.empty() || Style() == TWizardStyle::wsStandard) return;
        if (IsTabular() && Style() == TWizardStyle::wsPresentative) RuleLine(detail, 1);
        // The line goes just below the current height, which is then raised to hold it. From a
        // height of 18, the line sits at 19, is 2 high and ends at 21, and the band becomes 23.
        RuleLine(detail, detail.Height() + 1);
        detail.SetHeight(detail.Height() + 5);
    }

    void RuleLine(TKlvBand& band, int top) const {
        auto& line = AddControl<TKlvLine>(band, 2, top);
        line.SetWidth(Width() - 4);
        line.SetHeight(2);
    }

    // Must run after Fields, because the frame takes its height from the detail band as the values
    // left it.
    void LabelFrame() const {
        if (Choices.LabelShape == TWizardLabelShape::lsNone) return;
        TKlvBand& detail = Detail();
        auto& frame = AddControl<TKlvRectangle>(detail, 2, 0);
        frame.SetWidth(detail.GetColumnWidth() - 24);
        frame.SetHeight(detail.Height());
        frame.SetRectangleType(Choices.LabelShape == TWizardLabelShape::lsRectangle
                                   ? TRectangleType::rtRectangle
                                   : TRectangleType::rtRoundRect);
        detail.SetHeight(detail.Height() + 2);
    }

    void PageFooter() const {
        TKlvBand& footer = BandOfType(Report, TBandType::btPageFooter);
        const int r = Width();
        const int w = kFooterElementWidth;
        auto sysData = [&](TKlvSysDataType kind, int left) -> TKlvSysData& {
            auto& control = AddControl<TKlvSysData>(footer, left, 1);
            ApplyWizardStyle(control, TWizardElement::weData, Style());
            control.SetSysData(kind);
            control.SetWidth(w);
            return control;
        };
        if (Style() != TWizardStyle::wsExecutive)
            sysData(TKlvSysDataType::sdDate, 2).SetFormat(QStringLiteral("@D @DS "));
        // Indexed by style, in the row order of kStyleLooks. For a width of 700 the lefts are 598,
        // 300, 248 and 496. The last two leave room for the page count: at 352 beside a number
        // ending at 348, and at 598 beside one ending at 596.
        const int pageNoLeft[] = {r - w - 2, (r - w) / 2, r / 2 - w - 2, r - 2 * w - 4};
        auto& pageNo = sysData(TKlvSysDataType::sdPageNo, pageNoLeft[int(Style())]);
        pageNo.SetAlignment(Style() == TWizardStyle::wsExecutive ? TAlignment::taCenter
                                                                 : TAlignment::taRightJustify);
        if (Style() == TWizardStyle::wsPresentative)
            sysData(TKlvSysDataType::sdPageCount, r / 2 + 2);
        if (Style() == TWizardStyle::wsCorporative)
            sysData(TKlvSysDataType::sdPageCount, r - w - 2);
        MakeStretchable(footer, pageNo.Height() + 2);
    }

    // Adds the group's header and footer bands and fills the header. The footer stays at height 1
    // until a Calculation that resets by this group puts a value in it.
    void Group(const TWizardGroup& group) const {
        int headerIndex = -1, footerIndex = -1;
        Report.AddGroup(headerIndex, footerIndex, false, false, false, 0, group.Expression);
        MakeStretchable(*Report.GetBand(footerIndex), 1);
        TKlvBand& header = *Report.GetBand(headerIndex);
        auto& label = AddText<TKlvLabel>(header, 2, 1, TWizardElement::weTitle, Style(), true);
        label.SetWidth(kGroupLabelWidth);
        label.SetDisplayName(GetString(Page.LangShift, msg::ExpressionLabel));
        if (Style() != TWizardStyle::wsStandard) label.SetAlignment(TAlignment::taRightJustify);
        auto& value = AddExpression(header, kGroupValueLeft, 1, group.Expression,
                                    TWizardElement::weTitle, Style());
        // The group's value gets the rest of the printable width, so it can be read.
        value.SetWidth(std::max(value.Width(), Width() - kGroupValueLeft - 2));
        MakeStretchable(header, label.Height() + 2);
    }

    // Chooses the band by where ResetBy stands in the reset list: 0 is the report summary, 1 the
    // page footer, anything later a group footer with that expression. An empty or unknown text
    // gives -1 and falls to the report summary. The separator and the heading are no group's
    // expression as such, so picking one normally finds no footer and throws, which drops this
    // value alone.
    void Calculation(const TWizardCalculation& row, const QStringList& resets,
                     const QStringList& calcTypes) const {
        const int i = resets.indexOf(row.ResetBy);
        TResetType resetType = TResetType::rtEndGroup;
        TKlvBand* band = nullptr;
        if (i <= 0) {
            resetType = TResetType::rtEndReport;
            band = &BandOfType(Report, TBandType::btReportSummary);
        } else if (i == 1) {
            resetType = TResetType::rtEndPage;
            band = &BandOfType(Report, TBandType::btPageFooter);
        } else {
            for (TKlvBand* b : Report.Bands())
                if (!band && b->BandType() == TBandType::btGroupFooter &&
                    b->Expression() == row.ResetBy)
                    band = b;
            if (!band) throw EInvalidOperation(QStringLiteral("No footer of that group"));
        }
        // Below whatever the band already shows (the page footer's page number, an earlier
        // value), so two values never print over each other.
        int top = 1;
        for (const TKlvControl* control : band->Objects())
            top = std::max(top, control->Top() + control->Height() + 1);
        auto& value =
            AddExpression(*band, 10, top, row.Expression, TWizardElement::weTitle, Style());
        value.Calculation().SetResetGroup(row.ResetBy);
        value.Calculation().SetResetType(resetType);
        // The position in the calculation list is used directly as the TCalcType value. An empty
        // or unknown name ends up as 0, the first entry.
        const qsizetype calc = row.CalcType.isEmpty() ? 0 : calcTypes.indexOf(row.CalcType);
        value.Calculation().SetCalcType(TCalcType(std::max<qsizetype>(0, calc)));
        // In an empty band a value 35 high goes to top 1 and the band becomes 37 high; the next
        // value then starts at 37 and the band grows to 73.
        MakeStretchable(*band, value.Top() + value.Height() + 1);
    }

    // The order matters. PageFooter sets its band's height outright and places its controls at top
    // 1, so it must come before the calculations that stack below it, and the groups must exist
    // before a calculation looks for their footers. Fields and LabelFrame run outside BuildBlock,
    // so an exception from them ends the build and reaches the caller.
    void Run() const {
        Report.NewReport();
        if (Choices.ReportType == TWizardReportType::wtBlank) return;
        if (IsLabels()) Report.SetColumnNumber(WizardLabelsAcross(Choices.LabelsAcross));
        if (!IsLabels()) BuildBlock([&] { Title(); });
        // Only columnar captions raise this height later; for tabular reports and labels the
        // header stays an empty strip of 5.
        BandOfType(Report, TBandType::btPageHeader).SetHeight(5);
        Fields();
        if (IsLabels()) {
            LabelFrame();
            BandOfType(Report, TBandType::btPageFooter).SetHeight(5);
            return;
        }
        BuildBlock([&] { PageFooter(); });
        for (const TWizardGroup& group : Choices.Groups)
            if (group.Active()) BuildBlock([&] { Group(group); });
        // Rows are matched by their displayed text, so both lists must be made with the language
        // shift the answers were picked in; otherwise a reset or calculation name is not found and
        // falls back to the first entry.
        const QStringList resets = WizardResetList(Choices.Groups, Page.LangShift);
        const QStringList calcTypes = WizardCalcTypeList(Page.LangShift);
        for (const TWizardCalculation& row : Choices.Calculations)
            if (!(row.Expression + row.CalcType + row.ResetBy).trimmed().isEmpty())
                BuildBlock([&] { Calculation(row, resets, calcTypes); });
    }
};

}  // namespace

// Lists the fields in dataset order, skipping empty dataset slots; a null manager gives an empty
// list. The flag that closes each row is true only for visible fields of the dataset at index 0.
std::vector<TWizardFieldRow> WizardFieldRows(const TKlvDataManager* manager) {
    std::vector<TWizardFieldRow> rows;
    for (int i = 0; manager && i < manager->DatasetCount(); ++i) {
        const TDataSet* dataset = manager->DatasetAt(i);
        if (!dataset) continue;
        for (const auto& field : dataset->Fields())
            rows.push_back({{manager->CaptionAt(i), field->FieldName(), field->DisplayLabel(),
                             field->DataType(), field->Size(), field->Alignment()},
                            field->Visible() && i == 0});
    }
    return rows;
}

int WizardStepCount(TWizardReportType type) {
    switch (type) {
    case TWizardReportType::wtBlank: return 1;
    case TWizardReportType::wtMailLabels: return 4;
    default: return 5;
    }
}

// Blanks around the number are ignored. Text that is empty, not a whole number or below 1 gives 2:
// " 3 " gives 3, while "0" and "abc" give 2. There is no upper limit.
int WizardLabelsAcross(const QString& text) {
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    return ok && count >= 1 ? count : 2;
}

QString WizardFieldFormat(TFieldType type) {
    for (const TFormatRule& rule : kFieldFormats)
        if (std::find(rule.Types.begin(), rule.Types.end(), type) != rule.Types.end())
            return QString::fromLatin1(rule.Format);
    return {};
}

// Relies on six consecutive message ids starting at CalcMethodName. Calculation casts an entry's
// position to TCalcType, so the messages must keep that enumeration's order.
QStringList WizardCalcTypeList(int langShift) {
    QStringList list;
    for (int i = 0; i < 6; ++i) list << GetString(langShift, msg::CalcMethodName + i);
    return list;
}

// Calculation depends on these positions: report end at 0, page end at 1. The separator and
// heading take 2 and 3, so group expressions start at 4. Without an active first group the list
// stops after two entries, even if a later group is active.
QStringList WizardResetList(const std::array<TWizardGroup, 3>& groups, int langShift) {
    QStringList list{GetString(langShift, msg::EndOfReport), GetString(langShift, msg::EndOfPage)};
    if (!groups[0].Active()) return list;
    list << QString(20, QLatin1Char('-')) << GetString(langShift, msg::EndOfGroup);
    for (const TWizardGroup& group : groups)
        if (group.Active()) list << group.Expression;
    return list;
}

// Estimates the width from a run of W's, one per unit of the field's size, or ten when the size is
// not positive. The bold, italic and underlined font is a copy, so the report's own font is
// untouched. If measuring throws, the character count itself is returned as the width.
int WizardFieldWidth(const TWizardField& field, const TFont& font, const TWizardMeasure& measure) {
    const int count = field.Size > 0 ? field.Size : 10;
    TFont measured(font);
    measured.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline});
    const QString text(count, QLatin1Char('W'));
    try {
        if (measure) return measure(text, measured);
        return TFontEngine::Instance().Realize(measured)->TextWidth(text);
    } catch (const Exception&) {
        return count;
    }
}

// Counts 10 extra per column and, if the total exceeds fitWidth, scales every width by fitWidth /
// total. Widths 100 and 300 total 420, so a fitWidth of 210 gives 50 and 150. The 64-bit product
// avoids overflow, and division rounds down. A zero or negative fitWidth turns positive widths
// into 0.
std::vector<int> WizardFittedWidths(const std::vector<int>& widths, int fitWidth) {
    int64_t sum = 0;
    for (int width : widths) sum += int64_t(width) + 10;
    if (sum <= fitWidth) return widths;
    std::vector<int> fitted;
    for (int width : widths) fitted.push_back(int(int64_t(width) * std::max(0, fitWidth) / sum));
    return fitted;
}

void ApplyWizardStyle(TKlvControl& control, TWizardElement kind, TWizardStyle style) {
    const TStyleLook& look = kStyleLooks[int(style)][int(kind)];
    control.Font().SetStyle(look.FontStyle);
    if (look.FontColor) control.Font().SetColor(*look.FontColor);
    if (!look.Sides.Empty()) {
        control.Frame().SetFrameType(look.Sides);
        control.Frame().SetWidth(look.FrameWidth);
        control.Frame().SetColor(look.FrameColor);
    }
    if (look.Background) {
        control.SetBackColor(*look.Background);
        // A background colour is paired with switching transparency off, so the two must be kept
        // together for the colour to show.
        control.SetTransparent(false);
    }
    // Applies to every weTitle control, which includes group labels, group values and calculated
    // values as well as the report title.
    if (kind == TWizardElement::weTitle) {
        control.Font().SetSize(kTitleFontSize);
        control.SetHeight(kTitleHeight);
    }
}

void BuildWizardReport(TKalvento& report, const TWizardChoices& choices, const TWizardPage& page) {
    TBuild{report, choices, page}.Run();
}

}  // namespace klv
