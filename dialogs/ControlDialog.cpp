/*
 * Builds and runs the tabbed property dialog that the dialogs of the control kinds extend.
 * BeforeEditProperties copies the control's settings into widgets and into the working copies
 * PrintWhen and KlvHighLights; AfterEditProperties writes them back. In between, choosing a row of
 * lbHighLights loads that highlight's expression and colour into the panel through
 * HighLightChosen, and edits there return through StoreHighLight. UpdateHLPanel enables the panel
 * and selects a first row when highlights exist. Language, data manager, variables and parameters
 * come from the report on loading and are handed on to the expression builder and the print-when
 * dialog.
 */
#include "dialogs/ControlDialog.h"

#include "controls/ColorButton.h"
#include "controls/QFontConversion.h"
#include "dialogs/ControlPictures.h"
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/PrintWhenDialog.h"
#include "model/Kalvento.h"
#include "model/KlvControl.h"
#include "resources/MessageIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

bool EndsInDigit(const QString& text) {
    // isDigit accepts decimal digits of other scripts too; the bound of 128 leaves 0 to 9.
    // "Label12" passes, empty text does not.
    return !text.isEmpty() && text.back().isDigit() && text.back() < QChar(128);
}

}  // namespace

TfrmControl::TfrmControl(QWidget* parent)
    : TKlvBaseEditor(parent), frmPrintWhen(new TfrmPrintWhen(this)) {
    FTexts.Add(this, msg::ControlCaption);
    auto* main = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    main->addWidget(pcPages, 1);

    auto* general = new QWidget;
    FGeneralLayout = new QVBoxLayout(general);
    auto* names = new QFormLayout;
    lblDisplayName = new QLabel(general);
    edDisplayName = new QLineEdit(general);
    FDisplayNameRow = new QHBoxLayout;
    FDisplayNameRow->addWidget(edDisplayName, 1);
    FTexts.Add(lblDisplayName, msg::DisplayNameLabel);
    names->addRow(lblDisplayName, FDisplayNameRow);
    auto* lblHint = new QLabel(general);
    edHint = new QLineEdit(general);
    FTexts.Add(lblHint, msg::HintLabel);
    names->addRow(lblHint, edHint);
    auto* top = new QHBoxLayout;
    top->addLayout(names, 1);
    imgTypeControl = new QLabel(general);
    imgTypeControl->setFixedSize(kTypeControlPictureSize, kTypeControlPictureSize);
    top->addWidget(imgTypeControl, 0, Qt::AlignTop);
    // Must stay the first entry: TfrmKlvBand inserts its own rows at positions 1 and 2 below it.
    FGeneralLayout->addLayout(top);
    rgPosition = new QGroupBox(general);
    FTexts.Add(rgPosition, msg::VerticalPosition);
    auto* positions = new QVBoxLayout(rgPosition);
    for (int i = 0; i < 4; ++i) {
        rbPosition[i] = new QRadioButton(rgPosition);
        // Button, text id and TKlvObjectPosition share the number i, so the three orders must
        // agree.
        FTexts.Add(rbPosition[i], msg::VerticalPositionName + i);
        positions->addWidget(rbPosition[i]);
    }
    FGeneralLayout->addWidget(rgPosition);
    auto* row = new QHBoxLayout;
    chkTransparent = new QCheckBox(general);
    btnPrintWhen = new QPushButton(general);
    // Push buttons in a dialog are auto-default; without this, Enter could open the print-when
    // dialog instead of accepting.
    btnPrintWhen->setAutoDefault(false);
    FTexts.Add(chkTransparent, msg::Transparent);
    FTexts.Add(btnPrintWhen, msg::PrintWhenButton);
    row->addWidget(chkTransparent);
    row->addStretch();
    row->addWidget(btnPrintWhen);
    FGeneralLayout->addLayout(row);
    // The other pages may be taller: the room left over goes below the settings.
    FGeneralLayout->addStretch();
    pcPages->addTab(general, {});

    memDescription = new QPlainTextEdit;
    pcPages->addTab(memDescription, {});

    auto* highlights = new QWidget;
    auto* hlLayout = new QVBoxLayout(highlights);
    lbHighLights = new QListWidget(highlights);
    hlLayout->addWidget(lbHighLights, 1);
    auto* hlButtons = new QHBoxLayout;
    btnAddHL = new QPushButton(highlights);
    btnDeleteHL = new QPushButton(highlights);
    FTexts.Add(btnAddHL, msg::Add);
    FTexts.Add(btnDeleteHL, msg::Delete);
    hlButtons->addWidget(btnAddHL);
    hlButtons->addWidget(btnDeleteHL);
    hlButtons->addStretch();
    hlLayout->addLayout(hlButtons);
    auto* panel = new QHBoxLayout;
    edHLExpression = new QLineEdit(highlights);
    btnHLBuilder = new QPushButton(QStringLiteral("..."), highlights);
    btnHLColor = new TColorButton(highlights);
    btnHLColor->SetColorType(TColorType::ctcFill);
    btnHLColor->setFixedSize(TColorButton::kWidth, TColorButton::kHeight);
    btnHLFont = new QPushButton(highlights);
    FTexts.Add(btnHLFont, msg::FontButton);
    panel->addWidget(edHLExpression, 1);
    panel->addWidget(btnHLBuilder);
    panel->addWidget(btnHLColor);
    panel->addWidget(btnHLFont);
    hlLayout->addLayout(panel);
    pcPages->addTab(highlights, {});
    for (QPushButton* b : {btnAddHL, btnDeleteHL, btnHLBuilder, btnHLFont})
        b->setAutoDefault(false);

    // Titles go by page index, so the addTab calls above must keep the order of the page enum.
    FTexts.AddTab(pcPages, kGeneralPage, msg::GeneralTab);
    FTexts.AddTab(pcPages, kDescriptionPage, msg::DescriptionTab);
    FTexts.AddTab(pcPages, kHighLightsPage, msg::HighLightsTab);

    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));

    connect(btnPrintWhen, &QPushButton::clicked, this, [this] { EditPrintWhen(); });
    connect(btnAddHL, &QPushButton::clicked, this, [this] {
        // The highlight comes before its row, because UpdateHLPanel may choose that row and
        // HighLightChosen then reads the highlight.
        KlvHighLights.Add();
        new QListWidgetItem(QString(), lbHighLights);
        UpdateHLPanel();
    });
    connect(btnDeleteHL, &QPushButton::clicked, this, [this] {
        const int row = lbHighLights->currentRow();
        if (row < 0) return;
        KlvHighLights.Delete(row);
        delete lbHighLights->takeItem(row);
        UpdateHLPanel();
    });
    connect(lbHighLights, &QListWidget::currentRowChanged, this, [this] {
        UpdateHLPanel();
        HighLightChosen();
    });
    // Fires on Enter or loss of focus, so a typed expression is stored before a click on another
    // row changes the current one.
    connect(edHLExpression, &QLineEdit::editingFinished, this, [this] { StoreHighLight(); });
    btnHLColor->OnChange = [this](TKvCustomColorBtn*) { StoreHighLight(); };
    connect(btnHLBuilder, &QPushButton::clicked, this, [this] {
        QString text = edHLExpression->text();
        if (!ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
            return;
        edHLExpression->setText(text);
        // Text set from code does not emit editingFinished, so the store is made by hand.
        StoreHighLight();
    });
    connect(btnHLFont, &QPushButton::clicked, this, [this] {
        const int row = lbHighLights->currentRow();
        if (row < 0) return;
        bool ok = false;
        const QFont chosen =
            QFontDialog::getFont(&ok, ToQFont(KlvHighLights.Items(row)->Font()), this);
        // The font is not shown in the panel; it goes straight into the working copy, and
        // StoreHighLight leaves it alone.
        if (ok) AssignQFont(KlvHighLights.Items(row)->Font(), chosen);
    });
    // Inside this constructor the call runs this class's version, even for a derived dialog; a
    // derived class with texts of its own must fill them from its own constructor, as TfrmKlvBand
    // does.
    FillStringsFromRes();
    UpdateHLPanel();
}

