/*
 * Checks the small objects a report is built from: calculations, variables, parameters, highlights
 * and outlines. The tests cover which properties a new object would store, how names and values
 * are compared, and what Assign copies. Items are created through Add on a collection and used
 * through the pointer it returns, so the collection has to outlive that use.
 */
#include "model/KlvCalculation.h"
#include "model/KlvHighLight.h"
#include "model/KlvOutline.h"
#include "model/KlvParameter.h"
#include "model/KlvPrinter.h"
#include "model/KlvVariable.h"
#include "model/KvPrintWhen.h"

#include <gtest/gtest.h>

#include <memory>

namespace klv {
namespace {

// The scalar properties a writer would store for the object as it is.
QStringList StoredScalars(const TPersistent& object) {
    QStringList names;
    // Properties holding an object are left out because they have stored properties of their own.
    // The names keep the order of the class's property list, and the expected lists must follow
    // it.
    for (const TPropInfo* p : object.ClassInfo()->Properties())
        if (p->Kind != TTypeKind::tkClass && IsStoredProp(object, *p)) names << p->Name;
    return names;
}

TEST(ValueObjects, NewObjectsStoreOnlyTheirAlwaysStoredProperties) {
    TKlvHighLights highlights(nullptr);
    TKlvVariables variables(nullptr);
    TKlvParameters parameters(nullptr);
    TKlvOutlines outlines(nullptr);
    struct Row {
        // Owns the objects created singly. It is null for collection items, which are only pointed
        // to by the next field.
        std::unique_ptr<TPersistent> holder;
        const TPersistent* object;
        QStringList stored;
    };
    auto calc = std::make_unique<TKlvCalculation>();
    auto margins = std::make_unique<TKlvPageMargins>();
    auto when = std::make_unique<TKvPrintWhen>();
    // The plain pointers are taken before the table moves the unique_ptrs into its rows, after
    // which get() would return null.
    const TPersistent* c = calc.get();
    const TPersistent* m = margins.get();
    const TPersistent* w = when.get();
    // clang-format off
    const Row rows[] = {
        {std::move(calc), c, {"ResetType", "CalcType"}},
        {std::move(margins), m, {"Left", "Top", "Right", "Bottom"}},
        {std::move(when), w, {}},
        {nullptr, highlights.Add(), {"Color"}},
        {nullptr, variables.Add(), {}},  // null values are not stored
        {nullptr, parameters.Add(), {}},
        {nullptr, outlines.Add(), {"PageNo", "BarNo", "Top"}},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(StoredScalars(*r.object), r.stored) << r.object->ClassName().toStdString();
}

TEST(Calculation, NewCalculationAggregatesNothingAndIsDueOnEveryRow) {
    TKlvCalculation c;
    EXPECT_EQ(c.CalcType(), TCalcType::ctNothing);
    EXPECT_EQ(c.ResetType(), TResetType::rtEndReport);
    EXPECT_EQ(c.Calculate(), TKlvCalculate::rcOnEveryRow);
    // Two empty names stand for a plain row, with neither a group nor a variable changing.
    EXPECT_TRUE(c.StateChanged("", ""));
}

TEST(Calculation, StateChangedFollowsCalculateAndComparesNamesIgnoringAsciiCase) {
    struct Row {
        TKlvCalculate calculate;
        // The name of the group that has just changed, or empty if none has. The variable field
        // works the same way.
        const char* group;
        const char* variable;
        bool due;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {TKlvCalculate::rcOnEveryRow, "", "", true, "a plain row"},
        {TKlvCalculate::rcOnEveryRow, "Region", "", false, "a group change is not a row"},
        {TKlvCalculate::rcGroupChange, "region", "", true, "group name, other case"},
        {TKlvCalculate::rcGroupChange, "Country", "", false, "another group"},
        {TKlvCalculate::rcGroupChange, "REGIONÄ", "", false, "only whole names match"},
        {TKlvCalculate::rcVariableChange, "", "TOTAL", true, "variable name, other case"},
        {TKlvCalculate::rcVariableChange, "Region", "", false, "the group is not the variable"},
    };
    // clang-format on
    for (const Row& r : rows) {
        TKlvCalculation c;
        c.SetCalculate(r.calculate);
        // Both names are set in each case, whichever one the mode uses, so a mode comparing the
        // wrong name would fail a row.
        c.SetGroupChange("Region");
        c.SetVariableChange("Total");
        EXPECT_EQ(c.StateChanged(r.group, r.variable), r.due) << r.why;
    }
}

TEST(Calculation, NamesCompareIgnoringAsciiCaseOnly) {
    TKlvCalculation c;
    c.SetCalculate(TKlvCalculate::rcGroupChange);
    c.SetGroupChange(QString::fromUtf8("Größe"));
    // G, R and E differ only in ASCII case from the stored name, while the other two letters are
    // identical.
    EXPECT_TRUE(c.StateChanged(QString::fromUtf8("GRößE"), ""));
    // A capital Ö does not match ö, and SS does not match ß.
    EXPECT_FALSE(c.StateChanged(QString::fromUtf8("GRÖSSE"), ""));
}

TEST(Variable, CopyingTakesExpressionCalculationAndNameButNotTheValues) {
    TKlvVariables a(nullptr);
    TKlvVariable* source = a.Add();
    source->SetName("Total");
    source->SetExpression("Amount * 2");
    source->Calculation().SetCalcType(TCalcType::ctSum);
    // Both values are set to something other than null, so the null checks on the copy show that
    // Assign left them out.
    source->SetCurValue(Variant(5));
    source->SetPrevValue(Variant(4));
    TKlvVariables b(nullptr);
    TKlvVariable* copy = b.Add();
    copy->Assign(*source);
    EXPECT_EQ(copy->Name(), "Total");
    EXPECT_EQ(copy->Expression(), "Amount * 2");
    EXPECT_EQ(copy->Calculation().CalcType(), TCalcType::ctSum);
    EXPECT_TRUE(copy->CurValue().IsNull());
    EXPECT_TRUE(copy->PrevValue().IsNull());
}

TEST(Variable, ValueChangedWhenEitherValueIsUnassignedOrTheyDiffer) {
    struct Row {
        // A default Variant is unassigned, which is not the same as Null: an unassigned value
        // always counts as changed here, while two nulls are equal.
        Variant cur, prev;
        bool changed;
    };
    // clang-format off
    const Row rows[] = {
        {Variant(), Variant(1), true},
        {Variant(1), Variant(), true},
        {Variant(1), Variant(1), false},
        {Variant("a"), Variant("b"), true},
        {Variant::Null(), Variant::Null(), false},  // null equals null
        {Variant("x"), Variant(3), true},           // text that does not read as a number
    };
    // clang-format on
    for (const Row& r : rows) {
        TKlvVariables vs(nullptr);
        TKlvVariable* v = vs.Add();
        v->SetCurValue(r.cur);
        v->SetPrevValue(r.prev);
        EXPECT_EQ(v->ValueChanged(), r.changed) << r.cur.AsString().toStdString();
    }
}

TEST(Parameter, ParamByNameComparesNamesExactly) {
    TKlvParameters params(nullptr);
    params.Add()->SetName("Year");
    TKlvParameter* second = params.Add();
    second->SetName("Region");
    params.Add()->SetName("Region");
    // Two parameters have this name, so comparing the pointer and not the name shows which one was
    // found.
    EXPECT_EQ(params.ParamByName("Region"), second);  // the first of that name
    // The case matters here, unlike in the name comparison of TKlvCalculation::StateChanged.
    EXPECT_EQ(params.ParamByName("region"), nullptr);
    EXPECT_EQ(params.ParamByName("Missing"), nullptr);
}

TEST(Parameter, CopyingTakesAllSixValues) {
    TKlvParameters params(nullptr);
    TKlvParameter* p = params.Add();
    p->SetName("Region");
    p->SetDisplayLabel("Sales region");
    p->SetValue(Variant("North"));
    p->SetParameterEditor(TKlvParameterEditor::peCombobox);
    p->SetParameterMode(TKlvParameterMode::pmAskUndefined);
    p->ParamPromptValues().Add("North");
    p->ParamPromptValues().Add("South");
    // The source p is still used after this Add, so the test relies on items keeping their address
    // while the collection grows.
    TKlvParameter* copy = params.Add();
    copy->Assign(*p);
    EXPECT_EQ(copy->Name(), "Region");
    EXPECT_EQ(copy->DisplayLabel(), "Sales region");
    EXPECT_EQ(copy->Value(), Variant("North"));
    EXPECT_EQ(copy->ParameterEditor(), TKlvParameterEditor::peCombobox);
    EXPECT_EQ(copy->ParameterMode(), TKlvParameterMode::pmAskUndefined);
    // The prompt values are a list inside the parameter, and both entries must arrive in the copy.
    EXPECT_EQ(copy->ParamPromptValues().Count(), 2);
}

TEST(HighLight, NewHighLightHasArialOnWhiteAndCopyingTakesAll) {
    TKlvHighLights list(nullptr);
    TKlvHighLight* h = list.Add();
    EXPECT_EQ(h->Font().Name(), "Arial");
    EXPECT_EQ(h->Color(), clWhite);
    h->SetExpression("Amount > 100");
    // Size and colour are changed after the defaults were checked, so the copy cannot pass just by
    // being a new highlight.
    h->Font().SetSize(14);
    h->SetColor(clRed);
    TKlvHighLight* copy = list.Add();
    copy->Assign(*h);
    EXPECT_EQ(copy->Expression(), "Amount > 100");
    EXPECT_EQ(copy->Font().Size(), 14);
    EXPECT_EQ(copy->Color(), clRed);
}

TEST(Collections, KnowTheirOwnerAndAssignReplacesTheItemsWithCopies) {
    // Declared before the collection that refers to it, so it is destroyed after it.
    TKlvOutlines owner(nullptr);  // any persistent object may own a collection
    TKlvOutlines a(&owner);
    EXPECT_EQ(a.Owner(), &owner);
    TKlvOutline* o = a.Add();
    o->SetText("Region North");
    o->SetPageNo(2);
    o->SetBarNo(1);
    o->SetTop(120);
    TKlvOutlines b(nullptr);
    // This item must disappear: a count of 1 after Assign shows replacement, where appending would
    // give 2.
    b.Add()->SetText("old");
    b.Assign(a);
    // Fatal, because the checks below read the first item.
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Items(0)->Text(), "Region North");
    EXPECT_EQ(b.Items(0)->PageNo(), 2);
    EXPECT_EQ(b.Items(0)->BarNo(), 1);
    EXPECT_EQ(b.Items(0)->Top(), 120);
    EXPECT_EQ(b.ClassName(), "TKlvOutlines");
}

}  // namespace
}  // namespace klv
