#pragma once
// TKvNumberEdit: a right-aligned one-line edit for numbers. Keys that cannot be part of a
// number beep and are dropped; "," and "." become the locale's decimal separator. Leaving the
// edit with a value outside MinValue..MaxValue shows the range error through the message-box
// service and gives the focus back to the edit.

#include <QLineEdit>

namespace klv {

class TKvNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TKvNumberEdit(QWidget* parent = nullptr);

    bool IntegerOnly() const { return FIntegerOnly; }
    void SetIntegerOnly(bool value) { FIntegerOnly = value; }
    // 0 for an empty text or one that does not read as a number.
    double Value() const;
    // Writes the number in the general format (up to 15 significant digits) unless it is the
    // value already shown.
    void SetValue(double value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // The text as an integer; 0 when it is not one.
    int GetIntValue() const;

    // The text the range error shows, or empty when the value is in range.
    QString RangeError() const;

    static constexpr double kDefaultMinValue = -999999999;
    static constexpr double kDefaultMaxValue = 999999999;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReportRangeError();

    bool FIntegerOnly = false;
    bool FAutoSelect = true;
    bool FReporting = false;
    double FMinValue = kDefaultMinValue;
    double FMaxValue = kDefaultMaxValue;
};

}  // namespace klv
