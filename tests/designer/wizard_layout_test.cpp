// The report the wizard builds from its answers: bands, positions, widths, formats and styles
// for random answers (a seeded generator) checked against the layout rules recomputed here, and
// the cases the rules single out (blank reports, labels across, resets, fitting).
#include "designer/ReportWizardLayout.h"

#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <random>

namespace klv {
namespace {

// 7 pixels a letter; the font must be the report's made bold, italic and underlined.
int FakeMeasure(const QString& text, const TFont& font) {
    // Checked on each call, so every test that measures with this function also checks the font
    // handed to it.
    EXPECT_EQ(font.Style(),
              TFontStyles({TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}));
    return 7 * int(text.size());
}

class WizardLayout : public ::testing::Test {
protected:
    void SetUp() override { RegisterReportModelClasses(); }
    // The first two members get the same number, so the tests can use one width both for fitting
    // the columns and for placing titles, rules and footer items.
    TWizardPage Page(int width = 700) const { return {width, width, 0, FakeMeasure}; }
    // Some tests build into this one report many times. Each build has to replace the bands of the
    // one before, or the checks for exactly one band of a type would fail.
    TKalvento Report;
};

// Keeps the report's band order, on which the check of how groups nest relies.
std::vector<TKlvBand*> BandsOf(const TKalvento& report, TBandType type) {
    std::vector<TKlvBand*> bands;
    for (TKlvBand* band : report.Bands())
        if (band->BandType() == type) bands.push_back(band);
    return bands;
}

TKlvBand& Only(const TKalvento& report, TBandType type) {
    const auto bands = BandsOf(report, type);
    EXPECT_EQ(bands.size(), 1u) << "band type " << int(type);
    // A wrong count is only recorded above. With no band at all, at(0) throws and ends the test
    // instead of returning a bad reference; with several, the first is used.
    return *bands.at(0);
}

template <class T>
std::vector<T*> ControlsOf(const TKlvBand& band) {
    std::vector<T*> controls;
    // The cast also accepts classes derived from T, so a caller that wants plain labels has to
    // sort out derived controls itself.
    for (TKlvControl* control : band.Objects())
        if (auto* typed = dynamic_cast<T*>(control)) controls.push_back(typed);
    return controls;
}

TKlvExpression* ExpressionOf(const TKlvBand& band, const QString& expression) {
    // Returns the first match, or null when there is none. The random answers number their fields
    // F0, F1 and so on, so a field's reference occurs once in a report.
    for (TKlvExpression* control : ControlsOf<TKlvExpression>(band))
        if (control->Expression() == expression) return control;
    return nullptr;
}

struct TTypeCase {
    TFieldType Type;
    const char* Format;
};
// The value formats by field type; types without one get none.
const TTypeCase kTypeCases[] = {
    {TFieldType::ftString, "@C "},
    {TFieldType::ftMemo, "@C "},
    {TFieldType::ftFmtMemo, "@C "},
    {TFieldType::ftSmallint, "@N @ND0 @NR1 "},
    {TFieldType::ftInteger, "@N @ND0 @NR1 "},
    {TFieldType::ftWord, "@N @ND0 @NR1 "},
    {TFieldType::ftFloat, "@N @ND0 @NR1 "},
    {TFieldType::ftBCD, "@N @ND0 @NR1 "},
    {TFieldType::ftAutoInc, "@N @ND0 @NR1 "},
    {TFieldType::ftCurrency, "@N @CT "},
    {TFieldType::ftDate, "@D @DS "},
    {TFieldType::ftTime, "@T @TS "},
    {TFieldType::ftDateTime, "@D @DS @T @TS "},
    {TFieldType::ftBoolean, ""},
    {TFieldType::ftBlob, ""},
    {TFieldType::ftLargeint, ""},
};

TEST_F(WizardLayout, FieldFormatsFollowTheFieldType) {
    // The comparison is exact, so the space that ends each non-empty format counts too.
    for (const TTypeCase& c : kTypeCases)
        EXPECT_EQ(WizardFieldFormat(c.Type), QString::fromLatin1(c.Format))
            << FieldTypeName(c.Type).toStdString();
}

TEST_F(WizardLayout, BlankReportIsTheThreeBandsOfANewReport) {
    TWizardChoices choices;
    choices.Fields = {
        {"Items", "Name", "Name", TFieldType::ftString, 10, TAlignment::taLeftJustify}};
    // No report type was set, so this also fixes blank as the default of TWizardChoices. The field
    // given above must leave no trace: the bands stay empty.
    BuildWizardReport(Report, choices, Page());
    ASSERT_EQ(Report.BandCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Report.GetBand(i)->ObjectCount(), 0);
    EXPECT_EQ(Report.GetBand(1)->BandType(), TBandType::btDetail);
}

TEST_F(WizardLayout, LabelsAcrossBelowOneOrNotANumberGiveTwoColumns) {
    // Spaces around the number are allowed and 1 is kept. Zero, negative numbers, fractions, empty
    // text and words all fall back to 2.
    const std::pair<const char*, int> cases[] = {{"3", 3}, {" 4 ", 4}, {"1", 1},  {"0", 2},
                                                 {"", 2},  {"abc", 2}, {"-3", 2}, {"2.5", 2}};
    for (const auto& [text, columns] : cases) {
        TWizardChoices choices;
        choices.ReportType = TWizardReportType::wtMailLabels;
        choices.LabelsAcross = QString::fromLatin1(text);
        BuildWizardReport(Report, choices, Page());
        EXPECT_EQ(Report.ColumnNumber(), columns) << '"' << text << '"';
    }
}

TEST_F(WizardLayout, WidthsAboveTheFitWidthAreScaledAndTruncated) {
    struct TCase {
        std::vector<int> Widths;
        int Fit;
        std::vector<int> Expected;
    };
    // Each column counts with 10 extra pixels in the sum, even one of width 0, but only the bare
    // width is scaled. A sum equal to the fit width changes nothing, and an empty list must not
    // lead to a division by its sum of 0.
    const TCase cases[] = {
        {{50, 40}, 110, {50, 40}},        // 60 + 50 = 110 fits exactly
        {{50, 40}, 109, {49, 39}},        // 50 x 109/110 = 49.5, 40 x 109/110 = 39.6
        {{290, 0, 0}, 150, {135, 0, 0}},  // sum 320: 290 x 150/320 = 135.9
        {{}, 0, {}},
        {{100}, -30, {0}},  // no room at all: nothing left, never negative
    };
    for (const TCase& c : cases) EXPECT_EQ(WizardFittedWidths(c.Widths, c.Fit), c.Expected);
}

TEST_F(WizardLayout, AFieldThatCannotBeMeasuredCountsItsLetters) {
    // When measuring throws, the width falls back to the number of letters itself: 25 for size 25,
    // and 10 for size 0, which stands for ten letters. With a working measure the same ten letters
    // give 70.
    const TWizardMeasure failing = [](const QString&, const TFont&) -> int {
        throw EOutOfResources(QStringLiteral("no font"));
    };
    TWizardField sized{"A", "B", "B", TFieldType::ftString, 25, TAlignment::taLeftJustify};
    EXPECT_EQ(WizardFieldWidth(sized, Report.Font(), failing), 25);
    sized.Size = 0;
    EXPECT_EQ(WizardFieldWidth(sized, Report.Font(), failing), 10);
    EXPECT_EQ(WizardFieldWidth(sized, Report.Font(), FakeMeasure), 70);
}

TEST_F(WizardLayout, ResetListHoldsTheActiveGroupsOnlyAfterGroupOne) {
    std::array<TWizardGroup, 3> groups;
    EXPECT_EQ(WizardResetList(groups, 0), (QStringList{"End Of Report", "End Of Page"}));
    groups[1] = {true, "T.B"};  // group 2 without group 1 heads nothing
    EXPECT_EQ(WizardResetList(groups, 0).size(), 2);
    groups[0] = {true, "T.A"};
    groups[2] = {true, ""};  // ticked without a choice
    EXPECT_EQ(WizardResetList(groups, 0),
              (QStringList{"End Of Report", "End Of Page", QString(20, '-'), "End Of Group:", "T.A",
                           "T.B"}));
}

TEST_F(WizardLayout, CalculationResetByAGroupNoLongerTickedGoesToTheSummary) {
    TWizardChoices choices;
    choices.ReportType = TWizardReportType::wtTabular;
    // The group keeps its expression but is not ticked, so no group footer exists to hold a value
    // reset by it. The value goes to the summary and counts to the end of the report, while
    // ResetGroup keeps the name that was chosen.
    choices.Groups[0] = {false, "Items.Kind"};
    choices.Calculations = {{"Items.Qty", "Sum", "Items.Kind"}, {"", " ", ""}};
    BuildWizardReport(Report, choices, Page());
    EXPECT_TRUE(BandsOf(Report, TBandType::btGroupHeader).empty());
    const auto values = ControlsOf<TKlvExpression>(Only(Report, TBandType::btReportSummary));
    ASSERT_EQ(values.size(), 1u);  // the blank row adds nothing
    EXPECT_EQ(values[0]->Calculation().ResetType(), TResetType::rtEndReport);
    EXPECT_EQ(values[0]->Calculation().CalcType(), TCalcType::ctSum);
    EXPECT_EQ(values[0]->Calculation().ResetGroup(), QStringLiteral("Items.Kind"));
}

TEST_F(WizardLayout, CalculatedValuesSharingABandStandOneBelowTheOther) {
    TWizardChoices choices;
    choices.ReportType = TWizardReportType::wtColumnar;
    // An empty reset counts as the end of the report, so the first two values share the summary
    // and only the third goes to the page footer.
    choices.Calculations = {{"Items.Qty", "Sum", "End Of Report"},
                            {"Items.Qty", "Count", ""},
                            {"Items.Qty", "Highest", "End Of Page"}};
    BuildWizardReport(Report, choices, Page());
    TKlvBand& summary = Only(Report, TBandType::btReportSummary);
    const auto totals = ControlsOf<TKlvExpression>(summary);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0]->Top(), 1);
    // The next top is the previous top plus 35 of height plus 1 of space: 1 + 35 + 1 = 37.
    EXPECT_EQ(totals[1]->Top(), 37);  // under the first one's 35 pixels
    EXPECT_EQ(totals[1]->Calculation().CalcType(), TCalcType::ctCount);
    EXPECT_EQ(summary.Height(), 37 + 35 + 1);
    // The page footer holds the date and the page number at top 1, 20 high.
    TKlvBand& footer = Only(Report, TBandType::btPageFooter);
    const TKlvExpression* pageTotal = ControlsOf<TKlvExpression>(footer).at(0);
    // Values start below what the band already holds: top 1, 20 high and 1 of space give 22.
    EXPECT_EQ(pageTotal->Top(), 22);
    EXPECT_EQ(pageTotal->Calculation().ResetType(), TResetType::rtEndPage);
    EXPECT_EQ(footer.Height(), 22 + 35 + 1);
}

