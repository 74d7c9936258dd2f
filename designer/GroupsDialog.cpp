/*
 * Turns the group bands of a report into a list of editable entries and writes the edited list
 * back. ReportGroups copies the band values into TGroup entries, TfrmGroups edits only those
 * copies, and EditReportGroups hands them to ApplyGroups once the dialog has closed with changes.
 * The entries point to bands of the report, so those bands must stay alive while the dialog is
 * open. Inside the dialog each list item stores an index into FGroups: the list decides the order
 * and which entries remain, FGroups keeps the values.
 */
#include "designer/GroupsDialog.h"

#include "controls/NumberEdit.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/ExpressionCombo.h"
#include "model/Kalvento.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace klv {

namespace {

// Compares all five values exactly. A header with a LessThan of 0 and a footer with 50 do not
// match and become two entries, even when their expressions are equal.
bool SameGroup(const TGroup& group, const TKlvBand& band) {
    return group.strExpression == band.Expression() && group.boolNewPage == band.NewPage() &&
           group.boolReprintHeader == band.ReprintHeader() && group.flLessThan == band.LessThan() &&
           group.boolNewPageIfNotFit == band.NewPageIfNotFit();
}

// Writes the same five values that SameGroup compares. Giving them to header and footer alike
// keeps the two matching, so they fold into one entry the next time; a value added here belongs in
// SameGroup too.
void CopyGroupValues(const TGroup& group, TKlvBand& band) {
    band.SetExpression(group.strExpression);
    band.SetNewPage(group.boolNewPage);
    band.SetReprintHeader(group.boolReprintHeader);
    band.SetLessThan(group.flLessThan);
    band.SetNewPageIfNotFit(group.boolNewPageIfNotFit);
}

// The item data role that holds an entry's index in FGroups.
constexpr int kGroupId = Qt::UserRole;

}  // namespace

// An entry stands where its first band stands. Separate groups that agree in all five values fold
// together as well: two identical header and footer pairs give one entry with four bands.
std::vector<TGroup> ReportGroups(const TKalvento& report) {
    std::vector<TGroup> groups;
    for (TKlvBand* band : report.Bands()) {
        if (!band->IsGroup()) continue;
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const TGroup& g) { return SameGroup(g, *band); });
        if (same != groups.end()) {
            same->lstBands.push_back(band);
            continue;
        }
        // Positional initialization: the values must follow the order in which TGroup declares its
        // fields.
        groups.push_back({{band},
                          band->NewPage(),
                          band->ReprintHeader(),
                          band->LessThan(),
                          band->Expression(),
                          band->NewPageIfNotFit()});
    }
    return groups;
}

QString GroupText(int langShift, const TGroup& group) {
    return GetString(langShift, msg::GroupName) + QLatin1Char('/') + group.strExpression;
}

// Takes every group band out of the report, puts back or creates those of the entries, and frees
// what is left over.
void ApplyGroups(TKalvento& report, const std::vector<TGroup>& groups) {
    std::vector<TKlvBand*> removed;
    for (TKlvBand* band : report.Bands())
        if (band->IsGroup()) removed.push_back(band);
    // Detaching waits until the bands are collected, because it changes the band list the loop
    // above walks through.
    for (TKlvBand* band : removed) report.DetachBand(band);
    for (const TGroup& group : groups) {
        if (group.lstBands.empty()) {
            // AddGroup needs these two arguments, but their values are not used here.
            int header = 0, footer = 0;
            report.AddGroup(header, footer, group.boolNewPage, group.boolReprintHeader,
                            group.boolNewPageIfNotFit, group.flLessThan, group.strExpression);
            continue;
        }
        for (TKlvBand* band : group.lstBands) {
            // A band that goes back must leave this list, or the last loop would free it while the
            // report uses it.
            std::erase(removed, band);
            CopyGroupValues(group, *band);
            // Taking the entries outermost first nests them: A then B ends as header A, header B,
            // footer B, footer A.
            report.AppendBand(band, band->BandType() == TBandType::btGroupHeader);
        }
    }
    // The bands of deleted groups are out of the list; nothing refers to them any more.
    for (TKlvBand* band : removed) delete band;
}

