// The report explorer over a small report: what its three trees show, nodes that address a band
// and a control as a pair, moving controls by their nodes, the variable and parameter dialogs
// applying only on OK, and explorer items dropped onto a band of the design surface.
#include "../controls/ModalAnswer.h"
#include "designer/DesignSurface.h"
#include "designer/ReportExplorer.h"
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/ParameterDialog.h"
#include "dialogs/VariableDialog.h"
#include "explorer_answering_box.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/KlvLabel.h"
#include "model/KlvVariable.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace klv {
namespace {

// Drives the explorer against a small live report and checks the model, the trees and two callback
// counters. The fixture builds a report with one group, two detail controls, one variable and one
// parameter over a two-field dataset, then hands it to the explorer. Tests pick tree nodes, call
// the explorer's methods and compare what the report holds afterwards with what the trees say.
// Changes rebuild the trees, so nodes are looked up again through Top and BandNode instead of
// being kept. ExplorerDrop adds a design surface on the same report and feeds it the payloads that
// the tree models produce.
class ReportExplorer : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite, so again for ExplorerDrop, which inherits it. The
    // registration therefore has to tolerate being repeated in one process.
    static void SetUpTestSuite() { RegisterReportModelClasses(); }

    void SetUp() override {
        orders.SetName(QStringLiteral("Orders"));
        orders.AddField(QStringLiteral("ID"), TFieldType::ftInteger);
        orders.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40);
        // The manager gets a pointer to the fixture's own dataset, which has its name and fields
        // before the explorer reads them.
        manager.Datasets().Add()->SetDataset(&orders);
        report.SetDataManager(&manager);
        int header = 0, footer = 0;
        report.AddGroup(header, footer, false, false, false, 0, QStringLiteral("CUSTOMER.ID"));
        // Looked up after AddGroup, because the new group header goes in ahead of the detail band
        // and shifts its index. Detail is then the third of five bands, followed by the group
        // footer.
        detail = report.GetBand(report.GetIndexBand(TBandType::btDetail));
        Add<TKlvLabel>(*detail, QStringLiteral("Caption"));
        Add<TKlvExpression>(*detail, QStringLiteral("Amount"));
        TKlvVariable* total = report.Variables().Add();
        total->SetName(QStringLiteral("Total"));
        total->SetExpression(QStringLiteral("SUM(Orders.ID)"));
        TKlvParameter* minimum = report.Parameters().Add();
        minimum->SetName(QStringLiteral("MinAmount"));
        minimum->SetDisplayLabel(QStringLiteral("Minimum amount"));
        // The tests count from zero without a reset, for example expecting exactly 1 after one
        // deletion, so SetReport below must not raise either callback.
        explorer.OnBeforeChange = [this] { ++before; };
        explorer.OnChanged = [this] { ++changed; };
        explorer.SetReport(&report);
    }

    // AddElement returns the new control's index, which Object turns into a pointer. The cast is
    // unchecked and relies on the band creating exactly the class whose info it was given. The
    // control belongs to the band, so the pointer ends with it.
    template <class T>
    T* Add(TKlvBand& band, const QString& name) {
        auto* control = static_cast<T*>(band.Object(band.AddElement(T::StaticClassInfo())));
        control->SetDisplayName(name);
        return control;
    }
    QTreeWidgetItem* Top(QTreeWidget* tree, int i) const { return tree->topLevelItem(i); }
    // Ask again after each change: a node fetched before a rebuild may no longer exist.
    QTreeWidgetItem* BandNode(const TKlvBand* band) const { return explorer.FindBandNode(band); }
    // Direct children only, first column, in tree order.
    QStringList Children(const QTreeWidgetItem* item) const {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
        return texts;
    }
    // Reads the model and not the tree, so a test can compare it with Children and notice when the
    // two drift apart.
    QStringList DetailNames() const {
        QStringList names;
        for (const TKlvControl* c : detail->Objects()) names << c->DisplayName();
        return names;
    }

    // Declaration order matters: members are destroyed in reverse, so the explorer goes before the
    // report, and the report before the manager and the dataset it reaches through pointers.
    TMemoryDataSet orders;
    TKlvDataManager manager;
    TKalvento report;
    // Borrowed from the report, which owns its bands.
    TKlvBand* detail = nullptr;
    TfrmKlvExplorer explorer;
    // How often OnBeforeChange and OnChanged have fired since the fixture was set up or the test
    // last reset them.
    int before = 0, changed = 0;
};

