#pragma once
// TfrmEditDS: the report explorer's dataset dialog: name, database, a table or an SQL query, and
// a filter, for an SQL dataset (see TDatasetDefinition). Its captions are fixed English texts.
// OK with a dataset writes the definition into it and opens it; without one it creates the
// dataset, owned by repComponent. A definition that cannot run keeps the dialog open with the
// reason; an error while opening the applied dataset is shown, and the dataset stays closed.

#include "dialogs/DatasetDialogData.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace klv {

class TDataSet;

class TfrmEditDS : public QDialog {
public:
    explicit TfrmEditDS(QWidget* parent = nullptr);

    TCustomQuery* DS() const { return FDS; }
    // Only an SQL dataset is taken (and shown); anything else is ignored.
    void SetDS(TDataSet* dataset);
    // The owner of a dataset the dialog creates (not owned).
    TComponent* repComponent = nullptr;
    // The host's query builder: shown as a button for queries when set; it edits the SQL text.
    void SetOnQueryBuilder(std::function<void(QString& sql)> builder);

    TDatasetDefinition Definition() const;
    void ShowDefinition(const TDatasetDefinition& definition);
    // After OK: the dataset edited or created; nullptr otherwise.
    TCustomQuery* Result() const { return FResult; }

    void accept() override;

    QLineEdit* edName = nullptr;
    QComboBox* cbDatabase = nullptr;
    QPushButton* btnDatabase = nullptr;
    QRadioButton* rbTable = nullptr;
    QRadioButton* rbQuery = nullptr;
    QGroupBox* gbTable = nullptr;
    QComboBox* cbTableName = nullptr;
    QComboBox* cbIndex = nullptr;
    QGroupBox* gbQuery = nullptr;
    QPlainTextEdit* memSQL = nullptr;
    QLineEdit* edFilter = nullptr;
    QPushButton* btnQueryBuilder = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void KindChanged();
    void DatabaseChanged();
    void ChooseDatabaseFile();

    std::function<void(QString& sql)> FOnQueryBuilder;
    TCustomQuery* FDS = nullptr;
    TCustomQuery* FResult = nullptr;
};

// Runs the dialog on `dataset` (nullptr: a new one owned by `owner`); the edited or new dataset
// on OK, nullptr on Cancel.
TCustomQuery* EditDataset(TDataSet* dataset, TComponent* owner,
                          const std::function<void(QString&)>& queryBuilder,
                          QWidget* parent = nullptr);

}  // namespace klv
