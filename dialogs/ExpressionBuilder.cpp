#include "dialogs/ExpressionBuilder.h"

#include "expr/Expression.h"
#include "model/DataManager.h"
#include "model/KlvParameter.h"
#include "model/KlvVariable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"
#include "resources/SysData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace klv {

namespace {

// The system's confirmation of a check; the message tables have no entry for it.
constexpr const char* kValid = "Expression is valid and no error is found.";

// Message is resolved to a caption when the lists are built, so one static table serves all
// languages.
struct TFixedSubCategory {
    int Message;
    std::vector<const char*> Values;
};

// The constants, operators and functions, with the placeholders %n (number), %b (boolean),
// %d (datetime) and any other %x (string).
const std::vector<TFixedSubCategory>& Constants() {
    static const std::vector<TFixedSubCategory> list{
        {msg::AllCategories, {"''", "False", "NULL", "True"}}};
    return list;
}

const std::vector<TFixedSubCategory>& Operators() {
    static const std::vector<TFixedSubCategory> list{
        {msg::Arithmetic, {"-", "*", "/", "+"}},
        {msg::Comparison, {"<", "<=", "<>", "=", ">", ">="}},
        {msg::Logic, {"AND", "NOT", "OR"}},
    };
    return list;
}

const std::vector<TFixedSubCategory>& Functions() {
    static const std::vector<TFixedSubCategory> list{
        {msg::Conversion,
         {"CHR(%s)", "DATETOSTR(%d)", "FLOATTOSTR(%n)", "INTTOSTR(%n)", "ORD(%n)", "STRTOFLOAT(%s)",
          "STRTOINT(%s)"}},
        {msg::DateTimeFunctions,
         {"DATE(%d)", "DAY(%d)", "GETDATE", "HOUR(%d)", "MINUTE(%d)", "MONTH(%d)", "SECOND(%d)",
          "TIME(%d)", "YEAR(%d)"}},
        {msg::Math,
         {"ABS(%n)", "ARCCOS(%n)", "ARCSIN(%n)", "ARCTAN(%n)", "COS(%n)", "EXP(%n)", "FRAC(%n)",
          "INT(%n)", "LN(%n)", "LOG(%n)", "MOD", "POWER(%n, %n)", "RANDOM(%n)", "ROUND(%n)",
          "SIN(%n)", "SQR(%n)", "SQRT(%n)", "TAN(%n)"}},
        {msg::ProgramFlow, {"IIF(%b, %a, %a)", "IS"}},
        {msg::Aggregate,
         {"AVG(%n, ..., %n)", "COUNT(%n, ..., %n)", "MAX(%n, ..., %n)", "MIN(%n, ..., %n)",
          "SUM(%n, ..., %n)"}},
        {msg::StringFunctions,
         {"LOWER(%s)", "SUBSTRING(%s, %n, %n)", "TRIM(%s)", "TRIMLEFT(%s)", "TRIMRIGHT(%s)",
          "UPPER(%s)"}},
    };
    return list;
}

QString WithWords(const char* entry, int langShift) {
    const QString text = QString::fromLatin1(entry);
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A percent sign at the very end has no letter after it and is copied as it stands.
        if (text.at(i) != QLatin1Char('%') || i + 1 == text.size()) {
            result += text.at(i);
            continue;
        }
        // Steps over the letter as well, so neither character reaches the result. If the words
        // were S and N, SUBSTRING(%s, %n, %n) would become SUBSTRING(S, N, N).
        const QChar kind = text.at(++i);
        // Letters other than n, b and d fall through to the string word, among them the %a in IIF.
        const int word = kind == QLatin1Char('n')   ? msg::TypeNumber
                         : kind == QLatin1Char('b') ? msg::TypeBoolean
                         : kind == QLatin1Char('d') ? msg::TypeDateTime
                                                    : msg::TypeString;
        result += GetString(langShift, word);
    }
    return result;
}

