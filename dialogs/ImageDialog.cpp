/*
 * Edits the properties of three kinds of control, images, rich text and bar codes, in one dialog
 * built on TfrmControl. The constructor creates the controls for all three; BeforeEditProperties
 * finds the class of FKlvControl by dynamic_cast, loads its values and hides what does not apply.
 * The content comes from one of three sources, a file (or a literal value for bar codes), a data
 * field or an embedded picture, and the choice decides which inputs are enabled.
 * AfterEditProperties writes the choices back to the same control.
 */
#include "dialogs/ImageDialog.h"

#include "barcode/KvBarCode.h"
#include "dialogs/PictureEditor.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KvRichText.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// What differs between the three classes: the caption, the first source choice and the
// stretch box.
struct TKindTexts {
    // The key that KindTexts searches for.
    TfrmTypeControl Type;
    int Caption;
    // The caption of rbFile. For bar codes it names a value, because edFile then holds the literal
    // value to encode instead of a file name.
    int FirstSource;
    int Stretch;
};
constexpr TKindTexts kKindTexts[] = {
    {TfrmTypeControl::tcImage, msg::ImageCaption, msg::File, msg::StretchImage},
    {TfrmTypeControl::tcRichText, msg::RichTextCaption, msg::File, msg::Stretch},
    {TfrmTypeControl::tcBarCode, msg::BarCodeCaption, msg::ValueLabel, msg::StretchImage},
};

// A type without a row in the table gets the texts of the image row, so the caller has no null to
// handle.
const TKindTexts& KindTexts(TfrmTypeControl type) {
    for (const TKindTexts& k : kKindTexts)
        if (k.Type == type) return k;
    return kKindTexts[0];
}

// Both edit methods cast between TSource and TKlvImageKind by number. If either enum were
// reordered the build stops here, instead of a wrong kind being stored.
static_assert(int(TfrmImage::kFileSource) == int(TKlvImageKind::ikFile) &&
                  int(TfrmImage::kFieldSource) == int(TKlvImageKind::ikField) &&
                  int(TfrmImage::kPictureSource) == int(TKlvImageKind::ikPicture),
              "the source choices are the image kinds");

// By TBarCodeType.
constexpr const char* kBarCodeTypeNames[] = {"Code39", "Interleaved 2 of 5", "Postnet", "UPCA"};

QString RichTextOpenFilter() {
    return QStringLiteral(
        "RichText files (*.rtf)|*.rtf|Text files (*.txt)|*.txt|All files (*.*)|*.*");
}

}  // namespace

TfrmImage::TfrmImage(QWidget* parent) : TfrmControl(parent) {
    QWidget* general = pcPages->widget(kGeneralPage);
    gbSource = new QGroupBox(general);
    FTexts.Add(gbSource, msg::SourceGroup);
    // The group's ids are the TSource values, so checkedId() gives the source without a lookup.
    bgSource = new QButtonGroup(gbSource);
    auto* source = new QGridLayout(gbSource);
    rbFile = new QRadioButton(gbSource);
    edFile = new QLineEdit(gbSource);
    btnFile = NewEllipsisButton(gbSource);
    rbField = new QRadioButton(gbSource);
    FTexts.Add(rbField, msg::Field);
    cbField = new QComboBox(gbSource);
    rbPicture = new QRadioButton(QStringLiteral("Picture"), gbSource);
    btnPicture = NewEllipsisButton(gbSource);
    source->addWidget(rbFile, 0, 0);
    source->addWidget(edFile, 0, 1);
    source->addWidget(btnFile, 0, 2);
    source->addWidget(rbField, 1, 0);
    source->addWidget(cbField, 1, 1, 1, 2);
    source->addWidget(rbPicture, 2, 0);
    source->addWidget(btnPicture, 2, 2);
    source->setColumnStretch(1, 1);
    bgSource->addButton(rbFile, kFileSource);
    bgSource->addButton(rbField, kFieldSource);
    bgSource->addButton(rbPicture, kPictureSource);

    gbSize = new QGroupBox(general);
    FTexts.Add(gbSize, msg::ImageSizeGroup);
    auto* size = new QVBoxLayout(gbSize);
    chkStretch = new QCheckBox(gbSize);
    chkCenter = new QCheckBox(gbSize);
    chkAspectRatio = new QCheckBox(gbSize);
    FTexts.Add(chkCenter, msg::CenterImage);
    FTexts.Add(chkAspectRatio, msg::AspectRatio);
    for (QWidget* w : std::initializer_list<QWidget*>{chkStretch, chkCenter, chkAspectRatio})
        size->addWidget(w);

    gbParameters = new QGroupBox(general);
    FTexts.Add(gbParameters, msg::BarCodeParameters);
    auto* parameters = new QHBoxLayout(gbParameters);
    cbBarCodeType = new QComboBox(gbParameters);
    // The list index is cast to TBarCodeType and back, so the names must keep the order of that
    // enum.
    for (const char* name : kBarCodeTypeNames) cbBarCodeType->addItem(QString::fromLatin1(name));
    chkVertical = new QCheckBox(gbParameters);
    FTexts.Add(chkVertical, msg::Vertical);
    parameters->addWidget(cbBarCodeType, 1);
    parameters->addWidget(chkVertical);

    // Inserting from index 1 keeps the first item of the inherited layout on top, followed by
    // source, size and parameters.
    int at = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{gbSource, gbSize, gbParameters})
        GeneralLayout()->insertWidget(at++, w);

    // idClicked is sent for user clicks only; a source set from code goes through SetSource, which
    // calls SourceChosen itself.
    connect(bgSource, &QButtonGroup::idClicked, this, [this] { SourceChosen(); });
    connect(chkStretch, &QCheckBox::toggled, chkAspectRatio, &QWidget::setEnabled);
    connect(btnFile, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(btnPicture, &QPushButton::clicked, this, [this] { EditPicture(); });
    // The box starts unchecked and sends no toggled signal for that, so the matching disabled
    // state is set by hand.
    chkAspectRatio->setEnabled(false);
    // Leaves one button checked from the start, so Source() does not meet the -1 that checkedId()
    // returns for an empty selection.
    SetSource(kFileSource);
    FillStringsFromRes();
}

