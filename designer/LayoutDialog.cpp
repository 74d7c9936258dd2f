/*
 * Builds the three option pages in code, loads them from a TKlvDOptions and a ruler measure, and
 * reads them back on demand. Captions are not set while the widgets are created: each widget is
 * registered with a message id, and one Fill call at the end sets the texts for the language
 * shift. Nothing is written to the caller's values until EditDesignerOptions sees the dialog
 * accepted. Radio buttons, toolbar boxes and tabs are matched to their meaning by index, so their
 * order matters.
 */
#include "designer/LayoutDialog.h"

#include "controls/ColorsCombo.h"
#include "controls/WindowHelpers.h"
#include "dialogs/DialogTexts.h"
#include "resources/MessageIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// Offsets in the runs of the dialog's texts.
enum {
    // Starts at 1 because offset 0, msg::LayoutCaption itself, is the dialog's title. The order is
    // that of the messages: kCentimetres comes to 9, and the three measure buttons take 9, 10 and
    // 11.
    kPreferences = 1,
    kGrid,
    kDisplayGrid,
    kShowBandTitle,
    kSnapToGrid,
    kGridX,
    kGridY,
    kRulers,
    kCentimetres
};
// The toolbar boxes' texts by TKlvDToolbar (the flat box is 5 in the run, alignment 6).
constexpr int kToolbarTexts[] = {1, 2, 3, 4, 6};

}  // namespace

TfrmLayout::TfrmLayout(const TKlvDOptions& options, TKvMeasure measure, int langShift,
                       QWidget* parent)
    : QDialog(parent), FOptions(options) {
    TDialogTexts texts;
    texts.Add(this, msg::LayoutCaption);
    auto* tabs = new QTabWidget(this);

    auto* preferences = new QWidget;
    auto* prefLayout = new QVBoxLayout(preferences);
    auto* grid = new QGroupBox;
    texts.Add(grid, msg::LayoutCaption + kGrid);
    auto* gridLayout = new QFormLayout(grid);
    cbDisplayGrid = new QCheckBox;
    cbShowBandTitle = new QCheckBox;
    cbSnapToGrid = new QCheckBox;
    texts.Add(cbDisplayGrid, msg::LayoutCaption + kDisplayGrid);
    texts.Add(cbShowBandTitle, msg::LayoutCaption + kShowBandTitle);
    texts.Add(cbSnapToGrid, msg::LayoutCaption + kSnapToGrid);
    gridLayout->addRow(cbDisplayGrid);
    gridLayout->addRow(cbShowBandTitle);
    gridLayout->addRow(cbSnapToGrid);
    edGridSizeX = new QLineEdit;
    edGridSizeY = new QLineEdit;
    // Each size edit is paired with its label's offset, so both rows are built alike.
    for (auto [edit, text] : {std::pair{edGridSizeX, kGridX}, std::pair{edGridSizeY, kGridY}}) {
        ApplyEditStyle(edit);
        auto* label = new QLabel;
        texts.Add(label, msg::LayoutCaption + text);
        gridLayout->addRow(label, edit);
    }
    prefLayout->addWidget(grid);
    auto* rulers = new QGroupBox;
    texts.Add(rulers, msg::LayoutCaption + kRulers);
    auto* rulerLayout = new QHBoxLayout(rulers);
    // Button i stands for TKvMeasure(i); the constructor and Measure() both rely on this.
    for (int i = 0; i < 3; ++i) {
        rbMeasure[i] = new QRadioButton;
        texts.Add(rbMeasure[i], msg::LayoutCaption + kCentimetres + i);
        rulerLayout->addWidget(rbMeasure[i]);
    }
    prefLayout->addWidget(rulers);
    auto* colourLabel = new QLabel;
    texts.Add(colourLabel, msg::BackgroundColor);
    cbColor = new TKvColorsCombo;
    cbColor->SetColorMode(
        {TColorMode::cmStandardColors, TColorMode::cmSystemColors, TColorMode::cmCustomItem});
    prefLayout->addWidget(colourLabel);
    prefLayout->addWidget(cbColor);
    prefLayout->addStretch(1);
    // The title stays empty until Fill. AddTab names the page by its index, so the pages must be
    // added in the order 0, 1, 2.
    tabs->addTab(preferences, QString());
    texts.AddTab(tabs, 0, msg::LayoutCaption + kPreferences);

    auto* save = new QWidget;
    auto* saveLayout = new QVBoxLayout(save);
    cbCreateBackup = new QCheckBox;
    cbAutoSave = new QCheckBox;
    texts.Add(cbCreateBackup, msg::LayoutSavePage + 1);
    texts.Add(cbAutoSave, msg::LayoutSavePage + 2);
    saveLayout->addWidget(cbCreateBackup);
    saveLayout->addWidget(cbAutoSave);
    saveLayout->addStretch(1);
    tabs->addTab(save, QString());
    texts.AddTab(tabs, 1, msg::LayoutSavePage);

    auto* toolbars = new QWidget;
    auto* toolbarLayout = new QVBoxLayout(toolbars);
    // Box i stands for TKlvDToolbar(i) and later for bit i of Toolbars. The text offset is looked
    // up because the run is not continuous: box 4 takes offset 6, as 5 belongs to the flat box.
    for (int i = 0; i < 5; ++i) {
        cbToolbars[i] = new QCheckBox;
        texts.Add(cbToolbars[i], msg::LayoutToolbarsPage + kToolbarTexts[i]);
        toolbarLayout->addWidget(cbToolbars[i]);
    }
    cbFlat = new QCheckBox;
    texts.Add(cbFlat, msg::LayoutToolbarsPage + 5);
    toolbarLayout->addWidget(cbFlat);
    toolbarLayout->addStretch(1);
    tabs->addTab(toolbars, QString());
    texts.AddTab(tabs, 2, msg::LayoutToolbarsPage);

    QDialogButtonBox* buttons = texts.AddOkCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Has to follow the last registration, the OK and Cancel buttons included; a widget added
    // later would get no text here.
    texts.Fill(langShift);

    cbDisplayGrid->setChecked(options.DisplayGrid);
    cbShowBandTitle->setChecked(options.ShowBandTitle);
    cbSnapToGrid->setChecked(options.SnapToGrid);
    edGridSizeX->setText(QString::number(options.GridSizeX));
    edGridSizeY->setText(QString::number(options.GridSizeY));
    // The measure is used as an index, so it must lie within 0 to 2. The buttons share a parent,
    // which makes them exclude each other.
    rbMeasure[int(measure)]->setChecked(true);
    cbColor->SetColorValue(options.Color);
    cbCreateBackup->setChecked(options.CreateBackup);
    cbAutoSave->setChecked(options.AutoSaveOptions);
    for (int i = 0; i < 5; ++i) cbToolbars[i]->setChecked(options.HasToolbar(TKlvDToolbar(i)));
    cbFlat->setChecked(options.Flat);
}