TEST_F(ReportExplorer, TreesShowBandsWithControlsDatasetsWithFieldsAndTheVariables) {
    QStringList bands;
    for (int i = 0; i < explorer.tvReportStructure->topLevelItemCount(); ++i) {
        bands << Top(explorer.tvReportStructure, i)->text(0);
        EXPECT_TRUE(Top(explorer.tvReportStructure, i)->font(0).bold());
    }
    // A group band shows its expression after its name.
    EXPECT_EQ(bands, QStringList({"PageHeader", "GroupHeader: CUSTOMER.ID", "Detail",
                                  "GroupFooter: CUSTOMER.ID", "PageFooter"}));
    EXPECT_EQ(Children(BandNode(detail)), QStringList({"Caption", "Amount"}));

    ASSERT_EQ(explorer.tvDataSources->topLevelItemCount(), 1);
    QTreeWidgetItem* data = Top(explorer.tvDataSources, 0);
    EXPECT_EQ(data->text(0), "Orders");
    // Display name, two blanks, the type without its prefix, the size when there is one.
    EXPECT_EQ(Children(data), QStringList({"ID  Integer", "NAME  String (40)"}));

    ASSERT_EQ(explorer.tvVariables->topLevelItemCount(), 3);
    EXPECT_EQ(Top(explorer.tvVariables, 0)->text(0), "System variables");
    EXPECT_EQ(Top(explorer.tvVariables, 0)->childCount(), 15);
    // The drop test drags this same child 7 and expects a page number control, so the position
    // matters there too.
    EXPECT_EQ(Top(explorer.tvVariables, 0)->child(7)->text(0), "PageNo");
    EXPECT_EQ(Top(explorer.tvVariables, 1)->text(0), "Custom variables");
    EXPECT_EQ(Children(Top(explorer.tvVariables, 1)), QStringList({"Total"}));
    EXPECT_EQ(Top(explorer.tvVariables, 2)->text(0), "Parameters");
    // The tree shows the parameter's name, not its display label "Minimum amount".
    EXPECT_EQ(Children(Top(explorer.tvVariables, 2)), QStringList({"MinAmount"}));
}

TEST_F(ReportExplorer, NodesAddressControlsPastAThousandInTheirOwnBand) {
    // Band index x 1000 + control index would make control 1000 of one band control 0 of the
    // next band.
    const int detailIndex = detail->Index();
    // The group footer follows the detail band, so detailIndex + 1 is a valid band.
    TKlvBand* next = report.GetBand(detailIndex + 1);
    TKlvLabel* nextFirst = Add<TKlvLabel>(*next, QStringLiteral("NextFirst"));
    while (detail->ObjectCount() < 1001) Add<TKlvLabel>(*detail, QStringLiteral("Filler"));
    // The fixture's two controls and 999 fillers take indexes 0 to 1000, which leaves 1001 for
    // this one.
    TKlvLabel* last = Add<TKlvLabel>(*detail, QStringLiteral("Last"));  // control 1001
    // The controls were added straight to the bands, so the tree does not have them until it is
    // refreshed.
    explorer.Refresh();
    QTreeWidgetItem* node = BandNode(detail)->child(1001);
    // A child's position under its band node is the control's index. With detail at band index 2,
    // a packed number would be 2 x 1000 + 1001 = 3001, which reads back as control 1 of band 3.
    EXPECT_EQ(NodeOf(node), (TExplorerNode{TExplorerNodeKind::nkControl, detailIndex, 1001}));
    explorer.SelectNode(node);
    EXPECT_TRUE(last->Selected());
    EXPECT_FALSE(nextFirst->Selected());

    explorer.show();
    explorer.SelectComponent(last);
    // Compared by pointer: selecting a component finds the existing node and does not rebuild the
    // tree, so `node` can still be used for the move below.
    EXPECT_EQ(explorer.tvReportStructure->currentItem(), node);

    // The last control moves before the first of the next band.
    EXPECT_TRUE(explorer.MoveNode(node, BandNode(next)->child(0)));
    EXPECT_EQ(last->ParentBand(), next);
    // The same object changes bands; it is not replaced by a copy, so pointers to it stay good.
    // The detail band drops from 1002 controls to 1001.
    EXPECT_EQ(next->Object(0), last);
    EXPECT_EQ(detail->ObjectCount(), 1001);
}

