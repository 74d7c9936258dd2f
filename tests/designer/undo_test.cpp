// The designer's undo history: each kind of edit (a toolbar command, a drag, a dialog confirmed,
// an outside edit announced through BeforeChange) undone gives the report's stream exactly as
// before it and redone exactly as after it; one drag and one run of nudges are one entry; the
// depth is bounded; loading and a new report clear the history.
#include "designer/DesignSurface.h"
#include "designer/GroupsDialog.h"
#include "designer/KlvDesigner.h"
#include "designer/ObjectInspector.h"
#include "designer/ReportDesignerWindow.h"
#include "designer/UndoStack.h"
#include "dialogs/ControlEditor.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace klv {
namespace {

// Undo and Redo are handed the current state and keep it for the opposite direction. After
// Undo("c") and Undo("b") the redos are "c" and "b", so the first Redo yields "b". The Undo that
// finds nothing must not add a redo either, or that Redo would yield "a".
TEST(UndoStack, UndoAndRedoSwapStatesAndANewEditEndsTheRedos) {
    TDesignUndoStack stack;
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(stack.Undo("c"), "b");
    EXPECT_EQ(stack.Undo("b"), "a");
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_EQ(stack.Undo("a"), QByteArray());  // nothing left: nothing to restore
    EXPECT_EQ(stack.Redo("a"), "b");
    stack.Push("b2");
    EXPECT_FALSE(stack.CanRedo());
    // The redo put "a" back among the undo states and "b2" came on top of it.
    EXPECT_EQ(stack.UndoCount(), 2);
}

TEST(UndoStack, PushesUnderOneKeyInARowAreOneEntry) {
    TDesignUndoStack stack;
    stack.Push("a", QStringLiteral("nudge"));
    stack.Push("b", QStringLiteral("nudge"));
    EXPECT_EQ(stack.UndoCount(), 1);
    stack.Push("c");
    stack.Push("d", QStringLiteral("nudge"));
    // The keyless "c" ends the run, so "d" is a new entry although its key was used before: the
    // first run, "c" and "d" make three.
    EXPECT_EQ(stack.UndoCount(), 3);
    EXPECT_EQ(stack.Undo("e"), "d");
    stack.Push("f", QStringLiteral("nudge"));  // an undo ends the run
    // The undo left two entries; had the run gone on, "f" would have joined it and the count would
    // still be 2.
    EXPECT_EQ(stack.UndoCount(), 3);
}

TEST(UndoStack, TheDepthDropsTheOldestStates) {
    TDesignUndoStack stack;
    EXPECT_EQ(stack.Depth(), 100);
    stack.SetDepth(2);
    // With a depth of 2 the third push drops "a", so the undos yield "c", then "b", then nothing.
    for (const char* state : {"a", "b", "c"}) stack.Push(state);
    EXPECT_EQ(stack.UndoCount(), 2);
    EXPECT_EQ(stack.Undo("d"), "c");
    EXPECT_EQ(stack.Undo("c"), "b");
    EXPECT_FALSE(stack.CanUndo());
    stack.SetDepth(0);  // below one keeps one
    EXPECT_EQ(stack.Depth(), 1);
}

// Accepts at once and renames the control: a property dialog confirmed.
class TRenamingEditor : public TKlvBaseEditor {
public:
    void BeforeEditProperties() override {
        // The zero timer fires only when events are processed, so the answer is given from the
        // event loop and not from inside this hook. FAccept is read at that moment, not when the
        // timer is started.
        QTimer::singleShot(0, this, [this] { FAccept ? accept() : reject(); });
    }
    void AfterEditProperties() override {
        FKlvControl->SetDisplayName(QStringLiteral("Renamed"));
        FKlvControl->SetWidth(123);
    }
    // Static because the registered factory creates the editor, so a test has no instance on which
    // to set the answer. TearDown puts it back to true for the next test.
    static inline bool FAccept = true;
};

class DesignerUndo : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelClasses();
        // The registration is global and goes by class name, which is why TearDown has to remove
        // it again.
        RegisterKlvEditor(QStringLiteral("TKlvLabel"), QStringLiteral("TRenamingEditor"),
                          [] { return new TRenamingEditor; });
        TKlvBand* detail = report.GetBand(1);
        detail->SetHeight(100);
        label = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
        label->SetLeft(10);
        label->SetTop(10);
        designer.SetReport(&report);
        window = std::make_unique<TfrmReportDesigner>(designer);
        window->show();
    }
    void TearDown() override {
        // The window was built on the designer, so it goes first, while the designer and the
        // report still exist.
        window.reset();
        UnRegisterKlvEditor(QStringLiteral("TKlvLabel"));
        TRenamingEditor::FAccept = true;
    }
    QByteArray Stream() const { return report.SaveReportToBytes(); }
    // Runs `edit` and checks that undo and redo give back the streams around it exactly.
    void ExpectUndoable(const std::function<void()>& edit) {
        const QByteArray before = Stream();
        // Counted relative to the start, so one test can call this several times. Each call ends
        // with a redo, and the next edit therefore starts from the edited report.
        const int entries = window->UndoStack().UndoCount();
        edit();
        const QByteArray after = Stream();
        // An edit without effect would make the stream comparisons below pass for nothing. The
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_EQ(window->UndoStack().UndoCount(), entries + 1) << "one edit, one entry";
        window->Undo();
        EXPECT_EQ(Stream(), before);
        window->Redo();
        EXPECT_EQ(Stream(), after);
    }
    // Turns a point of the detail band (index 1) into surface coordinates. The label's corner is
    // at (10, 10), so the (20, 15) used for the mouse is 10 to the right of it and 5 below.
    QPoint At(QPoint local) const { return window->Surface()->BandAreaRect(1).topLeft() + local; }
    TKalvento report;
    // Taken in SetUp. Undo and redo bring back a saved stream, so tests that need the control
    // afterwards fetch it from the band again.
    TKlvControl* label = nullptr;
    TKlvDesigner designer;
    std::unique_ptr<TfrmReportDesigner> window;
};

