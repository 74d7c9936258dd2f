/*
 * Turns a message request into a QMessageBox and the user's click back into a modal result. Build
 * looks each requested button up in kButtons, adds it and stores its result in a property of the
 * button; MessageDlg runs the box and reads that property from the clicked button. The return
 * value of exec is not used, so a button with its own caption answers the same way as a standard
 * one.
 */
#include "controls/WidgetMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace klv {

namespace {

struct TButtonRow {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    QMessageBox::ButtonRole Role;  // for the buttons Qt has no standard one of
    const char* Text;
};

// Buttons without a standard Qt button (All) get a caption of their own.
// clang-format off
constexpr TButtonRow kButtons[] = {
    {TMsgDlgBtn::mbYes, QMessageBox::Yes, QMessageBox::YesRole, nullptr},
    {TMsgDlgBtn::mbNo, QMessageBox::No, QMessageBox::NoRole, nullptr},
    {TMsgDlgBtn::mbOK, QMessageBox::Ok, QMessageBox::AcceptRole, nullptr},
    {TMsgDlgBtn::mbCancel, QMessageBox::Cancel, QMessageBox::RejectRole, nullptr},
    {TMsgDlgBtn::mbAbort, QMessageBox::Abort, QMessageBox::RejectRole, nullptr},
    {TMsgDlgBtn::mbRetry, QMessageBox::Retry, QMessageBox::AcceptRole, nullptr},
    {TMsgDlgBtn::mbIgnore, QMessageBox::Ignore, QMessageBox::AcceptRole, nullptr},
    {TMsgDlgBtn::mbAll, QMessageBox::NoButton, QMessageBox::AcceptRole, "&All"},
    {TMsgDlgBtn::mbNoToAll, QMessageBox::NoToAll, QMessageBox::NoRole, nullptr},
    {TMsgDlgBtn::mbYesToAll, QMessageBox::YesToAll, QMessageBox::YesRole, nullptr},
};
// clang-format on

const TButtonRow& RowOf(TMsgDlgBtn button) {
    for (const TButtonRow& row : kButtons)
        if (row.Button == button) return row;
    // A button without a row is shown as OK: index 2 is the mbOK row, so reordering the table
    // means changing this index.
    return kButtons[2];
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox* TWidgetMessageBox::Build(const TMessageRequest& request) {
    auto* box = new QMessageBox(
        IconOf(request.Type),
        request.Caption.isEmpty() ? QApplication::applicationName() : request.Caption,
        request.Text);
    std::vector<TMsgDlgBtn> buttons = request.Buttons;
    // An empty list gets OK here, so that this button too carries a result.
    if (buttons.empty()) buttons.push_back(TMsgDlgBtn::mbOK);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const TButtonRow& row = RowOf(buttons[i]);
        QPushButton* button = row.Standard != QMessageBox::NoButton
                                  ? box->addButton(row.Standard)
                                  : box->addButton(QString::fromLatin1(row.Text), row.Role);
        button->setProperty("klvModalResult", int(ModalResultOf(buttons[i])));
        // A DefaultButton outside the list falls back to the first button: with three buttons, 1
        // picks the second, while -1 and 3 both pick index 0.
        if (int(i) == request.DefaultButton ||
            (i == 0 && (request.DefaultButton < 0 || request.DefaultButton >= int(buttons.size()))))
            box->setDefaultButton(button);
    }
    return box;
}

TModalResult TWidgetMessageBox::MessageDlg(const TMessageRequest& request) {
    // Build gives the box no parent, so the caller owns it. It must live until the property is
    // read below, since it owns its buttons.
    std::unique_ptr<QMessageBox> box(Build(request));
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked) return TModalResult::mrCancel;  // closed by its window frame
    return TModalResult(clicked->property("klvModalResult").toInt());
}

}  // namespace klv