struct TMoveCase {
    const char* rule;
    int source;       // control index in the detail band
    int targetBand;   // offset from the detail band
    int targetIndex;  // control index; -1: the band node
    // Names left in the detail band, in order; a control that went to another band is missing
    // here.
    QStringList detailAfter;
    bool moved;
};

// Removing the source shifts the controls behind it. Moving 0 onto 2 in Caption, Amount, C first
// leaves Amount, C with the target now at 1, so inserting there gives Amount, Caption, C.
// Inserting at the old index 2 would put Caption after C.
TEST_F(ReportExplorer, DraggingAControlNodeMovesItBeforeTheTargetOrToTheBandsEnd) {
    const TMoveCase cases[] = {
        {"the third onto the first makes it the first; the others keep their order",
         2,
         0,
         0,
         {"C", "Caption", "Amount"},
         true},
        {"the first onto the third goes just before it", 0, 0, 2, {"Amount", "Caption", "C"}, true},
        {"onto its own band's node it goes to the end", 0, 0, -1, {"Amount", "C", "Caption"}, true},
        {"onto another band's node it leaves for that band's end",
         1,
         1,
         -1,
         {"Caption", "C"},
         true},
        {"onto itself nothing moves", 1, 0, 1, {"Caption", "Amount", "C"}, false},
    };
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Clears all bands, not just detail, because the case that moves a control to the next
        // band leaves it there.
        for (TKlvBand* band : report.Bands()) band->DeleteAllElements();
        Add<TKlvLabel>(*detail, QStringLiteral("Caption"));
        Add<TKlvLabel>(*detail, QStringLiteral("Amount"));
        TKlvLabel* moving = Add<TKlvLabel>(*detail, QStringLiteral("C"));
        // C gets a position of its own, so the check below can tell whether a move between nodes
        // disturbs the place of the control within its band.
        moving->SetLeft(33);
        moving->SetTop(44);
        explorer.Refresh();
        // Reset for each case, since the check below expects one announcement for a move and none
        // when nothing moves.
        before = 0;
        // Taken before the move, because afterwards the index may belong to another control or the
        // source may be in another band.
        TKlvControl* source = detail->Object(c.source);
        TKlvBand* targetBand = report.GetBand(detail->Index() + c.targetBand);
        QTreeWidgetItem* target =
            c.targetIndex < 0 ? BandNode(targetBand) : BandNode(targetBand)->child(c.targetIndex);
        EXPECT_EQ(explorer.MoveNode(BandNode(detail)->child(c.source), target), c.moved);
        EXPECT_EQ(DetailNames(), c.detailAfter);
        EXPECT_EQ(before, c.moved ? 1 : 0);
        // Labels that were never positioned sit at 10, 40. Only the first case moves C, which has
        // to keep 33, 44.
        EXPECT_EQ(QPoint(source->Left(), source->Top()),
                  source == moving ? QPoint(33, 44) : QPoint(10, 40));
        if (c.targetBand != 0) {
            EXPECT_EQ(targetBand->Objects().back(), source);
        }
        // The tree follows the model.
        EXPECT_EQ(Children(BandNode(detail)), c.detailAfter);
    }
}

