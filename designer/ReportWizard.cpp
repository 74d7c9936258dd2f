/*
 * Leads the user through a dialog of steps and hands the answers to BuildWizardReport. The pages
 * lie in one stacked widget, and the report type decides which page a step number stands for.
 * Next, Back and a change of type all end in RefreshPage, which derives page, headings and buttons
 * from intCurStep and intCountStep. The answers stay in the widgets until Choices() collects them;
 * the chosen groups also feed ResetList, offered in the third column of the calculation grid.
 * Cancel and Finish share one button and meet in reject(), where IsCanceled records that the
 * wizard was completed.
 */
#include "designer/ReportWizard.h"

#include "designer/SurfaceGeometry.h"
#include "expr/TextUtils.h"
#include "model/Kalvento.h"
#include "model/KlvPrinter.h"
#include "platform/core/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// Choices() returns one calculation for each of these rows, including the ones left blank.
constexpr int kCalculationRows = 19;  // the grid's rows below its title row

// The schematic picture of the chosen type and style; random bar widths are drawn anew on
// every paint, as a sketch of "some text".
class TWizardPicture : public QWidget {
public:
    // The wizard is still being constructed here, so it is only stored and first asked when the
    // widget paints. The fixed size matters because paintEvent draws at fixed pixel positions.
    explicit TWizardPicture(const TfrmKlvWizard& wizard) : FWizard(wizard) {
        setFixedSize(130, 140);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        auto* random = QRandomGenerator::global();
        const TWizardReportType type = FWizard.ReportType();
        const int style = int(FWizard.Style());
        if (type == TWizardReportType::wtBlank) {
            painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::lightGray);
            return;
        }
        if (type == TWizardReportType::wtMailLabels) {
            // Two columns of labels with three text lines each. The first lines start at y 18, 24
            // and 30, which leaves y at 36; the frames then begin at 36 - 22 = 14 and are 20 high,
            // enclosing the lines. The extra 3 pixels put the next label's text at 39.
            int y = 18;
            for (int row = 0; row < 15; ++row) {
                for (int x : {10, 60}) painter.fillRect(x, y, random->bounded(10, 40), 3, Qt::gray);
                y += 6;
                if (row % 3 == 2) {
                    painter.setPen(Qt::darkGray);
                    for (int x : {6, 56}) painter.drawRect(x, y - 22, 46, 20);
                    y += 3;
                }
            }
            return;
        }
        painter.fillRect(10, 5, 35, 5, Qt::black);
        painter.fillRect(width() - 30, 120, 20, 5, Qt::gray);
        painter.setPen(Qt::black);
        if (type == TWizardReportType::wtColumnar) {
            // Five columns start at x 10, 30, 50, 70 and 90 and are 16 wide, ending at 106, where
            // the horizontal lines stop. Style 2 also draws a vertical line in each gap, at x - 2,
            // for instance 28 between the first two columns.
            for (int i = 0; i < 5; ++i) {
                const int x = 10 + 20 * i;
                painter.fillRect(x, 16, 16, 4, Qt::black);
                for (int row = 0; row < 15; ++row)
                    painter.fillRect(x, 24 + 6 * row, 16, 3, Qt::gray);
                if (style == 2 && i > 0) painter.drawLine(x - 2, 16, x - 2, 114);
            }
            if (style > 0)
                for (int row = 0; row < 15; ++row)
                    painter.drawLine(10, 28 + 6 * row, 106, 28 + 6 * row);
            return;
        }
        int y = 16;
        for (int block = 0; block < 5; ++block) {
            // A block is three rows of 6 pixels plus a gap of 3. The first has top 16 and ends
            // with y at 34, so its box for style 2 runs from 14 over a height of 18; the next
            // block starts at 37. Other styles above 0 get a line under the block instead.
            const int top = y;
            for (int row = 0; row < 3; ++row, y += 6) {
                painter.fillRect(10, y, 16, 3, Qt::black);
                painter.fillRect(30, y, random->bounded(16, 66), 3, Qt::gray);
            }
            if (style == 2)
                painter.drawRect(7, top - 2, 92, y - top);
            else if (style > 0)
                painter.drawLine(7, y, 99, y);
            y += 3;
        }
    }

