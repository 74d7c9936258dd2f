/*
 * Pins down how report controls start out and how they react to changes, together with the way
 * bands and controls find their dataset. The fixture holds a report and its detail band, and the
 * tests add controls to that band by class, then read them back through the index AddElement
 * returns. Some tests use a control that stands alone, where no band or report is needed. The
 * later tests follow references between objects of different lifetimes: values that are copied in,
 * and datasets and managers that may be destroyed while the report still points to them.
 */
#include "model/DataManager.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterReportClasses(); }
    TKalvento report;
    // Initialised from report, so it must stay declared after it. Both are built before SetUp
    // registers the classes.
    TKlvBand* detail = report.GetBand(1);
};

TEST_F(Controls, NewControlsHaveTheirClassDefaults) {
    const struct {
        const TClassInfo& info;
        const char* displayName;
    } cases[] = {
        {TKlvLabel::StaticClassInfo(), "Text"},
        {TKlvExpression::StaticClassInfo(), "Expression"},
        {TKlvSysData::StaticClassInfo(), "DateTime"},
        {TKlvImage::StaticClassInfo(), "Image"},
        {TKlvLine::StaticClassInfo(), "Line"},
        {TKlvRectangle::StaticClassInfo(), "Rectangle"},
        {TKlvEllipse::StaticClassInfo(), "Ellipse"},
        {TKvRichText::StaticClassInfo(), "RichText"},
    };
    // The controls are added in table order to an empty band, so each row number is also the
    // control's index in the band.
    for (const auto& c : cases) {
        TKlvControl* control = detail->Object(detail->AddElement(c.info));
        ASSERT_NE(control, nullptr) << c.displayName;
        EXPECT_EQ(control->DisplayName(), c.displayName);
        EXPECT_EQ(control->Left(), 10);
        EXPECT_EQ(control->Top(), 40);
        EXPECT_EQ(control->Width(), 50);
        EXPECT_EQ(control->Height(), 20);
        EXPECT_TRUE(control->Transparent());
        EXPECT_EQ(control->BackColor(), 16777215);
        EXPECT_EQ(control->Alignment(), TAlignment::taLeftJustify);
        EXPECT_EQ(control->ObjectPosition(), TKlvObjectPosition::opDesigned);
        EXPECT_TRUE(control->KvPrintWhen().RepeatedValues());
        EXPECT_TRUE(control->CurValue().IsNull());
        EXPECT_TRUE(control->PrevValue().IsNull());
    }
    // The casts below rely on that order: 0 is the label, 1 the expression, 3 the image, 4 to 6
    // the shapes and 7 the rich text. A row put in the middle of the table shifts them, and
    // static_cast would not notice.
    auto label = static_cast<TKlvLabel*>(detail->Object(0));
    EXPECT_TRUE(label->WordWrap());
    EXPECT_TRUE(label->Stretch());
    EXPECT_EQ(label->Font().Name(), "Arial");
    auto expr = static_cast<TKlvExpression*>(detail->Object(1));
    EXPECT_EQ(expr->Calculation().CalcType(), TCalcType::ctNothing);
    EXPECT_EQ(expr->Calculation().ResetType(), TResetType::rtEndReport);
    EXPECT_EQ(expr->Calculation().Calculate(), TKlvCalculate::rcOnEveryRow);
    EXPECT_EQ(static_cast<TKlvShape*>(detail->Object(4))->ShapeType(), TShapeType::stLine);
    EXPECT_EQ(static_cast<TKlvShape*>(detail->Object(5))->ShapeType(), TShapeType::stRectangle);
    EXPECT_EQ(static_cast<TKlvShape*>(detail->Object(6))->ShapeType(), TShapeType::stEllipse);
    EXPECT_FALSE(static_cast<TKlvImage*>(detail->Object(3))->Stretch());
    EXPECT_TRUE(static_cast<TKvRichText*>(detail->Object(7))->Stretch());
}

TEST_F(Controls, LabelAngleOutsideAFullTurnBecomesZero) {
    TKlvLabel label;
    // Angles from 0 to 359 are kept. One label is used throughout, so 360 coming after 359 shows a
    // reset to 0 and not a refused change. The -1 shows that angles are not wrapped, which would
    // give 359.
    const std::pair<int, int> cases[] = {{0, 0}, {90, 90}, {359, 359}, {360, 0}, {-1, 0}, {720, 0}};
    for (auto [given, expected] : cases) {
        label.SetAngle(given);
        EXPECT_EQ(label.Angle(), expected) << given;
    }
}

TEST_F(Controls, ExpressionNamesAControlOnlyWhileItHasNoName) {
    TKlvExpression expr;
    // A new expression already has a display name, so it is emptied first. The first expression
    // then fills the name, and the second finds it taken and leaves it alone.
    expr.SetDisplayName("");
    expr.SetExpression("[Orders.Amount]");
    EXPECT_EQ(expr.DisplayName(), "[Orders.Amount]");
    expr.SetExpression("[Orders.Total]");
    EXPECT_EQ(expr.DisplayName(), "[Orders.Amount]");
}

