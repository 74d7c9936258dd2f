// The value machinery of generation: resets, change detection, header/footer links, update
// modes, variable chains, parameters and the measuring run of a group.
#include "generate_harness.h"

#include "model/ParameterPrompt.h"
#include "model/ValueBehaviour.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace klv::test {
namespace {

// Adds a control whose calculation counts its own updates instead of showing Id. A test can then
// read from CurValue how often an update reached it: null means not once, "1" means exactly once,
// so a double update shows as well as a missed one.
TKlvExpression* Counter(TGenReport& g, TKlvBand* band) {
    TKlvExpression* control = g.Expression(band, "Id");
    control->Calculation().SetCalcType(TCalcType::ctCount);
    return control;
}

// A plain field shows the field's own text however the reference is written.
TEST(GenerateValues, PlainFieldReferencesShowTheFieldWithOrWithoutBrackets) {
    TGenReport g;
    g.Rows({{7, "A", "x", 2.5}});
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "'D'");
    TKlvExpression* plain = g.Expression(detail, "Grp");
    TKlvExpression* bracketed = g.Expression(detail, "[Grp]", 100);
    // Blanks around the brackets must not turn the reference into a computed expression. The text
    // expected is the field's own "2.5", with no added decimals.
    TKlvExpression* spaced = g.Expression(detail, " [Amount] ", 200);
    // Generate is called for its side effect: it fills Printed, which is keyed by control, so the
    // three spellings can be told apart although they share one band.
    g.Generate();
    EXPECT_EQ(g.Printed[plain], QStringList{"A"});
    EXPECT_EQ(g.Printed[bracketed], QStringList{"A"});
    EXPECT_EQ(g.Printed[spaced], QStringList{"2.5"});
}

// A stretching band draws a control several times per record; the formatted text kept between
// those draws must follow a new value, and new default settings for the same value.
TEST(GenerateValues, FormattedTextsFollowTheValueAndTheDefaultSettings) {
    TGenReport g;
    // The order 7, 8, 7 matters. A kept text that ignored the value would repeat 7.00 on the
    // second row, and one that was not formatted again after the 8 would show 8.00 on the third.
    g.Rows({{7, "A", "", 0}, {8, "B", "", 0}, {7, "C", "", 0}});
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "");
    detail->SetStretch(true);
    g.Expression(detail, "Id")->SetFormat("@N @ND2 ");
    // Cuts off the two leading place fields of each entry, up to the second space. What follows is
    // kept whole, so a printed text may contain spaces itself.
    auto shown = [&g] {
        QStringList texts;
        for (const QString& entry : g.PageTexts()) texts << entry.section(' ', 2);
        return texts;
    };
    g.Generate();
    EXPECT_EQ(shown(), (QStringList{"7.00", "8.00", "7.00"}));
    // This is a copy by value. The default settings outlive the report, so they have to be put
    // back afterwards, or later tests in the same process would print commas.
    const TFormatSettings saved = DefaultFormatSettings();
    TFormatSettings comma = saved;
    comma.DecimalSeparator = ',';
    SetDefaultFormatSettings(comma);
    // The first run ended on 7 and this one starts on 7, so the value alone gives no reason to
    // format again. Only the changed separator does, and a text kept from the first run would
    // still read 7.00.
    g.Generate();
    const QStringList withComma = shown();
    SetDefaultFormatSettings(saved);
    EXPECT_EQ(withComma, (QStringList{"7,00", "8,00", "7,00"}));
}

