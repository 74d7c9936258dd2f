#pragma once
// The expression builder: an expression text composed from lists of data fields, system data,
// variables, parameters, constants, operators and functions, and checked on request.

#include "expr/ExprDatasetLookup.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace klv {

class TKlvDataManager;
class TKlvParameters;
class TKlvVariables;

// What the three lists hold: categories, each with its sub-categories, each with its values.
struct TBuilderSubCategory {
    QString Caption;
    QStringList Values;  // sorted
};
struct TBuilderCategory {
    QString Caption;
    std::vector<TBuilderSubCategory> SubCategories;
};
enum TBuilderCategoryIndex { bcDataSources, bcVariables, bcConstants, bcOperators, bcFunctions };

// The lists in the language of langShift; the placeholders of the function entries are written
// as the words "number", "boolean", "datetime" and "string". Parameters and variables may be
// absent.
std::vector<TBuilderCategory> ExpressionBuilderLists(int langShift,
                                                     const TKlvDataManager* dataManager,
                                                     const TKlvParameters* parameters,
                                                     const TKlvVariables* variables);

// The text a value is inserted as: a field of data source `caption` as [caption.field], any
// other value with a blank before and after it.
QString BuilderInsertText(int category, const QString& caption, const QString& value);

// The variable lookup a check runs with: the system-data names only, with sample values.
TGetVariableEvent BuilderVariableLookup();

class TfrmExpBuilder : public QDialog {
public:
    TfrmExpBuilder(int langShift, TKlvDataManager* dataManager, const TKlvParameters* parameters,
                   const TKlvVariables* variables, QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();

    QString Expression() const;
    void SetExpression(const QString& text);
    // Replaces the memo's selection with `text`.
    void Insert(const QString& text);
    // Inserts the value of the value list's row (as a double click does).
    void InsertValue(int row);
    // Evaluates the memo's text and shows the error or "Expression is valid ...".
    void Validate();

    QPlainTextEdit* memExpression = nullptr;
    QListWidget* lbCategories = nullptr;
    QListWidget* lbSubCategories = nullptr;
    QListWidget* lbValues = nullptr;
    QLabel* lblHint = nullptr;
    std::vector<QPushButton*> OperatorButtons;  // + - * / = > < <> AND OR NOT ( )
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnValidate = nullptr;

private:
    void CategoryChosen(int row);
    void SubCategoryChosen(int row);

    TKlvDataManager* FDataManager;
    std::vector<TBuilderCategory> FLists;
};

// Opens the builder on `expression`; on OK the edited text is stored back and true returned.
bool ExpressionBuilder(QString& expression, int langShift, TKlvDataManager* dataManager,
                       const TKlvParameters* parameters, const TKlvVariables* variables,
                       QWidget* parent = nullptr);

}  // namespace klv