// A null on either side counts as a change, whatever the other value is. Two set values are
// compared by value and not by type, so the integer 1 and the double 1.0 are equal.
TEST_F(Controls, ValueChangedUnlessBothValuesAreSetAndEqual) {
    TKlvLabel label;
    const struct {
        Variant prev, cur;
        bool changed;
        // clang-format off
    } cases[] = {
        {Variant::Null(), Variant(QStringLiteral("a")), true},
        {Variant(QStringLiteral("a")), Variant(), true},
        {Variant(QStringLiteral("a")), Variant(QStringLiteral("a")), false},
        {Variant(QStringLiteral("a")), Variant(QStringLiteral("b")), true},
        {Variant(1), Variant(1.0), false},
    };
    // clang-format on
    for (const auto& c : cases) {
        label.SetPrevValue(c.prev);
        label.SetCurValue(c.cur);
        EXPECT_EQ(label.ValueChanged(), c.changed);
    }
}

TEST_F(Controls, DesignerHearsOfInsertedAndSelectedControlsAndRepaints) {
    std::vector<int> messages;
    int repaints = 0;
    report.OnDesignerMessage = [&](TKlvControl*, int message, intptr_t, intptr_t) {
        messages.push_back(message);
        return intptr_t(0);
    };
    report.OnRepaintControl = [&](TKlvControl&) { ++repaints; };
    TKlvControl* c = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
    c->SetSelected(true);
    // Selecting a control that is already selected sends no message, so one insertion and two
    // selections give just two messages.
    c->SetSelected(true);
    EXPECT_EQ(messages, (std::vector<int>{WMInsertedControl, WMChangeSelected}));
    // Inserting and selecting may have repainted too, so the count starts again here. One repaint
    // then comes from the control's own property and one from its frame, which has to pass its
    // change on to the control.
    repaints = 0;
    c->SetAlignment(TAlignment::taRightJustify);
    c->Frame().SetDrawTop(true);
    EXPECT_EQ(repaints, 2);
}

TEST_F(Controls, ObjectPropertiesAreCopiedIntoTheControlsOwnObjects) {
    TKlvLabel label;
    TKvPrintWhen when;
    when.SetShowIf("x > 1");
    label.SetKvPrintWhen(when);
    // Changing the source after the call shows whether the label kept a copy or a reference. The
    // string list below is tested in the same way, by clearing it.
    when.SetShowIf("changed");
    EXPECT_EQ(label.KvPrintWhen().ShowIf(), "x > 1");
    TStringList comments;
    comments.Add("note");
    label.SetComments(comments);
    comments.Clear();
    EXPECT_EQ(label.Comments().Count(), 1);
}

TEST_F(Controls, DestroyedDatasetsAreForgottenAndBandsFallBackToTheReports) {
    auto main = std::make_unique<TMemoryDataSet>();
    auto own = std::make_unique<TMemoryDataSet>();
    // A band's own dataset comes before the report's. Setting the report's dataset drops the
    // band's, so the band must be given its own again before the fallback can be tested.
    detail->SetDataset(own.get());
    EXPECT_EQ(detail->Dataset(), own.get());
    report.SetDataSet(main.get());
    EXPECT_EQ(detail->Dataset(), main.get()) << "setting the report's dataset clears the band's";
    detail->SetDataset(own.get());
    // The band must notice the destruction, or it would return a dangling pointer. It falls back
    // to the report's dataset, and once that is destroyed as well, both return null.
    own.reset();
    EXPECT_EQ(detail->Dataset(), main.get());
    main.reset();
    EXPECT_EQ(report.DataSet(), nullptr);
    EXPECT_EQ(detail->Dataset(), nullptr);
    auto manager = std::make_unique<TKlvDataManager>();
    report.SetDataManager(manager.get());
    manager.reset();
    EXPECT_EQ(report.DataManager(), nullptr);
}

TEST_F(Controls, DatasetByNameMatchesComponentNamesThenCaptions) {
    TComponent owner;
    auto orders = new TMemoryDataSet(&owner);
    orders->SetName("Orders");
    auto items = new TMemoryDataSet(&owner);
    items->SetName("tblItems");
    TKlvDataManager manager;
    manager.Datasets().Add()->SetDataset(orders);
    auto entry = manager.Datasets().Add();
    entry->SetDataset(items);
    entry->SetCaption("Orders2");
    // This entry makes the lookup order visible: "orders" is the component name of one dataset and
    // the caption of another. ORDERS.Amount must find the first, so component names are tried
    // before captions, and case is ignored.
    auto clash = manager.Datasets().Add();
    clash->SetDataset(items);
    clash->SetCaption("orders");  // a caption equal to another dataset's component name
    report.SetDataManager(&manager);
    report.SetDataSet(orders);
    TKlvControl* c = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
    // An expression without a dataset part uses the dataset of the control's band, here the
    // report's. An unknown prefix gives null and does not fall back to it.
    const std::pair<const char*, TDataSet*> cases[] = {
        {"Amount", orders},      {"ORDERS.Amount", orders}, {"orders2.Qty", items},
        {"tblitems.Qty", items}, {"Nothing.Qty", nullptr},
    };
    for (auto [expression, expected] : cases)
        EXPECT_EQ(c->GetDatasetByName(expression), expected) << expression;
    report.SetDataManager(nullptr);
}

}  // namespace
}  // namespace klv
