/*
 * Checks the rules by which a print-when object decides whether something prints, and that its
 * settings can be copied. A decision goes through IsPrintable, which takes either a callback that
 * turns a condition text into a Variant or a variable lookup over which the text is evaluated as
 * an expression. Most decision tests use the callback form, so they need no expression syntax.
 */
#include "model/KvPrintWhen.h"

#include "platform/core/Variant.h"
#include "platform/data/FieldType.h"

#include <gtest/gtest.h>

#include <QHash>

namespace klv {
namespace {

// Conditions evaluate through a table of expression texts; evaluations are counted.
struct TConditions {
    QHash<QString, Variant> Values;
    QStringList Evaluated;
    // The returned function keeps a pointer to this object, so the TConditions must outlive it. A
    // text without an entry in Values yields a default Variant and is still recorded.
    TKvPrintWhen::TEvaluate Evaluate() {
        return [this](const QString& text) {
            Evaluated << text;
            return Values.value(text);
        };
    }
};

TEST(PrintWhen, NewObjectPrintsRepeatedValuesAndHasNoConditions) {
    TKvPrintWhen w;
    EXPECT_TRUE(w.RepeatedValues());
    EXPECT_FALSE(w.RePrintOnNewPage());
    EXPECT_FALSE(w.OnGroupChange());
    EXPECT_FALSE(w.OnOverflow());
    EXPECT_FALSE(w.RemoveBlankLine());
    EXPECT_TRUE(w.GroupName().isEmpty());
    EXPECT_TRUE(w.ShowIf().isEmpty());
    EXPECT_TRUE(w.HideWhen().isEmpty());
}

TEST(PrintWhen, ShowIfAndHideWhenDecideAndHideWhenWaitsForShowIf) {
    struct Row {
        const char* showIf;
        const char* hideWhen;
        bool printable;
        QStringList evaluated;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {"", "", true, {}, "no condition: always printable"},
        {"yes", "", true, {"yes"}, "show-if true"},
        {"no", "yes", false, {"no"}, "show-if false: hide-when is not evaluated"},
        {"yes", "yes", false, {"yes", "yes"}, "shown, then hidden"},
        {"", "no", true, {"no"}, "hide-when false"},
        {"", "yes", false, {"yes"}, "hide-when alone"},
    };
    // clang-format on
    for (const Row& r : rows) {
        TConditions c;
        c.Values = {{"yes", Variant(true)}, {"no", Variant(false)}};
        TKvPrintWhen w;
        w.SetShowIf(r.showIf);
        w.SetHideWhen(r.hideWhen);
        EXPECT_EQ(w.IsPrintable(c.Evaluate()), r.printable) << r.why;
        // The recorded list shows evaluation order as well as count: {"no"} in the third row
        // proves that a false show-if ends the decision before hide-when is looked at.
        EXPECT_EQ(c.Evaluated, r.evaluated) << r.why;
    }
}

TEST(PrintWhen, AConditionThatIsNullRaisesTheConversionError) {
    TConditions c;
    c.Values = {{"null", Variant::Null()}};
    TKvPrintWhen w;
    w.SetShowIf("null");
    EXPECT_THROW(w.IsPrintable(c.Evaluate()), Exception);
}

TEST(PrintWhen, EvaluationErrorsReachTheCaller) {
    TKvPrintWhen w;
    w.SetHideWhen("Broken(");
    // The explicit Variant return type is needed because a lambda that just throws would otherwise
    // deduce void.
    EXPECT_THROW(
        w.IsPrintable([](const QString&) -> Variant { throw EDatabaseError("parse error"); }),
        EDatabaseError);
}

TEST(PrintWhen, AssignCopiesAllEightInPublishedOrder) {
    TKvPrintWhen a;
    // Each value set here differs from the default checked in the first test, so a property that
    // Assign skipped would show up as a difference.
    a.SetRepeatedValues(false);
    a.SetRePrintOnNewPage(true);
    a.SetOnGroupChange(true);
    a.SetGroupName("Region");
    a.SetOnOverflow(true);
    a.SetRemoveBlankLine(true);
    a.SetShowIf("A > 1");
    a.SetHideWhen("B = 2");
    TKvPrintWhen b;
    b.Assign(a);
    QStringList names;
    for (const TPropInfo* p : TKvPrintWhen::StaticClassInfo().Properties()) {
        names << p->Name;
        if (p->Kind == TTypeKind::tkString)
            EXPECT_EQ(GetStrProp(b, *p), GetStrProp(a, *p)) << p->Name.toStdString();
        else
            EXPECT_EQ(GetOrdProp(b, *p), GetOrdProp(a, *p)) << p->Name.toStdString();
    }
    // Pins both the set and the order of published properties; adding, renaming or moving one
    // fails here.
    EXPECT_EQ(names,
              (QStringList{"RepeatedValues", "RePrintOnNewPage", "OnGroupChange", "GroupName",
                           "OnOverflow", "RemoveBlankLine", "ShowIf", "HideWhen"}));
}

TEST(PrintWhen, ConditionsEvaluateAsExpressionsOverTheVariableLookup) {
    // The lookup captures this variable by reference, so w sees each new amount without being set
    // up again.
    int amount = 0;
    const TGetVariableEvent variables = [&](TComponent*, const QString& name, bool& accept,
                                            TFieldType& type, Variant& value) {
        if (name.compare("Amount", Qt::CaseInsensitive) != 0) return;
        accept = true;
        type = TFieldType::ftInteger;
        value = Variant(amount);
    };
    TKvPrintWhen w;
    w.SetShowIf("Amount > 10");
    w.SetHideWhen("Amount = 50");
    struct Row {
        int amount;
        bool printable;
    };
    // 5 fails show-if; 20 passes it and is not 50, so it prints; 50 passes show-if but is then
    // hidden.
    for (const Row& r : {Row{5, false}, Row{20, true}, Row{50, false}}) {
        amount = r.amount;
        EXPECT_EQ(w.IsPrintable(nullptr, variables), r.printable) << r.amount;
    }
}

}  // namespace
}  // namespace klv
