/*
 * Moves the settings of one expression or system-data control into widgets and back.
 * BeforeEditProperties finds out the control's kind, sets TypeControl and loads the fields; the
 * button and combo handlers then change only the widgets and FCalc; AfterEditProperties writes the
 * result to the control. TypeControl decides the captions and which buttons show, and
 * FSysDataIndex remembers the last system-data kind, so that its default format and name can be
 * told from text the user typed.
 */
#include "dialogs/ExpressionDialog.h"

#include "dialogs/CalculationDialog.h"
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/FormatDialog.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "model/KlvVariable.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace klv {

namespace {

// The format an expression control is given when its format is cleared.
constexpr const char* kDefaultExpressionFormat = "@C ";

}  // namespace

TfrmExpression::TfrmExpression(QWidget* parent) : TfrmControl(parent) {
    auto* grid = new QGridLayout;
    // Not added to FTexts, because its text depends on the kind of control; FillStringsFromRes
    // sets it.
    lblExpression = new QLabel(this);
    cbExpression = new QComboBox(this);
    cbExpression->setEditable(true);
    // Typed text must not become a list entry when Enter is pressed; entries are added by loading
    // and by SelectExpression.
    cbExpression->setInsertPolicy(QComboBox::NoInsert);
    btnBuilder = new QPushButton(QStringLiteral("..."), this);
    btnCalculation = new QPushButton(this);
    FTexts.Add(btnCalculation, msg::CalculationButton);
    grid->addWidget(lblExpression, 0, 0);
    grid->addWidget(cbExpression, 0, 1);
    grid->addWidget(btnBuilder, 0, 2);
    grid->addWidget(btnCalculation, 0, 3);
    auto* lblFormat = new QLabel(this);
    FTexts.Add(lblFormat, msg::FormatLabel);
    edFormat = new QLineEdit(this);
    btnFormat = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(lblFormat, 1, 0);
    grid->addWidget(edFormat, 1, 1);
    grid->addWidget(btnFormat, 1, 2);
    grid->setColumnStretch(1, 1);
    GeneralLayout()->insertLayout(1, grid);

    FSize = MakeLabelSizeGroup(FTexts, this);
    gbSize = FSize.Box;
    chkStretch = FSize.chkStretch;
    chkWordWrap = FSize.chkWordWrap;
    edAngle = FSize.edAngle;
    GeneralLayout()->insertWidget(2, gbSize);
    // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press one of
    // these and open a sub-dialog.
    for (QPushButton* b : {btnBuilder, btnCalculation, btnFormat}) b->setAutoDefault(false);

    connect(btnBuilder, &QPushButton::clicked, this, [this] { BuildExpression(); });
    connect(btnFormat, &QPushButton::clicked, this, [this] { EditFormatField(); });
    connect(btnCalculation, &QPushButton::clicked, this, [this] { EditCalc(); });
    // activated fires on a user's choice but not on setCurrentIndex, so loading a control does not
    // run SysDataChosen and overwrite the format just loaded.
    connect(cbExpression, &QComboBox::activated, this, [this](int index) {
        if (IsSysData()) SysDataChosen(index);
    });
    // Has to come after the widgets are created, since it sets their texts and visibility. Called
    // from the constructor, it resolves to this class's version.
    FillStringsFromRes();
}

bool TfrmExpression::IsSysData() const { return TypeControl == TfrmTypeControl::tcSysData; }

// Reads TypeControl, so a call made before BeforeEditProperties has set it uses the previous kind.
// The builder and the calculation apply to expressions only, so both buttons are hidden for system
// data.
void TfrmExpression::FillStringsFromRes() {
    TfrmControl::FillStringsFromRes();
    setWindowTitle(
        GetString(LangShift, IsSysData() ? msg::SysDataCaption : msg::ExpressionCaption));
    lblExpression->setText(
        GetString(LangShift, IsSysData() ? msg::SysDataLabel : msg::ExpressionLabel));
    btnBuilder->setVisible(!IsSysData());
    btnCalculation->setVisible(!IsSysData());
}

// The comparison is exact and case-sensitive. With the entries A.x and A.y, selecting "A.x+1"
// gives a list of three with the new text at index 0, while "A.y" just moves the selection. Empty
// text is also inserted if no empty entry exists.
void TfrmExpression::SelectExpression(const QString& text) {
    int index = cbExpression->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        cbExpression->insertItem(0, text);
        index = 0;
    }
    cbExpression->setCurrentIndex(index);
}