TEST_F(WizardLayout, MailLabelFrameSpansTheLabelColumn) {
    TWizardChoices choices;
    choices.ReportType = TWizardReportType::wtMailLabels;
    choices.LabelsAcross = "3";
    choices.LabelShape = TWizardLabelShape::lsRoundRect;
    choices.Fields = {{"P", "Name", "Name", TFieldType::ftString, 20, TAlignment::taLeftJustify},
                      {"P", "Town", "Town", TFieldType::ftString, 0, TAlignment::taLeftJustify}};
    BuildWizardReport(Report, choices, Page(300));  // the fit width never scales labels
    TKlvBand& detail = Only(Report, TBandType::btDetail);
    const TKlvExpression* town = ExpressionOf(detail, "P.Town");
    ASSERT_NE(town, nullptr);
    // Town is the second row, so its top is 25. Its size of 0 counts as ten letters, which is 70
    // pixels; Name has 20 letters and gets 140.
    EXPECT_EQ(QRect(town->Left(), town->Top(), town->Width(), town->Height()),
              QRect(60, 25, 70, 20));
    EXPECT_EQ(ExpressionOf(detail, "P.Name")->Width(), 140);
    const auto frames = ControlsOf<TKlvRectangle>(detail);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->RectangleType(), TRectangleType::rtRoundRect);
    // The frame covers both rows, 2 x 25 = 50 pixels, and the band is 2 pixels higher than the
    // frame.
    EXPECT_EQ(QRect(frames[0]->Left(), frames[0]->Top(), frames[0]->Width(), frames[0]->Height()),
              QRect(2, 0, detail.GetColumnWidth() - 24, 50));
    EXPECT_EQ(detail.Height(), 52);
    EXPECT_EQ(Only(Report, TBandType::btPageFooter).Height(), 5);
    EXPECT_EQ(Only(Report, TBandType::btPageFooter).ObjectCount(), 0);
    EXPECT_TRUE(BandsOf(Report, TBandType::btReportTitle).empty());
}

