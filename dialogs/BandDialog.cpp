/*
 * Edits a band on top of the common control dialog, adding type, outline, expression, dataset and
 * stretch to its General page. BeforeEditProperties loads the band into the widgets and
 * AfterEditProperties writes them back, both running the base version as part of their work. The
 * chosen type decides through BandTypeChosen which of the expression and dataset rows show. The
 * dataset list and FDatasets are filled side by side and share positions, so a row number picks
 * the pointer to store.
 */
#include "dialogs/BandDialog.h"

#include "dialogs/ExpressionBuilder.h"
#include "dialogs/ExpressionCombo.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/DataSet.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// The list holds the types after btNone, in ordinal order.
constexpr int kListedBandTypes = BandTypeCount - 1;

}  // namespace

TfrmKlvBand::TfrmKlvBand(QWidget* parent) : TfrmControl(parent) {
    QWidget* general = pcPages->widget(kGeneralPage);
    // Hidden, not removed: the base class still loads these buttons and stores them back, so the
    // band's position value stays as it was.
    rgPosition->hide();
    auto* grid = new QGridLayout;
    auto* lblOutline = new QLabel(general);
    auto* lblBandType = new QLabel(general);
    lblExpression = new QLabel(general);
    lblDataset = new QLabel(general);
    FTexts.Add(lblOutline, msg::Outline);
    FTexts.Add(lblBandType, msg::BandTypeLabel);
    FTexts.Add(lblExpression, msg::ExpressionLabel);
    FTexts.Add(lblDataset, msg::DataSources);
    edOutline = new QLineEdit(general);
    btnOutline = NewEllipsisButton(general);
    cbBandType = new QComboBox(general);
    cbExpression = new QComboBox(general);
    btnExpression = NewEllipsisButton(general);
    cbDataset = new QComboBox(general);
    cbDataset->installEventFilter(this);
    grid->addWidget(lblOutline, 0, 0);
    grid->addWidget(edOutline, 0, 1);
    grid->addWidget(btnOutline, 0, 2);
    grid->addWidget(lblBandType, 1, 0);
    grid->addWidget(cbBandType, 1, 1);
    grid->addWidget(lblExpression, 2, 0);
    grid->addWidget(cbExpression, 2, 1);
    grid->addWidget(btnExpression, 2, 2);
    grid->addWidget(lblDataset, 3, 0);
    grid->addWidget(cbDataset, 3, 1);
    grid->setColumnStretch(1, 1);
    // Position 1 follows the name row that the base class adds first; the stretch box then goes to
    // 2, right below this grid.
    GeneralLayout()->insertLayout(1, grid);
    chkStretch = new QCheckBox(general);
    FTexts.Add(chkStretch, msg::Stretch);
    GeneralLayout()->insertWidget(2, chkStretch);

    connect(btnOutline, &QPushButton::clicked, this, [this] { BuildOutline(); });
    connect(btnExpression, &QPushButton::clicked, this, [this] { BuildExpression(); });
    connect(cbBandType, &QComboBox::currentIndexChanged, this, [this] { BandTypeChosen(); });
    FillStringsFromRes();
    // The fill above ran with signals blocked and left no type chosen, so this call hides the
    // group and sub-detail rows.
    BandTypeChosen();
}

void TfrmKlvBand::FillStringsFromRes() {
    TfrmControl::FillStringsFromRes();
    setWindowTitle(GetString(LangShift, msg::BandCaption));
    const int chosen = cbBandType->currentIndex();
    // clear() and the first addItem move the current index; blocked, those passing values do not
    // reach BandTypeChosen.
    const QSignalBlocker blocker(cbBandType);
    cbBandType->clear();
    for (int i = 1; i <= kListedBandTypes; ++i)
        cbBandType->addItem(GetBandTypeName(LangShift, TBandType(i)));
    // On the first fill this is -1, which undoes the selection of the first entry that addItem
    // makes.
    cbBandType->setCurrentIndex(chosen);
}

TBandType TfrmKlvBand::ChosenBandType() const {
    const int index = cbBandType->currentIndex();
    // Entry 0 is ordinal 1, as btNone is not listed; no selection (-1) reads as btNone.
    return index >= 0 ? TBandType(index + 1) : TBandType::btNone;
}