private:
    const TfrmKlvWizard& FWizard;
};

// The drop-down list laid over the grid cell being edited: the choices of the cell's column,
// the item equal to the cell's text chosen (none when absent).
class TCalculationDelegate : public QStyledItemDelegate {
public:
    // The wizard becomes the parent and so owns the delegate, since a view does not take ownership
    // of the delegate it is given.
    explicit TCalculationDelegate(TfrmKlvWizard& wizard)
        : QStyledItemDelegate(&wizard), FWizard(wizard) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The editor copies the column's choices when it opens, so a rebuilt ResetList shows in
        // the next cell opened, not in a list already on screen.
        auto* list = new QComboBox(parent);
        list->addItems(Choices(index.column()));
        // activated fires for user choices only, so moving to item 4, the first group expression,
        // does not run the handler again. With `list` as context, the connection ends with the
        // editor.
        if (index.column() == 2)
            connect(list, &QComboBox::activated, list, [list](int item) {
                // The separator and "End Of Group:" only head the group expressions.
                if ((item == 2 || item == 3) && list->count() > 4) list->setCurrentIndex(4);
            });
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        list->setCurrentIndex(list->findText(index.data().toString()));
    }
    // Stores the text and not the index, so a cell keeps its meaning when its list is rebuilt with
    // other positions. Choices() passes the same text on.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    const QStringList& Choices(int column) const {
        return column == 0   ? FWizard.ExpressionList
               : column == 1 ? FWizard.CalcTypeList
                             : FWizard.ResetList;
    }
    TfrmKlvWizard& FWizard;
};

QComboBox* NewList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    return list;
}

}  // namespace

