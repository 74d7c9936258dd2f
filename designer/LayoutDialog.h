#pragma once
// TfrmLayout: the designer options dialog, three pages (preferences, save, toolbars). OK stores
// every option in the options given; Cancel leaves them. The ruler measure is not an option:
// the window reads Measure() after OK and applies it while it stays open.

#include "designer/DesignerOptions.h"
#include "designer/RulerGeometry.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace klv {

class TKvColorsCombo;

class TfrmLayout : public QDialog {
public:
    TfrmLayout(const TKlvDOptions& options, TKvMeasure measure, int langShift,
               QWidget* parent = nullptr);

    // The options as the dialog's controls stand (what OK stores).
    TKlvDOptions Options() const;
    TKvMeasure Measure() const;

    QCheckBox* cbDisplayGrid = nullptr;
    QCheckBox* cbShowBandTitle = nullptr;
    QCheckBox* cbSnapToGrid = nullptr;
    QLineEdit* edGridSizeX = nullptr;
    QLineEdit* edGridSizeY = nullptr;
    std::array<QRadioButton*, 3> rbMeasure{};
    TKvColorsCombo* cbColor = nullptr;
    QCheckBox* cbCreateBackup = nullptr;
    QCheckBox* cbAutoSave = nullptr;
    std::array<QCheckBox*, 5> cbToolbars{};  // by TKlvDToolbar
    QCheckBox* cbFlat = nullptr;

private:
    TKlvDOptions FOptions;  // the fields the dialog does not show pass through
};

// Opens the dialog modally; on OK the options and the measure take the dialog's values and true
// is returned.
bool EditDesignerOptions(TKlvDOptions& options, TKvMeasure& measure, int langShift,
                         QWidget* parent = nullptr);

}  // namespace klv