void TfrmKlvBand::BandTypeChosen() {
    const TBandType type = ChosenBandType();
    const bool group = type == TBandType::btGroupHeader || type == TBandType::btGroupFooter;
    const bool subDetail = type == TBandType::btSubDetail;
    for (QWidget* w : std::initializer_list<QWidget*>{lblExpression, cbExpression, btnExpression})
        w->setVisible(group);
    lblDataset->setVisible(subDetail);
    cbDataset->setVisible(subDetail);
}

void TfrmKlvBand::BeforeEditProperties() {
    TfrmControl::BeforeEditProperties();
    auto* band = dynamic_cast<TKlvBand*>(FKlvControl);
    if (!band) return;
    // Set after the base call, which resets it to tcNone.
    TypeControl = TfrmTypeControl::tcBand;
    edOutline->setText(band->OutlineExpression());
    cbBandType->setCurrentIndex(int(band->BandType()) - 1);
    chkStretch->setChecked(band->Stretch());

    QStringList references;
    if (TKalvento* report = band->Kalvento()) report->AssignDataSets(references);
    cbExpression->clear();
    cbExpression->addItem(QString());
    cbExpression->addItems(references);
    SelectExpression(band->Expression());

    cbDataset->clear();
    FDatasets.clear();
    for (int i = 0; FDataManager && i < FDataManager->DatasetCount(); ++i) {
        TDataSet* dataset = FDataManager->DatasetAt(i);
        // Skipped entries take no row: if dataset 1 of three is null, rows 0 and 1 stand for
        // datasets 0 and 2.
        if (!dataset) continue;
        FDatasets.push_back(dataset);
        cbDataset->addItem(dataset->Name());
    }
    const auto own = std::find(FDatasets.begin(), FDatasets.end(), band->OwnDataset());
    cbDataset->setCurrentIndex(own == FDatasets.end() ? -1 : int(own - FDatasets.begin()));
    BandTypeChosen();
}

void TfrmKlvBand::SelectExpression(const QString& text) {
    SelectInExpressionCombo(*cbExpression, text);
}

void TfrmKlvBand::BuildOutline() {
    QString text = edOutline->text();
    if (ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
        edOutline->setText(text);
}

void TfrmKlvBand::BuildExpression() {
    QString text = cbExpression->currentText();
    if (ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
        SelectExpression(text);
}

bool TfrmKlvBand::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbDataset && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Typing cannot blank this list, so Delete sets no choice; AfterEditProperties then stores
        // a null dataset for a sub-detail band.
        cbDataset->setCurrentIndex(-1);
        return true;
    }
    return TfrmControl::eventFilter(watched, event);
}

void TfrmKlvBand::AfterEditProperties() {
    auto* band = dynamic_cast<TKlvBand*>(FKlvControl);
    // Read before the base call overwrites the name, to tell later whether the user typed one. If
    // a band shown as "A1" gets "Totals" and a new type, SetBandType renames it and "Totals" is
    // put back; with "A1" untouched the new name stays.
    const QString shownName = band ? band->DisplayName() : QString();
    TfrmControl::AfterEditProperties();
    if (!band) return;
    // Runs for other types as well: the hidden list still holds the text loaded from the band, so
    // it goes back unchanged.
    band->SetExpression(cbExpression->currentText());
    band->SetStretch(chkStretch->isChecked());
    band->SetOutlineExpression(edOutline->text());
    const TBandType type = ChosenBandType();
    const bool typeChanged = type != TBandType::btNone && type != band->BandType();
    // A new type renames the band after it; a name the user typed here still wins. The same
    // type is not set again, which would number the band's own name ("BandDetail1").
    if (typeChanged) {
        band->SetBandType(type);
        if (edDisplayName->text() != shownName) band->SetDisplayName(edDisplayName->text());
    }
    // Asks the band, not the list, so a type just set counts and a choice of btNone leaves the old
    // one in force.
    if (band->BandType() == TBandType::btSubDetail) {
        const int chosen = cbDataset->currentIndex();
        band->SetDataset(chosen >= 0 && chosen < int(FDatasets.size()) ? FDatasets[size_t(chosen)]
                                                                       : nullptr);
    }
    TKalvento* report = band->Kalvento();
    if (typeChanged && report) report->BandReOrder();
    // Index() is read after the reorder, so the designer gets the band's new place.
    TKlvControl::UpdateDesigner(band, WMBandChanged, band->Index(), 0);
}

}  // namespace klv