void TfrmExpression::BeforeEditProperties() {
    TfrmControl::BeforeEditProperties();
    cbExpression->clear();
    // System data is chosen from a fixed list, so the combo is not editable. Items are added in
    // enum order, which makes the item index equal to the kind's value; AfterEditProperties relies
    // on this when it casts the index back.
    if (auto* sysData = dynamic_cast<TKlvSysData*>(FKlvControl)) {
        TypeControl = TfrmTypeControl::tcSysData;
        cbExpression->setEditable(false);
        for (int k = 0; k < KlvSysDataTypeCount; ++k)
            cbExpression->addItem(GetSysDataName(LangShift, TKlvSysDataType(k)));
        FSysDataIndex = int(sysData->SysData());
        cbExpression->setCurrentIndex(FSysDataIndex);
        edFormat->setText(sysData->Format());
    } else if (auto* expression = dynamic_cast<TKlvExpression*>(FKlvControl)) {
        TypeControl = TfrmTypeControl::tcExpression;
        cbExpression->setEditable(true);
        QStringList references;
        // Without a report there are no field references, and the list holds just the control's
        // own expression.
        if (TKalvento* report = expression->Kalvento()) report->AssignDataSets(references);
        cbExpression->addItems(references);
        SelectExpression(expression->Expression());
        edFormat->setText(expression->Format());
        // A working copy: EditCalc changes FCalc, and the control gets it back in
        // AfterEditProperties.
        FCalc.Assign(expression->Calculation());
    }
    if (auto* label = dynamic_cast<TKlvLabel*>(FKlvControl)) FSize.Show(*label);
}

// Choosing the current kind again returns early, so a format the user has emptied stays empty.
// FSysDataIndex is updated last because the old default format and the old name are both looked up
// through it.
void TfrmExpression::SysDataChosen(int index) {
    if (index < 0 || index == FSysDataIndex) return;
    const QString oldDefault = FSysDataIndex >= 0
                                   ? QString::fromLatin1(arrSysDataFormat[size_t(FSysDataIndex)])
                                   : QString();
    // The new kind's default replaces the format only if the field is empty or still holds the old
    // kind's default; a format edited by hand survives the change.
    if (edFormat->text().isEmpty() || edFormat->text() == oldDefault)
        edFormat->setText(QString::fromLatin1(arrSysDataFormat[size_t(index)]));
    const QString oldName = FSysDataIndex >= 0 ? cbExpression->itemText(FSysDataIndex) : QString();
    SetDisplayName(cbExpression->itemText(index), oldName);
    FSysDataIndex = index;
}

void TfrmExpression::BuildExpression() {
    // Taken before SelectExpression changes the current text, because SetDisplayName needs the old
    // expression as well as the new one.
    const QString old = cbExpression->currentText();
    QString text = old;
    if (!ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
        return;
    SelectExpression(text);
    SetDisplayName(text, old);
}

void TfrmExpression::EditFormatField() {
    QString format = edFormat->text();
    if (EditFormat(format, LangShift, this)) edFormat->setText(format);
}

void TfrmExpression::EditCalc() {
    QStringList variables;
    // lstVariables may be null; the calculation dialog then gets an empty list of names.
    for (int i = 0; lstVariables && i < lstVariables->Count(); ++i)
        variables << lstVariables->Items(i)->Name();
    EditCalculation(FCalc, FGroups, variables, LangShift, this);
}

void TfrmExpression::AfterEditProperties() {
    auto* sysData = dynamic_cast<TKlvSysData*>(FKlvControl);
    // A new kind renames the control and may reset its format: the kind goes first, so the
    // display name and the format of the dialog win.
    if (sysData && cbExpression->currentIndex() >= 0)
        sysData->SetSysData(TKlvSysDataType(cbExpression->currentIndex()));
    TfrmControl::AfterEditProperties();
    if (sysData) {
        // An empty format is stored as it is here; the substitute format below is for expressions.
        sysData->SetFormat(edFormat->text());
    } else if (auto* expression = dynamic_cast<TKlvExpression*>(FKlvControl)) {
        // Takes the text in the edit field, so an expression typed without being in the list is
        // stored too.
        expression->SetExpression(cbExpression->currentText());
        expression->SetFormat(edFormat->text().isEmpty()
                                  ? QString::fromLatin1(kDefaultExpressionFormat)
                                  : edFormat->text());
        expression->SetCalculation(FCalc);
    }
    if (auto* label = dynamic_cast<TKlvLabel*>(FKlvControl)) FSize.Store(*label);
}

// Both control classes share one dialog class; each instance finds out which kind it edits when
// BeforeEditProperties inspects FKlvControl.
void RegisterExpressionEditors() {
    for (const char* control : {"TKlvExpression", "TKlvSysData"})
        RegisterKlvEditor(QString::fromLatin1(control), QStringLiteral("TfrmExpression"),
                          [] { return new TfrmExpression; });
}

// The names must stay the same as in RegisterExpressionEditors, or an editor would remain
// registered.
void UnRegisterExpressionEditors() {
    for (const char* control : {"TKlvExpression", "TKlvSysData"})
        UnRegisterKlvEditor(QString::fromLatin1(control));
}

}  // namespace klv
