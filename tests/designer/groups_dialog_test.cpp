// The groups dialog: a header and its footer are one entry; closing with a new group adds a
// header after the existing headers and a footer before the existing footers; closing without a
// change leaves the bands; deleting an entry removes both of its bands.
#include "designer/GroupsDialog.h"
#include "model/Kalvento.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace klv {
namespace {

class GroupsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        int header = 0, footer = 0;
        report.AddGroup(header, footer, true, false, false, 0, QStringLiteral("Sales.customer"));
        report.AddGroup(header, footer, false, false, false, 0, QStringLiteral("Sales.order"));
    }
    std::vector<TBandType> Types() const {
        std::vector<TBandType> types;
        for (const TKlvBand* band : report.Bands()) types.push_back(band->BandType());
        return types;
    }
    std::vector<QString> Expressions() const {
        std::vector<QString> expressions;
        for (const TKlvBand* band : report.Bands())
            if (band->IsGroup()) expressions.push_back(band->Expression());
        return expressions;
    }
    TKalvento report;
};

TEST_F(GroupsDialog, AHeaderAndItsFooterShowAsOneEntry) {
    TfrmGroups dialog(report);
    ASSERT_EQ(dialog.lbGroups->count(), 2);
    EXPECT_EQ(dialog.lbGroups->item(0)->text(),
              GetString(0, msg::GroupName) + QStringLiteral("/Sales.customer"));
    const std::vector<TGroup> groups = dialog.Groups();
    EXPECT_EQ(groups[0].lstBands.size(), 2u);
    EXPECT_TRUE(groups[0].boolNewPage);
    // The first entry is selected and shown; an expression that is no field is in item 0.
    EXPECT_EQ(dialog.lbGroups->currentRow(), 0);
    EXPECT_TRUE(dialog.cbStartNewPage->isChecked());
    EXPECT_EQ(dialog.cbData->currentIndex(), 0);
    EXPECT_EQ(dialog.cbData->currentText(), QStringLiteral("Sales.customer"));
    EXPECT_FALSE(dialog.Modified);
}

TEST_F(GroupsDialog, AnEntryWithDifferentFlagsIsASeparateGroup) {
    TKlvBand* footer = report.GetBand(report.GetIndexBand(TBandType::btGroupFooter));
    footer->SetNewPage(!footer->NewPage());
    EXPECT_EQ(ReportGroups(report).size(), 3u);
}

TEST_F(GroupsDialog, AnAddedGroupGoesInsideTheExistingOnes) {
    TfrmGroups dialog(report);
    dialog.AddGroup();
    dialog.SetGroupExpression(QStringLiteral("Sales.line"));
    ASSERT_TRUE(dialog.Modified);
    ApplyGroups(report, dialog.Groups());
    using B = TBandType;
    EXPECT_EQ(Types(), (std::vector<B>{B::btPageHeader, B::btGroupHeader, B::btGroupHeader,
                                       B::btGroupHeader, B::btDetail, B::btGroupFooter,
                                       B::btGroupFooter, B::btGroupFooter, B::btPageFooter}));
    EXPECT_EQ(Expressions(), (std::vector<QString>{"Sales.customer", "Sales.order", "Sales.line",
                                                   "Sales.line", "Sales.order", "Sales.customer"}));
}

TEST_F(GroupsDialog, ClosingWithoutAChangeLeavesTheBandList) {
    const std::vector<TKlvBand*> before = report.Bands();
    TfrmGroups dialog(report);
    dialog.lbGroups->setCurrentRow(1);  // looking is no change
    EXPECT_FALSE(dialog.Modified);
    EXPECT_EQ(report.Bands(), before);
}

TEST_F(GroupsDialog, DeletingAnEntryRemovesBothOfItsBands) {
    TfrmGroups dialog(report);
    dialog.ConfirmDelete = [] { return true; };
    dialog.lbGroups->setCurrentRow(0);
    dialog.DeleteGroup();
    EXPECT_EQ(dialog.lbGroups->currentRow(), 0);  // the one before, or the first
    ApplyGroups(report, dialog.Groups());
    EXPECT_EQ(Expressions(), (std::vector<QString>{"Sales.order", "Sales.order"}));
    EXPECT_EQ(report.BandCount(), 5);
}

TEST_F(GroupsDialog, RefusingTheDeletionKeepsTheEntry) {
    TfrmGroups dialog(report);
    dialog.ConfirmDelete = [] { return false; };
    dialog.DeleteGroup();
    EXPECT_EQ(dialog.lbGroups->count(), 2);
    EXPECT_FALSE(dialog.Modified);
}

TEST_F(GroupsDialog, MovingAnEntryChangesTheNestingAndFlagsReachBothBands) {
    TfrmGroups dialog(report);
    dialog.MoveGroup(1, 0);
    dialog.cbRePrintHeader->setChecked(true);  // on the moved entry, now selected
    dialog.cbLessThan->setChecked(true);
    ApplyGroups(report, dialog.Groups());
    EXPECT_EQ(Expressions(), (std::vector<QString>{"Sales.order", "Sales.customer",
                                                   "Sales.customer", "Sales.order"}));
    for (const TKlvBand* band : report.Bands())
        if (band->Expression() == QStringLiteral("Sales.order")) {
            EXPECT_TRUE(band->ReprintHeader());
            EXPECT_EQ(band->LessThan(), 0);  // ticked with an empty edit: 0
        }
}

}  // namespace
}  // namespace klv
