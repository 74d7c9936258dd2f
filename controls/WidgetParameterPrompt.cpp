/*
 * Asks for report parameters in a modal dialog built from the request and writes the answers back
 * into it. Execute constructs the dialog, which makes one editor per parameter and keeps it in
 * FEditors at the parameter's index; after OK, StoreAnswers walks both lists together by that
 * index. The editor's widget class alone tells StoreAnswers which fields to fill, so a new kind of
 * editor needs a branch in MakeEditor and one in StoreAnswers.
 */
#include "controls/WidgetParameterPrompt.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace klv {

namespace {

constexpr int kLabelLeft = 5;
constexpr int kLabelWidth = 100;
constexpr int kEditorLeft = 110;
constexpr int kEditorWidth = 100;

QWidget* MakeEditor(const TPromptParameter& row, QWidget* parent) {
    switch (row.Editor) {
    case TPromptEditor::peEdit: return new QLineEdit(row.Text, parent);
    case TPromptEditor::peMemo: {
        auto* memo = new QPlainTextEdit(row.Text, parent);
        memo->setFixedHeight(TfrmParameterPrompt::kMemoHeight);
        return memo;
    }
    case TPromptEditor::peCheckBox: {
        auto* check = new QCheckBox(parent);
        check->setChecked(row.Checked);
        return check;
    }
    case TPromptEditor::peCombobox: {
        auto* combo = new QComboBox(parent);
        combo->addItems(row.Items);
        combo->setCurrentIndex(row.ItemIndex);
        return combo;
    }
    case TPromptEditor::peListBox: {
        auto* list = new QListWidget(parent);
        list->addItems(row.Items);
        list->setCurrentRow(row.ItemIndex);
        list->setFixedHeight(TfrmParameterPrompt::kListHeight);
        return list;
    }
    }
    // Reached only by a value outside the cases above; it keeps the result non-null for the layout
    // code.
    return new QLineEdit(row.Text, parent);
}

// setFixedHeight also sets the minimum height, so memo and list report 60; the other editors have
// no minimum set and take their size hint.
int EditorHeight(QWidget* editor) {
    return editor->minimumHeight() > 0 ? editor->minimumHeight() : editor->sizeHint().height();
}

}  // namespace

TfrmParameterPrompt::TfrmParameterPrompt(const TPromptRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(GetString(request.LangShift, msg::ReportParameters));
    int y = kFirstRowTop;
    for (const TPromptParameter& row : request.Parameters) {
        auto* label = new QLabel(row.DisplayLabel, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QWidget* editor = MakeEditor(row, this);
        const int height = EditorHeight(editor);
        label->setGeometry(kLabelLeft, y + 4, kLabelWidth, label->sizeHint().height());
        // Lets a "&" shortcut in the label move the focus to the editor.
        label->setBuddy(editor);
        editor->setGeometry(kEditorLeft, y, kEditorWidth, height);
        FEditors.push_back(editor);
        // A first row with a memo spans y = 8 to 68, so the next starts at 8 + 60 + 10 = 78; if it
        // was the last, the buttons stand at 88 and the client height is 123.
        y += height + 10;
    }
    auto* ok = new QPushButton(GetString(request.LangShift, msg::Ok), this);
    auto* cancel = new QPushButton(GetString(request.LangShift, msg::Cancel), this);
    ok->setGeometry(65, y + 10, 75, ok->sizeHint().height());
    cancel->setGeometry(145, y + 10, 75, cancel->sizeHint().height());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(kClientWidth, y + 45);
    // Needs the fixed size set above, as the window is centred by half of its own rect.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmParameterPrompt::StoreAnswers(TPromptRequest& request) const {
    for (size_t i = 0; i < request.Parameters.size() && i < FEditors.size(); ++i) {
        TPromptParameter& row = request.Parameters[i];
        QWidget* editor = FEditors[i];
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            row.Text = edit->text();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
            row.Text = memo->toPlainText();
        } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
            row.Checked = check->isChecked();
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // With nothing chosen the index is -1 and the text empty.
            row.ItemIndex = combo->currentIndex();
            row.Text = combo->currentText();
        } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
            row.ItemIndex = list->currentRow();
            row.Text = list->currentItem() ? list->currentItem()->text() : QString();
        }
    }
}

bool TWidgetParameterPrompt::Execute(TPromptRequest& request) {
    // Nothing to ask counts as accepted, without a window.
    if (request.Parameters.empty()) return true;
    TfrmParameterPrompt dialog(request);
    // Cancelling leaves the request unchanged, because answers are stored only after this check.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.StoreAnswers(request);
    return true;
}

}  // namespace klv