TEST_F(ReportExplorer, DeletingANodeDeletesItsControlAfterAnnouncingTheChange) {
    // Opened beforehand so that the rebuild has an expanded state to carry over.
    BandNode(detail)->setExpanded(true);
    explorer.DeleteNode(BandNode(detail)->child(0));
    // BandNode is called again here because the deletion has replaced the tree's items.
    EXPECT_TRUE(BandNode(detail)->isExpanded());  // the rebuilt tree keeps what was open
    EXPECT_EQ(DetailNames(), QStringList({"Amount"}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Children(BandNode(detail)), QStringList({"Amount"}));
}

TEST_F(ReportExplorer, VariableDialogAppliesNameExpressionAndCalculationOnlyOnOk) {
    explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, 1)->child(0));
    // Cancel comes first: it must leave the variable untouched, so the OK round finds the same
    // starting texts in the dialog.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The answer is set up before EditVariable runs, because the modal dialog blocks that call
        // until it is closed. The lambda checks and fills the dialog just before it is answered
        // with OK or Cancel.
        test::AnswerNextDialog<TfrmKlvVariable>(ok, [](TfrmKlvVariable& d) {
            EXPECT_EQ(d.edVariableName->text(), "Total");
            EXPECT_EQ(d.edExpression->text(), "SUM(Orders.ID)");
            // The group is offered; there is no other variable to follow.
            EXPECT_TRUE(d.rbCalculate[1]->isEnabled());
            // Total is the only variable and cannot follow itself. The test for adding finds the
            // same button enabled, since a new variable can follow Total.
            EXPECT_FALSE(d.rbCalculate[2]->isEnabled());
            d.edVariableName->setText(QStringLiteral("GrandTotal"));
            d.edExpression->setText(QStringLiteral("Orders.ID"));
            d.rbMethod[int(TCalcType::ctSum)]->setChecked(true);
        });
        explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, 1)->child(0));
        explorer.EditVariable();
        const TKlvVariable* total = report.Variables().Items(0);
        EXPECT_EQ(total->Name(), ok ? "GrandTotal" : "Total");
        EXPECT_EQ(total->Expression(), ok ? "Orders.ID" : "SUM(Orders.ID)");
        EXPECT_EQ(total->Calculation().CalcType(), ok ? TCalcType::ctSum : TCalcType::ctNothing);
        // The counter is not reset between rounds: Cancel leaves it at 0, so the 1 after OK comes
        // from that round alone.
        EXPECT_EQ(before, ok ? 1 : 0);
    }
    EXPECT_EQ(Children(Top(explorer.tvVariables, 1)), QStringList({"GrandTotal"}));
}

TEST_F(ReportExplorer, TheVariableExpressionButtonTakesTheBuildersTextOnlyOnOk) {
    for (bool ok : {false, true}) {
        TfrmKlvVariable dialog;
        dialog.FDataManager = &manager;
        // The last argument is the list of other variables, empty here. The dialog works on its
        // own texts and nothing is applied to the report, so both rounds start from
        // SUM(Orders.ID).
        dialog.Load(*report.Variables().Items(0), explorer.lstGroups, {});
        test::AnswerNextDialog<TfrmExpBuilder>(ok, [](TfrmExpBuilder& builder) {
            EXPECT_EQ(builder.Expression(), "SUM(Orders.ID)");
            builder.SetExpression(QStringLiteral("COUNT(Orders.ID)"));
        });
        // click() returns only after the builder has been answered, so the edit can be checked on
        // the next line.
        dialog.btnExpression->click();
        EXPECT_EQ(dialog.edExpression->text(), ok ? "COUNT(Orders.ID)" : "SUM(Orders.ID)");
    }
}