// --- random answers against the rules ------------------------------------------------------

struct TLook {
    TFontStyles Style;
    TColor FontColor;  // clNone: the report font's colour
    // When empty, the frame is not checked, and the width and colour that follow have no effect.
    TKvFrameType Sides;
    int FrameWidth;
    TColor FrameColor;
    bool Opaque;
};
constexpr TColor kReportColour = clNone;
// By style: title, header, data.
const TLook kLooks[4][3] = {
    {{{TFontStyle::fsBold}, clBlack, {TKvFrameSide::ftBottom}, 2, clBlack, false},
     {{TFontStyle::fsBold}, clBlack, {}, 1, clBlack, false},
     {{}, clBlack, {}, 1, clBlack, false}},
    {{{TFontStyle::fsBold}, clYellow, {}, 1, clBlack, true},
     {{TFontStyle::fsBold}, clNavy, {}, 1, clBlack, false},
     {{}, kReportColour, {}, 1, clBlack, false}},
    {{{TFontStyle::fsBold},
      clMaroon,
      {TKvFrameSide::ftTop, TKvFrameSide::ftBottom},
      2,
      clMaroon,
      false},
     {{TFontStyle::fsBold}, kReportColour, {}, 1, clBlack, false},
     {{}, kReportColour, {}, 1, clBlack, false}},
    {{{TFontStyle::fsBold, TFontStyle::fsItalic}, clNavy, {TKvFrameSide::ftTop}, 3, clNavy, false},
     {{TFontStyle::fsItalic}, clNavy, {}, 1, clBlack, false},
     {{}, kReportColour, {}, 1, clBlack, false}},
};