TfrmGroups::TfrmGroups(TKalvento& report, QWidget* parent)
    : QDialog(parent),
      LangShift(report.GetLanguageShift()),
      FDataManager(report.GetDataManager()),
      lstVariables(&report.Variables()),
      lstParameters(&report.Parameters()) {
    // A public callback, so a caller can replace the question before DeleteGroup runs. Any answer
    // other than Yes keeps the entry.
    ConfirmDelete = [this] {
        TMessageRequest request;
        request.Text = GetString(LangShift, msg::DeleteGroupPrompt);
        request.Type = TMsgDlgType::mtConfirmation;
        request.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
        return UiServices().MessageBox->MessageDlg(request) == TModalResult::mrYes;
    };
    TDialogTexts texts;
    texts.Add(this, msg::GroupsCaption);
    lbGroups = new QListWidget(this);
    lbGroups->setDragDropMode(QAbstractItemView::InternalMove);
    btnAdd = new QPushButton(this);
    btnDelete = new QPushButton(this);
    btnClose = new QPushButton(this);
    texts.Add(btnAdd, msg::Add);
    texts.Add(btnDelete, msg::Delete);
    texts.Add(btnClose, msg::CloseButton);
    pnlProperties = new QWidget(this);
    auto* dataLabel = new QLabel(pnlProperties);
    texts.Add(dataLabel, msg::DataLabel);
    cbData = new QComboBox(pnlProperties);
    cbData->setMinimumWidth(220);
    btnExpression = new QToolButton(pnlProperties);
    btnExpression->setText(QStringLiteral("..."));
    cbStartNewPage = new QCheckBox(pnlProperties);
    cbRePrintHeader = new QCheckBox(pnlProperties);
    cbNewPageIfNotFit = new QCheckBox(pnlProperties);
    cbLessThan = new QCheckBox(pnlProperties);
    texts.Add(cbStartNewPage, msg::GroupNewPage);
    texts.Add(cbRePrintHeader, msg::GroupReprintHeader);
    texts.Add(cbLessThan, msg::GroupLessThan);
    texts.Add(cbNewPageIfNotFit, msg::GroupNewPageIfNotFit);
    edLessThan = new TKvNumberEdit(pnlProperties);
    edLessThan->SetIntegerOnly(true);

    auto* properties = new QGridLayout(pnlProperties);
    properties->addWidget(dataLabel, 0, 0);
    properties->addWidget(cbData, 0, 1);
    properties->addWidget(btnExpression, 0, 2);
    properties->addWidget(cbStartNewPage, 1, 0, 1, 3);
    properties->addWidget(cbRePrintHeader, 2, 0, 1, 3);
    properties->addWidget(cbNewPageIfNotFit, 3, 0, 1, 3);
    properties->addWidget(cbLessThan, 4, 0, 1, 2);
    properties->addWidget(edLessThan, 4, 2);
    properties->setRowStretch(5, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnAdd, btnDelete, btnClose}) buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lbGroups, 1);
    layout->addWidget(pnlProperties, 2);
    layout->addLayout(buttons);
    texts.Fill(LangShift);
    lbGroups->setToolTip(GetString(LangShift, msg::GroupsHint));

    QStringList fields;
    report.AssignDataSets(fields);
    // The empty item must come first: item 0 is the place for an expression that is not one of the
    // fields.
    cbData->addItem(QString());
    cbData->addItems(fields);
    FGroups = ReportGroups(report);
    for (size_t i = 0; i < FGroups.size(); ++i) {
        auto* item = new QListWidgetItem(GroupText(LangShift, FGroups[i]), lbGroups);
        item->setData(kGroupId, int(i));
    }

    // Connected only after the list has been filled, so that building the dialog does not set
    // Modified.
    connect(lbGroups, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
    connect(lbGroups->model(), &QAbstractItemModel::rowsMoved, this, [this] { Changed(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddGroup(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteGroup(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnExpression, &QToolButton::clicked, this, [this] { ChooseExpression(); });
    connect(cbData, &QComboBox::activated, this,
            [this](int index) { SetGroupExpression(cbData->itemText(index)); });
    for (QCheckBox* box : {cbStartNewPage, cbRePrintHeader, cbNewPageIfNotFit, cbLessThan})
        connect(box, &QCheckBox::toggled, this, [this] { FlagsChanged(); });
    connect(edLessThan, &QLineEdit::editingFinished, this, [this] { FlagsChanged(); });
    lbGroups->setCurrentRow(FGroups.empty() ? -1 : 0);
    // An empty list has no current row before or after the call above, so no signal comes; this
    // call then disables the property panel and Delete.
    ShowCurrent();
}

// Follows the items, not FGroups, so moved entries come in their new order and deleted ones are
// left out.
std::vector<TGroup> TfrmGroups::Groups() const {
    std::vector<TGroup> groups;
    for (int row = 0; row < lbGroups->count(); ++row)
        groups.push_back(FGroups[lbGroups->item(row)->data(kGroupId).toInt()]);
    return groups;
}

// Null when nothing is selected. The pointer goes into FGroups, so it must not be kept across
// AddGroup, whose push_back can move the entries.
TGroup* TfrmGroups::Current() {
    QListWidgetItem* item = lbGroups->currentItem();
    return item ? &FGroups[item->data(kGroupId).toInt()] : nullptr;
}

void TfrmGroups::Changed() {
    Modified = true;
    if (QListWidgetItem* item = lbGroups->currentItem())
        item->setText(GroupText(LangShift, *Current()));
}

void TfrmGroups::ShowCurrent() {
    const TGroup* group = Current();
    pnlProperties->setEnabled(group);
    btnDelete->setEnabled(group);
    if (!group) return;
    // setChecked fires toggled, which leads to FlagsChanged. Without this flag the first box to
    // change would write the previous entry's remaining values into this group.
    FShowing = true;
    cbStartNewPage->setChecked(group->boolNewPage);
    cbRePrintHeader->setChecked(group->boolReprintHeader);
    cbNewPageIfNotFit->setChecked(group->boolNewPageIfNotFit);
    cbLessThan->setChecked(group->flLessThan > 0);
    edLessThan->SetValue(group->flLessThan);
    edLessThan->setEnabled(group->flLessThan > 0);
    SelectInExpressionCombo(*cbData, group->strExpression);
    FShowing = false;
}

void TfrmGroups::SetGroupExpression(const QString& expression) {
    TGroup* group = Current();
    if (!group) return;
    group->strExpression = expression;
    SelectInExpressionCombo(*cbData, expression);
    Changed();
}

void TfrmGroups::FlagsChanged() {
    TGroup* group = Current();
    if (FShowing || !group) return;
    group->boolNewPage = cbStartNewPage->isChecked();
    group->boolReprintHeader = cbRePrintHeader->isChecked();
    group->boolNewPageIfNotFit = cbNewPageIfNotFit->isChecked();
    // Zero means off, so an unchecked box stores 0, and a negative number is raised to 0 as well.
    group->flLessThan = cbLessThan->isChecked() ? std::max(0.0, edLessThan->Value()) : 0.0;
    edLessThan->setEnabled(cbLessThan->isChecked());
    Changed();
}

void TfrmGroups::ChooseExpression() {
    TGroup* group = Current();
    if (!group) return;
    // The builder works on a copy; the entry changes only when it returns true.
    QString expression = group->strExpression;
    if (ExpressionBuilder(expression, LangShift, FDataManager, lstParameters, lstVariables, this))
        SetGroupExpression(expression);
}

void TfrmGroups::AddGroup() {
    FGroups.push_back({});
    auto* item = new QListWidgetItem(GroupText(LangShift, FGroups.back()), lbGroups);
    // The id must be set before the item becomes current, since ShowCurrent looks the entry up by
    // it; a missing id would read as 0, the first entry.
    item->setData(kGroupId, int(FGroups.size() - 1));
    lbGroups->setCurrentItem(item);
    Changed();
}

void TfrmGroups::DeleteGroup() {
    const int row = lbGroups->currentRow();
    if (row < 0 || !ConfirmDelete()) return;
    // Only the list item goes. The entry stays in FGroups, because erasing it would shift the
    // indexes held by the other items.
    delete lbGroups->takeItem(row);
    // Deleting row 2 selects row 1, deleting row 0 selects the new row 0, and an emptied list has
    // no selection.
    lbGroups->setCurrentRow(lbGroups->count() ? std::max(0, row - 1) : -1);
    Modified = true;
}

void TfrmGroups::MoveGroup(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= lbGroups->count() || to >= lbGroups->count())
        return;
    // The target row counts after the removal: moving 0 to 2 in A, B, C gives B, C, A. Taking and
    // inserting does not emit rowsMoved, so Modified is set below.
    QListWidgetItem* item = lbGroups->takeItem(from);
    lbGroups->insertItem(to, item);
    lbGroups->setCurrentItem(item);
    Modified = true;
}

bool EditReportGroups(TKalvento& report, QWidget* parent) {
    TfrmGroups dialog(report, parent);
    // The result of exec is not looked at: Modified alone decides, however the dialog was closed.
    dialog.exec();
    if (!dialog.Modified) return false;
    ApplyGroups(report, dialog.Groups());
    return true;
}

}  // namespace klv