TEST_F(ReportExplorer, ParameterDialogAppliesOnlyOnOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        test::AnswerNextDialog<TfrmParameter>(ok, [](TfrmParameter& d) {
            EXPECT_EQ(d.edName->text(), "MinAmount");
            EXPECT_EQ(d.edDisplayName->text(), "Minimum amount");
            d.edName->setText(QStringLiteral("Floor"));
            d.edValue->setText(QStringLiteral("12"));
            d.rbAskUndefined->setChecked(true);
        });
        explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, 2)->child(0));
        explorer.EditVariable();
        const TKlvParameter* parameter = report.Parameters().Items(0);
        EXPECT_EQ(parameter->Name(), ok ? "Floor" : "MinAmount");
        // The parameter starts without a value, which reads as an empty text, and with the mode
        // pmAskAlways. Cancel has to leave both as they were.
        EXPECT_EQ(parameter->Value().AsString(), ok ? "12" : "");
        EXPECT_EQ(parameter->ParameterMode(),
                  ok ? TKlvParameterMode::pmAskUndefined : TKlvParameterMode::pmAskAlways);
        EXPECT_EQ(before, ok ? 1 : 0);
    }
}

TEST_F(ReportExplorer, AddCreatesAParameterUnderParametersAndAVariableElsewhere) {
    struct TAdd {
        int folder;
        bool ok;
        // Totals expected after this step, not the number added by it.
        int variables, parameters;
    };
    // The steps build on each other, so their order matters: variables and parameters go from 1
    // and 1 to 1 and 2 with the second step, and to 2 and 2 with the last. Folder 0, the system
    // variables, also leads to a new custom variable.
    for (const TAdd& a :
         {TAdd{2, false, 1, 1}, TAdd{2, true, 1, 2}, TAdd{0, false, 1, 2}, TAdd{0, true, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "folder " << a.folder << (a.ok ? " OK" : " Cancel"));
        explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, a.folder));
        // The dialog type awaited must match the one the selected folder opens, so a wrong choice
        // by the explorer shows up here as well.
        if (a.folder == 2)
            test::AnswerNextDialog<TfrmParameter>(
                a.ok, [](TfrmParameter& d) { d.edName->setText(QStringLiteral("Region")); });
        else
            test::AnswerNextDialog<TfrmKlvVariable>(a.ok, [](TfrmKlvVariable& d) {
                EXPECT_TRUE(d.rbCalculate[2]->isEnabled());  // Total is there to follow
                d.edVariableName->setText(QStringLiteral("Count"));
            });
        explorer.AddVariable();
        EXPECT_EQ(report.Variables().Count(), a.variables);
        EXPECT_EQ(report.Parameters().Count(), a.parameters);
    }
    EXPECT_EQ(Children(Top(explorer.tvVariables, 1)), QStringList({"Total", "Count"}));
    EXPECT_EQ(Children(Top(explorer.tvVariables, 2)), QStringList({"MinAmount", "Region"}));
}

TEST_F(ReportExplorer, DeletingAVariableAsksFirstAndParametersAreNotDeleted) {
    // No comes first so that the variable is still there to be deleted in the second round.
    for (TMsgDlgBtn answer : {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}) {
        // Answers the questions while it is in scope. A fresh one per round starts the count at
        // zero again.
        test::TAnsweredQuestions questions(answer);
        explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, 2)->child(0));
        EXPECT_FALSE(explorer.btnVarDelete->isEnabled());
        // Called directly despite the disabled button: the method itself must also leave
        // parameters alone, and without asking.
        explorer.DeleteVariable();
        EXPECT_EQ(report.Parameters().Count(), 1);
        EXPECT_EQ(questions.Asked(), 0);
        explorer.tvVariables->setCurrentItem(Top(explorer.tvVariables, 1)->child(0));
        EXPECT_TRUE(explorer.btnVarDelete->isEnabled());
        explorer.DeleteVariable();
        EXPECT_EQ(questions.Asked(), 1);
        EXPECT_EQ(report.Variables().Count(), answer == TMsgDlgBtn::mbYes ? 0 : 1);
    }
    EXPECT_EQ(Top(explorer.tvVariables, 1)->childCount(), 0);
}

