#pragma once
// TfrmPenStyle: the line-type dialog of the frame toolbar: a thickness and one of the pen
// styles, each list item drawn as its name and a sample line of the typed thickness.

#include "platform/gfx/Pen.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace klv {

class TfrmPenStyle : public QDialog {
public:
    TfrmPenStyle(int langShift, int width, TPenStyle style, QWidget* parent = nullptr);

    int LangShift = 0;
    QLineEdit* edWidth = nullptr;  // digits only
    QListWidget* lbPenStyle = nullptr;

    // The typed thickness (1 when it is not an integer of at least 1) and the chosen style.
    int PenWidth() const;
    TPenStyle PenStyle() const;
};

// Opens the dialog on width and style; on OK they take its values and true is returned.
bool EditPenStyle(int& width, TPenStyle& style, int langShift, QWidget* parent = nullptr);

}  // namespace klv
