// Which dialog the registry opens for each control class, with its caption and picture.
#include "PropertyDialogFixture.h"
#include "barcode/KvBarCode.h"
#include "dialogs/BandDialog.h"
#include "dialogs/ControlPictures.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "model/KvRichText.h"

#include <QComboBox>
#include <QLabel>

namespace klv {
namespace {

using EditorRegistry = test::PropertyDialogTest;

// Checks how a control's class name leads to a property dialog, and what title, picture and
// language that dialog opens with. The fixture registers the editors before each test and removes
// them afterwards; in between, EditKlvControl looks up the form for the control and runs it. The
// dialogs are answered with Cancel, since the state on opening is what counts. The picture test
// needs no report and calls the drawing function directly.
TEST_F(EditorRegistry, EachControlClassOpensItsDialogWithItsCaptionAndPicture) {
    const struct {
        TKlvControl* Control;
        // Several classes share a form: TfrmImage serves images, rich text and barcodes. The
        // form's name cannot tell those apart, so caption and picture are compared too.
        const char* Editor;
        const char* Caption;
        TfrmTypeControl Picture;
    } cases[] = {
        {Make<TKlvControl>(), "TfrmControl", "Control properties", TfrmTypeControl::tcNone},
        {Make<TKlvLine>(), "TfrmShape", "Shape properties", TfrmTypeControl::tcShape},
        {Make<TKlvRectangle>(), "TfrmShape", "Shape properties", TfrmTypeControl::tcShape},
        {Make<TKlvEllipse>(), "TfrmShape", "Shape properties", TfrmTypeControl::tcShape},
        {Make<TKlvLabel>(), "TfrmLabel", "Text properties", TfrmTypeControl::tcLabel},
        {Make<TKlvExpression>(), "TfrmExpression", "Expression properties",
         TfrmTypeControl::tcExpression},
        {Make<TKlvSysData>(), "TfrmExpression", "System data properties",
         TfrmTypeControl::tcSysData},
        {Make<TKlvImage>(), "TfrmImage", "Image properties", TfrmTypeControl::tcImage},
        {Make<TKvRichText>(), "TfrmImage", "RichText properties", TfrmTypeControl::tcRichText},
        {Make<TKvBarCode>(), "TfrmImage", "Barcode properties", TfrmTypeControl::tcBarCode},
        {Detail(), "TfrmKlvBand", "Band properties", TfrmTypeControl::tcBand},
    };
    for (const auto& c : cases) {
        const std::string name = c.Control->ClassName().toStdString();
        EXPECT_EQ(KlvEditorClassName(c.Control->ClassName()), c.Editor) << name;
        // Asking for the base form lets one callback serve all rows. It captures the row by
        // reference, which holds because the dialog runs within this pass of the loop.
        test::AnswerNextDialog<TfrmControl>(false, [&](TfrmControl& d) {
            EXPECT_EQ(d.windowTitle(), c.Caption) << name;
            EXPECT_EQ(d.TypeControl, c.Picture) << name;
            // Compares two truths, so a missing picture fails and so does one shown for tcNone.
            EXPECT_EQ(d.imgTypeControl->pixmap().isNull(), c.Picture == TfrmTypeControl::tcNone)
                << name;
        });
        EXPECT_FALSE(EditKlvControl(c.Control)) << name;
    }
}

TEST_F(EditorRegistry, TheDialogsSpeakTheReportsLanguage) {
    // Set before the dialogs open, as they take their texts from the report they edit.
    Report.Language().SetLanguageID(TKlvLangID::lnGerman);
    test::AnswerNextDialog<TfrmControl>(
        false, [](TfrmControl& d) { EXPECT_EQ(d.windowTitle(), "Formeigenschaften"); });
    EditKlvControl(Make<TKlvEllipse>());
    test::AnswerNextDialog<TfrmKlvBand>(false, [](TfrmKlvBand& d) {
        EXPECT_EQ(d.windowTitle(), "Bandeigenschaften");
        EXPECT_EQ(d.cbBandType->currentText(), "Detail");
        // "Detail" reads the same in English and German, so this entry is the one that proves the
        // list was translated.
        EXPECT_EQ(d.cbBandType->itemText(int(TBandType::btGroupHeader) - 1), "Gruppenkopf");
    });
    EditKlvControl(Detail());
}

TEST(ControlPictures, EveryKindButNoneHasItsOwnPicture) {
    std::vector<QImage> seen;
    // Relies on the kinds having consecutive ordinals from tcBand to tcRichText; a kind outside
    // that range would not be covered.
    for (int t = int(TfrmTypeControl::tcBand); t <= int(TfrmTypeControl::tcRichText); ++t) {
        const QImage picture = TypeControlPicture(TfrmTypeControl(t)).toImage();
        ASSERT_EQ(picture.size(), QSize(kTypeControlPictureSize, kTypeControlPictureSize)) << t;
        // Comparing with the earlier pictures covers each pair once. The size is asserted first
        // because images of different sizes count as different whatever they show.
        for (const QImage& other : seen) EXPECT_NE(picture, other) << t;
        seen.push_back(picture);
    }
    EXPECT_TRUE(TypeControlPicture(TfrmTypeControl::tcNone).isNull());
}

TEST_F(EditorRegistry, UnregisteringRemovesEveryPropertyDialog) {
    UnRegisterPropertyEditors();
    for (const char* name : {"TKlvControl", "TKlvLine", "TKlvLabel", "TKlvExpression", "TKlvImage",
                             "TKvBarCode", "TKlvBand"})
        EXPECT_EQ(KlvEditorClassName(name), "") << name;
    EXPECT_FALSE(EditKlvControl(Detail())) << "no dialog: nothing shown";
    // Restores the registered state, because the fixture's destructor unregisters once more.
    RegisterPropertyEditors();
}

}  // namespace
}  // namespace klv
