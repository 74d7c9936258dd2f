/*
 * Builds the dataset form and moves its contents to and from a TDatasetDefinition. SetDS shows an
 * existing query's definition, the widget signals keep the visible groups and the table list in
 * step, and accept checks the definition, applies it or creates a dataset, closes the form and
 * then opens the result. The rules about statements and databases are left to the functions of
 * DatasetDialogData. EditDataset sets the owner, builder and dataset before running the form,
 * because accept and KindChanged use them.
 */
#include "dialogs/DatasetDialog.h"

#include "platform/data/CustomQuery.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

namespace {

void ShowError(const QString& text) {
    TMessageRequest request;
    request.Text = text;
    request.Type = TMsgDlgType::mtError;
    UiServices().MessageBox->MessageDlg(request);
}

}  // namespace

TfrmEditDS::TfrmEditDS(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("DataSet properties:"));
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName = new QLineEdit(this);
    cbDatabase = new QComboBox(this);
    cbDatabase->setEditable(true);
    cbDatabase->addItems(KnownConnections());
    btnDatabase = new QPushButton(QStringLiteral("..."), this);
    auto* database = new QHBoxLayout;
    database->addWidget(cbDatabase, 1);
    database->addWidget(btnDatabase);
    form->addRow(QStringLiteral("DataSet Name:"), edName);
    form->addRow(QStringLiteral("DataBase Name:"), database);
    main->addLayout(form);

    auto* kind = new QGroupBox(QStringLiteral(" Data type "), this);
    auto* kindLayout = new QHBoxLayout(kind);
    // The two radio buttons exclude each other because they share the group box as parent.
    rbTable = new QRadioButton(QStringLiteral("table"), kind);
    rbQuery = new QRadioButton(QStringLiteral("query"), kind);
    kindLayout->addWidget(rbTable);
    kindLayout->addWidget(rbQuery);
    main->addWidget(kind);

    gbTable = new QGroupBox(QStringLiteral(" Table properties "), this);
    auto* tableLayout = new QFormLayout(gbTable);
    cbTableName = new QComboBox(gbTable);
    cbTableName->setEditable(true);
    cbIndex = new QComboBox(gbTable);
    // SQL datasets have no index to choose; the order belongs in a query's ORDER BY.
    cbIndex->setEnabled(false);
    tableLayout->addRow(QStringLiteral("Name:"), cbTableName);
    tableLayout->addRow(QStringLiteral("Index:"), cbIndex);
    main->addWidget(gbTable);

    gbQuery = new QGroupBox(QStringLiteral(" Query properties "), this);
    auto* queryLayout = new QVBoxLayout(gbQuery);
    memSQL = new QPlainTextEdit(gbQuery);
    btnQueryBuilder = new QPushButton(QStringLiteral("Query Builder"), gbQuery);
    queryLayout->addWidget(memSQL);
    queryLayout->addWidget(btnQueryBuilder, 0, Qt::AlignLeft);
    main->addWidget(gbQuery);

    auto* filter = new QFormLayout;
    edFilter = new QLineEdit(this);
    filter->addRow(QStringLiteral("Filter condition:"), edFilter);
    main->addLayout(filter);

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);

    // The signals are connected after the widgets are built: filling cbDatabase above can change
    // its text, and DatabaseChanged would then use cbTableName before it exists.
    connect(rbTable, &QRadioButton::toggled, this, [this] { KindChanged(); });
    connect(cbDatabase, &QComboBox::currentTextChanged, this, [this] { DatabaseChanged(); });
    connect(btnDatabase, &QPushButton::clicked, this, [this] { ChooseDatabaseFile(); });
    connect(btnQueryBuilder, &QPushButton::clicked, this, [this] {
        if (!FOnQueryBuilder) return;
        // The builder edits this copy in place, and whatever it leaves in sql replaces the whole
        // memo text.
        QString sql = memSQL->toPlainText();
        FOnQueryBuilder(sql);
        memSQL->setPlainText(sql);
    });
    rbQuery->setChecked(true);
    // Needed although rbQuery was just checked: rbTable was unchecked already, so its toggled
    // signal does not fire and the groups would not be set up.
    KindChanged();
}