// --- drops on the design surface ----------------------------------------------------------------

class ExplorerDrop : public ReportExplorer {
protected:
    void SetUp() override {
        // The base builds the report first, so the surface receives it with its bands and controls
        // in place.
        ReportExplorer::SetUp();
        surface.SetReport(&report);
        surface.show();
    }
    // The model index of a tree's node, as a drag from the view hands it to the model.
    static QModelIndex IndexOf(const QTreeWidgetItem* item) {
        // Recurses up to the top level, since a child's index is only valid relative to its
        // parent's. The second field of the first dataset becomes row 1 under the index of row 0.
        // The const_casts are there because Qt's lookup functions take non-const pointers, though
        // they only search.
        QTreeWidget* tree = item->treeWidget();
        if (QTreeWidgetItem* parent = item->parent())
            return tree->model()->index(parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)), 0,
                                        IndexOf(parent));
        return tree->model()->index(tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)),
                                    0);
    }
    // The payload a drag of the node carries; nullptr when the node cannot be dragged.
    static std::unique_ptr<QMimeData> DragData(const QTreeWidgetItem* node) {
        // mimeData returns a new object that the caller owns, hence the unique_ptr.
        return std::unique_ptr<QMimeData>(node->treeWidget()->model()->mimeData({IndexOf(node)}));
    }
    // Drags `node` onto `local` of the detail band; true when the surface took it.
    bool Drop(const QTreeWidgetItem* node, QPoint local) {
        // Held for the whole call, because the drag events keep just a pointer to the payload.
        const std::unique_ptr<QMimeData> data = DragData(node);
        // A node that cannot be dragged gives no payload and counts as a refused drop. The point
        // is relative to the band's area, so it is shifted to surface coordinates.
        return data && Send(*data, surface.BandAreaRect(detail->Index()).topLeft() + local);
    }
    // As a drag does: entering the surface makes it the target of the drop that follows.
    bool Send(const QMimeData& data, QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared so that isAccepted below reports the surface's own decision and not a state the
        // event started with.
        event.ignore();
        QCoreApplication::sendEvent(&surface, &event);
        return event.isAccepted();
    }
    // As a member of the derived class it is destroyed before the report in the base.
    TKlvDesignSurface surface;
};