void ExpectLook(const TKlvControl& control, TWizardElement kind, TWizardStyle style,
                const TKalvento& report, const std::string& what) {
    SCOPED_TRACE(what);
    // The table is indexed by the numeric values of both enums, so its rows and columns must stay
    // in the order of TWizardStyle and TWizardElement.
    const TLook& look = kLooks[int(style)][int(kind)];
    EXPECT_EQ(control.Font().Style(), look.Style);
    EXPECT_EQ(control.Font().Color(),
              look.FontColor == kReportColour ? report.Font().Color() : look.FontColor);
    if (!look.Sides.Empty()) {
        EXPECT_EQ(control.Frame().FrameType(), look.Sides);
        EXPECT_EQ(control.Frame().Width(), look.FrameWidth);
        EXPECT_EQ(control.Frame().Color(), look.FrameColor);
    }
    EXPECT_EQ(control.Transparent(), !look.Opaque);
    // Only the title of the second style is opaque; the back colour is checked for that one alone.
    if (look.Opaque) {
        EXPECT_EQ(control.BackColor(), clTeal);
    }
    // Group values and calculated values are passed as weTitle too, so the size of 14 and the
    // height of 35 hold for them as well as for the report title.
    if (kind == TWizardElement::weTitle) {
        EXPECT_EQ(control.Font().Size(), 14);
        EXPECT_EQ(control.Height(), 35);
    }
}

