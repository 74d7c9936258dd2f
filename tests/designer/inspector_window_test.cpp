// The object inspector window: the objects it offers, the editor each property gets from the
// registry (by class, by name, by kind; the later registration wins), and edits through the
// in-place editors and dialogs, which change the object between OnBeforeChange and OnChanged.
#include "controls/ColorsCombo.h"
#include "designer/InspectorGrid.h"
#include "designer/ObjectInspector.h"
#include "designer/PropertyDialogs.h"
#include "designer/PropertyEditors.h"
#include "dialogs/ExpressionBuilder.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "platform/core/Strings.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/UiServices.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace klv {
namespace {

// Runs `step` on the modal dialog that the next statement opens.
template <class D>
void OnNextDialog(std::function<void(D&)> step) {
    // A zero timer fires only when an event loop runs, and here that is the loop of the modal
    // dialog itself. The helper therefore has to be called before the statement that opens the
    // dialog, because that statement does not return until the dialog closes.
    QTimer::singleShot(0, [step] {
        // The cast gives null both when no modal window is open and when the open one is of
        // another class.
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        // ASSERT leaves this lambda only, not the test that armed the timer; it keeps the step
        // from running on a null dialog.
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

// Each test gets a fresh report with a label and an expression in band 1, and an inspector already
// attached to it. The hooks log to events, and every entry carries whatever Probe reads at that
// moment. A test that points Probe at the property being edited thus sees the old value in the
// "before" entry and the new one in the "changed" entry, which proves that the write happens
// between the two hooks.
class ObjectInspector : public ::testing::Test {
protected:
    void SetUp() override {
        TKlvBand* detail = report.GetBand(1);
        // AddElement returns an index into the band's objects, which Object turns into the
        // control.
        label = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
        label->SetDisplayName(QStringLiteral("Title"));
        expression = static_cast<TKlvExpression*>(
            detail->Object(detail->AddElement(TKlvExpression::StaticClassInfo())));
        inspector.SetReport(&report);
        // Probe is looked up through this at each call, so a test may replace it after SetUp and
        // the hooks follow.
        inspector.OnBeforeChange = [this] { events << QStringLiteral("before %1").arg(Probe()); };
        inspector.OnChanged = [this] { events << QStringLiteral("changed %1").arg(Probe()); };
    }
    // Finds a row by property name and by the object it hangs under; a null parent means a row of
    // the inspected object itself. The parent matters because a sub-object can have a property
    // with the same name. A miss records a failure and returns -1, but the calling test carries
    // on.
    int Row(const QString& name, const TPersistent* parent = nullptr) const {
        const TKlvOIRows& rows = inspector.Rows();
        for (int i = 0; i < rows.Count(); ++i)
            if (rows.Row(i).pi->Name == name && rows.Row(i).ParentObject == parent) return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    // The name has to be a property of the object's class, since the lookup result is dereferenced
    // at once.
    const TPropInfo& Prop(const TPersistent& object, const QString& name) const {
        return *object.ClassInfo()->FindProperty(name);
    }
    // Returns the dynamic class of the editor the registry picks, or an empty string when it picks
    // none. The text of typeid names is up to the compiler and may be decorated, so tests look for
    // the class name with contains instead of comparing for equality.
    QString EditorOf(const TPersistent& object, const QString& name) const {
        const TKlvPropertyEditor* editor = GetKlvPropertyEditor(&object, &Prop(object, name));
        return editor ? QString::fromLatin1(typeid(*editor).name()) : QString();
    }

    // Members are destroyed in reverse order, so with the report declared first the inspector goes
    // away while the report and its controls still exist.
    TKalvento report;
    TKlvControl* label = nullptr;
    TKlvExpression* expression = nullptr;
    TfrmKlvOI inspector;
    QStringList events;
    // By default the entries carry no value, which is enough for tests that only count events.
    std::function<QString()> Probe = [] { return QString(); };
};

TEST_F(ObjectInspector, OffersTheReportItsBandsAndControlsSortedAndInspectsTheReport) {
    QStringList entries;
    for (int i = 0; i < inspector.cbOI->count(); ++i) entries << inspector.cbOI->itemText(i);
    // One report, its three bands and the two controls added in SetUp.
    EXPECT_EQ(entries.size(), 1 + 3 + 2);
    EXPECT_TRUE(entries.contains(QStringLiteral("Title: TKlvLabel")));
    EXPECT_TRUE(entries.contains(report.GetBand(1)->DisplayName() + QStringLiteral(": TKlvBand")));
    QStringList sorted = entries;
    // The order ignores case, so a plain QStringList sort, which is case-sensitive, would not be a
    // valid reference here.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(entries, sorted);
    EXPECT_EQ(inspector.Inspected(), &report);
    EXPECT_EQ(inspector.tcOI->tabText(0), QStringLiteral("Properties"));

    TPersistent* chosen = nullptr;
    inspector.OnObjectChosen = [&](TPersistent* object) { chosen = object; };
    const int title = inspector.cbOI->findText(QStringLiteral("Title: TKlvLabel"));
    // The signal activated stands for a choice by the user; setting the current index from code
    // would not emit it.
    Q_EMIT inspector.cbOI->activated(title);
    EXPECT_EQ(chosen, label);
    EXPECT_EQ(inspector.Inspected(), label);
}

TEST_F(ObjectInspector, DestroyedObjectsLeaveTheComboAndTheGrid) {
    inspector.SelectComponent(label);
    ASSERT_EQ(inspector.Inspected(), label);
    // The inspector is not told about this by any call from the test, so it has to notice the
    // destruction itself and drop the combo entry, the inspected object and the rows before
    // anything reads the dead pointer.
    delete label;
    EXPECT_EQ(inspector.cbOI->findText(QStringLiteral("Title: TKlvLabel")), -1);
    EXPECT_EQ(inspector.Inspected(), nullptr);
    EXPECT_EQ(inspector.Rows().Count(), 0);
}

TEST_F(ObjectInspector, ALinkedComponentThatGoesTakesItsRowsAlong) {
    // Allocated on the heap so that the test can destroy it while the report still links to it.
    auto* data = new TMemoryDataSet;
    data->SetName(QStringLiteral("Sales"));
    report.SetDataSet(data);
    inspector.SelectComponent(&report);
    ASSERT_TRUE(inspector.Rows().Row(Row(QStringLiteral("DataSet"))).HasChildren);
    // Called only for its check: it fails the test unless the dataset's own Name is listed under
    // it, which shows that rows pointing at the dataset exist before it is deleted.
    Row(QStringLiteral("Name"), data);
    delete data;
    EXPECT_EQ(inspector.Rows().Count(), 0);  // nothing left that points at the dataset
    QCoreApplication::processEvents();       // then the report is listed again
    EXPECT_EQ(inspector.Inspected(), &report);
    EXPECT_EQ(inspector.Rows().Row(Row(QStringLiteral("DataSet"))).Text, QString());
    EXPECT_FALSE(inspector.Rows().Row(Row(QStringLiteral("DataSet"))).HasChildren);
}

TEST_F(ObjectInspector, TheStandardEditorsAreChosenByClassNameOrKind) {
    TKlvImage image;
    // One table covers the ways an editor is found. FileName appears on two different classes, and
    // both have to get the same editor.
    const struct {
        const TPersistent* Object;
        const char* Property;
        const char* Editor;  // class name fragment; "" for none
        TKlvPropertyEditorType Type;
    } cases[] = {
        {expression, "Font", "TKlvFontEditor", TKlvPropertyEditorType::petEditButton},  // by class
        {expression, "Comments", "TKlvStringsEditor", TKlvPropertyEditorType::petEditButton},
        {expression, "Expression", "TKlvExpressionEditor", TKlvPropertyEditorType::petEditButton},
        {&report, "FileName", "TKlvFileNameEditor", TKlvPropertyEditorType::petEditButton},
        {&image, "FileName", "TKlvFileNameEditor", TKlvPropertyEditorType::petEditButton},
        {expression, "Alignment", "TKlvEnumEditor", TKlvPropertyEditorType::petCombobox},  // kind
        {&expression->Frame(), "FrameType", "TKlvSetEditor", TKlvPropertyEditorType::petEditButton},
        {expression, "Width", "", TKlvPropertyEditorType::petEditbox},  // no editor: plain text
    };
    for (const auto& c : cases) {
        const TKlvPropertyEditor* editor =
            GetKlvPropertyEditor(c.Object, &Prop(*c.Object, c.Property));
        // An empty fragment marks a property for which the registry must return null.
        if (*c.Editor)
            EXPECT_TRUE(EditorOf(*c.Object, c.Property).contains(c.Editor)) << c.Property;
        else
            EXPECT_EQ(editor, nullptr) << c.Property;
        // A property without an editor counts as a plain edit box, which is why null is mapped to
        // petEditbox.
        EXPECT_EQ(editor ? editor->EditorType() : TKlvPropertyEditorType::petEditbox, c.Type)
            << c.Property;
    }
    // A null object gives no editor, even with a valid property.
    EXPECT_EQ(GetKlvPropertyEditor(nullptr, &Prop(*expression, "Width")), nullptr);
}

class TWidthEditor : public TKlvPropertyEditor {};
// Registrations by kind accept only descendants of TKlvKindPropertyEditor, which is why this class
// has a different base from TWidthEditor; the end of the next test checks that the other one is
// refused.
class TOrdinalEditor : public TKlvKindPropertyEditor {
public:
    TKlvPropertyAttributes GetAttributes() const override {
        return {TKlvPropertyAttribute::rpaValueList};
    }
};

// The registry belongs to no fixture object, so what is registered here would stay in force for
// later tests. The steps build on each other, and the unregistering near the end has to undo each
// of them.
TEST_F(ObjectInspector, LaterRegistrationsWinAndNameOrClassComesBeforeKind) {
    // Written in capitals on purpose: property names are matched without regard to case, so this
    // applies to Width.
    const QString width = QStringLiteral("WIDTH");
    RegisterKlvPropertyEditor({}, width, PropertyEditorClass<TWidthEditor>("TWidthEditor"));
    EXPECT_TRUE(EditorOf(*expression, "Width").contains("TWidthEditor"));
    EXPECT_TRUE(EditorOf(expression->Frame(), "Width").contains("TWidthEditor"));  // any class
    // A kind editor registered later than the enumeration editor takes over enumerations, but
    // not a property that a name registration names.
    const auto ordinal = PropertyEditorClass<TOrdinalEditor>("TOrdinalEditor");
    // Being registered later than the standard enumeration editor, it wins for Alignment.
    RegisterKlvKindPropertyEditor({}, {}, ordinal, TTypeKind::tkEnumeration);
    EXPECT_TRUE(EditorOf(*expression, "Alignment").contains("TOrdinalEditor"));
    // Registering the same class, object class and name again replaces the registration.
    RegisterKlvKindPropertyEditor({}, {}, ordinal, TTypeKind::tkInteger);
    // The repeated registration moved TOrdinalEditor from enumerations to integers instead of
    // adding a second entry, so Alignment falls back to the standard editor and Left gains one.
    // Width keeps its name registration although the integer one is newer.
    EXPECT_TRUE(EditorOf(*expression, "Alignment").contains("TKlvEnumEditor"));
    EXPECT_TRUE(EditorOf(*expression, "Left").contains("TOrdinalEditor"));
    EXPECT_TRUE(EditorOf(*expression, "Width").contains("TWidthEditor"));
    // A class registration matches the declared type name only, not a descendant's.
    RegisterKlvPropertyEditor(QStringLiteral("TKLVFRAME"), {},
                              PropertyEditorClass<TWidthEditor>("TWidthEditor"));
    // If descendants matched, this would also catch KvPrintWhen, which the check below rules out.
    RegisterKlvPropertyEditor(QStringLiteral("TPersistent"), {},
                              PropertyEditorClass<TWidthEditor>("TWidthEditor"));
    EXPECT_TRUE(EditorOf(*expression, "Frame").contains("TWidthEditor"));
    EXPECT_EQ(EditorOf(*expression, "KvPrintWhen"), QString());  // a TPersistent descendant

    UnRegisterKlvPropertyEditor(QStringLiteral("TKLVFRAME"), {}, QStringLiteral("TWidthEditor"));
    UnRegisterKlvPropertyEditor(QStringLiteral("TPersistent"), {}, QStringLiteral("TWidthEditor"));
    UnRegisterKlvPropertyEditor({}, width, QStringLiteral("TWidthEditor"));
    // The kind is not part of the key: class, object class and name are enough to find the entry.
    UnRegisterKlvPropertyEditor({}, {}, QStringLiteral("TOrdinalEditor"));
    EXPECT_EQ(EditorOf(*expression, "Width"), QString());
    EXPECT_EQ(EditorOf(*expression, "Left"), QString());
    EXPECT_EQ(EditorOf(*expression, "Frame"), QString());
    EXPECT_TRUE(EditorOf(*expression, "Alignment").contains("TKlvEnumEditor"));
    // TWidthEditor is no kind editor, so the registration throws and leaves nothing to unregister.
    EXPECT_THROW(RegisterKlvKindPropertyEditor(
                     {}, {}, PropertyEditorClass<TWidthEditor>("TWidthEditor"), TTypeKind::tkFloat),
                 EInvalidCast);
    RegisterKlvPropertyEditor({}, width, PropertyEditorClass<TWidthEditor>(QString()));
    EXPECT_EQ(EditorOf(*expression, "Width"), QString());  // a class without a name: nothing
}

TEST_F(ObjectInspector, TheEnumerationListKeepsOrdinalOrderButASortedListSorts) {
    const TKlvEnumEditor editor;
    TStringList list;
    editor.GetValues(list, Prop(*expression, "BrushStyle"));
    // GetValues switches the list it is given to sorted, so its positions are not ordinals. The
    // combo box below must therefore not be filled in that order.
    EXPECT_TRUE(list.Sorted());
    inspector.SelectComponent(expression);
    inspector.EditRow(Row(QStringLiteral("Alignment")));
    ASSERT_EQ(inspector.ActiveEditor(), inspector.cbInplaceEditor);
    QStringList items;
    for (int i = 0; i < inspector.cbInplaceEditor->count(); ++i)
        items << inspector.cbInplaceEditor->itemText(i);
    // Position equals ordinal here, and choosing an item by its index relies on that.
    EXPECT_EQ(items, AlignmentNames());
    EXPECT_EQ(inspector.cbInplaceEditor->currentText(), QStringLiteral("taLeftJustify"));
}

TEST_F(ObjectInspector, TypingInTheEditWritesTheValueBetweenTheHooks) {
    inspector.SelectComponent(label);
    Probe = [this] { return QString::number(label->Width()); };
    inspector.EditRow(Row(QStringLiteral("Width")));
    ASSERT_EQ(inspector.ActiveEditor(), inspector.pnlInplaceEditor);
    // isHidden reports an explicit hide even though the window is never shown; isVisible would be
    // false either way and prove nothing.
    EXPECT_TRUE(inspector.btnInplaceEditor->isHidden());
    EXPECT_EQ(inspector.edInplaceEditor->text(), QStringLiteral("50"));
    inspector.edInplaceEditor->setText(QStringLiteral("60"));
    Q_EMIT inspector.edInplaceEditor->returnPressed();
    EXPECT_EQ(label->Width(), 60);
    // The width read 50 in the first hook and 60 in the second, so the write fell between them.
    EXPECT_EQ(events, QStringList({"before 50", "changed 60"}));
    EXPECT_EQ(inspector.Rows().Row(Row(QStringLiteral("Width"))).Text, QStringLiteral("60"));
    EXPECT_TRUE(ShowsBold(*label, Prop(*label, "Width")));

    inspector.EditRow(Row(QStringLiteral("DisplayName")));  // the combo shows the new name
    inspector.edInplaceEditor->setText(QStringLiteral("Heading"));
    Q_EMIT inspector.edInplaceEditor->returnPressed();
    EXPECT_EQ(inspector.cbOI->currentText(), QStringLiteral("Heading: TKlvLabel"));

    events.clear();
    inspector.EditRow(Row(QStringLiteral("Width")));
    inspector.edInplaceEditor->setText(QStringLiteral("sixty"));  // shown as an error, not thrown
    // The text does not convert to an integer, so neither hook runs and the width stays 60, yet
    // the row keeps showing the rejected text.
    Q_EMIT inspector.edInplaceEditor->returnPressed();
    EXPECT_EQ(label->Width(), 60);
    EXPECT_TRUE(events.isEmpty());  // nothing to undo
    EXPECT_EQ(inspector.Rows().Row(Row(QStringLiteral("Width"))).Text, QStringLiteral("sixty"));
}

TEST_F(ObjectInspector, MovingToAnotherRowAppliesWhatWasTypedAndEscapeGivesItUp) {
    inspector.SelectComponent(label);
    // Keyboard focus and key events need a visible window, unlike the tests that emit signals
    // directly.
    inspector.show();
    const int top = Row(QStringLiteral("Top"));
    inspector.EditRow(top);
    inspector.edInplaceEditor->setFocus();
    // The value is 40 and the key is added behind it, giving 405; Down then applies the text and
    // moves one row on.
    QTest::keyClicks(inspector.edInplaceEditor, QStringLiteral("5"));
    QTest::keyClick(inspector.edInplaceEditor, Qt::Key_Down);
    EXPECT_EQ(label->Top(), 405);
    EXPECT_EQ(inspector.sgOI->currentRow(), top + 1);
    // One change, logged once before and once after.
    EXPECT_EQ(events.size(), 2);

    inspector.EditRow(top);  // Escape gives the typed text up
    inspector.edInplaceEditor->setFocus();
    QTest::keyClicks(inspector.edInplaceEditor, QStringLiteral("7"));
    // The text went from 405 to 4057 and Escape restores 405. The following Down finds nothing to
    // apply, so the event count stays at 2.
    QTest::keyClick(inspector.edInplaceEditor, Qt::Key_Escape);
    EXPECT_EQ(inspector.edInplaceEditor->text(), QStringLiteral("405"));
    QTest::keyClick(inspector.edInplaceEditor, Qt::Key_Down);
    EXPECT_EQ(label->Top(), 405);
    EXPECT_EQ(events.size(), 2);
}

TEST_F(ObjectInspector, ChoosingInTheListsStoresTheOrdinalOrTheColour) {
    inspector.SelectComponent(label);
    Probe = [this] { return QString::number(int(label->Alignment())); };
    inspector.EditRow(Row(QStringLiteral("Alignment")));
    // Index 2 is stored as ordinal 2, taCenter, and the second event shows the same number.
    Q_EMIT inspector.cbInplaceEditor->activated(2);
    EXPECT_EQ(label->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(events, QStringList({"before 0", "changed 2"}));

    events.clear();
    Probe = [this] { return ColorToString(label->BackColor()); };
    inspector.EditRow(Row(QStringLiteral("BackColor")));
    ASSERT_EQ(inspector.ActiveEditor(), inspector.cbColorEditor);
    EXPECT_EQ(inspector.cbColorEditor->ColorValue(), clWhite);
    EXPECT_TRUE(events.isEmpty());  // placing the list changes nothing
    // The item is found by its colour, not by a fixed position, so the order of the list may
    // change.
    int red = 0;
    while (inspector.cbColorEditor->ItemColor(red) != clRed) ++red;
    inspector.cbColorEditor->ChooseItem(red);
    EXPECT_EQ(label->BackColor(), clRed);
    EXPECT_EQ(events, QStringList({"before clWhite", "changed clRed"}));
}

TEST_F(ObjectInspector, ObjectRowsAreReadOnlyAndOpenTheirDialogs) {
    inspector.SelectComponent(expression);
    // Set directly on the object, which bypasses the inspector and logs no events.
    expression->Comments().SetText(QStringLiteral("old"));
    // Text is trimmed so that a line break after the last string does not affect the comparison.
    Probe = [this] { return expression->Comments().Text().trimmed(); };
    inspector.EditRow(Row(QStringLiteral("Comments")));
    EXPECT_TRUE(inspector.edInplaceEditor->isReadOnly());
    EXPECT_FALSE(inspector.btnInplaceEditor->isHidden());
    // Has to be armed before EditWithDialog, which returns only after the dialog has closed; the
    // checks after it can then read the result straight away.
    OnNextDialog<TfrmStringsEditor>([](TfrmStringsEditor& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Comments"));
        EXPECT_EQ(dialog.memStrings->toPlainText().trimmed(), QStringLiteral("old"));
        dialog.memStrings->setPlainText(QStringLiteral("first\nsecond"));
        dialog.accept();
    });
    inspector.EditWithDialog();
    EXPECT_EQ(expression->Comments().Count(), 2);
    EXPECT_EQ(events, QStringList({"before old", "changed first\nsecond"}));

    events.clear();
    inspector.EditRow(Row(QStringLiteral("Expression")));
    OnNextDialog<TfrmExpBuilder>([](TfrmExpBuilder& builder) {
        builder.SetExpression(QStringLiteral("[Sales.Total]"));
        builder.accept();
    });
    inspector.EditWithDialog();
    EXPECT_EQ(expression->Expression(), QStringLiteral("[Sales.Total]"));
    EXPECT_EQ(inspector.Rows().Row(Row(QStringLiteral("Expression"))).Text,
              QStringLiteral("[Sales.Total]"));  // refreshed at once

    events.clear();
    OnNextDialog<TfrmStringsEditor>([](TfrmStringsEditor& dialog) { dialog.reject(); });
    inspector.EditRow(Row(QStringLiteral("Comments")));
    inspector.EditWithDialog();
    EXPECT_TRUE(events.isEmpty());  // Cancel writes nothing
}

TEST_F(ObjectInspector, TheSetDialogTicksTheMembersAndStoresTheTickedOnes) {
    inspector.SelectComponent(expression);
    TKlvFrame& frame = expression->Frame();
    frame.SetFrameType({TKvFrameSide::ftTop});
    // Frame has to be expanded before one of its own rows is edited; FrameType is then looked up
    // with the frame as its parent.
    inspector.ToggleRow(Row(QStringLiteral("Frame")));
    inspector.EditRow(Row(QStringLiteral("FrameType"), &frame));
    OnNextDialog<TfrmSetEditor>([](TfrmSetEditor& dialog) {
        ASSERT_EQ(dialog.lvValues->topLevelItemCount(), 4);
        EXPECT_EQ(dialog.lvValues->headerItem()->text(0), QStringLiteral("Value"));
        EXPECT_EQ(dialog.lvValues->topLevelItem(0)->checkState(0), Qt::Checked);
        // The set starts as top only. Unticking item 0 and ticking item 3 has to leave right only,
        // so a member that is cleared must really be removed and not merged with the old value.
        dialog.lvValues->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        dialog.lvValues->topLevelItem(3)->setCheckState(0, Qt::Checked);
        dialog.accept();
    });
    inspector.EditWithDialog();
    EXPECT_EQ(frame.FrameType(), TKvFrameType({TKvFrameSide::ftRight}));
    EXPECT_EQ(inspector.Rows().Row(Row(QStringLiteral("FrameType"), &frame)).Text,
              QStringLiteral("[ftRight]"));
}

TEST_F(ObjectInspector, TheFontEditorAssignsTheChosenFont) {
    inspector.SelectComponent(label);
    inspector.EditRow(Row(QStringLiteral("Font")));
    QString family;
    // Capturing family by reference is sound because the dialog runs and closes inside
    // EditWithDialog, while the variable is still in scope.
    OnNextDialog<QFontDialog>([&family](QFontDialog& dialog) {
        QFont font = dialog.currentFont();
        font.setPointSize(14);
        dialog.setCurrentFont(font);
        // Read back from the dialog instead of being fixed in the test, since the available fonts
        // differ between machines.
        family = dialog.currentFont().family();
        dialog.accept();
    });
    inspector.EditWithDialog();
    EXPECT_EQ(label->Font().Size(), 14);
    EXPECT_EQ(label->Font().Name(), family);
    EXPECT_EQ(events.size(), 2);
}

// Stands in for the file dialog, so no window opens. The file name goes both ways: on entry it is
// the starting value, which is recorded, and on return it is the choice. Returning true means the
// user accepted.
class TChosenFile : public IOpenFileDialog {
public:
    bool Execute(const TOpenFileRequest& request, QString& fileName) override {
        Filter = request.Filter;
        Initial = fileName;
        fileName = QStringLiteral("/data/logo.png");
        return true;
    }
    QString Filter, Initial;
};

TEST_F(ObjectInspector, TheFileNameEditorStartsFromTheValueAndStoresTheChosenFile) {
    // The test keeps its own share of the chooser so it can read the recorded request after the
    // services are put back.
    auto chooser = std::make_shared<TChosenFile>();
    // A copy of the current services with only the file dialog replaced; the others keep working.
    TUiServices services = UiServices();
    services.OpenFile = chooser;
    const TUiServices previous = SetUiServices(services);
    report.SetFileName(QStringLiteral("/data/old.klv"));
    inspector.SelectComponent(&report);
    inspector.EditRow(Row(QStringLiteral("FileName")));
    inspector.EditWithDialog();
    // The services are shared by the whole program, so they are restored before the checks.
    SetUiServices(previous);
    EXPECT_EQ(chooser->Initial, QStringLiteral("/data/old.klv"));
    EXPECT_EQ(chooser->Filter, QStringLiteral("All files (*.*)|*.*"));
    EXPECT_EQ(report.FileName(), QStringLiteral("/data/logo.png"));
    EXPECT_EQ(events.size(), 2);
}

TEST_F(ObjectInspector, PressingTheNameOfASubObjectExpandsIt) {
    inspector.SelectComponent(label);
    inspector.resize(300, 600);
    inspector.show();
    const int font = Row(QStringLiteral("Font"));
    // The rows of a sub-object are in the list even while collapsed and only hidden in the grid,
    // so this index stays valid after the expansion.
    const int size = Row(QStringLiteral("Size"), &label->Font());
    EXPECT_TRUE(inspector.sgOI->isRowHidden(size));
    // The click goes to the viewport, where the cell rectangles are measured; the window was sized
    // and shown first so that the name cell has a real position.
    QTest::mouseClick(inspector.sgOI->viewport(), Qt::LeftButton, {},
                      inspector.sgOI->visualRect(inspector.sgOI->model()->index(font, 0)).center());
    EXPECT_TRUE(inspector.Rows().Row(font).Expanded);
    EXPECT_FALSE(inspector.sgOI->isRowHidden(size));
    EXPECT_EQ(inspector.Rows().Row(size).Level, 1);
    inspector.EditRow(size);  // a sub-object's row writes to the sub-object
    inspector.edInplaceEditor->setText(QStringLiteral("14"));
    Q_EMIT inspector.edInplaceEditor->returnPressed();
    EXPECT_EQ(label->Font().Size(), 14);
}

}  // namespace
}  // namespace klv
