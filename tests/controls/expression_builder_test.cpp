// The expression builder: its lists, what a value or button inserts, and the check.
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "dialogs/ExpressionBuilder.h"
#include "model/DataManager.h"
#include "model/KlvParameter.h"
#include "model/KlvVariable.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace klv {
namespace {

// Runs the expression builder over a small report model: one open dataset with a single record,
// one variable and one parameter. ExpressionBuilderLists turns these into categories,
// subcategories and values, and the dialog offers the same three levels in its list boxes. Rows
// are therefore selected from category to subcategory to value before InsertValue writes into the
// expression text. The remaining tests check the validate button, through recorded messages, and
// the modal call that hands the text back.
struct ExpressionBuilderTest : ::testing::Test {
    ExpressionBuilderTest() {
        Orders = new TMemoryDataSet(&Owner);
        Orders->SetName("Orders");
        Orders->AddField("Customer", TFieldType::ftString, 20);
        Orders->AddField("Amount", TFieldType::ftInteger);
        Orders->Open();
        // Values follow the order in which the fields were added: Customer, then Amount.
        Orders->AppendRecord({QString("Ada"), int32_t(40)});
        Orders->First();
        TKlvDataset* entry = Manager.Datasets().Add();
        entry->SetDataset(Orders);
        entry->SetCaption("Orders");
        Variables.Add()->SetName("Total");
        Parameters.Add()->SetName("Year");
    }
    // Builds the lists afresh on each call and returns a copy of one value list. The indexes are
    // not checked, so both levels must exist.
    QStringList Values(int category, int sub) const {
        return ExpressionBuilderLists(0, &Manager, &Parameters, &Variables)[size_t(category)]
            .SubCategories[size_t(sub)]
            .Values;
    }
    // Declared first and so destroyed last: Manager, whose entry points at Orders, is gone before
    // the component that Orders was created under.
    TComponent Owner;
    TMemoryDataSet* Orders;
    TKlvDataManager Manager;
    TKlvVariables Variables{nullptr};
    TKlvParameters Parameters{nullptr};
};

TEST_F(ExpressionBuilderTest, ListsHoldFieldsNamesAndSortedEntriesWithTheirPlaceholderWords) {
    const auto lists = ExpressionBuilderLists(0, &Manager, &Parameters, &Variables);
    ASSERT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists[bcDataSources].Caption, "Data sources");
    EXPECT_EQ(lists[bcDataSources].SubCategories.at(0).Caption, "Orders");
    // Sorted by name, not in the order the fields were added.
    EXPECT_EQ(Values(bcDataSources, 0), QStringList({"Amount", "Customer"}));
    EXPECT_EQ(Values(bcVariables, 0).size(), 15);
    // Subcategory 1 holds the variables and 2 the parameters, one of each from the fixture.
    EXPECT_EQ(Values(bcVariables, 1), QStringList{"Total"});
    EXPECT_EQ(Values(bcVariables, 2), QStringList{"Year"});
    EXPECT_EQ(Values(bcConstants, 0), QStringList({"''", "False", "NULL", "True"}));
    EXPECT_TRUE(Values(bcFunctions, 2).contains("POWER(number, number)"));
    EXPECT_TRUE(Values(bcFunctions, 3).contains("IIF(boolean, string, string)"));
    EXPECT_TRUE(Values(bcFunctions, 1).contains("YEAR(datetime)"));
    EXPECT_TRUE(Values(bcFunctions, 5).contains("SUBSTRING(string, number, number)"));
    const QStringList math = Values(bcFunctions, 2);
    EXPECT_TRUE(std::is_sorted(math.begin(), math.end()));
    // Without any sources the subcategory itself must still be there, because callers index it by
    // position.
    EXPECT_EQ(ExpressionBuilderLists(0, nullptr, nullptr, nullptr)[bcVariables]
                  .SubCategories[1]
                  .Values.size(),
              0)
        << "no variables or parameters: empty lists";
}

TEST_F(ExpressionBuilderTest, InsertingAValueOrAButtonReplacesTheSelection) {
    TfrmExpBuilder builder(0, &Manager, &Parameters, &Variables);
    builder.SetExpression("x");
    builder.memExpression->selectAll();
    builder.lbCategories->setCurrentRow(bcDataSources);
    builder.lbSubCategories->setCurrentRow(0);
    builder.lbValues->setCurrentRow(0);
    EXPECT_EQ(builder.lblHint->text(), "Amount");
    // The item data packs category and value index into one number, category * 10000 + index, so
    // the first value of a category has index 0.
    EXPECT_EQ(builder.lbValues->item(0)->data(Qt::UserRole).toInt(), bcDataSources * 10000 + 0);
    // The selected "x" is overwritten, and the field goes in as dataset and field name in
    // brackets.
    builder.InsertValue(0);
    EXPECT_EQ(builder.Expression(), "[Orders.Amount]");
    builder.OperatorButtons.at(0)->click();  // +
    builder.lbCategories->setCurrentRow(bcConstants);
    builder.lbSubCategories->setCurrentRow(0);
    // The row is looked up by text because its position depends on the sorting. The constant
    // brings a blank on each side, while the "+" before it brings none.
    builder.InsertValue(
        builder.lbValues->row(builder.lbValues->findItems("True", Qt::MatchExactly).front()));
    EXPECT_EQ(builder.Expression(), "[Orders.Amount]+ True ");
    builder.SetExpression("");
    builder.OperatorButtons.at(8)->click();  // AND
    EXPECT_EQ(builder.OperatorButtons.at(8)->text(), "AND");
    EXPECT_EQ(builder.Expression(), " AND ");
}

TEST_F(ExpressionBuilderTest, ValidateReportsAValidExpressionOrTheError) {
    // Installed before the builder exists, so its message is recorded and no real box waits for a
    // click. The destructor puts the previous service back.
    test::TRecordedMessages messages;
    TfrmExpBuilder builder(0, &Manager, &Parameters, &Variables);
    const struct {
        const char* Text;
        const char* Shown;
    } cases[] = {
        {"[Orders.Amount] + 2", "Expression is valid and no error is found."},
        {"PageNo + 1", "Expression is valid and no error is found."},  // system data by name
        {"(1 = 1) AND (2 > 1)", "Expression is valid and no error is found."},
        {"[Orders.Price]", "Field 'Orders.Price' not found"},
    };
    for (const auto& c : cases) {
        builder.SetExpression(c.Text);
        builder.btnValidate->click();
        ASSERT_FALSE(messages.Texts().isEmpty());
        // Messages pile up over the loop, so the last one belongs to the current case.
        EXPECT_EQ(messages.Texts().back(), c.Shown) << c.Text;
    }
}

TEST_F(ExpressionBuilderTest, TheTextIsStoredBackOnOkOnly) {
    QString text = "1";
    // Has to be queued before the call below, which blocks in the dialog's own event loop; the
    // timer fires inside that loop.
    test::AnswerNextDialog<TfrmExpBuilder>(false, [](TfrmExpBuilder& b) { b.SetExpression("2"); });
    EXPECT_FALSE(ExpressionBuilder(text, 0, &Manager, &Parameters, &Variables));
    EXPECT_EQ(text, "1");
    test::AnswerNextDialog<TfrmExpBuilder>(true, [](TfrmExpBuilder& b) { b.SetExpression("2"); });
    EXPECT_TRUE(ExpressionBuilder(text, 0, &Manager, &Parameters, &Variables));
    EXPECT_EQ(text, "2");
}

}  // namespace
}  // namespace klv
