/*
 * Lets the user replace, save, copy, paste or clear a picture, working on the dialog's own Picture
 * member. KlvChangePicture assigns the caller's picture to it, runs the dialog and assigns the
 * result back after OK. Commands that change Picture call ShowPicture, which redraws the preview
 * and enables the buttons that need a graphic. PictureImage supplies the pixels for both the
 * preview and the clipboard.
 */
#include "dialogs/PictureEditor.h"

#include "controls/GuardedCommand.h"
#include "dialogs/ControlPictures.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace klv {

namespace {

// The save filter and default extension of a graphic class: a picture is saved in its own
// format, so the file's extension must name that format.
struct TSaveFormat {
    // Compared with the graphic's ClassName(), so it must match that text exactly.
    const char* ClassName;
    const char* Filter;
    const char* DefaultExt;
};
constexpr TSaveFormat kSaveFormats[] = {
    {"TBitmap", "Bitmaps (*.bmp)|*.bmp", "bmp"},
    {"TMetafile", "Enhanced Metafiles (*.emf)|*.emf", "emf"},
};

// Returns a pointer into the static table, or null for a class without a row; SavePicture then
// leaves filter and extension at the request's defaults.
const TSaveFormat* SaveFormatOf(const TGraphic& graphic) {
    for (const TSaveFormat& f : kSaveFormats)
        if (graphic.ClassName() == QLatin1String(f.ClassName)) return &f;
    return nullptr;
}

}  // namespace

// A bitmap returns its own image at full size; the side limit applies only to graphics that have
// to be drawn. A drawing of 8192 x 2048 becomes 4096 x 1024.
QImage PictureImage(const TPicture& picture) {
    if (picture.Empty()) return {};
    if (auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic())) return bitmap->Image();
    // A width or height of 0 would give a null QImage with nothing to draw on, so each side is at
    // least 1.
    QSize size = QSize(picture.Width(), picture.Height()).expandedTo(QSize(1, 1));
    if (size.width() > kPictureImageSide || size.height() > kPictureImageSide)
        size.scale(kPictureImageSide, kPictureImageSide, Qt::KeepAspectRatio);
    // Scaling a very thin picture can round a side down to 0: 10000 x 1 becomes 4096 x 0, which is
    // raised to 4096 x 1.
    size = size.expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the canvas's life before the image it draws on is returned.
        TRasterCanvas canvas(&image);
        picture.Graphic()->Draw(canvas, TRect{0, 0, size.width(), size.height()});
    }
    return image;
}

