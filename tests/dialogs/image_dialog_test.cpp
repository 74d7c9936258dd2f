// The image, rich-text and barcode dialog: the source (file or value, field, picture) and the
// class's own settings.
#include "ChosenFile.h"
#include "PropertyDialogFixture.h"
#include "barcode/KvBarCode.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/PictureEditor.h"
#include "model/KlvImage.h"
#include "model/KvRichText.h"
#include "platform/gfx/Bitmap.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace klv {
namespace {

using ImageDialog = test::PropertyDialogTest;

// Covers the one dialog that edits images, rich text and barcodes. Radio buttons pick the source
// (a file or plain value, a field, or a picture), and OK must store the chosen one while a file
// name, value or expression from the other source is cleared. A test puts a control on the detail
// band, queues an answer that checks and changes the dialog, calls EditKlvControl and reads the
// control back. RedPicture supplies a 6 by 4 image, whose width later shows that it reached the
// control.
TPicture RedPicture() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    TPicture picture;
    const TBitmap bitmap(image);
    picture.SetGraphic(&bitmap);
    return picture;
}

// Takes one image from file to field and back to file. The second opening also shows that the
// dialog loads what the first OK stored.
TEST_F(ImageDialog, OkStoresTheImageSourceAndSizeFlags) {
    AddOrders();
    auto* image = Make<TKlvImage>();
    image->SetFileName("old.bmp");
    test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
        EXPECT_EQ(d.windowTitle(), "Image properties");
        EXPECT_EQ(d.TypeControl, TfrmTypeControl::tcImage);
        EXPECT_EQ(d.Source(), TfrmImage::kFileSource);
        EXPECT_EQ(d.rbFile->text(), "File");
        EXPECT_TRUE(d.rbPicture->isVisibleTo(&d));
        EXPECT_TRUE(d.chkCenter->isVisibleTo(&d));
        EXPECT_FALSE(d.gbParameters->isVisibleTo(&d));
        EXPECT_TRUE(d.edFile->isEnabled());
        EXPECT_FALSE(d.cbField->isEnabled());
        // One row for each of the three fields. Unlike the band dialog's expression list, this one
        // has no extra top entry.
        EXPECT_EQ(d.cbField->count(), 3) << "every field reference of the report";
        // click() acts like the user and emits clicked, which setChecked would not. The two source
        // edits must swap their enabled state at once.
        d.rbField->click();
        EXPECT_FALSE(d.edFile->isEnabled());
        EXPECT_TRUE(d.cbField->isEnabled());
        // findText gives -1 for a missing text, which would leave no field chosen and fail the
        // expression check after OK.
        d.cbField->setCurrentIndex(d.cbField->findText("[Orders.Logo]"));
        EXPECT_FALSE(d.chkAspectRatio->isEnabled()) << "only while stretching";
        // Stretch has to be ticked first, since it is what enables the aspect ratio box.
        d.chkStretch->setChecked(true);
        EXPECT_TRUE(d.chkAspectRatio->isEnabled());
        d.chkAspectRatio->setChecked(true);
        d.chkCenter->setChecked(true);
    });
    ASSERT_TRUE(EditKlvControl(image));
    EXPECT_EQ(image->ImageKind(), TKlvImageKind::ikField);
    EXPECT_EQ(image->Expression(), "[Orders.Logo]");
    EXPECT_EQ(image->FileName(), "") << "a field source clears the file name";
    EXPECT_TRUE(image->Stretch());
    EXPECT_TRUE(image->AspectRatio());
    EXPECT_TRUE(image->Center());

    test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
        EXPECT_EQ(d.Source(), TfrmImage::kFieldSource);
        EXPECT_EQ(d.cbField->currentText(), "[Orders.Logo]");
        d.rbFile->click();
        d.edFile->setText("logo.bmp");
    });
    ASSERT_TRUE(EditKlvControl(image));
    EXPECT_EQ(image->ImageKind(), TKlvImageKind::ikFile);
    EXPECT_EQ(image->FileName(), "logo.bmp");
    EXPECT_EQ(image->Expression(), "") << "a file source clears the expression";
}