TBuilderCategory Fixed(int message, const std::vector<TFixedSubCategory>& subs, int langShift) {
    TBuilderCategory category{GetString(langShift, message), {}};
    for (const TFixedSubCategory& sub : subs) {
        TBuilderSubCategory s{GetString(langShift, sub.Message), {}};
        for (const char* value : sub.Values) s.Values << WithWords(value, langShift);
        category.SubCategories.push_back(s);
    }
    return category;
}

void SortValues(std::vector<TBuilderCategory>& lists) {
    // Sorts the values but leaves categories and subcategories in place, because their positions
    // serve as indexes. The order is case-sensitive by character code: the arithmetic operators
    // come out as *, +, -, / and Zip stands before amount.
    for (TBuilderCategory& c : lists)
        for (TBuilderSubCategory& s : c.SubCategories) s.Values.sort();
}

}  // namespace

std::vector<TBuilderCategory> ExpressionBuilderLists(int langShift,
                                                     const TKlvDataManager* dataManager,
                                                     const TKlvParameters* parameters,
                                                     const TKlvVariables* variables) {
    // A category's position in this vector is the number later passed to BuilderInsertText, so
    // data sources must stay where bcDataSources says.
    std::vector<TBuilderCategory> lists;
    TBuilderCategory data{GetString(langShift, msg::DataSources), {}};
    // Without a data manager the category is still added, just empty; the same holds below for
    // missing variables and parameters.
    for (int i = 0; dataManager && i < dataManager->DatasetCount(); ++i) {
        TBuilderSubCategory source{dataManager->CaptionAt(i), {}};
        // A null dataset keeps its caption in the list but shows no fields.
        if (const TDataSet* dataset = dataManager->DatasetAt(i))
            for (int f = 0; f < dataset->FieldCount(); ++f)
                source.Values << dataset->Fields().Fields(f)->FieldName();
        data.SubCategories.push_back(source);
    }
    lists.push_back(data);

    TBuilderCategory names{GetString(langShift, msg::VariablesList), {}};
    TBuilderSubCategory system{GetString(langShift, msg::SystemVariables), {}};
    for (int k = 0; k < KlvSysDataTypeCount; ++k)
        system.Values << GetSysDataName(langShift, TKlvSysDataType(k));
    TBuilderSubCategory custom{GetString(langShift, msg::CustomVariables), {}};
    for (int i = 0; variables && i < variables->Count(); ++i)
        custom.Values << variables->Items(i)->Name();
    TBuilderSubCategory params{GetString(langShift, msg::Parameters), {}};
    for (int i = 0; parameters && i < parameters->Count(); ++i)
        params.Values << parameters->Items(i)->Name();
    names.SubCategories = {system, custom, params};
    lists.push_back(names);

    lists.push_back(Fixed(msg::Constants, Constants(), langShift));
    lists.push_back(Fixed(msg::Operators, Operators(), langShift));
    lists.push_back(Fixed(msg::Functions, Functions(), langShift));
    SortValues(lists);
    return lists;
}

QString BuilderInsertText(int category, const QString& caption, const QString& value) {
    // The caption is that of the subcategory, here the dataset: Orders and Total give
    // [Orders.Total]. Other values get a space on both sides so that they do not run into the
    // neighbouring text, as in " AND ".
    if (category == bcDataSources)
        return QLatin1Char('[') + caption + QLatin1Char('.') + value + QLatin1Char(']');
    return QLatin1Char(' ') + value + QLatin1Char(' ');
}

