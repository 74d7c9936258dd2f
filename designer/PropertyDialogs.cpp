/*
 * Builds the two property dialogs on a shared base that owns the buttons, the initial size and the
 * layout. A derived constructor creates its editing widget, fills it and hands it to SetBody; from
 * then on resizeEvent keeps that widget and the buttons in place by arithmetic instead of a Qt
 * layout. The dialogs do not write to the edited property themselves: the caller fetches the
 * result through AssignTo or Bits.
 */
#include "designer/PropertyDialogs.h"

#include "dialogs/DialogTexts.h"
#include "platform/core/Strings.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace klv {

namespace {

constexpr int kButtonWidth = 75;   // pixels
constexpr int kButtonHeight = 25;  // pixels

}  // namespace

TfrmPropertyDialog::TfrmPropertyDialog(const QString& caption, int langShift, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    btnOk = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnOk->setDefault(true);
    for (QPushButton* button : {btnOk, btnCancel}) button->resize(kButtonWidth, kButtonHeight);
    TDialogTexts texts;
    texts.Add(btnOk, msg::Ok);
    texts.Add(btnCancel, msg::Cancel);
    texts.Fill(langShift);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 240);
    // The size must be set first, because the centring subtracts half of the current window; with
    // no primary screen the position is left to the platform.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmPropertyDialog::SetBody(QWidget* body) {
    FBody = body;
    FBody->move(5, 5);
}

// At 320 by 240 the buttons' top is 210, OK starts at x 160 and Cancel at 240, 5 pixels apart and
// 5 from the right edge. The body is 310 by 195 and ends at y 200, 10 above the buttons. FBody is
// null until SetBody has run, hence the test.
void TfrmPropertyDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int top = height() - kButtonHeight - 5;
    btnOk->move(width() - 2 * kButtonWidth - 10, top);
    btnCancel->move(width() - kButtonWidth - 5, top);
    if (FBody) FBody->resize(width() - 10, height() - kButtonHeight - 20);
}

TfrmStringsEditor::TfrmStringsEditor(const TStrings& strings, const QString& caption, int langShift,
                                     QWidget* parent)
    : TfrmPropertyDialog(caption, langShift, parent) {
    memStrings = new QPlainTextEdit(this);
    memStrings->setLineWrapMode(QPlainTextEdit::NoWrap);
    memStrings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memStrings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QString text;
    // Reading the lines may raise; the dialog then still opens, showing the exception's message in
    // parentheses.
    try {
        text = strings.Text();
    } catch (const EInvalidOperation& e) {
        text = QStringLiteral("(%1)").arg(e.Message());
    }
    memStrings->setPlainText(text);
    SetBody(memStrings);
}

void TfrmStringsEditor::AssignTo(TStrings& strings) const {
    strings.SetText(memStrings->toPlainText());
}

TfrmSetEditor::TfrmSetEditor(const QStringList& names, int64_t bits, const QString& caption,
                             int langShift, QWidget* parent)
    : TfrmPropertyDialog(caption, langShift, parent) {
    lvValues = new QTreeWidget(this);
    lvValues->setColumnCount(1);
    lvValues->setHeaderLabels({GetString(langShift, msg::ValueLabel)});
    lvValues->setRootIsDecorated(false);
    lvValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvValues->setMouseTracking(true);  // hot tracking
    lvValues->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvValues, {names[i]});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The bound comes first because shifting a 64-bit value by 64 or more is undefined;
        // members from 64 on are shown unticked. With bits 5, members 0 and 2 are ticked.
        const bool in = i < 64 && (bits & (int64_t(1) << i));
        // The state is set for unticked members too, since Qt draws a check box only for an item
        // that has a check state.
        item->setCheckState(0, in ? Qt::Checked : Qt::Unchecked);
    }
    SetBody(lvValues);
}

// Rebuilds the mask from item positions, so the items must stay in the order of the names. Ticks
// on 0 and 2 give 1 + 4 = 5; a bit passed in without a matching name is not returned.
int64_t TfrmSetEditor::Bits() const {
    int64_t bits = 0;
    for (int i = 0; i < lvValues->topLevelItemCount() && i < 64; ++i)
        if (lvValues->topLevelItem(i)->checkState(0) == Qt::Checked) bits |= int64_t(1) << i;
    return bits;
}

}  // namespace klv