struct TRandomAnswers {
    explicit TRandomAnswers(unsigned seed) : Random(seed) {}
    // Both ends are included. The standard fixes the numbers of mt19937 but not how the
    // distribution uses them, so one seed can give other answers with another standard library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    TWizardChoices Make() {
        TWizardChoices choices;
        choices.ReportType = TWizardReportType(Pick(0, 3));
        choices.Style = TWizardStyle(Pick(0, 3));
        const int fields = Pick(0, 7);
        for (int i = 0; i < fields; ++i) {
            const TTypeCase& type = kTypeCases[Pick(0, std::size(kTypeCases) - 1)];
            // The picks stand in a braced list, which is evaluated left to right, so their order
            // is fixed. One field in four gets size 0 outright, to exercise the ten-letter rule.
            choices.Fields.push_back({Pick(0, 1) ? "Orders" : "Lines", QStringLiteral("F%1").arg(i),
                                      QStringLiteral("Field %1").arg(i), type.Type,
                                      Pick(0, 3) ? Pick(0, 60) : 0, TAlignment(Pick(0, 2))});
        }
        const int groups = Pick(0, 3);
        for (int k = 0; k < groups; ++k)
            choices.Groups[k] = {true, QStringLiteral("Orders.G%1").arg(k)};
        // In about a quarter of the cases with groups the last one stays ticked but loses its
        // expression. Only the last can be inactive, so the active groups have no gap between
        // them.
        if (groups > 0 && Pick(0, 3) == 0) choices.Groups[groups - 1].Expression.clear();
        // Drawn from the list the user would see, dashes and heading included, so some rows name a
        // reset that is no group at all.
        const QStringList resets = WizardResetList(choices.Groups, 0);
        const QStringList calcs = WizardCalcTypeList(0);
        // Each row has its own expression, Orders.F0, Orders.F1 and so on, by which the value is
        // found again later. About one row in five has no calculation type.
        const int rows = Pick(0, 4);
        for (int i = 0; i < rows; ++i)
            choices.Calculations.push_back({QStringLiteral("Orders.F%1").arg(i),
                                            Pick(0, 4) ? calcs[Pick(0, 5)] : QString(),
                                            resets[Pick(0, resets.size() - 1)]});
        return choices;
    }
    std::mt19937 Random;
};