TEST(GenerateValues, EndOfGroupResetMatchesBandsIgnoringCaseAndCalculationsExactly) {
    TGenReport g;
    TKlvBand* header = g.Group(TBandType::btGroupHeader, "Grp", 10, "");
    // The footer's expression differs from the header's only in case. A reset naming "Grp" must
    // reach both bands, while the calculations below must spell the group exactly as the reset
    // does.
    TKlvBand* footer = g.Group(TBandType::btGroupFooter, "GRP", 10, "");
    TKlvBand* other = g.Group(TBandType::btGroupHeader, "Sub", 10, "");
    TKlvExpression* exact = g.Expression(footer, "1");
    exact->Calculation().SetResetType(TResetType::rtEndGroup);
    exact->Calculation().SetResetGroup("Grp");
    TKlvExpression* otherCase = g.Expression(footer, "1");
    otherCase->Calculation().SetResetType(TResetType::rtEndGroup);
    otherCase->Calculation().SetResetGroup("grp");
    TKlvExpression* endPage = g.Expression(footer, "1");
    endPage->Calculation().SetResetType(TResetType::rtEndPage);
    // A variable is not a TKlvControl and cannot join the list in the loop below, so its starting
    // value is set separately.
    TKlvVariable* variable = g.Report.Variables().Add();
    variable->Calculation().SetResetType(TResetType::rtEndGroup);
    variable->Calculation().SetResetGroup("Grp");
    for (TKlvControl* c :
         std::initializer_list<TKlvControl*>{header, footer, other, exact, otherCase, endPage}) {
        // Both values are filled because a reset has to clear the current and the previous one. A
        // previous value left behind would make the next record look like a change of group.
        c->SetCurValue(Variant("v"));
        c->SetPrevValue(Variant("v"));
    }
    variable->SetCurValue(Variant("v"));
    header->SetLineNo(7);

    // Expected to be cleared: the two bands on Grp, the calculation spelled "Grp" and the
    // variable. The band on Sub, the calculation spelled "grp" and the one waiting for the end of
    // the page keep "v".
    g.Report.ResetPrintedValues(TResetType::rtEndGroup, "Grp");
    EXPECT_TRUE(header->CurValue().IsNull());
    EXPECT_TRUE(footer->PrevValue().IsNull());
    EXPECT_EQ(other->CurValue().AsString(), "v");
    EXPECT_TRUE(exact->CurValue().IsNull());
    EXPECT_EQ(otherCase->CurValue().AsString(), "v");
    EXPECT_EQ(endPage->CurValue().AsString(), "v");
    EXPECT_TRUE(variable->CurValue().IsNull());
    // A group reset leaves the line number alone; it returns to 1 only with the report reset at
    // the end of this test.
    EXPECT_EQ(header->LineNo(), 7);

    // The page reset takes no group name. It clears the calculation of type rtEndPage and passes
    // over the one that still waits for its group to end.
    g.Report.ResetPrintedValues(TResetType::rtEndPage, QString());
    EXPECT_TRUE(endPage->CurValue().IsNull());
    EXPECT_EQ(otherCase->CurValue().AsString(), "v");

    // The end of the report clears values whatever their reset type or group, including those that
    // both earlier resets left alone.
    g.Report.ResetPrintedValues(TResetType::rtEndReport, QString());
    EXPECT_TRUE(otherCase->CurValue().IsNull());
    EXPECT_TRUE(other->CurValue().IsNull());
    EXPECT_EQ(header->LineNo(), 1);
}

TEST(GenerateValues, GroupFooterReportsTheChangeOfTheGroupFooterAfterIt) {
    struct Case {
        const char* innerPrev;
        const char* innerCur;
        const char* outerPrev;
        const char* outerCur;
        bool innerChanged;
    };
    const Case cases[] = {
        {"x", "x", "A", "A", false},
        {"x", "y", "A", "A", true},
        {"x", "x", "A", "B", true},  // the outer change reaches the inner footer
    };
    for (const Case& c : cases) {
        TGenReport g;
        // The inner footer is added before the outer one, and that order is what is tested: a
        // group footer also asks the group footer after it, so a change outside closes the groups
        // inside.
        TKlvBand* inner = g.Group(TBandType::btGroupFooter, "Sub", 10, "");
        TKlvBand* outer = g.Group(TBandType::btGroupFooter, "Grp", 10, "");
        inner->SetPrevValue(Variant(c.innerPrev));
        inner->SetCurValue(Variant(c.innerCur));
        outer->SetPrevValue(Variant(c.outerPrev));
        outer->SetCurValue(Variant(c.outerCur));
        EXPECT_EQ(inner->ValueChanged(), c.innerChanged) << c.innerCur << c.outerCur;
        // The link runs one way only. In the second case the inner value goes from x to y while
        // the outer stays A, and the outer footer must not report that. Wrapping one side in
        // std::string compares the characters instead of the pointers.
        EXPECT_FALSE(outer->ValueChanged() && std::string(c.outerCur) == c.outerPrev);
    }
}

