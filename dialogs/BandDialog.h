#pragma once
// TfrmKlvBand: the property dialog of a band: its type, outline expression, group expression
// (group bands), dataset (sub-detail bands) and stretch, besides the common pages of
// TfrmControl (without the vertical position, which bands do not have).

#include "dialogs/ControlDialog.h"
#include "model/BandRank.h"

#include <vector>

class QComboBox;

namespace klv {

class TDataSet;

class TfrmKlvBand : public TfrmControl {
public:
    explicit TfrmKlvBand(QWidget* parent = nullptr);

    bool IsBandEditor() const override { return true; }
    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    // Also re-sorts the report's bands after a change of type and tells the designer that the
    // band changed.
    void AfterEditProperties() override;

    // The builder on the outline expression.
    void BuildOutline();
    // The builder on the selected group expression; the result is selected in the list, taking
    // the top entry when it is not listed below it.
    void BuildExpression();
    // Shows the expression list for group bands and the dataset list for sub-detail bands, by
    // the type chosen in the list.
    void BandTypeChosen();

    QLineEdit* edOutline = nullptr;
    QPushButton* btnOutline = nullptr;
    QComboBox* cbBandType = nullptr;  // position: TBandType - 1
    QLabel* lblExpression = nullptr;
    QComboBox* cbExpression = nullptr;
    QPushButton* btnExpression = nullptr;
    QLabel* lblDataset = nullptr;
    QComboBox* cbDataset = nullptr;  // Delete clears the choice
    QCheckBox* chkStretch = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBandType ChosenBandType() const;
    // Selects `text`: an entry below the top when listed there (the top entry becomes empty),
    // otherwise the top entry, which takes the text.
    void SelectExpression(const QString& text);

    std::vector<TDataSet*> FDatasets;  // the entries of cbDataset
};

}  // namespace klv