TGetVariableEvent BuilderVariableLookup() {
    // The returned function answers for system variables. For an unknown name it returns without
    // touching accept, type or value, so the caller's initial settings stand.
    return [](TComponent*, const QString& name, bool& accept, TFieldType& type, Variant& value) {
        const QString wanted = name.trimmed();
        for (int k = 0; k < KlvSysDataTypeCount; ++k) {
            const auto kind = TKlvSysDataType(k);
            if (wanted.compare(GetSysDataName(0, kind), Qt::CaseInsensitive) != 0) continue;
            accept = true;
            // This table is indexed by the enum value and must follow its order.
            type = arrSysDataFieldType[size_t(k)];
            // The values merely need a fitting type, so that a check can run without a report
            // being printed. The three date and time kinds are tested before the ranges, which
            // would otherwise catch them if they lie inside. The ranges depend on the enum's
            // order: a kind placed between sdKeywords and sdColumnCount yields 1, and one that no
            // test matches yields an empty Variant.
            if (kind == TKlvSysDataType::sdDate)
                value = int32_t(std::floor(Date()));
            else if (kind == TKlvSysDataType::sdTime)
                value = Time();
            else if (kind == TKlvSysDataType::sdDateTime)
                value = Variant::FromDateTime(Now());
            else if (k <= int(TKlvSysDataType::sdKeywords))
                value = QString();
            else if (k <= int(TKlvSysDataType::sdColumnCount))
                value = int32_t(1);
            else if (kind == TKlvSysDataType::sdDetailNo)
                value = int32_t(-1);
            else
                value = Variant();
            return;
        }
    };
}

TfrmExpBuilder::TfrmExpBuilder(int langShift, TKlvDataManager* dataManager,
                               const TKlvParameters* parameters, const TKlvVariables* variables,
                               QWidget* parent)
    : QDialog(parent),
      LangShift(langShift),
      FDataManager(dataManager),
      FLists(ExpressionBuilderLists(langShift, dataManager, parameters, variables)) {
    // FLists is already complete here and is not rebuilt, so datasets, fields or variables added
    // while the form is open do not appear.
    auto* main = new QVBoxLayout(this);
    memExpression = new QPlainTextEdit(this);
    memExpression->setMinimumHeight(80);
    main->addWidget(memExpression);

    auto* operators = new QHBoxLayout;
    for (const char* caption :
         {"+", "-", "*", "/", "=", ">", "<", "<>", " AND ", " OR ", " NOT ", "(", ")"}) {
        // The button shows the trimmed text while the click inserts the untrimmed one: AND on the
        // button, " AND " in the expression.
        auto* button = new QPushButton(QString::fromLatin1(caption).trimmed(), this);
        // Push buttons in a dialog are auto-default, and Enter would press the focused one;
        // switched off, Enter goes to the default button, OK.
        button->setAutoDefault(false);
        button->setMinimumWidth(24);
        const QString text = QString::fromLatin1(caption);
        connect(button, &QPushButton::clicked, this, [this, text] { Insert(text); });
        OperatorButtons.push_back(button);
        operators->addWidget(button);
    }
    main->addLayout(operators);

    auto* lists = new QHBoxLayout;
    lbCategories = new QListWidget(this);
    lbSubCategories = new QListWidget(this);
    lbValues = new QListWidget(this);
    for (QListWidget* list : {lbCategories, lbSubCategories, lbValues}) lists->addWidget(list);
    main->addLayout(lists, 1);
    lblHint = new QLabel(this);
    main->addWidget(lblHint);

    auto* buttons = new QHBoxLayout;
    btnValidate = new QPushButton(this);
    btnOk = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnOk->setDefault(true);
    buttons->addWidget(btnValidate);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnValidate, &QPushButton::clicked, this, [this] { Validate(); });
    connect(lbCategories, &QListWidget::currentRowChanged, this,
            [this](int row) { CategoryChosen(row); });
    connect(lbSubCategories, &QListWidget::currentRowChanged, this,
            [this](int row) { SubCategoryChosen(row); });
    // Repeats the current value below the lists, where a long function signature has more room.
    connect(lbValues, &QListWidget::currentTextChanged, lblHint, &QLabel::setText);
    connect(lbValues, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { InsertValue(lbValues->row(item)); });

    for (size_t c = 0; c < FLists.size(); ++c) {
        auto* item = new QListWidgetItem(FLists[c].Caption, lbCategories);
        item->setData(Qt::UserRole, int(c));
    }
    // Runs after the widgets exist, since it writes to three of the buttons.
    FillStringsFromRes();
    resize(640, 420);
}