TEST(GenerateValues, HeadersAndFootersLinkByExactExpression) {
    TGenReport g;
    TKlvBand* outerHeader = g.Group(TBandType::btGroupHeader, "Grp", 10, "");
    TKlvBand* lonelyHeader = g.Group(TBandType::btGroupHeader, "Sub", 10, "");
    TKlvBand* detail = g.Band(TBandType::btDetail, 10, "");
    // "SUB" and "Sub" do not link, although ResetPrintedValues treats band expressions that differ
    // only in case as the same group. Changing one of these comparisons does not change the other.
    TKlvBand* otherCaseFooter = g.Group(TBandType::btGroupFooter, "SUB", 10, "");
    TKlvBand* outerFooter = g.Group(TBandType::btGroupFooter, "Grp", 10, "");
    // The indexes are read after the last band is in, since adding a band can move others. Despite
    // its name the method answers in both directions: a header gets its footer's index and a
    // footer its header's.
    EXPECT_EQ(outerHeader->GetLinkedFooterIndex(), outerFooter->Index());
    EXPECT_EQ(outerFooter->GetLinkedFooterIndex(), outerHeader->Index());
    EXPECT_EQ(lonelyHeader->GetLinkedFooterIndex(), -1);
    EXPECT_EQ(otherCaseFooter->GetLinkedFooterIndex(), -1);
    EXPECT_EQ(detail->GetLinkedFooterIndex(), -1);
}

TEST(GenerateValues, UpdateModesChooseTheBandsAndTheVariables) {
    struct Case {
        TUpdateValue mode;
        const char* header;
        const char* detail;
        const char* footer;
        const char* variable;
    };
    // Each row holds the counts expected after one update in that mode. No mode here reaches both
    // bands and variables: even uvAllBand leaves the variable alone, so updating everything takes
    // a second call with uvOnlyCustomVariables.
    const Case cases[] = {
        {TUpdateValue::uvAllBand, "1", "1", "1", ""},
        {TUpdateValue::uvWithoutGroupFooter, "1", "1", "", ""},
        {TUpdateValue::uvOnlyGroupFooter, "", "", "1", ""},
        {TUpdateValue::uvOnlyCustomVariables, "", "", "", "1"},
    };
    for (const Case& c : cases) {
        // A new report for each mode starts the counts from null. With a shared one, a "1" could
        // come from an earlier mode.
        TGenReport g;
        g.CountedRows(1);
        // UpdateCurValues is called directly, without Generate, so the test has to open the data
        // itself for Id to have a record to read.
        g.Data.Open();
        TKlvExpression* header = Counter(g, g.Group(TBandType::btGroupHeader, "Grp", 10, ""));
        TKlvExpression* detail = Counter(g, g.Band(TBandType::btDetail, 10, ""));
        TKlvExpression* footer = Counter(g, g.Group(TBandType::btGroupFooter, "Grp", 10, ""));
        TKlvVariable* variable = g.Report.Variables().Add();
        variable->SetExpression("Id");
        variable->Calculation().SetCalcType(TCalcType::ctCount);
        g.Report.UpdateCurValues(-1, -1, c.mode);
        EXPECT_EQ(header->CurValue().AsString().toStdString(), c.header);
        EXPECT_EQ(detail->CurValue().AsString().toStdString(), c.detail);
        EXPECT_EQ(footer->CurValue().AsString().toStdString(), c.footer);
        EXPECT_EQ(variable->CurValue().AsString().toStdString(), c.variable);
    }
}

TEST(GenerateValues, GroupChangeRecalculatesOnlyCalculationsNamingThatGroup) {
    TGenReport g;
    g.CountedRows(1);
    g.Data.Open();
    TKlvBand* detail = g.Band(TBandType::btDetail, 10, "");
    TKlvExpression* onGroup = Counter(g, detail);
    onGroup->Calculation().SetCalculate(TKlvCalculate::rcGroupChange);
    // The group is written "grp" here and "Grp" for the sum, while the update below passes "GRP".
    // Both must match, so the group named in a calculation is compared without regard to case.
    onGroup->Calculation().SetGroupChange("grp");
    TKlvExpression* everyRow = Counter(g, detail);
    TKlvVariable* sum = g.Report.Variables().Add();
    sum->SetExpression("Amount");
    sum->Calculation().SetCalcType(TCalcType::ctSum);
    sum->Calculation().SetCalculate(TKlvCalculate::rcGroupChange);
    sum->Calculation().SetGroupChange("Grp");

    // A change of Sub concerns neither calculation. The pair of calls covers band controls first
    // and variables second, because each mode reaches only its own kind.
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand, "Sub");
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables, "Sub");
    EXPECT_TRUE(onGroup->CurValue().IsNull());
    EXPECT_TRUE(sum->CurValue().IsNull());
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand, "GRP");
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables, "GRP");
    EXPECT_EQ(onGroup->CurValue().AsString(), "1");
    // Two updates ran with the name GRP, yet Amount was added once, because only the
    // uvOnlyCustomVariables call reaches a variable. If both calls did, the sum would be 2.
    EXPECT_EQ(sum->CurValue().AsString(), "1");
    EXPECT_TRUE(everyRow->CurValue().IsNull());  // a group change is no record step
}

