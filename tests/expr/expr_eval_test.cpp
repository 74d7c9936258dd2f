/*
 * Checks what expression texts evaluate to, which failures they raise, and how a parsed tree is
 * reused when the same text comes again. Most tests send a text through Eval or ErrorOf and
 * compare the result as Show prints it, with the type before the value. The reuse tests evaluate a
 * text, change the fixture's Variables, Lookup, datasets or default format settings, then evaluate
 * it again, so the order of their statements is what they test. The later tests call the value
 * functions directly, with TSteps feeding each result of GetCalculatedValue into the next call.
 */
#include "ExprFixture.h"
#include "expr/ExprParser.h"
#include "platform/data/CSVDataSet.h"
#include "platform/data/MemoryDataSet.h"

namespace klv::test {
namespace {

using ExprEvalTest = ExprTest;

// One row of an evaluation table. Both strings hold UTF-8, since some rows use Cyrillic names and
// values, so they must go through QString::fromUtf8.
struct TValueCase {
    const char* Text;
    const char* Value;
};

// The expected type counts as much as the value: adding two integer fields stays Integer, while
// dividing 3 by 2 gives Double 1.5. Adding 1 to a date moves it one day and keeps it a Date, but
// subtracting two dates gives days as a Double, 0.75 being 18 hours. A comparison yields Boolean,
// whereas the bare constant True yields Integer 1.
TEST_F(ExprEvalTest, OperatorsFollowTheValueRules) {
    // clang-format off
    const TValueCase cases[] = {
        {"[Amount] * 2", "Double:25"},
        {"[Qty] + [Small]", "Integer:10"},
        {"[Qty] / 2", "Double:1.5"},
        {"Cust.Amount - [Amount]", "Double:87.5"},
        {"'a' + 'b'", "String:ab"},
        {"[OrderDate] + 1", "Date:2/2/2024"},
        {"[When] - [OrderDate]", "Double:0.75"},
        {"Имя", "String:Иван"},
        // null: propagates through arithmetic, equals only null, orders below everything
        {"[Nul] + 1", "Null"},
        {"[Nul] = 5", "Boolean:False"},
        {"[Nul] <> 5", "Boolean:True"},
        {"[Nul] = NULL", "Boolean:True"},
        {"[Nul] IS NULL", "Boolean:True"},
        {"[Nul] IS NOT NULL", "Boolean:False"},
        {"[Qty] IS NULL", "Boolean:False"},
        {"[Nul] < 1", "Boolean:True"},
        {"[Nul] >= 1", "Boolean:False"},
        {"NULL", "Null"},
        // comparisons
        {"[Qty] = 3", "Boolean:True"},
        {"[Qty] >= 3", "Boolean:True"},
        {"[Qty] > 3", "Boolean:False"},
        {"[Qty] <= 2", "Boolean:False"},
        {"'b' > 'a'", "Boolean:True"},
        {"'B' = 'b'", "Boolean:False"},
        {"[Name] = 'Smith'", "Boolean:True"},
        {"[OrderDate] = '2/1/2024'", "Boolean:True"},
        {"[OrderDate] < [When]", "Boolean:True"},
        {"[Flag] = True", "Boolean:True"},
        {"[Flag] = False", "Boolean:False"},
        {"[Flag] <> True", "Boolean:False"},
        {"True", "Integer:1"},
        // logic: both operands evaluated, converted to Boolean
        {"NOT ([Flag])", "Boolean:False"},
        {"NOT (0)", "Boolean:True"},
        {"([Qty] > 1) AND ([Qty] < 2)", "Boolean:False"},
        {"([Qty] > 1) OR ([Qty] < 2)", "Boolean:True"},
        {"('true') AND (1)", "Boolean:True"},
        // LIKE and IN
        {"[Name] LIKE 'S_ith'", "Boolean:True"},
        {"[Name] LIKE 'S%'", "Boolean:True"},
        {"[Name] LIKE 's%'", "Boolean:False"},
        {"[Name] LIKE '%i%h'", "Boolean:True"},
        {"[Name] LIKE '%x%'", "Boolean:False"},
        {"[Name] LIKE 'Smit'", "Boolean:False"},
        {"'' LIKE '%'", "Boolean:True"},
        {"[Memo] LIKE 'long%'", "Boolean:True"},
        {"[Qty] IN (1, 3)", "Boolean:True"},
        {"[Qty] IN (1, 2)", "Boolean:False"},
        {"[Nul] IN (1, NULL)", "Boolean:True"},
        {"[Name] IN ('smith', 'Smith')", "Boolean:True"},
        {"[OrderDate] IN ('1/1/2024', '2/1/2024')", "Boolean:True"},
    };
    // clang-format on
    for (const TValueCase& c : cases)
        EXPECT_EQ(Show(Eval(QString::fromUtf8(c.Text))), QString::fromUtf8(c.Value)) << c.Text;
}

// Null and 'maybe' have no truth value, so a condition built on them raises instead of counting as
// false. In the same way a name that is no number can be neither multiplied nor compared with one.
// EXPECT_THROW also accepts classes derived from Exception, so the exact kind of error is left
// open here.
TEST_F(ExprEvalTest, ConditionsOfUnsuitableValuesAreEvaluationErrors) {
    for (const char* text : {"NOT ([Nul])", "NOT ('maybe')", "IIF([Nul], 1, 2)", "([Nul]) AND (1)",
                             "[Name] * 2", "[Name] > 2"})
        EXPECT_THROW(Eval(QString::fromUtf8(text)), Exception) << text;
}

// The record is appended while the dataset is closed. After Open the cursor is on the fixture's
// own record, where Qty is 3 and the result 6; Next moves to the appended one, where 10 gives 20.
// The text stays the same, so a value kept from the first evaluation would show up as a second 6.
TEST_F(ExprEvalTest, FieldsAreReadAtEachEvaluation) {
    Orders.Close();
    Orders.AppendRecord({1.0, int32_t{10}});
    Orders.Open();
    EXPECT_EQ(Eval(QStringLiteral("[Qty] * 2")).AsDouble(), 6);
    Orders.Next();
    EXPECT_EQ(Eval(QStringLiteral("[Qty] * 2")).AsDouble(), 20);
}

// MyVar starts as 42. The count of two event calls after two evaluations shows that each
// evaluation asks for the variable once: a repeat must not keep the old value, nor ask a second
// time.
TEST_F(ExprEvalTest, VariablesAreReadAtEachEvaluation) {
    EXPECT_EQ(Eval(QStringLiteral("MyVar + 1")).AsDouble(), 43);
    Variables[QStringLiteral("MyVar")].Value = int32_t{1};
    EXPECT_EQ(Eval(QStringLiteral("MyVar + 1")).AsDouble(), 2);
    EXPECT_EQ(EventCalls, 2);
}

// Trees are found again by the address of a text's characters. A copy of a text in characters
// of its own shares the text's tree; once the copy is freed, another text may take its address and
// must still get its own value.
TEST_F(ExprEvalTest, ReusedTreeIsFoundByTheTextNotByWhereItsCharactersLie) {
    // fromLatin1 gives each string characters of its own at run time. QStringLiteral would place
    // them in static data that is never freed, so no later text could take over their address.
    const QString text = QString::fromLatin1("[Qty] + 1");
    EXPECT_EQ(Eval(text).AsDouble(), 4);
    for (int i = 0; i < 5; ++i) {
        {
            // The inner block ends the copy's life before the next text is built. The copy is
            // evaluated twice so that its own address has already been seen when the second call
            // looks for the tree.
            const QString copy = QString::fromLatin1("[Qty] + 1");
            ASSERT_NE(copy.constData(), text.constData());
            EXPECT_EQ(Eval(copy).AsDouble(), 4);
            EXPECT_EQ(Eval(copy).AsDouble(), 4);
        }
        const QString other = QString::fromLatin1("[Qty] + 2");  // likely where the copy was
        // Choosing the tree by address alone could give 4 here, the result of the freed copy's
        // text.
        EXPECT_EQ(Eval(other).AsDouble(), 5);
    }
}

// MyVar changes its type between evaluations, so a tree kept from an earlier step would carry out
// the wrong operation. With a string, + before a number fails but + before 'y' joins the texts.
TEST_F(ExprEvalTest, ReusedTreeIsParsedAnewWhenANameChangesType) {
    EXPECT_EQ(Eval(QStringLiteral("MyVar + 1")).AsDouble(), 43);
    // a string constant before a number is taken for a date-time, which "abc" is not
    Variables[QStringLiteral("MyVar")] = {TFieldType::ftString, "abc"};
    EXPECT_EQ(ErrorOf(QStringLiteral("MyVar + 1")),
              QStringLiteral("'abc' is not a valid date and time"));
    Variables[QStringLiteral("MyVar")] = {TFieldType::ftBoolean, true};
    EXPECT_EQ(ErrorOf(QStringLiteral("MyVar + 1")), QStringLiteral("Type mismatch in expression"));
    Variables[QStringLiteral("MyVar")] = {TFieldType::ftString, "x"};
    EXPECT_EQ(Show(Eval(QStringLiteral("MyVar + 'y'"))), QStringLiteral("String:xy"));
    // Once the variable is gone the name is treated as a field name, which is why the error speaks
    // of a field.
    Variables.remove(QStringLiteral("MyVar"));
    EXPECT_EQ(ErrorOf(QStringLiteral("MyVar + 'y'")), QStringLiteral("Field 'MyVar' not found"));
}

// The text [Qty] + 1 first reads the Orders field, 3 + 1 = 4. Then a variable named Qty appears
// and Orders leaves the look-up, so the same text must give 10 + 1 = 11. ValueIsField has to
// follow the change as well, even though the name is still in brackets.
TEST_F(ExprEvalTest, ReusedTreeFollowsAFieldThatBecomesAVariable) {
    EXPECT_EQ(Eval(QStringLiteral("[Qty] + 1")).AsDouble(), 4);
    Variables[QStringLiteral("Qty")] = {TFieldType::ftFloat, 10.0};
    Lookup.Entries = {{&Customers, QStringLiteral("Cust")}};
    EXPECT_EQ(Eval(QStringLiteral("[Qty] + 1")).AsDouble(), 11);
    EXPECT_FALSE(ValueIsField(&Lookup, QStringLiteral("[Qty]"), Event()));
}

// D keeps the type ftDate throughout and only its text changes, so a check of types alone would
// not notice. The unreadable text must raise rather than reuse the earlier date, and the last step
// shows that this failure does not stick to the tree.
TEST_F(ExprEvalTest, ReusedTreeRepeatsTheCompileCheckOnNewVariableValues) {
    Variables[QStringLiteral("D")] = {TFieldType::ftDate, "2/1/2024"};
    EXPECT_EQ(Show(Eval(QStringLiteral("[OrderDate] = D"))), QStringLiteral("Boolean:True"));
    Variables[QStringLiteral("D")] = {TFieldType::ftDate, "no date"};
    EXPECT_THROW(Eval(QStringLiteral("[OrderDate] = D")), EConvertError);
    Variables[QStringLiteral("D")] = {TFieldType::ftDate, "2/2/2024"};
    EXPECT_EQ(Show(Eval(QStringLiteral("[OrderDate] = D"))), QStringLiteral("Boolean:False"));
}

TEST_F(ExprEvalTest, ReusedTreeRepeatsTheCompileCheckUnderNewDefaultSettings) {
    // The date constant is read with the default settings: under day.month.year it is no date.
    const QString text = QStringLiteral("[OrderDate] = '2/1/2024'");
    EXPECT_EQ(Show(Eval(text)), QStringLiteral("Boolean:True"));
    TFormatSettings dotted;
    dotted.DateSeparator = QLatin1Char('.');
    dotted.ShortDateFormat = QStringLiteral("d.M.yyyy");
    SetDefaultFormatSettings(dotted);
    // EXPECT_THROW lets the test go on after a failure, so the default settings are put back on
    // the next line either way. An ASSERT here could leave the test with the dotted settings still
    // in force.
    EXPECT_THROW(Eval(text), EConvertError);
    SetDefaultFormatSettings(TFormatSettings());
    EXPECT_EQ(Show(Eval(text)), QStringLiteral("Boolean:True"));
}

TEST_F(ExprEvalTest, ReusedTreeRepeatsTheCompileCheckWhenAFieldChangesKind) {
    // Same name, type and size, so the tree is kept; only the kind tells the fields apart.
    TMemoryDataSet data;
    data.AddField(QStringLiteral("F"), TFieldType::ftInteger);
    data.AppendRecord({int32_t{1}});
    data.Open();
    TMemoryDataSet calculated;
    // The 0 is the size, given only to reach the kind argument; it has to match the plain field
    // above for the two to differ in kind alone.
    calculated.AddField(QStringLiteral("F"), TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    calculated.AppendRecord({});
    calculated.Open();
    Lookup.Entries = {{&data, QStringLiteral("Data")}};
    EXPECT_EQ(Eval(QStringLiteral("F + 1")).AsDouble(), 2);
    Lookup.Entries = {{&calculated, QStringLiteral("Data")}};
    EXPECT_EQ(ErrorOf(QStringLiteral("F + 1")),
              QStringLiteral("Field 'F' cannot be used in an expression"));
    // Going back to the plain field must work again, so the refusal of the calculated one may not
    // be remembered for the text.
    Lookup.Entries = {{&data, QStringLiteral("Data")}};
    EXPECT_EQ(Eval(QStringLiteral("F + 1")).AsDouble(), 2);
}

TEST_F(ExprEvalTest, ReusedTreeReadsTheFieldsOfAReopenedDataSet) {
    // Reopening a dataset makes new fields; a kept tree must not read the old ones, even when
    // the new ones have the same names, types and sizes.
    TCSVDataSet csv;
    csv.SetContent("A,B\n1,2\n");
    csv.Open();
    Lookup.Entries = {{&csv, QStringLiteral("Csv")}};
    EXPECT_EQ(Eval(QStringLiteral("B * 10")).AsDouble(), 20);
    // The second call runs on the kept tree while the dataset is still open, before the reopening
    // below puts that tree to the test.
    EXPECT_EQ(Eval(QStringLiteral("B * 10")).AsDouble(), 20);
    csv.Close();
    // The columns swap places, so B is now the first one and holds 5. A tree bound to the column
    // position would read 6 and give 60 instead of 50.
    csv.SetContent("B,A\n5,6\n");
    csv.Open();
    EXPECT_EQ(Eval(QStringLiteral("B * 10")).AsDouble(), 50);
    csv.Close();
    csv.SetContent("A\n7\n");
    csv.Open();
    EXPECT_EQ(ErrorOf(QStringLiteral("B * 10")), QStringLiteral("Field 'B' not found"));
}

// A parser built directly gives the reference result without going through Eval. Each text is then
// evaluated twice, so that the second call can meet a tree left by the first. The texts mix
// fields, a variable, function calls and the null test, and Show makes a changed type fail too.
TEST_F(ExprEvalTest, ReuseGivesTheResultsOfAFreshParse) {
    const char* texts[] = {"[Amount] * 2",  "IIF([Qty] > 2, 'big', 'small')",
                           "MyVar",         "UPPER(Имя)",
                           "[Nul] IS NULL", "Cust.City + '!'",
                           "COUNT(*)"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        TExprParser fresh(&Lookup, text, Event());
        const QString expected = Show(fresh.Evaluate());
        EXPECT_EQ(Show(Eval(text)), expected) << t;
        EXPECT_EQ(Show(Eval(text)), expected) << t;
    }
}

TEST_F(ExprEvalTest, VariableEventMayEvaluateTheSameTextAgain) {
    int depth = 0;
    // The lambda captures event by reference and calls it again, so event needs a declared type:
    // with auto it could not be named in its own initializer.
    TGetVariableEvent event = [&](TComponent*, const QString& name, bool& accept, TFieldType& type,
                                  Variant& value) {
        if (name != QLatin1String("Self")) return;
        accept = true;
        type = TFieldType::ftInteger;
        // The first two calls evaluate the text again from inside the event, while an outer
        // evaluation of it is still running. The third call supplies 0, so the results unwind as 0
        // + 1 = 1, 1 + 1 = 2 and 2 + 1 = 3.
        value = ++depth < 3
                    ? Variant(EvaluateValue(&Lookup, QStringLiteral("Self + 1"), event).AsInt64())
                    : Variant(int32_t{0});
    };
    EXPECT_EQ(EvaluateValue(&Lookup, QStringLiteral("Self + 1"), event).AsDouble(), 3);
}

TEST_F(ExprEvalTest, EmptyTextEvaluatesToNull) { EXPECT_TRUE(Eval(QString()).IsNull()); }

// Adding + 0 leaves the value alone but makes the text an expression, so the answer turns false.
// An empty text is simply no field, while an unknown name in brackets raises instead of answering
// false.
TEST_F(ExprEvalTest, ValueIsFieldOnlyForASingleFieldReference) {
    const std::pair<const char*, bool> cases[] = {
        {"[Orders.Amount]", true}, {"Amount", true}, {"[Orders.Amount] + 0", false}, {"", false},
        {"MyVar", false},          {"'x'", false},   {"UPPER([Name])", false}};
    for (const auto& [text, isField] : cases)
        EXPECT_EQ(ValueIsField(&Lookup, QString::fromUtf8(text), Event()), isField) << text;
    EXPECT_THROW(ValueIsField(&Lookup, QStringLiteral("[Nope]"), Event()), EDatabaseError);
}

// Brackets, surrounding spaces and comments are dropped from the name, but a dataset prefix stays,
// as in Cust.City. Texts that are no single field give an empty name and a null field.
TEST_F(ExprEvalTest, ValueFieldReferenceNamesTheFieldAsItWasLookedUp) {
    const std::pair<const char*, const char*> cases[] = {{"Amount", "Amount"},
                                                         {"  [Qty] ", "Qty"},
                                                         {"/* total */ Amount", "Amount"},
                                                         {"[Cust.City]", "Cust.City"},
                                                         {"Amount + 0", ""},
                                                         {"MyVar", ""},
                                                         {"", ""}};
    for (const auto& [text, name] : cases) {
        const TFieldReference reference =
            ValueFieldReference(&Lookup, QString::fromUtf8(text), Event());
        EXPECT_EQ(reference.Name, QString::fromUtf8(name)) << text;
        // An empty expected name stands for no field, so GetFieldByName is not called for it. The
        // check after this compares pointers: it must be the very same field object.
        const TField* expected = *name ? GetFieldByName(&Lookup, QString::fromUtf8(name)) : nullptr;
        EXPECT_EQ(reference.Field, expected) << text;
    }
}

// A dataset answers to its own name as well as to the caption in its look-up entry, so Cust and
// customers both reach Customers. Case is ignored beyond ASCII too, as Ü and ü show, but the whole
// name must match: neither Order nor Orderss finds Orders.
TEST_F(ExprEvalTest, DatasetsAreNamedByNameOrCaptionWhateverTheCase) {
    TMemoryDataSet umlaut;
    umlaut.SetName(QStringLiteral("Overview"));
    Lookup.Entries.push_back({&umlaut, QString::fromUtf8("Übersicht")});
    const std::pair<const char*, TDataSet*> cases[] = {
        {"Orders", &Orders},    {"ORDERS", &Orders},    {"orders", &Orders},
        {"Cust", &Customers},   {"cUST", &Customers},   {"customers", &Customers},
        {"Übersicht", &umlaut}, {"üBERSICHT", &umlaut}, {"Order", nullptr},
        {"Orderss", nullptr},   {"", nullptr},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FindNamedDataset(Lookup, QString::fromUtf8(name)), expected) << name;
}

// One look-up gives what ValueFieldReference and GetCalculatedValue (ctNothing) give apart.
TEST_F(ExprEvalTest, FieldOrValueGivesTheFieldReferenceOrElseTheShownValue) {
    const Variant current("7");
    for (const char* text : {"Amount", "  [Qty] ", "/* total */ Amount", "[Cust.City]",
                             "Amount + 0", "MyVar", "'a' + 'b'", "1 / 0", "[Nul]", ""}) {
        const QString expression = QString::fromUtf8(text);
        const TFieldOrValue both = FieldOrValue(&Lookup, expression, current, Event());
        const TFieldReference reference = ValueFieldReference(&Lookup, expression, Event());
        EXPECT_EQ(both.Reference.Field, reference.Field) << text;
        EXPECT_EQ(both.Reference.Name, reference.Name) << text;
        // When a field is found, the value must be that of a default-built Variant; otherwise it
        // must equal what GetCalculatedValue gives for the same text and the same current value.
        const Variant value = reference.Field ? Variant()
                                              : GetCalculatedValue(&Lookup, expression, QString(),
                                                                   TCalcType::ctNothing, current,
                                                                   Variant::Null(), Event());
        EXPECT_EQ(Show(both.Value), Show(value)) << text;
    }
    EXPECT_THROW(FieldOrValue(&Lookup, QStringLiteral("[Qty"), current, Event()), EDatabaseError);
}

// One running calculation: each step gets the value text and the previous step's result.
struct TSteps {
    // The members are filled by position in braces, so their order matters to the tests: fixture,
    // type, then the optional accumulator. The fixture is held by reference and supplies the
    // look-up and the event.
    ExprTest& Test;
    TCalcType Type;
    // Without one, a step knows only Current and Previous, which changes the result of an average.
    TCalcAccumulator* Accumulator = nullptr;
    Variant Current = Variant::Null();
    Variant Previous = Variant::Null();

    // Current and Previous survive the call, so a second Run carries on from the first unless the
    // test resets them.
    QStringList Run(const QStringList& texts) {
        QStringList results;
        for (const QString& text : texts) {
            const Variant next = GetCalculatedValue(&Test.Lookup, text, QString(), Type, Current,
                                                    Previous, Test.Event(), Accumulator);
            // Previous must take the old Current before Current is overwritten; the other way
            // round both would hold the new result.
            Previous = Current;
            Current = next;
            results << next.AsString();
        }
        return results;
    }
};

TEST_F(ExprEvalTest, RunningCalculationsStepByStep) {
    const QStringList values{"1", "2", "3"};
    EXPECT_EQ(TSteps({*this, TCalcType::ctSum}).Run(values), QStringList({"1", "3", "6"}));
    // A null value counts, but a text that fails to evaluate leaves the count at 2.
    EXPECT_EQ(TSteps({*this, TCalcType::ctCount}).Run({"'x'", "NULL", "1 / 0"}),
              QStringList({"1", "2", "2"}));
    // All values are negative, so a calculation starting from 0 instead of the first value would
    // fail.
    EXPECT_EQ(TSteps({*this, TCalcType::ctHighest}).Run({"-5", "-2", "-9"}),
              QStringList({"-5", "-2", "-2"}));
    EXPECT_EQ(TSteps({*this, TCalcType::ctLowest}).Run({"5", "2", "9"}),
              QStringList({"5", "2", "2"}));
    EXPECT_EQ(TSteps({*this, TCalcType::ctNothing}).Run({"[Amount]", "[Nul]", "'a' + 'b'"}),
              QStringList({"12.5", "", "ab"}));
}

TEST_F(ExprEvalTest, FirstStepIsDecidedByTheAccumulatedValue) {
    // the caller's previous value may still be null while a value is accumulated, and the
    // reverse: only the accumulated value counts
    TSteps lowest{*this, TCalcType::ctLowest};
    // Previous stays null here while 4 is already accumulated, so 9 must be compared with it and
    // lose. Taking this for a first step would return 9.
    lowest.Current = Variant("4");
    EXPECT_EQ(lowest.Run({"9"}), QStringList({"4"}));
    TSteps highest{*this, TCalcType::ctHighest};
    highest.Previous = Variant("100");
    EXPECT_EQ(highest.Run({"-3"}), QStringList({"-3"}));
}

// With the accumulator the third step is (1 + 2 + 6) / 3 = 3. Setting Current to null alone
// restarts it, although Previous and the accumulator still hold earlier state: 10, then (10 + 20)
// / 2 = 15. Without it the third step averages the last result and the new value, (1.5 + 6) / 2 =
// 3.75.
TEST_F(ExprEvalTest, AverageIsTheTrueMeanAndRestartsWithTheValue) {
    TCalcAccumulator accumulator;
    TSteps average{*this, TCalcType::ctAverage, &accumulator};
    EXPECT_EQ(average.Run({"1", "2", "6"}), QStringList({"1", "1.5", "3"}));
    average.Current = Variant::Null();
    EXPECT_EQ(average.Run({"10", "20"}), QStringList({"10", "15"}));
    // without an accumulator each step can only take the mean of the two values it sees
    EXPECT_EQ(TSteps({*this, TCalcType::ctAverage}).Run({"1", "2", "6"}),
              QStringList({"1", "1.5", "3.75"}));
}

// A division by zero returns the current value untouched, still the string 7 rather than a number.
// An unclosed bracket is an error in the text itself and reaches the caller.
TEST_F(ExprEvalTest, CalculationKeepsTheValueOnEvaluationErrorsButRaisesParseErrors) {
    const Variant current("7");
    EXPECT_EQ(Show(GetCalculatedValue(&Lookup, QStringLiteral("1 / 0"), QString(), TCalcType::ctSum,
                                      current, Variant::Null(), Event())),
              QStringLiteral("String:7"));
    EXPECT_THROW(GetCalculatedValue(&Lookup, QStringLiteral("[Qty"), QString(), TCalcType::ctSum,
                                    current, Variant::Null(), Event()),
                 EDatabaseError);
}

TEST_F(ExprEvalTest, CalculationFormatsTheValueText) {
    // with a format, a date reaches the format as its day number
    EXPECT_EQ(GetCalculatedValue(&Lookup, QStringLiteral("[OrderDate]"), QStringLiteral("@N "),
                                 TCalcType::ctNothing, Variant::Null(), Variant::Null(), Event())
                  .AsString(),
              QStringLiteral("45323"));
    EXPECT_EQ(GetCalculatedValue(&Lookup, QStringLiteral("[OrderDate]"), QString(),
                                 TCalcType::ctNothing, Variant::Null(), Variant::Null(), Event())
                  .AsString(),
              QStringLiteral("2/1/2024"));
}

}  // namespace
}  // namespace klv::test
