/*
 * Extends the common control dialog with the label's size group and a multi-line editor for its
 * text. Each override runs the base version first, then adds the label's part. The label part
 * depends on a cast of FKlvControl, so a control that is no TKlvLabel gets the common handling
 * only.
 */
#include "dialogs/LabelDialog.h"

#include "model/KlvLabel.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

TfrmLabel::TfrmLabel(QWidget* parent) : TfrmControl(parent) {
    gbSize = MakeLabelSizeGroup(FTexts, pcPages->widget(kGeneralPage));
    GeneralLayout()->insertWidget(1, gbSize.Box);
    btnTextLines = NewEllipsisButton(this);
    DisplayNameRow()->addWidget(btnTextLines);
    connect(btnTextLines, &QPushButton::clicked, this, [this] { EditTextLines(); });
    // Runs last because the captions of the size group were registered in FTexts just above.
    FillStringsFromRes();
}

void TfrmLabel::FillStringsFromRes() {
    TfrmControl::FillStringsFromRes();
    setWindowTitle(GetString(LangShift, msg::LabelCaption));
}

void TfrmLabel::BeforeEditProperties() {
    TfrmControl::BeforeEditProperties();
    auto* label = dynamic_cast<TKlvLabel*>(FKlvControl);
    if (!label) return;
    TypeControl = TfrmTypeControl::tcLabel;
    gbSize.Show(*label);
}

void TfrmLabel::AfterEditProperties() {
    TfrmControl::AfterEditProperties();
    if (auto* label = dynamic_cast<TKlvLabel*>(FKlvControl)) gbSize.Store(*label);
}

// Borrows a plain TfrmControl as the memo window: with the tab bar hidden, the user cannot leave
// the description page. Only the edit changes here, not the label itself.
void TfrmLabel::EditTextLines() {
    TfrmControl lines(this);
    lines.LangShift = LangShift;
    lines.FillStringsFromRes();
    lines.setWindowTitle(lblDisplayName->text());
    lines.pcPages->tabBar()->hide();
    lines.pcPages->setCurrentIndex(kDescriptionPage);
    lines.memDescription->setPlainText(edDisplayName->text());
    if (lines.exec() == QDialog::Accepted)
        edDisplayName->setText(lines.memDescription->toPlainText());
}

}  // namespace klv