TEST(GenerateValues, VariablesTriggeringEachOtherInACycleRecalculateOncePerChain) {
    TGenReport g;
    g.CountedRows(1);
    g.Data.Open();
    auto add = [&](const char* name, const char* trigger) {
        TKlvVariable* v = g.Report.Variables().Add();
        v->SetName(name);
        v->SetExpression("Id");
        // Counting makes the number of recalculations visible. With a plain value, a variable
        // recalculated twice in one chain would look the same as one recalculated once.
        v->Calculation().SetCalcType(TCalcType::ctCount);
        if (*trigger) {
            v->Calculation().SetCalculate(TKlvCalculate::rcVariableChange);
            v->Calculation().SetVariableChange(trigger);
        }
        return v;
    };
    TKlvVariable* a = add("A", "B");  // A and B trigger each other, and Self triggers itself
    TKlvVariable* b = add("B", "A");
    TKlvVariable* self = add("Self", "Self");
    TKlvBand* detail = g.Band(TBandType::btDetail, 10, "");
    // This control sits on a band but waits for variable B. The mode below names only variables,
    // so the test also shows that a variable's change is passed on to the controls that depend on
    // it.
    TKlvExpression* onB = Counter(g, detail);
    onB->Calculation().SetCalculate(TKlvCalculate::rcVariableChange);
    onB->Calculation().SetVariableChange("B");

    // A changed -> B -> A; A's change would recalculate B again, but B's change is being passed on.
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables, QString(), "A");
    // One recalculation each: B because A was named, then A because B changed. Without the guard
    // against passing on a change already under way, the two would call each other without end.
    EXPECT_EQ(b->CurValue().AsString(), "1");
    EXPECT_EQ(a->CurValue().AsString(), "1");
    EXPECT_EQ(onB->CurValue().AsString(), "1");
    EXPECT_TRUE(self->CurValue().IsNull());  // nothing named it

    // The shortest cycle: naming Self recalculates it, and its own change would trigger it again.
    // The change is already being passed on, so the count stays at 1.
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables, QString(), "Self");
    EXPECT_EQ(self->CurValue().AsString(), "1");
}

TEST(GenerateValues, ParametersAnswerByNameOrDisplayLabelWithTheTypeOfTheirValue) {
    // The name asked for may be the Name or the DisplayLabel, in any case and with blanks around
    // it. The type follows the value held: an int16 is reported as ftInteger like an int32, but an
    // int64 such as 1 << 40 is reported as ftString.
    struct Case {
        const char* asked;
        Variant value;
        TFieldType type;
    };
    // clang-format off
    const Case cases[] = {
        {" year ", Variant(int32_t(2024)), TFieldType::ftInteger},
        {"YEAR OF SALES", Variant(int16_t(5)), TFieldType::ftInteger},
        {"year", Variant(1.5), TFieldType::ftFloat},
        {"year", Variant(TCurrency::FromDouble(2.5)), TFieldType::ftCurrency},
        {"year", Variant::FromDateTime(45000), TFieldType::ftDateTime},
        {"year", Variant(true), TFieldType::ftBoolean},
        {"year", Variant(int64_t(1) << 40), TFieldType::ftString},
        {"year", Variant("text"), TFieldType::ftString},
    };
    // clang-format on
    for (const Case& c : cases) {
        TGenReport g;
        TKlvParameter* p = g.Report.Parameters().Add();
        p->SetName("Year");
        p->SetDisplayLabel("Year of sales");
        p->SetValue(c.value);
        // The three outputs start with values that no case expects, so a call that left one
        // untouched would fail the check.
        bool accept = false;
        TFieldType type = TFieldType::ftUnknown;
        Variant value;
        g.Report.KlvGetVariable(nullptr, c.asked, accept, type, value);
        EXPECT_TRUE(accept) << c.asked;
        EXPECT_EQ(type, c.type) << c.asked;
        // Compares the value itself, not its text. Even where the type is reported as ftString, as
        // for the int64, the value handed over must equal the one stored.
        EXPECT_EQ(value.Compare(c.value), TVariantRelationship::vrEqual) << c.asked;
    }
}