TEST_F(WizardLayout, RandomAnswersFollowTheLayoutRules) {
    TRandomAnswers answers(20261221);
    for (int round = 0; round < 150; ++round) {
        const TWizardChoices choices = answers.Make();
        const int r = answers.Pick(250, 900);
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << " type " << int(choices.ReportType) << " style "
                     << int(choices.Style) << " width " << r);
        BuildWizardReport(Report, choices, Page(r));
        const TWizardStyle style = choices.Style;
        const int s = int(style);
        const bool columnar = choices.ReportType == TWizardReportType::wtColumnar;
        const bool tabular = choices.ReportType == TWizardReportType::wtTabular;
        const bool labels = choices.ReportType == TWizardReportType::wtMailLabels;
        if (choices.ReportType == TWizardReportType::wtBlank) {
            EXPECT_EQ(Report.BandCount(), 3);
            continue;
        }
        TKlvBand& header = Only(Report, TBandType::btPageHeader);
        TKlvBand& detail = Only(Report, TBandType::btDetail);
        TKlvBand& footer = Only(Report, TBandType::btPageFooter);

        // Column widths: W letters (10 for size 0) at 7 pixels, fitted unless mail labels.
        std::vector<int> widths;
        // Seven fields of 60 letters are 420 wide each and add up to 7 x 430 = 3010. At r = 250
        // each becomes 420 x 250 / 3010 = 34.8, cut to 34.
        int64_t sum = 0;
        for (const TWizardField& field : choices.Fields) {
            widths.push_back(7 * (field.Size > 0 ? field.Size : 10));
            sum += widths.back() + 10;
        }
        if (!labels && sum > r)
            for (int& width : widths) width = int(int64_t(width) * r / sum);

        // The running position: to the right in a columnar report, downwards in the others.
        int p = 0;
        for (size_t i = 0; i < choices.Fields.size(); ++i) {
            const TWizardField& field = choices.Fields[i];
            const QString reference = field.DatasetCaption + '.' + field.FieldName;
            SCOPED_TRACE(reference.toStdString());
            const TKlvExpression* value = ExpressionOf(detail, reference);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->DisplayName(), reference);
            EXPECT_EQ(value->Format(), WizardFieldFormat(field.DataType));
            EXPECT_EQ(value->Alignment(), field.Alignment);
            EXPECT_EQ(value->Width(), widths[i]);
            EXPECT_FALSE(value->Stretch());
            EXPECT_FALSE(value->WordWrap());
            ExpectLook(*value, TWizardElement::weData, style, Report, "value");
            if (columnar) {
                // Two columns of width 70 stand at 5 and 80: after the first, p is 0 + 70 + 5 =
                // 75, and each column begins 5 past p.
                EXPECT_EQ(QPoint(value->Left(), value->Top()), QPoint(p + 5, 1));
                // Taken by index, so the header's labels must be in the order of the fields.
                const TKlvLabel* label = ControlsOf<TKlvLabel>(header).at(i);
                EXPECT_EQ(label->DisplayName(), field.DisplayName);
                EXPECT_EQ(QRect(label->Left(), label->Top(), label->Width(), label->Height()),
                          QRect(p + 5, 0, widths[i], 20));
                EXPECT_EQ(label->Alignment(), field.Alignment);
                ExpectLook(*label, TWizardElement::weHeader, style, Report, "label");
                // Checked apart from ExpectLook, whose table names no frame sides for headers and
                // so skips their frames.
                EXPECT_EQ(label->Frame().DrawBottom(), style == TWizardStyle::wsPresentative);
                p += widths[i] + 5;
            } else {
                EXPECT_EQ(QPoint(value->Left(), value->Top()), QPoint(60, p));
                // Mail labels share the position of the values but have no captions.
                if (tabular) {
                    const TKlvLabel* label = nullptr;
                    // Value controls are excluded, so that an expression is not mistaken for the
                    // caption standing left of it.
                    for (TKlvLabel* l : ControlsOf<TKlvLabel>(detail))
                        if (l->DisplayName() == field.DisplayName &&
                            !dynamic_cast<TKlvExpression*>(l))
                            label = l;
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(QPoint(label->Left(), label->Top()), QPoint(2, p));
                    EXPECT_EQ(label->Alignment(), TAlignment::taRightJustify);
                }
                // Rows are 25 apart, so three fields stand at 0, 25 and 50 and leave p at 75, the
                // record height used below.
                p += 25;
            }
        }
        // The first style draws no rule, and neither does a report without fields.
        const bool ruled = !choices.Fields.empty() && s > 0;
        // Without fields the band keeps a height of 100. A columnar record is a single row and
        // needs 21 however many fields there are.
        const int recordHeight = choices.Fields.empty() ? 100 : columnar ? 21 : p;
        const auto lines = ControlsOf<TKlvLine>(detail);
        // Only the tabular report in the third style has a second line. It comes first, at top 1,
        // and the rule below the record is the last one.
        ASSERT_EQ(lines.size(), !ruled ? 0u : tabular && s == 2 ? 2u : 1u);
        if (ruled) {
            // For a record height of 75 the rule is at 76 and the band is 80 high.
            EXPECT_EQ(QRect(lines.back()->Left(), lines.back()->Top(), lines.back()->Width(),
                            lines.back()->Height()),
                      QRect(2, recordHeight + 1, r - 4, 2));
            if (lines.size() == 2) {
                EXPECT_EQ(lines[0]->Top(), 1);
            }
        }
        EXPECT_EQ(header.Height(), columnar && !choices.Fields.empty() ? 22 : 5);

        EXPECT_EQ(detail.Height(), recordHeight + (ruled ? 5 : 0));
        // Mail labels have no title, groups or calculated values, even when the answers contain
        // some, so the remaining rules don't apply.
        if (labels) {
            EXPECT_EQ(Report.BandCount(), 3);
            continue;
        }

        // The title.
        TKlvBand& title = Only(Report, TBandType::btReportTitle);
        ASSERT_EQ(title.ObjectCount(), 1);
        const auto* heading = dynamic_cast<TKlvLabel*>(title.Object(0));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->DisplayName(), QStringLiteral("<Report title>"));
        EXPECT_EQ(QRect(heading->Left(), heading->Top(), heading->Width(), heading->Height()),
                  QRect(2, 1, r - 4, 35));
        EXPECT_EQ(heading->Alignment(), s > 0 ? TAlignment::taCenter : TAlignment::taLeftJustify);
        ExpectLook(*heading, TWizardElement::weTitle, style, Report, "title");
        EXPECT_TRUE(title.Stretch());
        EXPECT_EQ(title.Height(), 37);

        // The page footer's system data.
        std::vector<std::pair<TKlvSysDataType, int>> expected;
        // The second style shows no date. The items are compared by index, so the date, the page
        // number and the page count must be added in this order.
        if (s != 1) expected.push_back({TKlvSysDataType::sdDate, 2});
        // One position for each style; at r = 700 they are 598, 300, 248 and 496. In the third
        // style the number ends at 348 and the count begins at 352, 2 pixels either side of the
        // middle; in the fourth they stand at 496 and 598, ending at the right margin.
        const int pageNo[] = {r - 102, (r - 100) / 2, r / 2 - 102, r - 204};
        expected.push_back({TKlvSysDataType::sdPageNo, pageNo[s]});
        if (s == 2) expected.push_back({TKlvSysDataType::sdPageCount, r / 2 + 2});
        if (s == 3) expected.push_back({TKlvSysDataType::sdPageCount, r - 102});
        const auto sysData = ControlsOf<TKlvSysData>(footer);
        ASSERT_EQ(sysData.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sysData[i]->SysData(), expected[i].first);
            EXPECT_EQ(QRect(sysData[i]->Left(), sysData[i]->Top(), sysData[i]->Width(),
                            sysData[i]->Height()),
                      QRect(expected[i].second, 1, 100, 20));
            ExpectLook(*sysData[i], TWizardElement::weData, style, Report, "footer");
            if (expected[i].first == TKlvSysDataType::sdPageNo) {
                EXPECT_EQ(sysData[i]->Alignment(),
                          s == 1 ? TAlignment::taCenter : TAlignment::taRightJustify);
            }
        }
        if (s != 1) {
            EXPECT_EQ(sysData[0]->Format(), QStringLiteral("@D @DS "));
        }

        // The groups, outermost first.
        std::vector<QString> active;
        for (const TWizardGroup& group : choices.Groups)
            if (group.Active()) active.push_back(group.Expression);
        const auto headers = BandsOf(Report, TBandType::btGroupHeader);
        const auto footers = BandsOf(Report, TBandType::btGroupFooter);
        ASSERT_EQ(headers.size(), active.size());
        ASSERT_EQ(footers.size(), active.size());
        for (size_t k = 0; k < active.size(); ++k) {
            EXPECT_EQ(headers[k]->Expression(), active[k]);
            // Footers run the other way round, so that the innermost group closes first: headers
            // G0, G1 are followed by footers G1, G0.
            EXPECT_EQ(footers[active.size() - 1 - k]->Expression(), active[k]);
            EXPECT_EQ(headers[k]->Height(), 37);
            const auto* caption = dynamic_cast<TKlvLabel*>(headers[k]->Object(0));
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->DisplayName(), QStringLiteral("Expression:"));
            EXPECT_EQ(QRect(caption->Left(), caption->Top(), caption->Width(), caption->Height()),
                      QRect(2, 1, 150, 35));
            EXPECT_EQ(caption->Alignment(),
                      s > 0 ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
            const TKlvExpression* value = ExpressionOf(*headers[k], active[k]);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(QPoint(value->Left(), value->Top()), QPoint(165, 1));
            ExpectLook(*value, TWizardElement::weTitle, style, Report, "group value");
        }
        for (TKlvBand* groupFooter : footers) {
            // A group footer is present even when no calculated value goes into it; it is then
            // only 1 pixel high.
            if (ControlsOf<TKlvExpression>(*groupFooter).empty()) {
                EXPECT_EQ(groupFooter->Height(), 1);
            }
        }

        // The calculated values: where each reset puts it.
        const QStringList resets = WizardResetList(choices.Groups, 0);
        int summaryValues = 0;
        for (const TWizardCalculation& row : choices.Calculations) {
            // The position in the list decides the band: 0 is the summary, 1 the page footer, and
            // from 4 on the footer of the group with that name.
            const int i = resets.indexOf(row.ResetBy);
            if (i == 2 || i == 3) continue;  // no group is named so: the value is left out
            // The comma only counts the summary value and yields null. The band itself is looked
            // up further down, so Only is not called for a summary that no value needs.
            TKlvBand* band = i <= 0 ? (++summaryValues, nullptr) : i == 1 ? &footer : nullptr;
            if (i >= 2)
                for (TKlvBand* f : footers)
                    if (!band && f->Expression() == row.ResetBy) band = f;
            if (!band) band = &Only(Report, TBandType::btReportSummary);
            bool found = false;
            for (const TKlvExpression* value : ControlsOf<TKlvExpression>(*band)) {
                // The reset is compared along with the expression, so that a value placed in the
                // right band but with another reset is not accepted.
                if (value->Expression() != row.Expression ||
                    value->Calculation().ResetGroup() != row.ResetBy)
                    continue;
                found = true;
                EXPECT_EQ(value->Left(), 10);
                EXPECT_EQ(value->Calculation().ResetType(), i <= 0   ? TResetType::rtEndReport
                                                            : i == 1 ? TResetType::rtEndPage
                                                                     : TResetType::rtEndGroup);
                // An empty calculation type is expected as value 0, and any other as its position
                // in the list, so the list and TCalcType must keep the same order.
                EXPECT_EQ(int(value->Calculation().CalcType()),
                          row.CalcType.isEmpty() ? 0 : WizardCalcTypeList(0).indexOf(row.CalcType));
                ExpectLook(*value, TWizardElement::weTitle, style, Report, "calculation");
                // At least, not exactly: values sharing the band stand below each other, and only
                // the lowest one sets the height.
                EXPECT_GE(band->Height(), value->Top() + value->Height() + 1);
            }
            EXPECT_TRUE(found) << row.Expression.toStdString();
        }
        // The summary band exists only when some value is reset at the end of the report; an empty
        // one must not be left behind.
        EXPECT_EQ(BandsOf(Report, TBandType::btReportSummary).size(), summaryValues ? 1u : 0u);
    }
}

}  // namespace
}  // namespace klv
