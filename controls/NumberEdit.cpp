#include "controls/NumberEdit.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace klv {

namespace {

// The platform's range error.
constexpr const char* kOutOfRange = "Value %n out of range %n..%n";

}  // namespace

TKvNumberEdit::TKvNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TKvNumberEdit::Value() const {
    if (text().isEmpty()) return 0;
    if (FIntegerOnly) return GetIntValue();
    double value = 0;
    return TryStrToFloat(text(), value) ? value : 0;
}

void TKvNumberEdit::SetValue(double value) {
    if (value == Value() && !text().isEmpty()) return;
    setText(FloatToStr(value));
}

int TKvNumberEdit::GetIntValue() const {
    int32_t value = 0;
    return TryStrToInt(text(), value) ? value : 0;
}

QString TKvNumberEdit::RangeError() const {
    const double value = Value();
    if (value >= FMinValue && value <= FMaxValue) return {};
    return Format(QString::fromLatin1(kOutOfRange), {value, FMinValue, FMaxValue});
}

void TKvNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    const QString typed = event->text();
    // Keys without a character (arrows, Home, Delete, shortcuts) edit as usual; so do character 0
    // and backspace.
    if (typed.isEmpty() || typed.at(0) == QChar(0) || typed.at(0) == QChar(8) ||
        event->key() == Qt::Key_Backspace || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.at(0);
    const QString signs = QStringLiteral("+-");
    bool pass = c.isDigit() || signs.contains(c);
    QChar insert = c;
    if (!FIntegerOnly) {
        const QChar separator = DefaultFormatSettings().DecimalSeparator;
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == separator) {
            insert = separator;
            // A selection about to be replaced takes its separator with it.
            QString rest = text();
            if (hasSelectedText()) rest.remove(selectionStart(), selectedText().size());
            pass = !rest.contains(separator);
        } else if (c == QLatin1Char('E') || c == QLatin1Char('e')) {
            pass = true;
        }
    }
    if (!pass || (c.isDigit() && c.unicode() > 0x7F)) {
        QApplication::beep();
        return;
    }
    insert == c ? QLineEdit::keyPressEvent(event) : this->insert(QString(insert));
}

void TKvNumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (FAutoSelect) QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TKvNumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (FReporting || RangeError().isEmpty()) return;
    // Reported once the focus change is over, through the message-box service rather than
    // thrown: a focus change comes from the event loop, which no exception may cross.
    QTimer::singleShot(0, this, [this] { ReportRangeError(); });
}

void TKvNumberEdit::ReportRangeError() {
    const QString error = RangeError();
    if (FReporting || error.isEmpty()) return;
    // The box takes the focus while it is up; FReporting keeps that from reporting again.
    FReporting = true;
    TMessageRequest request;
    request.Text = error;
    request.Type = TMsgDlgType::mtError;
    UiServices().MessageBox->MessageDlg(request);
    FReporting = false;
    setFocus();
    selectAll();
}

}  // namespace klv