TEST_F(ImageDialog, OkStoresTheRichTextSourceAndStretch) {
    AddOrders();
    auto* richText = Make<TKvRichText>();
    // No source kind is set here; the dialog has to work it out from the expression.
    richText->SetExpression("[Orders.Customer]");
    test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
        EXPECT_EQ(d.windowTitle(), "RichText properties");
        EXPECT_EQ(d.Source(), TfrmImage::kFieldSource) << "an expression is a field source";
        EXPECT_EQ(d.cbField->currentText(), "[Orders.Customer]");
        EXPECT_EQ(d.chkStretch->text(), "Stretch");
        EXPECT_FALSE(d.rbPicture->isVisibleTo(&d));
        EXPECT_FALSE(d.chkCenter->isVisibleTo(&d));
        // Nothing set this flag, so a new rich text stretches, and unticking it below is a real
        // change.
        EXPECT_TRUE(d.chkStretch->isChecked());
        d.rbFile->click();
        d.edFile->setText("notes.rtf");
        d.chkStretch->setChecked(false);
    });
    ASSERT_TRUE(EditKlvControl(richText));
    EXPECT_EQ(richText->FileName(), "notes.rtf");
    EXPECT_EQ(richText->Expression(), "");
    EXPECT_FALSE(richText->Stretch());
}

TEST_F(ImageDialog, OkStoresTheBarCodeSourceTypeAndDirection) {
    AddOrders();
    auto* barCode = Make<TKvBarCode>();
    barCode->SetValue("12345");
    test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
        EXPECT_EQ(d.windowTitle(), "Barcode properties");
        // A barcode reuses the file radio button and edit for its literal value, so kFileSource
        // means a value here.
        EXPECT_EQ(d.rbFile->text(), "Value");
        EXPECT_EQ(d.Source(), TfrmImage::kFileSource);
        EXPECT_EQ(d.edFile->text(), "12345");
        EXPECT_FALSE(d.btnFile->isVisibleTo(&d)) << "a value has no file to choose";
        EXPECT_FALSE(d.gbSize->isVisibleTo(&d));
        EXPECT_TRUE(d.gbParameters->isVisibleTo(&d));
        EXPECT_EQ(d.cbBarCodeType->currentText(), "Postnet");
        d.rbField->click();
        d.cbField->setCurrentIndex(d.cbField->findText("[Orders.Amount]"));
        // The row is the type's ordinal itself, without the minus one that the band types need.
        d.cbBarCodeType->setCurrentIndex(int(TBarCodeType::bcCode39));
        d.chkVertical->setChecked(true);
    });
    ASSERT_TRUE(EditKlvControl(barCode));
    EXPECT_EQ(barCode->Expression(), "[Orders.Amount]");
    EXPECT_EQ(barCode->Value(), "");
    EXPECT_EQ(barCode->BarCodeType(), TBarCodeType::bcCode39);
    EXPECT_TRUE(barCode->Vertical());

    // The way back: choosing a value must drop the field expression stored by the first OK.
    test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
        EXPECT_EQ(d.cbBarCodeType->currentText(), "Code39");
        d.rbFile->click();
        d.edFile->setText("987");
    });
    ASSERT_TRUE(EditKlvControl(barCode));
    EXPECT_EQ(barCode->Value(), "987");
    EXPECT_EQ(barCode->Expression(), "");
}

TEST_F(ImageDialog, CancelLeavesEachClassUnchanged) {
    AddOrders();
    auto* image = Make<TKlvImage>();
    image->SetFileName("a.bmp");
    auto* richText = Make<TKvRichText>();
    richText->SetFileName("b.rtf");
    auto* barCode = Make<TKvBarCode>();
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (TKlvControl* control : std::initializer_list<TKlvControl*>{image, richText, barCode}) {
        // Taken anew for each control, so a difference points at the class being edited.
        const QByteArray before = Stream();
        test::AnswerNextDialog<TfrmImage>(false, [](TfrmImage& d) {
            // The same changes go to all three classes, including boxes hidden for some of them,
            // such as the barcode type of an image. Cancel must discard those as well.
            d.rbField->click();
            d.cbField->setCurrentIndex(1);
            // Flipped against the loaded state, so it is a change whether or not the control
            // stretches.
            d.chkStretch->setChecked(!d.chkStretch->isChecked());
            d.chkVertical->setChecked(true);
            d.cbBarCodeType->setCurrentIndex(0);
        });
        EXPECT_FALSE(EditKlvControl(control));
        EXPECT_EQ(Stream(), before) << control->ClassName().toStdString();
    }
}

