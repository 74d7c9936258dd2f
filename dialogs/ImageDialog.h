#pragma once
// TfrmImage: the property dialog of images, rich texts and barcodes. The source is a file (for
// a barcode a fixed value), a dataset field or, for images, a picture kept in the report; then
// the size flags (images, rich texts) or the barcode's type and direction, besides the common
// pages of TfrmControl.

#include "dialogs/ControlDialog.h"

class QButtonGroup;
class QComboBox;

namespace klv {

class TfrmImage : public TfrmControl {
public:
    explicit TfrmImage(QWidget* parent = nullptr);

    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    void AfterEditProperties() override;

    // The source choices, the ids of bgSource.
    enum TSource { kFileSource, kFieldSource, kPictureSource };
    TSource Source() const;
    void SetSource(TSource source);

    // The file "...": a picture or rich-text file to open; the chosen name goes into the edit.
    void ChooseFile();
    // The picture "...": the picture editor on the image's own picture, which OK there replaces
    // whatever this dialog's answer.
    void EditPicture();

    QGroupBox* gbSource = nullptr;
    QButtonGroup* bgSource = nullptr;
    QRadioButton* rbFile = nullptr;  // "Value" for barcodes
    QLineEdit* edFile = nullptr;
    QPushButton* btnFile = nullptr;
    QRadioButton* rbField = nullptr;
    QComboBox* cbField = nullptr;
    QRadioButton* rbPicture = nullptr;
    QPushButton* btnPicture = nullptr;
    QGroupBox* gbSize = nullptr;
    QCheckBox* chkStretch = nullptr;
    QCheckBox* chkCenter = nullptr;
    QCheckBox* chkAspectRatio = nullptr;
    QGroupBox* gbParameters = nullptr;
    QComboBox* cbBarCodeType = nullptr;  // by TBarCodeType
    QCheckBox* chkVertical = nullptr;

protected:
    // A dialog opened on no file name (or value) and no picture starts on the field choice.
    void showEvent(QShowEvent* event) override;

private:
    void SourceChosen();
    QString ChosenField() const;
};

}  // namespace klv
