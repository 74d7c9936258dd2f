// The designer options dialog: it shows the options, OK stores what its controls hold (grid
// texts that are not integers become 8), Cancel changes nothing, and its texts come from the
// message tables.
#include "designer/LayoutDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace klv {
namespace {

TEST(LayoutDialog, ShowsTheOptionsAndReturnsWhatItsControlsHold) {
    TKlvDOptions options;
    options.SnapToGrid = true;
    options.Toolbars = 0b01011;
    TfrmLayout dialog(options, TKvMeasure::kvmInch, 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kalvento Designer options"));
    EXPECT_EQ(dialog.cbToolbars[int(TKlvDToolbar::rtAlignment)]->text(),
              QStringLiteral("&Alignment Toolbar"));
    EXPECT_TRUE(dialog.cbSnapToGrid->isChecked());
    EXPECT_TRUE(dialog.rbMeasure[1]->isChecked());
    EXPECT_EQ(dialog.Options(), options);  // unchanged controls give the options back
    dialog.edGridSizeX->setText(QStringLiteral("abc"));
    dialog.edGridSizeY->setText(QStringLiteral("12"));
    dialog.cbToolbars[int(TKlvDToolbar::rtFont)]->setChecked(false);
    dialog.cbAutoSave->setChecked(true);
    dialog.rbMeasure[2]->setChecked(true);
    const TKlvDOptions edited = dialog.Options();
    EXPECT_EQ(edited.GridSizeX, 8);
    EXPECT_EQ(edited.GridSizeY, 12);
    EXPECT_EQ(edited.Toolbars, 0b01001);
    EXPECT_TRUE(edited.AutoSaveOptions);
    EXPECT_EQ(dialog.Measure(), TKvMeasure::kvmPixels);
}

TEST(LayoutDialog, CancelChangesNothing) {
    TKlvDOptions options;
    TKvMeasure measure = TKvMeasure::kvmCentimetre;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->findChild<QCheckBox*>()->setChecked(false);
            dialog->reject();
        }
    });
    EXPECT_FALSE(EditDesignerOptions(options, measure, 0));
    EXPECT_EQ(options, TKlvDOptions());
}

}  // namespace
}  // namespace klv
