// The picture editor: it edits a copy, handed back on OK only.
#include "ChosenFile.h"
#include "dialogs/PictureEditor.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/controls/ModalAnswer.h"
#include "tests/controls/RecordingMessageBox.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace klv {
namespace {

// Drives the picture editing form both through KlvChangePicture, which reports whether the edit
// was accepted, and through a form built directly in the test. Solid-colour images of odd sizes
// serve as pictures, so a width or a single pixel tells which picture is held. The file name for a
// load or save comes from a TChosenFile that has to be alive when the button is clicked, and it
// also records what was requested. A directly built form is given its Picture first, then
// ShowPicture where the display or the buttons must match it.
QImage Filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The local bitmap is destroyed on return, so the picture handed back must not depend on the
// pointer passed to SetGraphic.
TPicture BitmapPicture(const QImage& image) {
    TPicture picture;
    const TBitmap bitmap(image);
    picture.SetGraphic(&bitmap);
    return picture;
}

struct PictureEditor : ::testing::Test {
    QTemporaryDir Folder;
    // Each test runs on a fresh fixture, so names cannot clash between tests, and the folder is
    // removed together with it.
    QString File(const char* name) const { return Folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(PictureEditor, LoadedPictureReplacesTheGivenOneOnOkOnly) {
    ASSERT_TRUE(Filled(8, 6, Qt::red).save(File("red.bmp")));
    const test::TChosenFile chosen(File("red.bmp"));
    // Both passes make the same edit and differ only in the answer: Cancel must leave the 3 pixel
    // wide blue picture, OK must bring the 8 pixel wide red one.
    for (const bool accept : {false, true}) {
        TPicture picture = BitmapPicture(Filled(3, 3, Qt::blue));
        // Queued before KlvChangePicture, because the handler has to run while that call has the
        // dialog open.
        test::AnswerNextDialog<TfrmPicEdit>(accept, [](TfrmPicEdit& d) {
            EXPECT_EQ(d.windowTitle(), "Picture...");
            EXPECT_EQ(d.btnClear->text(), "Delete");
            d.btnLoad->click();
            EXPECT_EQ(d.Picture.Width(), 8);
            EXPECT_FALSE(d.imgPicture->pixmap().isNull()) << "the loaded picture shows";
        });
        EXPECT_EQ(KlvChangePicture(0, picture), accept);
        EXPECT_EQ(picture.Width(), accept ? 8 : 3);
        EXPECT_EQ(PictureImage(picture).pixelColor(0, 0),
                  accept ? QColor(Qt::red) : QColor(Qt::blue));
    }
    // Checked with ASSERT so that the index on the next line cannot run past an empty list.
    ASSERT_FALSE(chosen.Requests().empty());
    EXPECT_TRUE(chosen.Requests()[0].Filter.startsWith("All (*.jpg;"));
}

TEST_F(PictureEditor, ClearPasteAndCopyWorkOnTheCopy) {
    TPicture picture = BitmapPicture(Filled(4, 4, Qt::green));
    TfrmPicEdit editor;
    editor.Picture.Assign(picture);
    editor.ShowPicture();
    editor.CopyPicture();
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(1, 1), QColor(Qt::green));
    editor.btnClear->click();
    EXPECT_TRUE(editor.Picture.Empty());
    EXPECT_FALSE(editor.btnCopy->isEnabled()) << "nothing to copy, save or delete";
    EXPECT_FALSE(picture.Empty()) << "the given picture is untouched before OK";
    // 5 x 2 differs from the earlier 4 x 4 in both directions, so stale dimensions cannot pass the
    // checks.
    QGuiApplication::clipboard()->setImage(Filled(5, 2, Qt::yellow));
    editor.btnPaste->click();
    EXPECT_EQ(editor.Picture.Width(), 5);
    EXPECT_EQ(editor.Picture.Height(), 2);
    QGuiApplication::clipboard()->clear();
    editor.btnPaste->click();
    EXPECT_EQ(editor.Picture.Width(), 5) << "an empty clipboard pastes nothing";
}

TEST_F(PictureEditor, SaveWritesThePictureInItsOwnFormat) {
    const test::TChosenFile chosen(File("out.bmp"));
    TfrmPicEdit editor;
    editor.Picture.Assign(BitmapPicture(Filled(7, 3, Qt::black)));
    editor.ShowPicture();
    editor.btnSave->click();
    ASSERT_EQ(chosen.Requests().size(), 1u);
    EXPECT_TRUE(chosen.Requests()[0].ForSave);
    EXPECT_EQ(chosen.Requests()[0].DefaultExt, "bmp");
    EXPECT_EQ(QImage(File("out.bmp")).size(), QSize(7, 3));
}

TEST_F(PictureEditor, AMetafileIsShownPlayedAndSavedAsAnEnhancedMetafile) {
    TMetafile metafile;
    metafile.SetWidth(40);
    metafile.SetHeight(20);
    {
        // The canvas lives only in this block: a metafile canvas completes its recording when
        // destroyed, which must happen before the metafile is handed to the editor.
        TMetafileCanvas canvas(metafile, nullptr, QString(), QString());
        canvas.Brush().SetColor(clBlack);
        // Covers x 0 to 19 of the 40 pixel width, so the pixel at x 5 is painted and the one at x
        // 35 keeps the background.
        canvas.FillRect(TRect{0, 0, 20, 20});
    }
    TfrmPicEdit editor;
    editor.Picture.SetGraphic(&metafile);
    editor.ShowPicture();
    const QImage shown = PictureImage(editor.Picture);
    ASSERT_EQ(shown.size(), QSize(40, 20));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(35, 5), QColor(Qt::white)) << "played onto white";
    const test::TChosenFile chosen(File("out.emf"));
    editor.btnSave->click();
    ASSERT_EQ(chosen.Requests().size(), 1u);
    EXPECT_EQ(chosen.Requests()[0].DefaultExt, "emf");
    TPicture reread;
    reread.LoadFromFile(File("out.emf"));
    // The cast succeeds only for a metafile, so a file that reads back as a bitmap fails here.
    EXPECT_NE(dynamic_cast<const TMetafile*>(reread.Graphic()), nullptr);
}

TEST_F(PictureEditor, AFileThatIsNoPictureIsReportedAndChangesNothing) {
    // The name ends in .bmp, so only the content can give the file away as no picture.
    QFile junk(File("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    const test::TChosenFile chosen(File("junk.bmp"));
    const test::TRecordedMessages messages;
    TfrmPicEdit editor;
    editor.Picture.Assign(BitmapPicture(Filled(2, 2, Qt::white)));
    editor.btnLoad->click();
    EXPECT_EQ(messages.Texts().size(), 1);
    // Still the 2 pixel wide picture assigned above: the failed load neither replaced nor emptied
    // it.
    EXPECT_EQ(editor.Picture.Width(), 2);
}

}  // namespace
}  // namespace klv
