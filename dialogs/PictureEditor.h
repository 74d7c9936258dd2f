#pragma once
// TfrmPicEdit: the picture editor. It works on a copy of the picture: load from a file, save to
// a file, copy to and paste from the clipboard, clear; OK hands the copy back.

#include "dialogs/DialogTexts.h"
#include "platform/gfx/Picture.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace klv {

// The picture's pixels (a metafile is played onto a white image of its size, scaled down to at
// most kPictureImageSide pixels a side); a null image for an empty picture.
inline constexpr int kPictureImageSide = 4096;
QImage PictureImage(const TPicture& picture);

// The file-dialog filter of the pictures the image control reads.
QString PictureOpenFilter();

class TfrmPicEdit : public QDialog {
public:
    explicit TfrmPicEdit(QWidget* parent = nullptr);

    int LangShift = 0;
    TPicture Picture;  // the working copy

    void FillStringsFromRes();
    // Shows Picture again, after it changed.
    void ShowPicture();

    // The commands of the buttons. Load and Save ask for a file through the open-file service;
    // a file that cannot be read or written is reported through the message box.
    void LoadPicture();
    void SavePicture();
    void CopyPicture();   // only a picture that holds a graphic
    void PastePicture();  // only when the clipboard holds an image
    void ClearPicture();

    QLabel* imgPicture = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnPaste = nullptr;
    QPushButton* btnClear = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TDialogTexts FTexts;
};

// The picture editor on `picture`; OK copies the edited picture into it and returns true.
bool KlvChangePicture(int langShift, TPicture& picture, QWidget* parent = nullptr);

}  // namespace klv
