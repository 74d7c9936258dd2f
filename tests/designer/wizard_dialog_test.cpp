// The wizard dialog: its steps and buttons, the groups' chain rule, the field list's ticks, the
// reset choices, closing before the last step, and a report made through it that generates over
// a small dataset.
#include "designer/ReportWizard.h"

#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "model/KlvLabel.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/UiServices.h"
#include "tests/controls/ModalAnswer.h"
#include "tests/model/RecordedItems.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace klv {
namespace {

// Answers every message box with `Answer` and keeps the texts asked.
class TAnsweringBox : public IMessageBox {
public:
    // Returns at once without showing anything, so a test can go through a question in the middle
    // of a click or a close.
    TModalResult MessageDlg(const TMessageRequest& request) override {
        Texts << request.Text;
        return ModalResultOf(Answer);
    }
    // By default a question is declined; tests that want the wizard to close before its last step
    // must set mbYes first.
    TMsgDlgBtn Answer = TMsgDlgBtn::mbNo;
    QStringList Texts;
};

// Chooses item `item` of group k's list as the user does.
void ChooseGroup(TfrmKlvWizard& wizard, int k, int item) {
    // Qt emits activated only when the user picks an item, not for setCurrentIndex, so the signal
    // is sent by hand. The index is set first so that the handler finds the new choice.
    wizard.cbGroupBy[k]->setCurrentIndex(item);
    Q_EMIT wizard.cbGroupBy[k]->activated(item);
}

class WizardDialog : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelClasses();
        // A copy of the current services with only the message box replaced. SetUiServices hands
        // back the previous set, which TearDown restores so that later tests don't get this box.
        TUiServices services = UiServices();
        services.MessageBox = Box;
        FPrevious = SetUiServices(services);
        Items.SetName("Items");
        Items.AddField("Name", TFieldType::ftString, 12);
        Items.AddField("Kind", TFieldType::ftString, 6);
        Items.AddField("Qty", TFieldType::ftInteger).SetAlignment(TAlignment::taRightJustify);
        Items.AddField("Price", TFieldType::ftCurrency);
        // The two Fruit records stand next to each other, so grouping by Kind gives two unbroken
        // groups. Their quantities add up to 3 + 4 = 7, and all three records to 12, the totals
        // expected of the generated report.
        Items.AppendRecord({"Apple", "Fruit", 3, 1.5});
        Items.AppendRecord({"Pear", "Fruit", 4, 2.0});
        Items.AppendRecord({"Leek", "Greens", 5, 0.75});
        Other.SetName("Other");
        Other.AddField("Code", TFieldType::ftInteger);
        // The order matters: Items comes first, so its four fields take rows 0 to 3 of the field
        // list and are ticked at the start, while Other's single field is row 4.
        Manager.Datasets().Add()->SetDataset(&Items);
        Manager.Datasets().Add()->SetDataset(&Other);
        Report.SetDataManager(&Manager);
        Report.SetDataSet(&Items);
    }
    void TearDown() override { SetUiServices(FPrevious); }

    // Needed by the tests that construct the wizard themselves; those that go through
    // ExecuteReportWizard do without it.
    void Fill(TfrmKlvWizard& wizard) {
        wizard.FillLists(WizardFieldRows(&Manager));
        wizard.FillStringsFromRes();
    }

    std::shared_ptr<TAnsweringBox> Box = std::make_shared<TAnsweringBox>();
    TMemoryDataSet Items, Other;
    TKlvDataManager Manager;
    TKalvento Report;

private:
    TUiServices FPrevious;
};