TfrmImage::TSource TfrmImage::Source() const { return TSource(bgSource->checkedId()); }

void TfrmImage::SetSource(TSource source) {
    bgSource->button(source)->setChecked(true);
    SourceChosen();
}

void TfrmImage::SourceChosen() {
    const TSource source = Source();
    edFile->setEnabled(source == kFileSource);
    btnFile->setEnabled(source == kFileSource);
    cbField->setEnabled(source == kFieldSource);
    btnPicture->setEnabled(source == kPictureSource);
}

// The base class fills the common texts, then the three that depend on the kind are set. They
// follow TypeControl as it stands at the time of the call.
void TfrmImage::FillStringsFromRes() {
    TfrmControl::FillStringsFromRes();
    const TKindTexts& texts = KindTexts(TypeControl);
    setWindowTitle(GetString(LangShift, texts.Caption));
    rbFile->setText(GetString(LangShift, texts.FirstSource));
    chkStretch->setText(GetString(LangShift, texts.Stretch));
}

void TfrmImage::BeforeEditProperties() {
    TfrmControl::BeforeEditProperties();
    QStringList references;
    // Without a report the list of references stays empty, and only the control's own expression
    // can be offered.
    if (TKalvento* report = FKlvControl->Kalvento()) report->AssignDataSets(references);
    cbField->clear();
    cbField->addItems(references);
    QString expression;
    TSource source = kFileSource;
    if (auto* image = dynamic_cast<TKlvImage*>(FKlvControl)) {
        TypeControl = TfrmTypeControl::tcImage;
        edFile->setText(image->FileName());
        expression = image->Expression();
        source = TSource(int(image->ImageKind()));
        chkStretch->setChecked(image->Stretch());
        chkCenter->setChecked(image->Center());
        chkAspectRatio->setChecked(image->AspectRatio());
    } else if (auto* richText = dynamic_cast<TKvRichText*>(FKlvControl)) {
        TypeControl = TfrmTypeControl::tcRichText;
        edFile->setText(richText->FileName());
        expression = richText->Expression();
        // Rich text stores no source kind, so it is derived: a non-empty expression means the
        // field source, an empty one the file. Bar codes follow the same rule.
        source = expression.isEmpty() ? kFileSource : kFieldSource;
        chkStretch->setChecked(richText->Stretch());
    } else if (auto* barCode = dynamic_cast<TKvBarCode*>(FKlvControl)) {
        TypeControl = TfrmTypeControl::tcBarCode;
        edFile->setText(barCode->Value());
        expression = barCode->Expression();
        source = expression.isEmpty() ? kFileSource : kFieldSource;
        cbBarCodeType->setCurrentIndex(int(barCode->BarCodeType()));
        chkVertical->setChecked(barCode->Vertical());
    }
    // An expression the list does not hold (its dataset is not in the data manager now) is
    // kept at the top rather than lost on OK.
    if (!expression.isEmpty() && cbField->findText(expression) < 0)
        cbField->insertItem(0, expression);
    // With no expression the search normally finds nothing and returns -1, which leaves the list
    // without a selection; ChosenField turns that into an empty string.
    cbField->setCurrentIndex(cbField->findText(expression));
    const bool image = TypeControl == TfrmTypeControl::tcImage;
    const bool barCode = TypeControl == TfrmTypeControl::tcBarCode;
    rbPicture->setVisible(image);
    btnPicture->setVisible(image);
    btnFile->setVisible(!barCode);
    gbSize->setVisible(!barCode);
    chkCenter->setVisible(image);
    chkAspectRatio->setVisible(image);
    // Set directly because toggled is sent only when the state changes, and loading may leave the
    // stretch box as it was.
    chkAspectRatio->setEnabled(chkStretch->isChecked());
    gbParameters->setVisible(barCode);
    // Done last, once the fields are filled, and it also enables the inputs that belong to the
    // source.
    SetSource(source);
}