// Creates the pages in the order in which they must lie in pnlPages: type, fields, groups,
// calculations, labels, final. RefreshPage uses a TPage value directly as the stack index, so a
// page inserted elsewhere would shift the ones after it.
TfrmKlvWizard::TfrmKlvWizard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmKlvWizard"));
    auto* main = new QVBoxLayout(this);
    lblHeading = new QLabel(this);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblDescription = new QLabel(this);
    lblDescription->setWordWrap(true);
    main->addWidget(lblHeading);
    main->addWidget(lblDescription);

    auto* body = new QHBoxLayout;
    pbReportStyle = new TWizardPicture(*this);
    body->addWidget(pbReportStyle, 0, Qt::AlignTop);
    pnlPages = new QStackedWidget(this);
    body->addWidget(pnlPages, 1);
    main->addLayout(body, 1);

    // Type and style.
    auto* typePage = new QWidget;
    auto* typeLayout = new QHBoxLayout(typePage);
    // Fills one group of four exclusive buttons through references to the members. The message ids
    // are consecutive: the group's caption first, then the four button texts.
    auto radioGroup = [&](QGroupBox*& group, QRadioButton*(&buttons)[4], int caption) {
        group = new QGroupBox(typePage);
        FTexts.Add(group, caption);
        auto* layout = new QVBoxLayout(group);
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new QRadioButton(group);
            FTexts.Add(buttons[i], caption + 1 + i);
            layout->addWidget(buttons[i]);
            // The first button is checked before toggled is connected. TypeChanged leads to
            // RefreshPage, which uses the step label and the buttons that are created only at the
            // end of this constructor.
            buttons[i]->setChecked(i == 0);
            connect(buttons[i], &QRadioButton::toggled, this, [this](bool on) {
                if (on) TypeChanged();
            });
        }
        layout->addStretch();
        typeLayout->addWidget(group);
    };
    radioGroup(rgReportType, rbReportType, msg::ReportTypeGroup);
    radioGroup(rgReportStyle, rbReportStyle, msg::ReportStyleGroup);
    pnlPages->addWidget(typePage);

    // Fields.
    lvFields = new QTreeWidget;
    lvFields->setRootIsDecorated(false);
    lvFields->setColumnCount(5);
    lvFields->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is made on each request, so its texts follow the current language. The reported
    // position is relative to the viewport and has to be mapped from there.
    connect(lvFields, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (int i = 0; i < 3; ++i)
            menu.addAction(GetString(LangShift, msg::SelectAll + i), this,
                           [this, i] { TickFields(TTickCommand(i)); });
        menu.exec(lvFields->viewport()->mapToGlobal(at));
    });
    pnlPages->addWidget(lvFields);

    // Groups.
    auto* groupsPage = new QWidget;
    auto* groupsLayout = new QGridLayout(groupsPage);
    for (int k = 0; k < 3; ++k) {
        cbGroup[k] = new QCheckBox(groupsPage);
        cbGroup[k]->setText(QStringLiteral("%1.").arg(k + 1));
        cbGroupBy[k] = NewList(groupsPage);
        // At the start only the first group can be ticked; UpdateGroups opens the others one after
        // another.
        cbGroup[k]->setEnabled(k == 0);
        cbGroupBy[k]->setEnabled(false);
        groupsLayout->addWidget(cbGroup[k], k, 0);
        groupsLayout->addWidget(cbGroupBy[k], k, 1);
        // clicked and activated report user actions only. UpdateGroups ticks boxes itself, and
        // with toggled it would call itself again for each of them.
        connect(cbGroup[k], &QCheckBox::clicked, this, [this, k] { UpdateGroups(k); });
        connect(cbGroupBy[k], &QComboBox::activated, this, [this, k] { UpdateGroups(k); });
    }
    groupsLayout->setColumnStretch(1, 1);
    groupsLayout->setRowStretch(3, 1);
    pnlPages->addWidget(groupsPage);

    // Calculated values.
    sgCalculate = new QTableWidget(kCalculationRows, 3);
    for (int column = 0; column < 3; ++column) sgCalculate->setColumnWidth(column, 110);
    sgCalculate->verticalHeader()->setDefaultSectionSize(20);
    sgCalculate->verticalHeader()->setMinimumWidth(40);
    sgCalculate->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QFont boldHeader = sgCalculate->horizontalHeader()->font();
    boldHeader.setBold(true);
    sgCalculate->horizontalHeader()->setFont(boldHeader);
    sgCalculate->verticalHeader()->setFont(boldHeader);
    sgCalculate->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < kCalculationRows; ++row) {
        sgCalculate->setVerticalHeaderItem(
            row, new QTableWidgetItem(QStringLiteral("%1 ").arg(row + 1)));
        // Every cell gets an item, because Choices() reads the text of each one without testing
        // for null.
        for (int column = 0; column < 3; ++column)
            sgCalculate->setItem(row, column, new QTableWidgetItem);
    }
    sgCalculate->setItemDelegate(new TCalculationDelegate(*this));
    // CurrentChanged opens the drop-down as soon as a cell becomes current; the other two triggers
    // reopen it on a cell that already is.
    sgCalculate->setEditTriggers(QAbstractItemView::CurrentChanged |
                                 QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::DoubleClicked);
    pnlPages->addWidget(sgCalculate);

    // Label setup.
    auto* labelsPage = new QWidget;
    auto* labelsLayout = new QGridLayout(labelsPage);
    auto* acrossLabel = new QLabel(labelsPage);
    FTexts.Add(acrossLabel, msg::ReportStyleGroup + 5);
    edLabelNumberAcross = new QLineEdit(QStringLiteral("2"), labelsPage);
    auto* shapeLabel = new QLabel(labelsPage);
    FTexts.Add(shapeLabel, msg::RectangleStyle);
    cbLabelShape = NewList(labelsPage);
    labelsLayout->addWidget(acrossLabel, 0, 0);
    labelsLayout->addWidget(edLabelNumberAcross, 0, 1);
    labelsLayout->addWidget(shapeLabel, 1, 0);
    labelsLayout->addWidget(cbLabelShape, 1, 1);
    labelsLayout->setRowStretch(2, 1);
    pnlPages->addWidget(labelsPage);

    lblFinal = new QLabel;
    lblFinal->setWordWrap(true);
    lblFinal->setAlignment(Qt::AlignCenter);
    FTexts.Add(lblFinal, msg::StepHeading + 12);
    pnlPages->addWidget(lblFinal);

    auto* buttons = new QHBoxLayout;
    lblStep = new QLabel(this);
    btnBack = new QPushButton(this);
    btnNext = new QPushButton(this);
    btnCancel = new QPushButton(this);
    FTexts.Add(btnBack, msg::WizardCaption + 1);
    FTexts.Add(btnNext, msg::WizardCaption + 2);
    buttons->addWidget(lblStep);
    buttons->addStretch();
    // With auto-default off, Enter presses none of the three, so finishing an entry does not
    // change the step. The last button's caption is not registered in FTexts because it depends on
    // the step; RefreshPage sets it.
    for (QPushButton* button : {btnBack, btnNext, btnCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    main->addLayout(buttons);
    connect(btnBack, &QPushButton::clicked, this, [this] { Back(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Comes last because it ends in RefreshPage, which needs the pages, labels and buttons created
    // above.
    FillStringsFromRes();
    resize(620, 400);
}

// Refills what depends on LangShift, including the choice lists for the grid. The label shape goes
// back to its first entry, so this belongs before the user starts choosing. Texts already stored
// in grid cells are not translated.
void TfrmKlvWizard::FillStringsFromRes() {
    FTexts.Fill(LangShift);
    QStringList titles;
    for (int i = 0; i < 5; ++i) titles << GetString(LangShift, msg::FieldColumnTitle + i);
    lvFields->setHeaderLabels(titles);
    sgCalculate->setHorizontalHeaderLabels({GetString(LangShift, msg::ExpressionLabel),
                                            GetString(LangShift, msg::CalculationButton),
                                            GetString(LangShift, msg::ResetLabel)});
    CalcTypeList = WizardCalcTypeList(LangShift);
    cbLabelShape->clear();
    cbLabelShape->addItems({GetString(LangShift, msg::FormatNone),
                            GetString(LangShift, msg::RectangleTypeName),
                            GetString(LangShift, msg::RectangleTypeName + 1)});
    cbLabelShape->setCurrentIndex(0);
    RebuildResetList();
    RefreshPage();
}

// Keeps tree rows, FFields and ExpressionList in the same order. Choices() finds the field of a
// ticked row by its row number, so sorting or removing tree rows would pick the wrong fields.
void TfrmKlvWizard::FillLists(const std::vector<TWizardFieldRow>& rows) {
    lvFields->clear();
    FFields.clear();
    ExpressionList.clear();
    for (const TWizardFieldRow& row : rows) {
        const TWizardField& field = row.Field;
        auto* item = new QTreeWidgetItem(
            lvFields, {field.DatasetCaption, field.DisplayName, field.FieldName,
                       FieldTypeName(field.DataType), QString::number(field.Size)});
        item->setCheckState(0, row.Ticked ? Qt::Checked : Qt::Unchecked);
        FFields.push_back(field);
        ExpressionList << SetDSExpression(field.DatasetCaption, field.FieldName);
    }
    for (QComboBox* list : cbGroupBy) {
        list->clear();
        list->addItems(ExpressionList);
        // Adding items to an empty combo box selects the first one. Without this reset each group
        // would seem to have an expression, and UpdateGroups would open the next group at once.
        list->setCurrentIndex(-1);
    }
}

TWizardReportType TfrmKlvWizard::ReportType() const {
    for (int i = 0; i < 4; ++i)
        if (rbReportType[i]->isChecked()) return TWizardReportType(i);
    return TWizardReportType::wtBlank;
}

TWizardStyle TfrmKlvWizard::Style() const {
    // isHidden() tells whether RefreshPage has hidden the group itself. isVisible() would also be
    // false whenever another page is in front, and a chosen style would be lost after the first
    // step.
    if (rgReportStyle->isHidden()) return TWizardStyle::wsStandard;  // not offered for the type
    for (int i = 0; i < 4; ++i)
        if (rbReportStyle[i]->isChecked()) return TWizardStyle(i);
    return TWizardStyle::wsStandard;
}

// Collects the answers from the widgets of all pages, whichever page is showing. Texts go out as
// entered: the number of labels across is not checked here, and a group without an expression gets
// an empty one.
TWizardChoices TfrmKlvWizard::Choices() const {
    TWizardChoices choices;
    choices.ReportType = ReportType();
    choices.Style = Style();
    for (int row = 0; row < lvFields->topLevelItemCount(); ++row)
        if (lvFields->topLevelItem(row)->checkState(0) == Qt::Checked)
            choices.Fields.push_back(FFields[row]);
    for (int k = 0; k < 3; ++k)
        choices.Groups[k] = {cbGroup[k]->isChecked(), cbGroupBy[k]->currentIndex() >= 0
                                                          ? cbGroupBy[k]->currentText()
                                                          : QString()};
    for (int row = 0; row < kCalculationRows; ++row)
        choices.Calculations.push_back({sgCalculate->item(row, 0)->text(),
                                        sgCalculate->item(row, 1)->text(),
                                        sgCalculate->item(row, 2)->text()});
    choices.LabelsAcross = edLabelNumberAcross->text();
    choices.LabelShape = TWizardLabelShape(std::max(0, cbLabelShape->currentIndex()));
    return choices;
}

// Steps count from 1 and must not exceed the step count of the current type, as they index the
// tables directly. Step 3 is the groups page for tables but the label setup for mail labels, and
// the final page is step 5 or step 4.
TfrmKlvWizard::TPage TfrmKlvWizard::PageOfStep(int step) const {
    static constexpr TPage kTablePages[] = {kTypePage, kFieldsPage, kGroupsPage, kCalculationsPage,
                                            kFinalPage};
    static constexpr TPage kLabelPages[] = {kTypePage, kFieldsPage, kLabelsPage, kFinalPage};
    if (ReportType() == TWizardReportType::wtMailLabels) return kLabelPages[step - 1];
    return kTablePages[step - 1];
}

void TfrmKlvWizard::RefreshPage() {
    const TPage page = PageOfStep(intCurStep);
    pnlPages->setCurrentIndex(page);
    // Headings follow the step, except that the label setup and the final page of mail labels
    // take the texts of their own pages.
    int heading = msg::StepHeading + 2 * (intCurStep - 1);
    // Texts come in pairs, a heading and its description. Step 3 normally uses StepHeading + 4 and
    // + 5, while the label setup takes + 10 and + 11. The last step of mail labels, step 4, takes
    // + 8, the pair that step 5 has by the general rule: 2 * (5 - 1) = 8.
    if (ReportType() == TWizardReportType::wtMailLabels && intCurStep >= 3)
        heading = intCurStep == 3 ? msg::StepHeading + 10 : msg::StepHeading + 8;
    lblHeading->setText(GetString(LangShift, heading));
    lblDescription->setText(GetString(LangShift, heading + 1));
    setWindowTitle(GetString(LangShift, msg::WizardCaption));
    lblStep->setText(
        Format(GetString(LangShift, msg::WizardCaption + 4), {intCurStep, intCountStep}) +
        QStringLiteral("  "));
    btnBack->setEnabled(intCurStep > 1);
    btnNext->setEnabled(intCurStep < intCountStep);
    btnCancel->setText(
        GetString(LangShift, intCurStep == intCountStep ? msg::WizardCaption + 3 : msg::Cancel));
    const TWizardReportType type = ReportType();
    // This visibility is also what Style() goes by. update() only schedules the painting, so the
    // picture is drawn with the new state.
    rgReportStyle->setVisible(type == TWizardReportType::wtColumnar ||
                              type == TWizardReportType::wtTabular);
    pbReportStyle->update();
}

// Called for buttons of both groups; a new style leaves the step count alone and just gets the
// picture redrawn. Types differ in their number of steps, so the current step is limited to the
// new count before PageOfStep uses it as an index.
void TfrmKlvWizard::TypeChanged() {
    intCountStep = WizardStepCount(ReportType());
    intCurStep = std::min(intCurStep, intCountStep);
    RefreshPage();
}

void TfrmKlvWizard::Next() {
    if (intCurStep >= intCountStep) return;
    ++intCurStep;
    if (PageOfStep(intCurStep) == kCalculationsPage) {
        // The groups may have changed on the page before. The list is rebuilt before the first
        // cell becomes current, since that opens an editor which copies its choices.
        RebuildResetList();
        sgCalculate->setCurrentCell(0, 0);
    }
    RefreshPage();
}

void TfrmKlvWizard::Back() {
    if (intCurStep < 2) return;
    --intCurStep;
    RefreshPage();
}

// A row ends up ticked for "select all", or for "invert" when it was not ticked; the remaining
// command therefore clears every row. Painting is held back so that the list changes in one go.
void TfrmKlvWizard::TickFields(TTickCommand command) {
    lvFields->setUpdatesEnabled(false);
    for (int row = 0; row < lvFields->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvFields->topLevelItem(row);
        const bool ticked =
            command == kSelectAll || (command == kInvert && item->checkState(0) != Qt::Checked);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    lvFields->setUpdatesEnabled(true);
}

// Passes a change down the chain from group `from`: a group is open only if the one before is
// ticked and has an expression, and an opened group is ticked at once. Choosing an expression in
// group 1 ticks group 2; group 3 follows only if group 2 already has an expression. Unticking
// group 1 closes both, but their expressions stay in the lists and count again when it is ticked.
void TfrmKlvWizard::UpdateGroups(int from) {
    for (int k = from; k < 3; ++k) {
        cbGroupBy[k]->setEnabled(cbGroup[k]->isChecked());
        if (k == 2) break;
        const bool next = cbGroup[k]->isChecked() && cbGroupBy[k]->currentIndex() >= 0;
        cbGroup[k + 1]->setEnabled(next);
        cbGroup[k + 1]->setChecked(next);
    }
}

// Uses the same form of groups as Choices(), with an empty expression where none is chosen, so the
// list offered matches what the report is built from.
void TfrmKlvWizard::RebuildResetList() {
    std::array<TWizardGroup, 3> groups;
    for (int k = 0; k < 3; ++k)
        groups[k] = {cbGroup[k]->isChecked(),
                     cbGroupBy[k]->currentIndex() >= 0 ? cbGroupBy[k]->currentText() : QString()};
    ResetList = WizardResetList(groups, LangShift);
}

// The Cancel button leads here, and so do Esc and closing the window, because QDialog sends both
// through reject(). Before the last step the user is asked first, and any answer but Yes keeps the
// wizard open.
void TfrmKlvWizard::reject() {
    if (intCurStep == intCountStep) {
        IsCanceled = false;
        // done() ends the dialog directly; calling the overridden reject() again from here or
        // below would start over.
        done(Accepted);
        return;
    }
    TMessageRequest request;
    request.Text = GetString(LangShift, msg::WizardAbort);
    request.Type = TMsgDlgType::mtConfirmation;
    request.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    if (UiServices().MessageBox->MessageDlg(request) == ModalResultOf(TMsgDlgBtn::mbYes))
        done(Rejected);
}

// Reads the paper and fields from the report and changes it only after the wizard is completed.
// LangShift is set before FillStringsFromRes because the constructor filled the texts with the
// initial shift.
bool ExecuteReportWizard(TKalvento& report, QWidget* parent) {
    const TKlvPrinter& paper = report.PrinterSetting();
    TWizardPage page;
    page.PrintableWidth = DesignWidth(paper.PageWidthPixels(), paper.GetPageOffsetLeft(),
                                      paper.GetPageOffsetRight(), report.BarNumber());
    page.FitWidth = page.PrintableWidth;
    page.LangShift = report.GetLanguageShift();
    TfrmKlvWizard wizard(parent);
    wizard.LangShift = page.LangShift;
    wizard.FillLists(WizardFieldRows(report.GetDataManager()));
    wizard.FillStringsFromRes();
    wizard.exec();
    // The flag decides, not the result of exec(): reject() clears it on the last step only, and
    // while it is set the report stays untouched.
    if (wizard.IsCanceled) return false;
    BuildWizardReport(report, wizard.Choices(), page);
    return true;
}

}  // namespace klv