TEST_F(ImageDialog, TheSourceChosenOnOpeningFollowsWhatTheControlHolds) {
    const struct {
        TKlvImageKind Kind;
        const char* FileName;
        TfrmImage::TSource Shown;
        const char* Why;
    } cases[] = {
        {TKlvImageKind::ikPicture, "", TfrmImage::kPictureSource, "a picture and no file name"},
        {TKlvImageKind::ikFile, "", TfrmImage::kFieldSource, "no file name: the field"},
        {TKlvImageKind::ikFile, "x.bmp", TfrmImage::kFileSource, "a file name"},
    };
    for (const auto& c : cases) {
        auto* image = Make<TKlvImage>();
        image->SetImageKind(c.Kind);
        image->SetFileName(c.FileName);
        // Each case holds a picture, so its presence alone cannot decide the source: the second
        // case has one and still opens on the field.
        image->SetPicture(RedPicture());
        test::AnswerNextDialog<TfrmImage>(false, [&](TfrmImage& d) {
            EXPECT_EQ(d.Source(), c.Shown) << c.Why;
            EXPECT_EQ(d.btnPicture->isEnabled(), c.Shown == TfrmImage::kPictureSource) << c.Why;
        });
        EditKlvControl(image);
    }
}

TEST_F(ImageDialog, APictureAcceptedInTheEditorStaysWhenTheDialogIsCancelled) {
    auto* image = Make<TKlvImage>();
    // The picture button is enabled for the picture source alone, and a click on a disabled button
    // would do nothing.
    image->SetImageKind(TKlvImageKind::ikPicture);
    test::AnswerNextDialog<TfrmImage>(false, [](TfrmImage& d) {
        // Queued before the click, which opens the picture editor on top of this dialog.
        test::AnswerNextDialog<TfrmPicEdit>(
            true, [](TfrmPicEdit& editor) { editor.Picture.Assign(RedPicture()); });
        d.btnPicture->click();
    });
    EXPECT_FALSE(EditKlvControl(image));
    // The editor's OK writes the picture straight into the control, so the outer Cancel does not
    // take it back, although EditKlvControl returns false. The width 6 is RedPicture's.
    EXPECT_EQ(image->Picture().Width(), 6);
}

TEST_F(ImageDialog, TheFileButtonAsksForAPictureOrARichTextFile) {
    // Replaces the open-file service until the end of this test; its destructor puts the previous
    // services back.
    const test::TChosenFile chosen("/tmp/chosen.file");
    auto* image = Make<TKlvImage>();
    image->SetFileName("start.bmp");
    auto* richText = Make<TKvRichText>();
    richText->SetFileName("start.rtf");
    for (TKlvControl* control : std::initializer_list<TKlvControl*>{image, richText}) {
        test::AnswerNextDialog<TfrmImage>(true, [](TfrmImage& d) {
            // Both controls have a file name, so the dialog opens on the file source.
            d.btnFile->click();
            EXPECT_EQ(d.edFile->text(), "/tmp/chosen.file");
        });
        ASSERT_TRUE(EditKlvControl(control));
    }
    EXPECT_EQ(image->FileName(), "/tmp/chosen.file");
    EXPECT_EQ(richText->FileName(), "/tmp/chosen.file");
    // One request for each control, in loop order: 0 is the image, 1 the rich text. The assert
    // guards the indexing below.
    ASSERT_EQ(chosen.Requests().size(), 2u);
    EXPECT_EQ(chosen.Shown()[0], "start.bmp") << "the dialog starts on the edit's name";
    EXPECT_TRUE(chosen.Requests()[0].Filter.contains("Bitmaps (*.bmp)"));
    EXPECT_EQ(chosen.Requests()[0].DefaultExt, "BMP");
    EXPECT_TRUE(chosen.Requests()[1].Filter.startsWith("RichText files (*.rtf)"));
}

TEST_F(ImageDialog, AFieldExpressionTheListDoesNotHoldSurvivesOk) {
    // The report has no dataset now (its data manager is set later at run time): the
    // expression must not be lost by an OK that changed nothing.
    auto* image = Make<TKlvImage>();
    image->SetImageKind(TKlvImageKind::ikField);
    image->SetExpression("[Products.Photo]");
    // The text must be current in the list even though no row offers it, because OK stores the
    // field source from there.
    test::AnswerNextDialog<TfrmImage>(
        true, [](TfrmImage& d) { EXPECT_EQ(d.cbField->currentText(), "[Products.Photo]"); });
    ASSERT_TRUE(EditKlvControl(image));
    EXPECT_EQ(image->Expression(), "[Products.Photo]");
    EXPECT_EQ(image->ImageKind(), TKlvImageKind::ikField);
}

}  // namespace
}  // namespace klv