TKlvDOptions TfrmLayout::Options() const {
    // Starts from the options the dialog was opened with, so that fields without a control keep
    // their values.
    TKlvDOptions o = FOptions;
    o.DisplayGrid = cbDisplayGrid->isChecked();
    o.ShowBandTitle = cbShowBandTitle->isChecked();
    o.SnapToGrid = cbSnapToGrid->isChecked();
    o.GridSizeX = GridSizeFromText(edGridSizeX->text());
    o.GridSizeY = GridSizeFromText(edGridSizeY->text());
    o.Color = cbColor->ColorValue();
    o.CreateBackup = cbCreateBackup->isChecked();
    o.AutoSaveOptions = cbAutoSave->isChecked();
    // Rebuilt from zero, so a cleared box removes its bit. With boxes 0 and 2 checked the result
    // is 1 | 4 = 5.
    o.Toolbars = 0;
    for (int i = 0; i < 5; ++i)
        if (cbToolbars[i]->isChecked()) o.Toolbars |= 1 << i;
    o.Flat = cbFlat->isChecked();
    return o;
}

TKvMeasure TfrmLayout::Measure() const {
    for (int i = 0; i < 3; ++i)
        if (rbMeasure[i]->isChecked()) return TKvMeasure(i);
    // Reached when no button is checked; centimetres are then the default.
    return TKvMeasure::kvmCentimetre;
}

bool EditDesignerOptions(TKlvDOptions& options, TKvMeasure& measure, int langShift,
                         QWidget* parent) {
    TfrmLayout dialog(options, measure, langShift, parent);
    // On Cancel the references are left untouched. After OK the controls can still be read,
    // because the dialog lives until this function returns.
    if (dialog.exec() != QDialog::Accepted) return false;
    options = dialog.Options();
    measure = dialog.Measure();
    return true;
}

}  // namespace klv