void TfrmEditDS::SetOnQueryBuilder(std::function<void(QString& sql)> builder) {
    FOnQueryBuilder = std::move(builder);
    // The builder button's visibility depends on the function just stored.
    KindChanged();
}

void TfrmEditDS::SetDS(TDataSet* dataset) {
    auto* query = dynamic_cast<TCustomQuery*>(dataset);
    // A null pointer also ends here, which leaves FDS empty, and accept then creates a dataset.
    if (!query) return;
    FDS = query;
    ShowDefinition(DefinitionOf(*query));
}

TDatasetDefinition TfrmEditDS::Definition() const {
    // Table name and SQL are both read whatever the kind; DatasetStatement later uses the one that
    // Kind selects.
    TDatasetDefinition d;
    d.Name = edName->text();
    d.DatabaseName = cbDatabase->currentText().trimmed();
    d.Kind = rbTable->isChecked() ? TDatasetSourceKind::dkTable : TDatasetSourceKind::dkQuery;
    d.TableName = cbTableName->currentText();
    d.SQL = memSQL->toPlainText();
    d.Filter = edFilter->text();
    return d;
}

void TfrmEditDS::ShowDefinition(const TDatasetDefinition& d) {
    edName->setText(d.Name);
    // The database comes before the table name: changing it runs DatabaseChanged, which may
    // preselect the first table, and the definition's own table name must have the last word.
    cbDatabase->setCurrentText(d.DatabaseName);
    (d.Kind == TDatasetSourceKind::dkTable ? rbTable : rbQuery)->setChecked(true);
    cbTableName->setCurrentText(d.TableName);
    memSQL->setPlainText(d.SQL);
    edFilter->setText(d.Filter);
    // Covers the case where the radio buttons did not change and so sent no signal.
    KindChanged();
}

void TfrmEditDS::KindChanged() {
    const bool table = rbTable->isChecked();
    gbTable->setVisible(table);
    gbQuery->setVisible(!table);
    btnQueryBuilder->setVisible(!table && bool(FOnQueryBuilder));
}

void TfrmEditDS::DatabaseChanged() {
    // Read before clear, which also empties the edit field of the combo box. A name the user typed
    // survives a change of database even when the new list lacks it; with an empty field and
    // tables a and b, a is chosen.
    const QString kept = cbTableName->currentText();
    cbTableName->clear();
    cbTableName->addItems(DatabaseTables(cbDatabase->currentText().trimmed()));
    cbTableName->setCurrentText(
        kept.isEmpty() && cbTableName->count() > 0 ? cbTableName->itemText(0) : kept);
}

void TfrmEditDS::ChooseDatabaseFile() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Select database"), cbDatabase->currentText(),
        QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"));
    // Cancelling the file dialog gives an empty name, and the old text stays. A new text refreshes
    // the table list through DatabaseChanged.
    if (!file.isEmpty()) cbDatabase->setCurrentText(file);
}

void TfrmEditDS::accept() {
    const TDatasetDefinition definition = Definition();
    const QString problem = DefinitionProblem(definition, FDS);
    if (!problem.isEmpty()) return ShowError(problem);
    // An exception here leaves the dialog open for another try. When creation throws, FDS is still
    // null, so the next OK creates again.
    try {
        if (FDS)
            ApplyDefinition(definition, *FDS);
        else
            FDS = CreateDataset(definition, repComponent);
    } catch (const std::exception& e) {
        return ShowError(QString::fromUtf8(e.what()));  // a name taken or not an identifier
    }
    // From here on the edit counts as done: the result is set and the form accepted before Open,
    // so a failing Open is reported but does not turn OK into a refusal.
    FResult = FDS;
    QDialog::accept();
    try {
        FResult->Open();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

TCustomQuery* EditDataset(TDataSet* dataset, TComponent* owner,
                          const std::function<void(QString&)>& queryBuilder, QWidget* parent) {
    TfrmEditDS dialog(parent);
    dialog.repComponent = owner;
    dialog.SetOnQueryBuilder(queryBuilder);
    // A dataset that is no TCustomQuery is ignored by SetDS, so the dialog then works as for a new
    // one.
    dialog.SetDS(dataset);
    return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
}

}  // namespace klv