QString PictureOpenFilter() {
    return QStringLiteral(
        "All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
        "JPEG Image File (*.jpg;*jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
        "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

TfrmPicEdit::TfrmPicEdit(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::PictureCaption);
    setWindowIcon(QIcon(TypeControlPicture(TfrmTypeControl::tcImage)));
    auto* main = new QVBoxLayout(this);
    auto* panel = new QHBoxLayout;
    imgPicture = new QLabel(this);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setMinimumSize(240, 180);
    imgPicture->setFrameShape(QFrame::StyledPanel);
    panel->addWidget(imgPicture, 1);
    auto* buttons = new QVBoxLayout;
    // One row per button: the member that receives it, its caption and its command. The row order
    // is the order on screen.
    const struct {
        QPushButton** Button;
        int Message;
        void (TfrmPicEdit::*Command)();
    } commands[] = {
        {&btnLoad, msg::LoadButton, &TfrmPicEdit::LoadPicture},
        {&btnSave, msg::SaveButton, &TfrmPicEdit::SavePicture},
        {&btnCopy, msg::Copy, &TfrmPicEdit::CopyPicture},
        {&btnPaste, msg::Paste, &TfrmPicEdit::PastePicture},
        {&btnClear, msg::ClearButton, &TfrmPicEdit::ClearPicture},
    };
    // The click handler copies the command pointer because the table is gone once the constructor
    // returns. Auto-default is switched off so that Enter does not trigger one of these buttons.
    for (const auto& c : commands) {
        *c.Button = new QPushButton(this);
        (*c.Button)->setAutoDefault(false);
        FTexts.Add(*c.Button, c.Message);
        buttons->addWidget(*c.Button);
        connect(*c.Button, &QPushButton::clicked, this,
                [this, command = c.Command] { RunGuarded([&] { (this->*command)(); }); });
    }
    buttons->addStretch();
    panel->addLayout(buttons);
    main->addLayout(panel, 1);
    main->addWidget(FTexts.AddOkCancel(this));
    FillStringsFromRes();
    ShowPicture();
}

void TfrmPicEdit::FillStringsFromRes() { FTexts.Fill(LangShift); }

// The preview is only ever shrunk, keeping 10 pixels free in each direction. In a 240 x 180 label
// the limit is 230 x 170, so a 460 x 100 picture is shown as 230 x 50, while a smaller one keeps
// its size. An empty picture gives a null pixmap, which skips the scaling and blanks the label.
void TfrmPicEdit::ShowPicture() {
    const QImage image = PictureImage(Picture);
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull() &&
        (pixmap.width() > imgPicture->width() - 10 || pixmap.height() > imgPicture->height() - 10))
        pixmap = pixmap.scaled(std::max(1, imgPicture->width() - 10),
                               std::max(1, imgPicture->height() - 10), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    imgPicture->setPixmap(pixmap);
    for (QPushButton* b : {btnSave, btnCopy, btnClear}) b->setEnabled(!Picture.Empty());
}

// Scales again from Picture rather than from the pixmap on display, so repeated resizing does not
// degrade the preview.
void TfrmPicEdit::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ShowPicture();
}

void TfrmPicEdit::LoadPicture() {
    TOpenFileRequest request;
    request.Title = windowTitle();
    request.Filter = PictureOpenFilter();
    request.DefaultExt = QStringLiteral("bmp");
    QString fileName;
    if (!UiServices().OpenFile->Execute(request, fileName)) return;
    // Reads into a separate picture first: if loading throws, the assignment is not reached and
    // the current Picture stays as it was.
    TPicture loaded;
    loaded.LoadFromFile(fileName);
    Picture.Assign(loaded);
    ShowPicture();
}

void TfrmPicEdit::SavePicture() {
    // Also protects the dereference of Picture.Graphic() below.
    if (Picture.Empty()) return;
    TOpenFileRequest request;
    request.Title = windowTitle();
    // Saving may name a new file, so the chosen name need not exist yet.
    request.FileMustExist = false;
    request.ForSave = true;
    if (const TSaveFormat* format = SaveFormatOf(*Picture.Graphic())) {
        request.Filter = QLatin1String(format->Filter);
        request.DefaultExt = QLatin1String(format->DefaultExt);
    }
    QString fileName;
    if (!UiServices().OpenFile->Execute(request, fileName)) return;
    Picture.SaveToFile(fileName);
}

// The clipboard receives pixels, whatever the graphic's class. Copying a metafile and pasting it
// back therefore turns it into a bitmap.
void TfrmPicEdit::CopyPicture() {
    if (Picture.Empty()) return;
    QGuiApplication::clipboard()->setImage(PictureImage(Picture));
}

void TfrmPicEdit::PastePicture() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return;
    const TBitmap bitmap(image);
    Picture.SetGraphic(&bitmap);
    ShowPicture();
}

void TfrmPicEdit::ClearPicture() {
    Picture.Clear();
    ShowPicture();
}

bool KlvChangePicture(int langShift, TPicture& picture, QWidget* parent) {
    TfrmPicEdit editor(parent);
    editor.LangShift = langShift;
    editor.FillStringsFromRes();
    editor.Picture.Assign(picture);
    // The constructor's preview showed the empty picture, so it is drawn again after the
    // assignment.
    editor.ShowPicture();
    if (editor.exec() != QDialog::Accepted) return false;
    picture.Assign(editor.Picture);
    return true;
}

}  // namespace klv