void TfrmExpBuilder::FillStringsFromRes() {
    // Reloads the title and these buttons; the list contents keep the language the constructor was
    // given.
    setWindowTitle(GetString(LangShift, msg::BuilderCaption));
    btnOk->setText(GetString(LangShift, msg::Ok));
    btnCancel->setText(GetString(LangShift, msg::Cancel));
    btnValidate->setText(GetString(LangShift, msg::Validate));
}

void TfrmExpBuilder::CategoryChosen(int row) {
    lbSubCategories->clear();
    lbValues->clear();
    // The row is -1 when the list has no current item; both dependent lists are then left empty.
    if (row < 0 || row >= int(FLists.size())) return;
    for (const TBuilderSubCategory& sub : FLists[size_t(row)].SubCategories) {
        auto* item = new QListWidgetItem(sub.Caption, lbSubCategories);
        item->setData(Qt::UserRole, row);
    }
}

void TfrmExpBuilder::SubCategoryChosen(int row) {
    lbValues->clear();
    const int category = lbCategories->currentRow();
    // Clearing the subcategory list also leads here with row -1, which just empties the values.
    if (row < 0 || category < 0) return;
    for (const QString& value : FLists[size_t(category)].SubCategories[size_t(row)].Values) {
        auto* item = new QListWidgetItem(value, lbValues);
        // Packs both indexes into one number: category 4 and row 2 give 40002, which InsertValue
        // splits by division and remainder. This holds for fewer than 10000 subcategories in a
        // category.
        item->setData(Qt::UserRole, category * 10000 + row);
    }
}

QString TfrmExpBuilder::Expression() const { return memExpression->toPlainText(); }

void TfrmExpBuilder::SetExpression(const QString& text) { memExpression->setPlainText(text); }

void TfrmExpBuilder::Insert(const QString& text) {
    // textCursor returns a copy, but inserting through it edits the document itself and replaces
    // any selected text.
    memExpression->textCursor().insertText(text);
    // The click moved the focus to a button or list; giving it back lets the user go on typing.
    memExpression->setFocus();
}

void TfrmExpBuilder::InsertValue(int row) {
    QListWidgetItem* item = lbValues->item(row);
    // There is no item for a row outside the list, and nothing is inserted then.
    if (!item) return;
    const int number = item->data(Qt::UserRole).toInt();
    const int category = number / 10000;
    const QString caption = lbSubCategories->item(number % 10000)->text();
    Insert(BuilderInsertText(category, caption, item->text()));
}

void TfrmExpBuilder::Validate() {
    TMessageRequest request;
    try {
        // The result is dropped: what counts is whether evaluation throws. It is a real
        // evaluation, not just a parse, so an error that depends on the values is reported too.
        EvaluateValue(FDataManager, Expression(), BuilderVariableLookup());
        request.Text = QString::fromLatin1(kValid);
    } catch (const Exception& e) {
        request.Text = e.Message();
        request.Type = TMsgDlgType::mtError;
    }
    UiServices().MessageBox->MessageDlg(request);
}

bool ExpressionBuilder(QString& expression, int langShift, TKlvDataManager* dataManager,
                       const TKlvParameters* parameters, const TKlvVariables* variables,
                       QWidget* parent) {
    TfrmExpBuilder builder(langShift, dataManager, parameters, variables, parent);
    builder.SetExpression(expression);
    // OK does not call Validate, so the caller may receive text that was never checked. On Cancel
    // the caller's string stays unchanged.
    if (builder.exec() != QDialog::Accepted) return false;
    expression = builder.Expression();
    return true;
}

}  // namespace klv