TEST_F(DesignerUndo, AToolbarCommandIsUndoneAndRedone) {
    label->SetSelected(true);
    TPropertyValues values;
    values.BackColor = clRed;
    ExpectUndoable([&] { window->ApplyProperty(TPropertySet::psBackColor, values); });
}

TEST_F(DesignerUndo, OneDragIsOneEntry) {
    TKlvDesignSurface* surface = window->Surface();
    QTest::mouseClick(surface, Qt::LeftButton, {}, At({20, 15}));  // selects
    ExpectUndoable([&] {
        QTest::mousePress(surface, Qt::LeftButton, {}, At({20, 15}));
        // The moves go to x = 24, 28, 32, 36 and 40. That is 20 from the press at 20, which takes
        // Left from 10 to 30 in one entry.
        for (int step = 1; step <= 5; ++step) QTest::mouseMove(surface, At({20 + step * 4, 15}));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, At({40, 15}));
    });
    EXPECT_EQ(report.GetBand(1)->Object(0)->Left(), 30);  // redone: moved by 20
}

TEST_F(DesignerUndo, ARunOfKeyboardNudgesIsOneEntry) {
    label->SetSelected(true);
    ExpectUndoable([&] {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window->Surface(), Qt::Key_Right, Qt::ControlModifier);
    });
}

TEST_F(DesignerUndo, AConfirmedPropertyDialogIsOneEntryAndACancelledOneNone) {
    ExpectUndoable([&] { window->EditControl(label); });
    TRenamingEditor::FAccept = false;
    const int entries = window->UndoStack().UndoCount();
    window->EditControl(report.GetBand(1)->Object(0));
    EXPECT_EQ(window->UndoStack().UndoCount(), entries);
}

TEST_F(DesignerUndo, AnOutsideEditAnnouncedByBeforeChangeIsUndone) {
    ExpectUndoable([&] {
        // Must come before the edit, since it records the state that undo returns to.
        window->BeforeChange();  // what the inspector's OnBeforeChange calls
        label->SetWidth(77);
        window->Changed();
    });
}

TEST_F(DesignerUndo, AnEditInTheObjectInspectorIsUndone) {
    window->ShowInspector(true);
    label->SetSelected(true);
    ASSERT_EQ(window->Inspector()->Inspected(), static_cast<TPersistent*>(label));
    ExpectUndoable([&] { window->Inspector()->Modify([&] { label->SetWidth(99); }); });
}

TEST_F(DesignerUndo, DeletingPastingAndReportDialogsAreUndone) {
    label->SetSelected(true);
    ExpectUndoable([&] {
        // Copying adds no entry of its own: copy and delete together count as one edit. The
        // clipboard filled here also feeds the paste below.
        window->Surface()->CopyToClipboard();
        window->Surface()->DeleteSelected();
    });
    ExpectUndoable([&] { window->Surface()->PasteFromClipboard(0); });
    ExpectUndoable([&] {
        window->RunReportDialog([](TKalvento& r, QWidget*) {
            int header = 0, footer = 0;
            r.AddGroup(header, footer, false, false, false, 0, QStringLiteral("X"));
            return true;
        });
    });
    // The last redo leaves the group in place: the three bands of a new report plus a group header
    // and a group footer.
    EXPECT_EQ(report.BandCount(), 5);
}

TEST_F(DesignerUndo, TheDepthIsTheDesignersOption) {
    designer.Options().UndoDepth = 3;
    window->ApplyOptions();
    std::vector<QByteArray> states;
    for (int i = 0; i < 5; ++i) {
        // states[i] is the report before edit i. Depth 3 keeps states[2] to states[4], so three
        // undos end at states[2], where Left is 101 from edit 1.
        states.push_back(Stream());
        window->BeforeChange();
        label->SetLeft(100 + i);
    }
    EXPECT_EQ(window->UndoStack().UndoCount(), 3);
    for (int i = 0; i < 3; ++i) window->Undo();
    EXPECT_EQ(Stream(), states[2]);  // the two oldest edits are beyond the depth
    EXPECT_FALSE(window->UndoStack().CanUndo());
}

TEST_F(DesignerUndo, LoadingAndANewReportClearTheHistory) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.klv"));
    report.SaveReport(file);
    window->BeforeChange();
    ASSERT_TRUE(window->UndoStack().CanUndo());
    window->OpenReport(file);
    EXPECT_FALSE(window->UndoStack().CanUndo());
    // The undo turns this entry into a redo, so NewReport is checked for clearing both directions.
    window->BeforeChange();
    window->Undo();
    ASSERT_TRUE(window->UndoStack().CanRedo());
    window->NewReport();
    EXPECT_FALSE(window->UndoStack().CanUndo());
    EXPECT_FALSE(window->UndoStack().CanRedo());
}

}  // namespace
}  // namespace klv
