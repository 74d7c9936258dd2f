// The sizes dialog of a control or band.
#include "PropertyDialogFixture.h"
#include "dialogs/ControlSizesDialog.h"
#include "model/KlvShape.h"

#include <QLabel>
#include <QLineEdit>

namespace klv {
namespace {

using SizesDialog = test::PropertyDialogTest;

// Edits position and size through EditControlSizes, with the dialog's text fields filled in by a
// queued handler. The same steps run on a rectangle and on the detail band, and the starting
// values 1 to 4 are all different, so mixed-up fields would show. The cleared height must come
// back as 0 rather than keep its old 4.
TEST_F(SizesDialog, OkAppliesTheFourValuesToAControlOrABand) {
    TKlvControl* objects[] = {Make<TKlvRectangle>(), Detail()};
    for (TKlvControl* object : objects) {
        object->SetLeft(1);
        object->SetTop(2);
        object->SetWidth(3);
        object->SetHeight(4);
        test::AnswerNextDialog<TfrmControlSizes>(true, [](TfrmControlSizes& d) {
            EXPECT_EQ(d.windowTitle(), "Control sizes");
            EXPECT_EQ(d.edSize[TfrmControlSizes::kLeft]->text(), "1");
            EXPECT_EQ(d.edSize[TfrmControlSizes::kHeight]->text(), "4");
            d.edSize[TfrmControlSizes::kLeft]->setText("15");
            d.edSize[TfrmControlSizes::kTop]->setText("25");
            d.edSize[TfrmControlSizes::kWidth]->setText("120");
            d.edSize[TfrmControlSizes::kHeight]->clear();  // no whole number: 0
        });
        ASSERT_TRUE(EditControlSizes(*object));
        EXPECT_EQ(object->Left(), 15) << object->ClassName().toStdString();
        EXPECT_EQ(object->Top(), 25);
        EXPECT_EQ(object->Width(), 120);
        EXPECT_EQ(object->Height(), 0);
    }
}

TEST_F(SizesDialog, CancelChangesNothing) {
    auto* line = Make<TKlvLine>();
    line->SetWidth(77);
    // The edit is really made in the field before the dialog is cancelled, so an unchanged width
    // shows that the text was dropped.
    test::AnswerNextDialog<TfrmControlSizes>(
        false, [](TfrmControlSizes& d) { d.edSize[TfrmControlSizes::kWidth]->setText("5"); });
    EXPECT_FALSE(EditControlSizes(*line));
    EXPECT_EQ(line->Width(), 77);
}

TEST(SizesDialogTexts, TheTextsFollowTheLanguageEachTimeItShows) {
    TfrmControlSizes dialog;
    // Set after construction, so the title can only change if the texts are set again when the
    // dialog shows.
    dialog.LangShift = 2;  // Ukrainian
    // No handler is needed; the queued Cancel just lets exec() return.
    test::AnswerNextDialog<TfrmControlSizes>(false);
    dialog.exec();
    // Compares against the English title instead of a fixed translation, so rewording the
    // translation does not break the test.
    EXPECT_NE(dialog.windowTitle(), "Control sizes");
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
}

}  // namespace
}  // namespace klv