TEST(GenerateValues, SystemDataWinOverAParameterOfTheSameName) {
    TGenReport g;
    TKlvParameter* p = g.Report.Parameters().Add();
    p->SetName("ColumnCount");
    // The parameter holds text while the system value is an integer, so the reported type already
    // tells which of the two answered. The 1 is the column count of a report that sets none.
    p->SetValue(Variant("shadowed"));
    bool accept = false;
    TFieldType type = TFieldType::ftUnknown;
    Variant value;
    g.Report.KlvGetVariable(nullptr, "ColumnCount", accept, type, value);
    EXPECT_EQ(type, TFieldType::ftInteger);
    EXPECT_EQ(value.AsInteger(), 1);
}

TEST(GenerateValues, ListRowsSelectByIndexThenTextThenFirstItem) {
    // An integer within the list is taken as an index. Otherwise an item with the same text is
    // looked for, and failing that the first item is chosen. So 7 with three items gives 0, while
    // -1 finds the item "-1" at index 1. An empty list gives -1.
    struct Case {
        Variant value;
        QStringList items;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {Variant(int32_t(1)), {"a", "b", "c"}, 1},
        {Variant(int16_t(2)), {"a", "b", "c"}, 2},
        {Variant(int32_t(7)), {"a", "b", "c"}, 0},  // outside the items
        {Variant(int32_t(-1)), {"a", "-1"}, 1},     // no index: the equal text
        {Variant("c"), {"a", "b", "c"}, 2},
        {Variant("z"), {"a", "b", "c"}, 0},
        {Variant::Null(), {"a", "b"}, 0},
        {Variant("a"), {}, -1},
        {Variant(int32_t(0)), {}, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        TKlvParameters parameters(nullptr);
        TKlvParameter* p = parameters.Add();
        p->SetParameterEditor(TKlvParameterEditor::peCombobox);
        for (const QString& item : c.items) p->ParamPromptValues().Add(item);
        p->SetValue(c.value);
        const TPromptParameter row = PromptRow(*p);
        EXPECT_EQ(row.ItemIndex, c.index) << c.value.AsString().toStdString();
        // Storing writes the item's text, not its index: the value 1 with items a, b, c comes back
        // as "b". A value that matched nothing is thereby replaced by the first item.
        StoreAnswer(row, *p);
        EXPECT_EQ(p->Value().AsString(), c.index >= 0 ? c.items.at(c.index) : QString());
    }
}

TEST(GenerateValues, EditorsTurnValuesIntoRowsAndAnswersBack) {
    TKlvParameters parameters(nullptr);
    TKlvParameter* p = parameters.Add();
    p->SetParameterEditor(TKlvParameterEditor::peCheckBox);
    struct Case {
        Variant value;
        bool checked;
    };
    // A value that cannot be read as a flag leaves the box unticked instead of throwing, so a
    // prompt can still open on an unsuitable value.
    const Case boxes[] = {{Variant(true), true},
                          {Variant("True"), true},
                          {Variant::Null(), false},
                          {Variant("not a flag"), false},
                          {Variant(int32_t(0)), false}};
    for (const Case& c : boxes) {
        p->SetValue(c.value);
        EXPECT_EQ(PromptRow(*p).Checked, c.checked) << c.value.AsString().toStdString();
    }
    // The parameter still holds the integer 0 from the last case. Ticking the box stores a real
    // Boolean, so the answer's type comes from the editor and not from the value it replaces.
    TPromptParameter row = PromptRow(*p);
    row.Checked = true;
    StoreAnswer(row, *p);
    EXPECT_EQ(p->Value().VarType(), TVarType::varBoolean);

    p->SetParameterEditor(TKlvParameterEditor::peMemo);
    // A memo row carries text both ways: the integer 12 is shown as "12", and the answer is stored
    // with its line break kept.
    p->SetValue(Variant(int32_t(12)));
    row = PromptRow(*p);
    EXPECT_EQ(row.Text, "12");
    row.Text = "two\nlines";
    StoreAnswer(row, *p);
    EXPECT_EQ(p->Value().AsString(), "two\nlines");
}

TEST(GenerateValues, OnlyAlwaysOrUndefinedParametersAreAsked) {
    TKlvParameters parameters(nullptr);
    TKlvParameter* p = parameters.Add();
    // A new parameter is asked for whether or not it has a value, as the next check shows. The
    // value starts to matter only once the mode is pmAskUndefined.
    EXPECT_TRUE(MustAsk(*p));
    p->SetValue(Variant("x"));
    EXPECT_TRUE(MustAsk(*p));
    p->SetParameterMode(TKlvParameterMode::pmAskUndefined);
    EXPECT_FALSE(MustAsk(*p));
    p->SetValue(Variant(""));
    EXPECT_TRUE(MustAsk(*p));
    // In this mode null counts as undefined, so the question comes back although a value had been
    // set before.
    p->SetValue(Variant::Null());
    EXPECT_TRUE(MustAsk(*p));
}

TEST(GenerateValues, PageNumberNamesAreFoundAsWholeNames) {
    EXPECT_TRUE(NamesPageNumber("'Page ' + IntToStr(PageNo)"));
    // Case does not matter, and the name may be the whole expression.
    EXPECT_TRUE(NamesPageNumber("barno"));
    EXPECT_TRUE(NamesPageNumber("ColumnNo * 2"));
    // Both names merely begin with a page-number name, PageNo in PageNoX and ColumnNo in
    // ColumnNos, so a plain substring search would answer true.
    EXPECT_FALSE(NamesPageNumber("PageNoX + [Orders.ColumnNos]"));
    EXPECT_FALSE(NamesPageNumber("PageCount"));
}

// Prepares a report in the state in which a group is measured: on a page, at the first record,
// with the header's value read. Group A has two records and B one, and the bands are 20, 100 and
// 10 pixels high.
class GroupHeight : public ::testing::Test {
protected:
    void SetUp() override {
        g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
        header = g.Group(TBandType::btGroupHeader, "Grp", 20, "");
        detail = g.Band(TBandType::btDetail, 100, "");
        g.Group(TBandType::btGroupFooter, "Grp", 10, "");
        g.Data.Open();
        // A page to measure on, as during generation.
        g.Report.BeginDoc();
        g.Report.NewPage(false);
        // This must come before UpdateGroupValue. The report reset clears the values of group
        // bands too, so in the other order the header would lose the "A" it has just read.
        g.Report.ResetPrintedValues(TResetType::rtEndReport, QString());
        header->UpdateGroupValue();  // as the record pass does before measuring
    }
    TGenReport g;
    TKlvBand* header = nullptr;
    TKlvBand* detail = nullptr;
};

TEST_F(GroupHeight, AGroupThatFitsMeasuresEveryBandOncePerRecordAndLeavesEverythingAsItWas) {
    // The counter is updated before measuring so that it holds a count that could be disturbed. A
    // measuring run that left its own updates behind would change it.
    TKlvExpression* counter = Counter(g, detail);
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand);
    const Variant counted = counter->CurValue();
    // Group A has two records: 2 x (20 + 100 + 10).
    EXPECT_EQ(header->GetFullGroupHeight(20, 460), 260);
    // Measuring has to walk the records of the group, so it must return to the record it started
    // from; otherwise generation would go on from the wrong row.
    EXPECT_EQ(g.Data.RecNo(), 1);
    EXPECT_EQ(detail->LineNo(), 1);
    EXPECT_EQ(header->LineNo(), 1);
    EXPECT_EQ(counter->CurValue().Compare(counted), TVariantRelationship::vrEqual);
    EXPECT_EQ(header->CurValue().AsString(), "A");
    // Group A ends where record 3 brings "B", yet the header must still hold "A" and no previous
    // value. If it did not, the next comparison would miss a group change or find a false one.
    EXPECT_TRUE(header->PrevValue().IsNull());
}

TEST_F(GroupHeight, MeasuringStopsAtTheFirstBandPastTheBottom) {
    // 20 + 100 reach 140 > 100: the band that did not fit is counted, nothing after it.
    EXPECT_EQ(header->GetFullGroupHeight(20, 100), 120);
    // The early stop must restore the record as well, not just a run that reaches the end of the
    // group.
    EXPECT_EQ(g.Data.RecNo(), 1);
}

TEST_F(GroupHeight, AHeaderWithoutAFooterOfItsExpressionMeasuresNothing) {
    // The footer keeps the expression "Grp", so the header no longer has a partner and the end of
    // its group is undefined. The answer is 0, the same as for the detail band, which is no group
    // at all.
    header->SetExpression("Sub");
    EXPECT_EQ(header->GetFullGroupHeight(20, 460), 0);
    EXPECT_EQ(detail->GetFullGroupHeight(20, 460), 0);
}

}  // namespace
}  // namespace klv::test