TEST_F(ExplorerDrop, FieldsVariablesParametersAndSystemDataCreateTheirControlsAtTheDropPoint) {
    // Fields left empty are not all compared: the system datum is checked by its kind, and a label
    // has no expression to check.
    struct TExpected {
        QString className, expression, displayName;
        QPoint at;
    };
    struct TDropCase {
        const char* rule;
        QTreeWidgetItem* node;
        // In creation order, which is also the order in the band. A field yields two controls, the
        // others one.
        std::vector<TExpected> created;
    };
    QTreeWidgetItem* variables = Top(explorer.tvVariables, 1);
    // The node pointers are collected once, so nothing in the loop may rebuild the explorer's
    // trees. In the field case the label starts at x 30 and the expression at 30 + 50 + 2 = 82, on
    // the same top.
    const TDropCase cases[] = {
        {"a field: a label with its name, and right of it an expression on caption.field",
         Top(explorer.tvDataSources, 0)->child(1),
         {{"TKlvLabel", {}, "NAME", {30, 5}},
          {"TKlvExpression", "Orders.NAME", "Orders.NAME", {30 + 50 + 2, 5}}}},
        {"a variable: an expression on its name showing its expression",
         variables->child(0),
         {{"TKlvExpression", "Total", "SUM(Orders.ID)", {30, 5}}}},
        {"a parameter: an expression on its name showing its display label",
         Top(explorer.tvVariables, 2)->child(0),
         {{"TKlvExpression", "MinAmount", "Minimum amount", {30, 5}}}},
        {"a system datum: a system-data control of that kind",
         Top(explorer.tvVariables, 0)->child(7),
         {{"TKlvSysData", {}, {}, {30, 5}}}},
    };
    for (const TDropCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Starting from an empty band makes the control indexes match the positions in `created`.
        detail->DeleteAllElements();
        ASSERT_TRUE(Drop(c.node, {30, 5}));
        // Asserted, not just expected, because the loop below uses the same index for both lists.
        ASSERT_EQ(detail->ObjectCount(), int(c.created.size()));
        for (size_t i = 0; i < c.created.size(); ++i) {
            const TKlvControl* control = detail->Object(int(i));
            const TExpected& e = c.created[i];
            EXPECT_EQ(control->ClassName(), e.className);
            EXPECT_EQ(QPoint(control->Left(), control->Top()), e.at);
            // Everything a drop creates ends up selected, so for a field both the label and its
            // expression are.
            EXPECT_TRUE(control->Selected());
            if (auto* expression = dynamic_cast<const TKlvExpression*>(control)) {
                EXPECT_EQ(expression->Expression(), e.expression);
                EXPECT_EQ(expression->DisplayName(), e.displayName);
            } else if (auto* sysData = dynamic_cast<const TKlvSysData*>(control)) {
                // Child 7 of the system variables is PageNo, and the control must take over that
                // kind.
                EXPECT_EQ(sysData->SysData(), TKlvSysDataType::sdPageNo);
            } else {
                EXPECT_EQ(control->DisplayName(), e.displayName);
                // The remaining case is the field's label, which is created in bold to stand out
                // as a caption.
                EXPECT_TRUE(control->Font().Style().Contains(TFontStyle::fsBold));
            }
        }
    }
}

TEST_F(ExplorerDrop, TopNodesStructureNodesForeignPayloadsAndDropsOffTheBandsCreateNothing) {
    // A null payload means the model offers nothing to drag, so folders and datasets cannot start
    // one.
    EXPECT_FALSE(DragData(Top(explorer.tvDataSources, 0)));
    EXPECT_FALSE(DragData(Top(explorer.tvVariables, 1)));
    // A control node moves within its tree only.
    const std::unique_ptr<QMimeData> move = DragData(BandNode(detail)->child(0));
    ASSERT_TRUE(move);
    // The control node does carry a payload for moves inside the tree, but it is not recognised as
    // an explorer item, so the surface has nothing to create from it.
    EXPECT_FALSE(ExplorerDragItem(*move));
    EXPECT_FALSE(DragData(BandNode(detail)));
    // A local count of controls that hides the fixture's counter of the same name.
    const int before = detail->ObjectCount();
    QMimeData foreign;
    // Both payloads carry the explorer's own mime type and five parts separated by newlines, so
    // they must be refused for their content. They are sent to the middle of the band, where
    // position is no reason to refuse.
    foreign.setData(QLatin1String(kExplorerItemMimeType), "9\nx\ny\nz\n0");
    EXPECT_FALSE(Send(foreign, surface.BandAreaRect(detail->Index()).center()));
    foreign.setData(QLatin1String(kExplorerItemMimeType), "1\n\n\n\n99");
    EXPECT_FALSE(Send(foreign, surface.BandAreaRect(detail->Index()).center()));
    // A valid field this time, so only the place can be the reason for refusal. Subtracting
    // QPoint(-30, 5) moves 30 to the right and 5 up, just above the band's area.
    const std::unique_ptr<QMimeData> field = DragData(Top(explorer.tvDataSources, 0)->child(0));
    // On a band's title.
    EXPECT_FALSE(Send(*field, surface.BandAreaRect(detail->Index()).topLeft() - QPoint(-30, 5)));
    // The refusals must also leave no trace: the band still has the controls it started with.
    EXPECT_EQ(detail->ObjectCount(), before);
}

}  // namespace
}  // namespace klv