// With no file name or value entered, the dialog opens on the field source. An image of the file
// kind with an empty name therefore starts at the field list; one with an embedded picture keeps
// its source.
void TfrmImage::showEvent(QShowEvent* event) {
    if (edFile->text().isEmpty() && Source() != kPictureSource) SetSource(kFieldSource);
    TfrmControl::showEvent(event);
}

QString TfrmImage::ChosenField() const {
    return cbField->currentIndex() >= 0 ? cbField->currentText() : QString();
}

// Writes back through the same three casts as BeforeEditProperties, after the base class has
// stored the common properties.
void TfrmImage::AfterEditProperties() {
    TfrmControl::AfterEditProperties();
    const TSource source = Source();
    // Only the chosen source keeps its text and the other becomes empty. With the field source, a
    // leftover file name is cleared; with the file source, the expression is, so the next load
    // derives the same source again.
    const QString file = source == kFileSource ? edFile->text() : QString();
    const QString field = source == kFieldSource ? ChosenField() : QString();
    if (auto* image = dynamic_cast<TKlvImage*>(FKlvControl)) {
        image->SetImageKind(TKlvImageKind(int(source)));
        // With the picture source the stored expression and file name are left as they were.
        if (source != kPictureSource) {
            image->SetExpression(field);
            image->SetFileName(file);
        }
        image->SetStretch(chkStretch->isChecked());
        image->SetCenter(chkCenter->isChecked());
        image->SetAspectRatio(chkAspectRatio->isChecked());
    } else if (auto* richText = dynamic_cast<TKvRichText*>(FKlvControl)) {
        richText->SetExpression(field);
        richText->SetFileName(file);
        richText->SetStretch(chkStretch->isChecked());
    } else if (auto* barCode = dynamic_cast<TKvBarCode*>(FKlvControl)) {
        barCode->SetExpression(field);
        barCode->SetValue(file);
        barCode->SetVertical(chkVertical->isChecked());
        // An empty selection is -1, which is no bar code type, so the control keeps its present
        // one.
        if (cbBarCodeType->currentIndex() >= 0)
            barCode->SetBarCodeType(TBarCodeType(cbBarCodeType->currentIndex()));
    }
}

void TfrmImage::ChooseFile() {
    TOpenFileRequest request;
    request.Title = windowTitle();
    // The file button is hidden for bar codes, so the other branch serves images.
    if (TypeControl == TfrmTypeControl::tcRichText) {
        request.Filter = RichTextOpenFilter();
    } else {
        request.Filter = PictureOpenFilter();
        request.DefaultExt = QStringLiteral("BMP");
    }
    // The request starts from the current name, and the field changes only when the user confirms
    // a file.
    QString fileName = edFile->text();
    if (UiServices().OpenFile->Execute(request, fileName)) edFile->setText(fileName);
}

// Works on the control's own picture right away; AfterEditProperties writes only the kind for this
// source, not the picture. The control is repainted only if the editor reports a change.
void TfrmImage::EditPicture() {
    auto* image = dynamic_cast<TKlvImage*>(FKlvControl);
    if (!image) return;
    if (KlvChangePicture(LangShift, image->Picture(), this)) image->Invalidate();
}

}  // namespace klv
