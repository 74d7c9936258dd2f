// The designer component: its selection list and events, Execute and the settings store, and a
// round trip through the window: open a report, move a control and resize a band with the
// mouse, save, and read the change back.
#include "designer/DesignSurface.h"
#include "designer/KlvDesigner.h"
#include "designer/KvRuler.h"
#include "designer/LayoutDialog.h"
#include "designer/ReportDesignerWindow.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace klv {
namespace {

// Exercises the designer component and its window on live reports, partly through simulated mouse
// input. The fixture puts two labels, a and b, in the detail band and counts selection events, so
// a test can compare the count with the selection list. The settings store is rooted in a
// temporary folder, which lets tests check whether a settings file was written there. Modal
// windows block their caller, so a zero timer that answers the window has to be queued before the
// call that opens it.
class DesignerComponent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelClasses();
        designer.OnSelectedChange = [this](TKlvDesigner*) { ++events; };
        designer.ConfigRoot = dir.path();
        TKlvBand* detail = report.GetBand(1);
        a = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
        b = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
    }
    // Closes the modal window as soon as it is shown.
    static void CloseWhenShown() {
        // The timer fires once the modal window's own event loop runs, so it can be queued while
        // no window exists yet.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    }

    QTemporaryDir dir;
    TKalvento report;
    // Members are destroyed in reverse order, so the designer goes before the report it may point
    // to, and the temporary folder goes last.
    TKlvDesigner designer;
    TKlvControl* a = nullptr;
    TKlvControl* b = nullptr;
    int events = 0;
};

TEST_F(DesignerComponent, AddingAListedControlFiresNothingAndTogglingAlwaysFires) {
    designer.AddSelected(a);
    designer.AddSelected(a);
    // The first add fires once and the repeated add not at all. The two toggles further down each
    // fire, giving 1 + 2 = 3, and leave b unlisted again.
    EXPECT_EQ(events, 1);
    designer.DeleteSelected(b);  // not listed
    EXPECT_EQ(events, 1);
    designer.ToggleSelected(b);
    designer.ToggleSelected(b);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(designer.SelectedList(), std::vector<TKlvControl*>{a});
    a->SetSelected(true);  // the flags agree with the list
    designer.SetReport(&report);
    // Reverting changes the controls' own flags, and the list has to follow them: {a} becomes {b}.
    designer.SelectElements(TKlvSelectMode::kvRevert);  // a off, b on
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(designer.SelectedList(), std::vector<TKlvControl*>{b});
    designer.ClearSelected();
    EXPECT_TRUE(designer.SelectedList().empty());
}

TEST_F(DesignerComponent, AFreshComponentHasTheDefaultsAndForgetsADestroyedReport) {
    EXPECT_EQ(designer.Options(), TKlvDOptions());
    EXPECT_TRUE(designer.Options().DisplayGrid && designer.Options().CreateBackup &&
                designer.Options().ShowInspector);
    EXPECT_EQ(designer.Options().Toolbars, kAllToolbars);
    {
        // The inner scope destroys this report while the designer still refers to it; the designer
        // must then report null instead of a dangling pointer.
        TKalvento passing;
        designer.SetReport(&passing);
    }
    EXPECT_EQ(designer.Report(), nullptr);
    // No closing timer is queued here, so a modal window opened by this call would hang the test.
    designer.Execute();  // nothing to design: no window
}

TEST_F(DesignerComponent, ExecuteTouchesTheStoreOnlyWithAutoSave) {
    designer.SetReport(&report);
    CloseWhenShown();
    designer.Execute();
    // AutoSaveOptions has not been switched on yet, so a complete run of the window must leave no
    // settings file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Dulcarin/Kalvento.conf"))));
    EXPECT_EQ(report.ReportState, TKalventoState::rsNone);
    designer.Options().AutoSaveOptions = true;
    designer.Options().GridSizeX = 6;
    CloseWhenShown();
    designer.Execute();
    // Reading into fresh options shows that the 6 came from the store and not from the designer's
    // copy in memory.
    TKlvDOptions read;
    TPanelLayout panels;
    LoadDesignerSettings(read, panels, {1000, 800}, dir.path());
    EXPECT_EQ(read.GridSizeX, 6);
}

TEST_F(DesignerComponent, WindowRoundTripMovesAControlResizesABandAndSaves) {
    const QString file = dir.filePath(QStringLiteral("report.klv"));
    a->SetLeft(10);
    a->SetTop(10);
    // This first save gives the window a file to open, and it is also the earlier version that the
    // later save turns into a backup.
    report.SaveReport(file);
    TKalvento edited;
    designer.SetReport(&edited);
    // Declared after the report it edits, so the window is destroyed first.
    TfrmReportDesigner window(designer);
    window.OpenReport(file);
    window.show();
    TKlvDesignSurface* surface = window.Surface();
    // Control positions count from this corner. The label starts at (10, 10), so the press at (20,
    // 15) lands inside it.
    const QPoint origin = surface->BandAreaRect(1).topLeft();
    // Select, then drag the first label 30 right and 5 down.
    QTest::mouseClick(surface, Qt::LeftButton, {}, origin + QPoint(20, 15));
    // The drag runs from (20, 15) to (50, 20), a shift of (30, 5), which takes the label from (10,
    // 10) to (40, 15).
    QTest::mousePress(surface, Qt::LeftButton, {}, origin + QPoint(20, 15));
    QTest::mouseMove(surface, origin + QPoint(50, 20));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, origin + QPoint(50, 20));
    // Drag the detail band's splitter 40 pixels down.
    const QPoint splitter(origin.x() + 300, surface->BandAreaRect(1).bottom() + 2);
    // Taken before the drag, so the test depends on the 40 pixel change and not on a particular
    // default height.
    const int height = edited.GetBand(1)->Height();
    QTest::mousePress(surface, Qt::LeftButton, {}, splitter);
    QTest::mouseMove(surface, splitter + QPoint(0, 40));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, splitter + QPoint(0, 40));
    window.SaveReport(file);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report.~klv"))));
    // A third report reads the file, so the values checked below cannot come from the edited
    // object in memory.
    TKalvento reread;
    reread.LoadReport(file);
    const TKlvControl* moved = reread.GetBand(1)->Object(0);
    EXPECT_EQ(QPoint(moved->Left(), moved->Top()), QPoint(40, 15));
    EXPECT_EQ(reread.GetBand(1)->Height(), height + 40);
}

TEST_F(DesignerComponent, ConfirmedOptionsReachTheSurfaceAndEveryRuler) {
    designer.SetReport(&report);
    TfrmReportDesigner window(designer);
    QTimer::singleShot(0, [] {
        if (auto* dialog = dynamic_cast<TfrmLayout*>(QApplication::activeModalWidget())) {
            dialog->rbMeasure[int(TKvMeasure::kvmPixels)]->setChecked(true);
            dialog->cbSnapToGrid->setChecked(true);
            dialog->accept();
        }
    });
    // Returns only after the queued lambda has accepted the dialog, so the checks that follow see
    // the confirmed options.
    window.EditOptions();
    EXPECT_TRUE(designer.Options().SnapToGrid);
    EXPECT_TRUE(window.Surface()->Options().SnapToGrid);
    EXPECT_EQ(window.KvRulerUp()->Measure(), TKvMeasure::kvmPixels);
    // findChildren searches the whole widget tree below the surface, so rulers nested in other
    // widgets are checked too.
    for (TKvRuler* ruler : window.Surface()->findChildren<TKvRuler*>())
        EXPECT_EQ(ruler->Measure(), TKvMeasure::kvmPixels);
}

}  // namespace
}  // namespace klv