TfrmControl::~TfrmControl() = default;

void TfrmControl::FillStringsFromRes() {
    FTexts.Fill(LangShift);
    // The picture follows TypeControl as it stands now, so a change of TypeControl shows after the
    // next call.
    imgTypeControl->setPixmap(TypeControlPicture(TypeControl));
    frmPrintWhen->LangShift = LangShift;
    frmPrintWhen->FillStringsFromRes();
}

void TfrmControl::BeforeEditProperties() {
    TypeControl = TfrmTypeControl::tcNone;
    // A control without a report leaves the language, data manager and lists as they were.
    if (TKalvento* report = FKlvControl->Kalvento()) {
        LangShift = FKlvControl->LanguageShift();
        FDataManager = report->GetDataManager();
        lstVariables = &report->Variables();
        lstParameters = &report->Parameters();
        FGroups.clear();
        report->AssignGroups(true, FGroups);
    }
    edDisplayName->setText(FKlvControl->DisplayName());
    edHint->setText(FKlvControl->Hint());
    PrintWhen.Assign(FKlvControl->KvPrintWhen());
    // The position is used as an array index and must lie in 0 to 3.
    rbPosition[int(FKlvControl->ObjectPosition())]->setChecked(true);
    chkTransparent->setChecked(FKlvControl->Transparent());
    memDescription->setPlainText(FKlvControl->Comments().Text());
    KlvHighLights.Assign(FKlvControl->HighLights());
    lbHighLights->clear();
    // Rows are added in highlight order, which makes a row number valid as an index into
    // KlvHighLights.
    for (int i = 0; i < KlvHighLights.Count(); ++i)
        new QListWidgetItem(KlvHighLights.Items(i)->Expression(), lbHighLights);
    UpdateHLPanel();
}