TEST_F(WizardDialog, StepsFollowTheReportType) {
    TfrmKlvWizard wizard;
    Fill(wizard);
    // Blank: a single step, which already offers "&Create".
    EXPECT_EQ(wizard.intCountStep, 1);
    EXPECT_EQ(wizard.btnCancel->text(), QStringLiteral("&Create"));
    EXPECT_FALSE(wizard.btnNext->isEnabled());
    // isVisibleTo tells whether the widget would show if the wizard did, so it works here although
    // the wizard itself has not been shown.
    EXPECT_FALSE(wizard.rgReportStyle->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("KlvWizard: New report creation"));

    wizard.rbReportType[int(TWizardReportType::wtColumnar)]->setChecked(true);
    EXPECT_EQ(wizard.intCountStep, 5);
    EXPECT_TRUE(wizard.rgReportStyle->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.lblStep->text(), QStringLiteral("Step 1 of 5  "));
    EXPECT_EQ(wizard.btnCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(wizard.btnBack->isEnabled());
    const char* headings[] = {"Report type and style", "Fields", "Groups", "Calculated values",
                              "Finish"};
    for (int step = 1; step <= 5; ++step) {
        EXPECT_EQ(wizard.intCurStep, step);
        EXPECT_EQ(wizard.lblHeading->text(), QString::fromLatin1(headings[step - 1]));
        // Called five times from step 1: four calls reach step 5 and the last one has to leave the
        // wizard there.
        wizard.Next();
    }
    EXPECT_EQ(wizard.intCurStep, 5);  // Next stops at the last step
    EXPECT_EQ(wizard.btnCancel->text(), QStringLiteral("&Create"));
    EXPECT_TRUE(wizard.btnBack->isEnabled());

    wizard.Back();
    wizard.Back();
    wizard.Back();
    wizard.Back();
    // Four calls lead from step 5 to step 1; this fifth one checks that Back stops there.
    wizard.Back();
    EXPECT_EQ(wizard.intCurStep, 1);
    wizard.rbReportType[int(TWizardReportType::wtMailLabels)]->setChecked(true);
    // Mail labels have one label setup step in place of the groups and the calculated values,
    // hence 4 steps instead of 5.
    EXPECT_EQ(wizard.intCountStep, 4);
    EXPECT_FALSE(wizard.rgReportStyle->isVisibleTo(&wizard));
    wizard.Next();
    wizard.Next();
    EXPECT_EQ(wizard.lblHeading->text(), QStringLiteral("Label setup"));
    wizard.Next();
    EXPECT_EQ(wizard.lblHeading->text(), QStringLiteral("Finish"));
}

TEST_F(WizardDialog, FieldListStartsWithTheFirstDatasetsVisibleFieldsTicked) {
    // Has to happen before Fill, which reads the fields into the list with their starting ticks.
    Items.Fields().FindField("Kind")->SetVisible(false);
    TfrmKlvWizard wizard;
    Fill(wizard);
    ASSERT_EQ(wizard.lvFields->topLevelItemCount(), 5);
    const QTreeWidgetItem* qty = wizard.lvFields->topLevelItem(2);
    EXPECT_EQ(qty->text(0), QStringLiteral("Items"));
    EXPECT_EQ(qty->text(2), QStringLiteral("Qty"));
    EXPECT_EQ(qty->text(3), QStringLiteral("ftInteger"));
    EXPECT_EQ(wizard.lvFields->topLevelItem(1)->checkState(0), Qt::Unchecked);  // hidden
    EXPECT_EQ(wizard.lvFields->topLevelItem(4)->checkState(0), Qt::Unchecked);  // second dataset
    EXPECT_EQ(wizard.ExpressionList,
              (QStringList{"Items.Name", "Items.Kind", "Items.Qty", "Items.Price", "Other.Code"}));
    // The group lists offer the same five fields as the expression list, hidden ones and those of
    // the second dataset included.
    EXPECT_EQ(wizard.cbGroupBy[2]->count(), 5);

    // Gives the ticks as one letter a row, in the order Name, Kind, Qty, Price, Code. At the start
    // "x.xx." leaves out the hidden Kind and the second dataset's Code.
    auto ticked = [&] {
        QString marks;
        for (int row = 0; row < 5; ++row)
            marks += wizard.lvFields->topLevelItem(row)->checkState(0) == Qt::Checked ? 'x' : '.';
        return marks;
    };
    EXPECT_EQ(ticked(), QStringLiteral("x.xx."));
    wizard.TickFields(TfrmKlvWizard::kInvert);
    EXPECT_EQ(ticked(), QStringLiteral(".x..x"));
    wizard.TickFields(TfrmKlvWizard::kSelectAll);
    EXPECT_EQ(ticked(), QStringLiteral("xxxxx"));
    wizard.TickFields(TfrmKlvWizard::kUnselectAll);
    EXPECT_EQ(ticked(), QStringLiteral("....."));
}

TEST_F(WizardDialog, TickingAGroupWithAChoiceOpensTheNextOneAndClearingItClosesTheRest) {
    TfrmKlvWizard wizard;
    Fill(wizard);
    EXPECT_TRUE(wizard.cbGroup[0]->isEnabled());
    EXPECT_FALSE(wizard.cbGroup[1]->isEnabled());
    EXPECT_FALSE(wizard.cbGroupBy[0]->isEnabled());
    wizard.cbGroup[0]->click();
    EXPECT_TRUE(wizard.cbGroupBy[0]->isEnabled());
    EXPECT_FALSE(wizard.cbGroup[1]->isEnabled());  // no choice yet
    // The choice, not the tick, opens the next group, and it also ticks it. The third group stays
    // closed until the second one has a choice as well.
    ChooseGroup(wizard, 0, 1);
    EXPECT_TRUE(wizard.cbGroup[1]->isEnabled());
    EXPECT_TRUE(wizard.cbGroup[1]->isChecked());
    EXPECT_TRUE(wizard.cbGroupBy[1]->isEnabled());
    EXPECT_FALSE(wizard.cbGroup[2]->isEnabled());
    ChooseGroup(wizard, 1, 2);
    EXPECT_TRUE(wizard.cbGroup[2]->isChecked());
    // Clearing the first group has to reach both later ones, not just its neighbour, and take away
    // their ticks as well as disable them.
    wizard.cbGroup[0]->click();  // cleared
    for (int k = 1; k < 3; ++k) {
        EXPECT_FALSE(wizard.cbGroup[k]->isEnabled()) << k;
        EXPECT_FALSE(wizard.cbGroup[k]->isChecked()) << k;
        EXPECT_FALSE(wizard.cbGroupBy[k]->isEnabled()) << k;
    }
}

TEST_F(WizardDialog, ResetChoicesNameTheGroupsChosenWhenTheCalculationsShow) {
    TfrmKlvWizard wizard;
    Fill(wizard);
    wizard.rbReportType[int(TWizardReportType::wtTabular)]->setChecked(true);
    wizard.cbGroup[0]->click();
    ChooseGroup(wizard, 0, 1);
    wizard.Next();
    wizard.Next();
    wizard.Next();
    // Item 1 of the group list is Items.Kind. The line of dashes and the heading take indexes 2
    // and 3, so the groups start at index 4.
    EXPECT_EQ(wizard.ResetList, (QStringList{"End Of Report", "End Of Page", QString(20, '-'),
                                             "End Of Group:", "Items.Kind"}));
    EXPECT_EQ(wizard.sgCalculate->currentRow(), 0);
    EXPECT_EQ(wizard.sgCalculate->currentColumn(), 0);
    EXPECT_EQ(wizard.sgCalculate->horizontalHeaderItem(2)->text(), QStringLiteral("Reset:"));
    // The list is made anew whenever the calculations step is entered. Going back, clearing the
    // group and coming forward again drops the dashes and the heading along with the group.
    wizard.Back();
    wizard.cbGroup[0]->click();
    wizard.Next();
    EXPECT_EQ(wizard.ResetList, (QStringList{"End Of Report", "End Of Page"}));
}

TEST_F(WizardDialog, ResetCellOffersTheResetChoicesAndSkipsTheGroupHeadings) {
    TfrmKlvWizard wizard;
    Fill(wizard);
    wizard.rbReportType[int(TWizardReportType::wtColumnar)]->setChecked(true);
    wizard.cbGroup[0]->click();
    ChooseGroup(wizard, 0, 0);
    // Three calls lead from step 1 to step 4, the calculated values.
    for (int step = 1; step < 4; ++step) wizard.Next();
    wizard.show();
    QTableWidgetItem* reset = wizard.sgCalculate->item(3, 2);
    reset->setText("End Of Page");
    wizard.sgCalculate->setCurrentItem(reset);  // selecting the cell opens its list
    // The combo box is looked up as a child of the table's viewport, as it exists only for the
    // cell being edited.
    auto* list = wizard.sgCalculate->viewport()->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    EXPECT_EQ(items, wizard.ResetList);
    EXPECT_EQ(list->currentIndex(), 1);  // the cell's text
    list->setCurrentIndex(3);
    // Index 3 is the heading, which is no valid answer, so the choice moves on to index 4. That is
    // Items.Name, since group 1 was given item 0.
    Q_EMIT list->activated(3);  // "End Of Group:" heads the groups: the first group is chosen
    EXPECT_EQ(list->currentIndex(), 4);
    wizard.sgCalculate->setCurrentCell(0, 0);  // leaving writes the choice into the cell
    EXPECT_EQ(reset->text(), QStringLiteral("Items.Name"));
    wizard.hide();
}

TEST_F(WizardDialog, ClosingBeforeTheLastStepAsksWhetherToAbort) {
    TfrmKlvWizard wizard;
    Fill(wizard);
    wizard.rbReportType[int(TWizardReportType::wtColumnar)]->setChecked(true);
    wizard.show();
    Box->Answer = TMsgDlgBtn::mbNo;
    // The wizard is at step 1 of 5, so this button still reads "&Cancel" and leads to the
    // question. Answering No must keep the wizard open.
    wizard.btnCancel->click();
    ASSERT_EQ(Box->Texts.size(), 1);
    EXPECT_TRUE(Box->Texts[0].startsWith(QStringLiteral("KlvWizard is not complete.")));
    EXPECT_TRUE(wizard.isVisible());
    Box->Answer = TMsgDlgBtn::mbYes;
    wizard.close();  // the title-bar button takes the same road
    EXPECT_EQ(Box->Texts.size(), 2);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(wizard.IsCanceled);
}

TEST_F(WizardDialog, CancelledWizardLeavesTheReportAlone) {
    const QByteArray before = Report.SaveReportToBytes();
    // With the default No the wizard would refuse to close.
    Box->Answer = TMsgDlgBtn::mbYes;
    test::AnswerNextDialog<TfrmKlvWizard>(false, [](TfrmKlvWizard& wizard) {
        wizard.rbReportType[int(TWizardReportType::wtTabular)]->setChecked(true);
    });
    EXPECT_FALSE(ExecuteReportWizard(Report, nullptr));
    EXPECT_EQ(Report.SaveReportToBytes(), before);
}

TEST_F(WizardDialog, ColumnarReportMadeByTheWizardGeneratesOverTheDataset) {
    test::AnswerNextDialog<TfrmKlvWizard>(true, [](TfrmKlvWizard& wizard) {
        wizard.rbReportType[int(TWizardReportType::wtColumnar)]->setChecked(true);
        wizard.rbReportStyle[int(TWizardStyle::wsCorporative)]->setChecked(true);
        wizard.Next();
        // Kind loses its column but is still used for the group below, so "Fruit" and "Greens" in
        // the output come from the group headers.
        wizard.lvFields->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // Kind
        wizard.Next();
        wizard.cbGroup[0]->click();
        ChooseGroup(wizard, 0, 1);
        wizard.Next();
        // Two sums of the same field with different resets: the first starts again with each Kind
        // and gives 7 for Fruit, the second runs through the whole report and gives 12.
        wizard.sgCalculate->item(0, 0)->setText("Items.Qty");
        wizard.sgCalculate->item(0, 1)->setText("Sum");
        wizard.sgCalculate->item(0, 2)->setText("Items.Kind");
        wizard.sgCalculate->item(1, 0)->setText("Items.Qty");
        wizard.sgCalculate->item(1, 1)->setText("Sum");
        wizard.sgCalculate->item(1, 2)->setText("End Of Report");
        wizard.Next();
        wizard.btnCancel->click();  // "&Create"
    });
    ASSERT_TRUE(ExecuteReportWizard(Report, nullptr));
    EXPECT_EQ(Report.GetBandLineNo(TBandType::btGroupHeader), 0);
    Items.Open();
    Report.SetTwoPass(true);
    Report.PrepareReport();
    ASSERT_GE(Report.PageCount(), 1);
    const QStringList texts = test::Texts(test::RecordedItems(Report.GetPage(0, 0)->Data()));
    const QString all = texts.join(u'|');
    for (const char* expected :
         {"<Report title>", "Name", "Qty", "Price", "Fruit", "Greens", "Apple", "Leek", "7", "12"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected)))
            << expected << " in " << all.toStdString();
    // Page number and page count of the corporate footer: page 1 of 1.
    EXPECT_GE(texts.count(QStringLiteral("1")), 2) << all.toStdString();
}

}  // namespace
}  // namespace klv
