/*
 * Gives expression tests a small world to evaluate against: two in-memory datasets, a lookup that
 * lists them and a table of variables served through an event. SetUp rebuilds it for each test and
 * resets the process-wide format settings and expression cache first. Eval hands the text, the
 * lookup and a new event to EvaluateValue; ErrorOf goes through Eval to catch the message, and
 * Show turns a result into text for comparison.
 */
#pragma once
// Datasets, a dataset list and a variable event shared by the expression tests.

#include "QStringPrinter.h"
#include "expr/ExprDatasetLookup.h"
#include "expr/ExprNode.h"
#include "expr/Expression.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace klv::test {

class TTestLookup : public IKlvDatasetLookup {
public:
    // The position in this list is the dataset index. The pointers are not owned, so the datasets
    // must outlive the lookup's use, and a bad index makes at() throw std::out_of_range.
    std::vector<std::pair<TDataSet*, QString>> Entries;
    int DatasetCount() const override { return static_cast<int>(Entries.size()); }
    TDataSet* DatasetAt(int i) const override { return Entries.at(static_cast<size_t>(i)).first; }
    QString CaptionAt(int i) const override { return Entries.at(static_cast<size_t>(i)).second; }
};

struct TVariable {
    TFieldType Type;
    Variant Value;
};

// "Orders" (first) with one record of every kind of field, and "Customers" listed as "Cust".
class ExprTest : public ::testing::Test {
public:
    void SetUp() override {
        // Settings and cache outlive a single test, so both are reset before anything is
        // evaluated; otherwise results could depend on which tests ran earlier.
        SetDefaultFormatSettings(TFormatSettings());
        ClearExpressionCache();
        Orders.SetName(QStringLiteral("Orders"));
        Orders.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
        Orders.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
        Orders.AddField(QStringLiteral("Name"), TFieldType::ftString, 20);
        Orders.AddField(QStringLiteral("OrderDate"), TFieldType::ftDate);
        Orders.AddField(QStringLiteral("Memo"), TFieldType::ftMemo);
        Orders.AddField(QStringLiteral("Small"), TFieldType::ftSmallint);
        Orders.AddField(QStringLiteral("Big"), TFieldType::ftLargeint);
        Orders.AddField(QStringLiteral("Word"), TFieldType::ftWord);
        Orders.AddField(QStringLiteral("Flag"), TFieldType::ftBoolean);
        Orders.AddField(QStringLiteral("Nul"), TFieldType::ftInteger);
        Orders.AddField(QStringLiteral("When"), TFieldType::ftDateTime);
        Orders.AddField(QStringLiteral("Bytes"), TFieldType::ftBytes, 4);
        Orders.AddField(QString::fromUtf8("Имя"), TFieldType::ftString, 20);
        Orders.AddField(QStringLiteral("Calc"), TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
        // Values follow the order of the AddField calls. There are 13 for 14 fields: the
        // calculated field "Calc" comes last and gets none. The 0.75 added to the date in "When"
        // is 18:00.
        Orders.AppendRecord({12.5, int32_t{3}, "Smith",
                             Variant::FromDateTime(EncodeDate(2024, 2, 1)), "long text", int16_t{7},
                             int64_t{9}, int32_t{1}, true, Variant::Null(),
                             Variant::FromDateTime(EncodeDate(2024, 2, 1) + 0.75), Variant::Null(),
                             QString::fromUtf8("Иван")});
        Orders.Open();
        Customers.SetName(QStringLiteral("Customers"));
        Customers.AddField(QStringLiteral("City"), TFieldType::ftString, 20);
        // "Amount" exists in both datasets with different values, 12.5 and 100, so a result tells
        // which dataset the name was resolved in.
        Customers.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
        Customers.AppendRecord({"Paris", 100.0});
        Customers.Open();
        Lookup.Entries = {{&Orders, QStringLiteral("Orders")},
                          {&Customers, QStringLiteral("Cust")}};
        Variables[QStringLiteral("MyVar")] = {TFieldType::ftInteger, int32_t{42}};
    }

    TGetVariableEvent Event() {
        // The closure keeps a pointer to the fixture, so the event must not be used after the test
        // ends.
        return [this](TComponent* sender, const QString& name, bool& accept, TFieldType& type,
                      Variant& value) {
            // Calls are counted before the name is looked up, so requests for unknown names count
            // as well. The checks after it pin what the evaluator must pass in: no sender, not
            // accepted, string type.
            ++EventCalls;
            EXPECT_EQ(sender, nullptr);
            EXPECT_FALSE(accept);
            EXPECT_EQ(type, TFieldType::ftString);
            auto it = Variables.find(name);
            // Leaving accept false is how an unknown variable is declined; type and value stay
            // untouched.
            if (it == Variables.end()) return;
            accept = true;
            type = it->Type;
            value = it->Value;
        };
    }

    Variant Eval(const QString& text) { return EvaluateValue(&Lookup, text, Event()); }

    // The message of the exception evaluating the text raises; "" when none.
    QString ErrorOf(const QString& text) {
        // Other exception types are not caught and fail the test. An exception with an empty
        // message would look the same as success.
        try {
            Eval(text);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    TMemoryDataSet Orders;
    TMemoryDataSet Customers;
    TTestLookup Lookup;
    QHash<QString, TVariable> Variables;
    int EventCalls = 0;
};

// "<variant type>:<text>" in the default (English) settings, "Null" for null.
inline QString Show(const Variant& value) {
    // Null is answered first because it has no text worth showing. Elsewhere the type in front
    // keeps an integer 3 and a floating 3 apart, which the text alone would not.
    if (value.IsNull()) return QStringLiteral("Null");
    return VarTypeName(value.VarType()) + QLatin1Char(':') + value.AsString();
}

}  // namespace klv::test
