#pragma once
// The two dialogs of the standard property editors: the strings dialog (a memo of the lines) and
// the set dialog (one tick per member of the set). Both are resizable windows captioned with the
// property's name, OK and Cancel at the bottom right; the editor that opens one applies its
// value when it closes with OK.

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace klv {

class TStrings;

class TfrmPropertyDialog : public QDialog {
public:
    TfrmPropertyDialog(const QString& caption, int langShift, QWidget* parent);

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // The widget that fills the window above the buttons, 5 pixels from the edges.
    void SetBody(QWidget* body);
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* FBody = nullptr;
};

class TfrmStringsEditor : public TfrmPropertyDialog {
public:
    TfrmStringsEditor(const TStrings& strings, const QString& caption, int langShift,
                      QWidget* parent = nullptr);
    // The memo's lines into `strings`.
    void AssignTo(TStrings& strings) const;

    QPlainTextEdit* memStrings = nullptr;
};

class TfrmSetEditor : public TfrmPropertyDialog {
public:
    // `names`: the members in ordinal order; bit n of `bits` ticks member n.
    TfrmSetEditor(const QStringList& names, int64_t bits, const QString& caption, int langShift,
                  QWidget* parent = nullptr);
    int64_t Bits() const;

    QTreeWidget* lvValues = nullptr;
};

}  // namespace klv