void TfrmControl::AfterEditProperties() {
    if (!edHint->text().isEmpty()) FKlvControl->SetHint(edHint->text());
    FKlvControl->SetDisplayName(edDisplayName->text());
    FKlvControl->SetKvPrintWhen(PrintWhen);
    for (int i = 0; i < 4; ++i)
        if (rbPosition[i]->isChecked()) FKlvControl->SetObjectPosition(TKlvObjectPosition(i));
    FKlvControl->SetTransparent(chkTransparent->isChecked());
    FKlvControl->Comments().SetText(memDescription->toPlainText());
    FKlvControl->SetHighLights(KlvHighLights);
}

QPushButton* TfrmControl::NewEllipsisButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
    return button;
}

void TfrmControl::SetDisplayName(const QString& strNew, const QString& strOld) {
    if (strNew.isEmpty() || strNew == strOld) return;
    // The two edits are judged one by one. With strOld "Name" and strNew "City", "Label3" and
    // "Name" both become "City", while "My total" stays.
    for (QLineEdit* edit : {edDisplayName, edHint})
        if (edit->text() == strOld || EndsInDigit(edit->text())) edit->setText(strNew);
}

void TfrmControl::UpdateHLPanel() {
    const bool any = KlvHighLights.Count() > 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{edHLExpression, btnHLBuilder, btnHLColor, btnHLFont})
        w->setEnabled(any);
    // setCurrentRow signals currentRowChanged, which runs this method again and then
    // HighLightChosen; the inner run finds row 0 chosen and goes no deeper.
    if (any && lbHighLights->currentRow() < 0) lbHighLights->setCurrentRow(0);
    btnDeleteHL->setEnabled(lbHighLights->currentRow() >= 0);
}

void TfrmControl::HighLightChosen() {
    const int row = lbHighLights->currentRow();
    if (row < 0 || row >= KlvHighLights.Count()) return;
    edHLExpression->setText(KlvHighLights.Items(row)->Expression());
    // The handler is off while the colour is loaded, so that showing a highlight cannot pass for
    // an edit and run StoreHighLight.
    const auto change = std::exchange(btnHLColor->OnChange, nullptr);
    btnHLColor->SetColor(KlvHighLights.Items(row)->Color());
    btnHLColor->OnChange = change;
}

void TfrmControl::StoreHighLight() {
    const int row = lbHighLights->currentRow();
    if (row < 0 || row >= KlvHighLights.Count()) return;
    KlvHighLights.Items(row)->SetExpression(edHLExpression->text());
    KlvHighLights.Items(row)->SetColor(btnHLColor->Color());
    lbHighLights->item(row)->setText(edHLExpression->text());
}

void TfrmControl::EditPrintWhen() {
    // One print-when dialog is reused, so its inputs are set anew for each opening.
    frmPrintWhen->LangShift = LangShift;
    frmPrintWhen->FDataManager = FDataManager;
    frmPrintWhen->lstVariables = lstVariables;
    frmPrintWhen->lstParameters = lstParameters;
    frmPrintWhen->SetGroups(FGroups);
    frmPrintWhen->PWhen.Assign(PrintWhen);
    // OK here changes the working copy; the control gets it in AfterEditProperties, so cancelling
    // the outer dialog still drops it.
    if (frmPrintWhen->exec() == QDialog::Accepted) PrintWhen.Assign(frmPrintWhen->PWhen);
}

}  // namespace klv
