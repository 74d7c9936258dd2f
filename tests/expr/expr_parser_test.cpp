/*
 * Parses expression texts with TExprParser and checks the node tree, the scope or the exception
 * that comes out. Dump turns a tree into one line in which the number after each colon is the
 * node's data type, so a whole parse is checked by comparing two strings. Tree and Scope parse one
 * text against the fixture's Lookup and Event, and the tree and scope tables run through them row
 * by row. Names that are no field go to the variable event. The last two tests use TFilterExpr and
 * the field type mapping directly.
 */
#include "ExprFixture.h"
#include "expr/ExprParser.h"

namespace klv::test {
namespace {

// The enum value is the index, so the names must stand in the numeric order of KvCANOp: ADD is the
// sixteenth name and belongs to value 15. An operator inserted in the enum needs its name at the
// same place, or the later ones print shifted.
QString OpName(KvCANOp op) {
    static const char* const names[] = {
        "NOTDEFINED", "ISBLANK", "NOTBLANK", "EQ",    "NE",        "GT",     "LT",    "GE",
        "LE",         "NOT",     "AND",      "OR",    "FIELD2",    "CONST2", "MINUS", "ADD",
        "SUB",        "MUL",     "DIV",      "MOD",   "SUM",       "COUNT",  "MIN",   "MAX",
        "AVG",        "LIKE",    "IN",       "FUNC2", "LISTELEM2", "ASSIGN"};
    return QLatin1String(names[static_cast<int>(op)]);
}

// field  Name:type   constant  value:type ('text' for strings, NULL)   operator  (OP a b):type
// function  NAME(a b):type   IN  (IN a [e1 e2]):type
QString Dump(const TExprNode& n) {
    const QString type = QLatin1Char(':') + QString::number(n.FDataType);
    auto list = [](const std::vector<TExprNode*>& args) {
        QStringList parts;
        for (const TExprNode* a : args) parts << Dump(*a);
        return parts.join(QLatin1Char(' '));
    };
    switch (n.FKind) {
    case TExprNodeKind::enField: return n.FData.AsString() + type;
    case TExprNodeKind::enConst:
        if (n.FData.IsNull()) return QStringLiteral("NULL") + type;
        // The quotes show how the constant is stored, not its type: a constant compared with a
        // date field dumps as '01/02/2024':2, still a string but typed 2. A quote inside the text
        // is not doubled again.
        if (n.FData.IsString())
            return QLatin1Char('\'') + n.FData.AsString() + QLatin1Char('\'') + type;
        return n.FData.AsString() + type;
    case TExprNodeKind::enFunc:
        return n.FData.AsString() + QLatin1Char('(') + list(n.FArgs) + QLatin1Char(')') + type;
    case TExprNodeKind::enOperator: break;
    }
    QString text = QLatin1Char('(') + OpName(n.FOperator) + QLatin1Char(' ') + Dump(*n.FLeft);
    // Unary operators such as NOT and ISBLANK have no right operand, and neither has IN, whose
    // list is in FArgs. FLeft is needed for every operator.
    if (n.FRight) text += QLatin1Char(' ') + Dump(*n.FRight);
    if (n.FOperator == KvCANOp::canIN)
        text += QStringLiteral(" [") + list(n.FArgs) + QLatin1Char(']');
    return text + QLatin1Char(')') + type;
}

class ExprParserTest : public ExprTest {
protected:
    // An Exception becomes an "error: ..." text, so a row that fails to parse shows its message in
    // the comparison and the remaining rows still run. The text must not be empty, because Root()
    // is then null and is dereferenced here.
    QString Tree(const QString& text) {
        try {
            TExprParser parser(&Lookup, text, Event());
            return Dump(*parser.Root());
        } catch (const Exception& e) {
            return QStringLiteral("error: ") + e.Message();
        }
    }
    TExprScopeKind Scope(const QString& text) {
        TExprParser parser(&Lookup, text, Event());
        return parser.Root()->FScopeKind;
    }
};

struct TTreeCase {
    const char* Text;
    const char* Tree;
};

// The dumps show grouping: in "8 / 4 / 2" the inner DIV holds 8 and 4, so equal operators group
// from the left, and AND binds tighter than OR. They also show typing: a comparison is 4, while
// AND, OR and NOT give 0. In "5 < [Small]" the constant takes type 5 from the field, but in "[Qty]
// IN (1, 2 + 1)" the numbers keep type 7, although strings listed for a date field become type 2.
TEST_F(ExprParserTest, BuildsTreesWithTypesByTheTypingRules) {
    // clang-format off
    const TTreeCase cases[] = {
        // names: bracketed or not, by dataset name or caption; x.dataset.field ignores x
        {"[Orders.Amount] * 2", "(MUL Orders.Amount:7 2:7):7"},
        {"Amount * 2", "(MUL Amount:7 2:7):7"},
        {"X.Orders.Amount", "X.Orders.Amount:7"},
        {"Cust.City", "Cust.City:1"},
        {"customers.city", "customers.city:1"},
        {"[Customers.Amount]", "Customers.Amount:7"},
        // an unbracketed Cyrillic name is read whole
        {"Имя", "Имя:1"},
        {"Имя + 'ї'", "(ADD Имя:1 'ї':1):1"},
        // precedence and keywords
        {"([Qty] > 1) AND ([Amount] < 2)", "(AND (GT Qty:6 1:6):4 (LT Amount:7 2:7):4):0"},
        {"([Qty] > 1) OR ([Qty] < 0) AND ([Qty] = 3)",
         "(OR (GT Qty:6 1:6):4 (AND (LT Qty:6 0:6):4 (EQ Qty:6 3:6):4):0):0"},
        {"NOT ([Flag])", "(NOT Flag:4):0"},
        {"1 + 2 * 3", "(ADD 1:7 (MUL 2:7 3:7):7):7"},
        {"(1 + 2) * 3", "(MUL (ADD 1:7 2:7):7 3:7):7"},
        {"8 / 4 / 2", "(DIV (DIV 8:7 4:7):7 2:7):7"},
        {"[Qty] IS NULL", "(ISBLANK Qty:6):4"},
        {"[Qty] is not null", "(NOTBLANK Qty:6):4"},
        // a constant compared with a field takes the field's type
        {"[Qty] = NULL", "(EQ Qty:6 NULL:6):4"},
        {"NULL <> [Qty]", "(NE NULL:6 Qty:6):4"},
        {"5 < [Small]", "(LT 5:5 Small:5):4"},
        {"[OrderDate] > '01/02/2024'", "(GT OrderDate:2 '01/02/2024':2):4"},
        {"'a' < 'b'", "(LT 'a':1 'b':1):4"},
        {"[Memo] LIKE 'a%'", "(LIKE Memo:3 'a%':1):4"},
        {"[Name] LIKE ([Name])", "(LIKE Name:1 Name:1):4"},
        {"[Qty] IN (1, 2 + 1)", "(IN Qty:6 [1:7 (ADD 2:7 1:7):7]):4"},
        {"[OrderDate] IN ('1/2/2024', '2/2/2024')", "(IN OrderDate:2 ['1/2/2024':2 '2/2/2024':2]):4"},
        // "-" after an operand subtracts, elsewhere it starts a number
        {"2 - 1", "(SUB 2:7 1:7):7"},
        {"[Qty]-1", "(SUB Qty:6 1:7):7"},
        {"-1.5e2", "-150:7"},
        // arithmetic typing rows
        {"'a' + 'b'", "(ADD 'a':1 'b':1):1"},
        {"[OrderDate] + 1", "(ADD OrderDate:2 1:7):11"},
        {"[When] - 1", "(SUB When:11 1:7):11"},
        {"[OrderDate] - [When]", "(SUB OrderDate:2 When:11):7"},
        {"'1/2/2024' - [OrderDate]", "(SUB '1/2/2024':2 OrderDate:2):7"},
        {"'1/2/2024' * 2", "(MUL '1/2/2024':11 2:7):0"},
        // constants
        {"'it''s'", "'it's':1"},
        {"/* note */ [Qty]", "Qty:6"},
        {"True", "1:4"},
        {"false", "0:4"},
        {"NULL", "NULL:0"},
        // functions
        {"count(*)", "COUNT(*)():6"},
        {"COUNT(*)", "COUNT(*)():6"},
        {"GETDATE()", "GETDATE():11"},
        {"upper ([Name])", "upper(Name:1):1"},
        {"IIF([Flag], 'y', [Qty])", "IIF(Flag:4 'y':1 Qty:6):1"},
        {"MAX([Qty], 2)", "MAX(Qty:6 2:7):6"},
        {"SUM([Qty], 1)", "SUM(Qty:6 1:7):7"},
        {"ROUND(2.5)", "ROUND(2.5:7):6"},
        {"STRTODATE('1/2/2024')", "STRTODATE('1/2/2024':1):2"},
        {"TIME([When])", "TIME(When:11):10"},
        {"ORD('a')", "ORD('a':1):7"},
        {"UPPER('a', )", "UPPER('a':1):1"},
        // names the variable event accepts become constants of the returned type
        {"MyVar", "42:6"},
        {"[Qty] = MyVar", "(EQ Qty:6 42:6):4"},
        // a function name without "(" is a name (here one the variable event knows)
        {"GETDATE", "1:6"},
    };
    // clang-format on
    Variables[QStringLiteral("GETDATE")] = {TFieldType::ftInteger, int32_t{1}};
    // GETDATE is put into Variables before the rows run, because the last row needs it. The row
    // with "GETDATE()" still gives the function of type 11, so the parenthesis decides.
    for (const TTreeCase& c : cases)
        EXPECT_EQ(Tree(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Tree)) << c.Text;
}

// One field operand is enough to make "[Qty] + 1" skField, while a function with constant
// arguments stays skConst. In the IIF row the condition is a field but both results are constants,
// and the scope is skConst.
TEST_F(ExprParserTest, ScopeFollowsOperandsAndFunctions) {
    using enum TExprScopeKind;
    const std::pair<const char*, TExprScopeKind> cases[] = {
        {"1 + 2", skConst},
        {"[Qty] + 1", skField},
        {"GETDATE()", skConst},
        {"COUNT(*)", skConst},
        {"SUM([Qty])", skField},
        {"UPPER('a')", skConst},
        {"IIF([Flag], 1, 2)", skConst},
        {"NOT (1 = 1)", skConst},
        {"[Qty] IS NULL", skField},
    };
    for (const auto& [text, scope] : cases)
        EXPECT_EQ(Scope(QString::fromUtf8(text)), scope) << text;
}

struct TErrorCase {
    const char* Text;
    const char* Message;
};

// Several rows depend on how symbols are split. In "'abc''" the two closing quotes stand for one
// quote inside the string, so the string never ends. In "[Qty] IS  NULL" the second blank keeps
// the words from being read as the operator. In "[Qty] IN (1 2)" the 2 is read as a minus, so the
// parser wants an operand and meets ")".
TEST_F(ExprParserTest, ParseErrorsAreDatabaseErrorsWithFixedTexts) {
    // clang-format off
    const TErrorCase cases[] = {
        {"[Qty] [Qty]", "Expression incorrectly terminated"},
        // "AND [Amount]" is one symbol: keywords need a parenthesis after them
        {"[Qty] > 1 AND [Amount] < 2", "Expression incorrectly terminated"},
        {"[Qty] = 1 = 2", "Expression incorrectly terminated"},
        {"[Qty] IS  NULL", "Expression incorrectly terminated"},
        {"[Qty] # 1", "Invalid expression character: '#'"},
        {"/* a*b */ 1", "Invalid expression character: '*'"},
        {"/* open", "Invalid expression character: ''"},
        {"'abc", "Unterminated string constant"},
        {"'abc''", "Unterminated string constant"},
        {"[Qty", "Unterminated field name"},
        {"[Qty] IN 'x'", "'(' expected but ''x'' found"},
        {"UPPER 'x'", "Field 'UPPER' not found"},
        {"UPPER([Name] [Qty])", "')' or ',' expected but '[Qty]' found"},
        {"[Qty] IN (1 'x')", "')' or ',' expected but ''x'' found"},
        // a digit right after an operand is read as "-"
        {"[Qty] IN (1 2)", "Expression expected but ')' found"},
        {"[Qty] IN (1", "')' or ',' expected but nothing found"},
        {"[Qty] IN (1,", "')' expected but nothing found"},
        {"UPPER('a',", "')' expected but nothing found"},
        {"([Qty]", "')' expected but nothing found"},
        {"([Qty] 'x')", "')' expected but ''x'' found"},
        {"[Qty] IN ()", "IN predicate list may not be empty"},
        {"+ 1", "Expression expected but '+' found"},
        {"[Qty] +", "Expression expected but nothing found"},
        {"[Qty] > OR", "Field 'OR' not found"},
        {"UPPER()", "Type mismatch in expression"},
        {"[Memo] = 'x'", "Type mismatch in expression"},
        {"[Bytes] > [Qty]", "Type mismatch in expression"},
        {"[Memo] IN ('x')", "Type mismatch in expression"},
        {"[Name] + 1", "Type mismatch in expression"},
        {"[Qty] + 'a'", "Type mismatch in expression"},
        {"NULL + 1", "Type mismatch in expression"},
        {"[OrderDate] * 2", "Type mismatch in expression"},
        {"Unknown", "Field 'Unknown' not found"},
        {"NOT [Flag]", "Field 'NOT [Flag]' not found"},
        {"[Orders.Nope]", "Field 'Orders.Nope' not found"},
        {"[Nowhere.Qty]", "Field 'Nowhere.Qty' not found"},
        {"[Calc] = 1", "Field 'Calc' cannot be used in an expression"},
        {"[Qty] LIKE (NULL)", "NULL only allowed with '=' and '<>'"},
        // "LIKE NULL" is a single symbol
        {"[Qty] LIKE NULL", "Expression incorrectly terminated"},
        {"NULL > [Qty]", "NULL only allowed with '=' and '<>'"},
        {"[Big] = 1", "Constant is not correct type 1"},
        {"[Word] = 1", "Constant is not correct type 1"},
        {"[Small] = 40000", "Constant out of range"},
        {"[Small] = -32769", "Constant out of range"},
    };
    // clang-format on
    for (const TErrorCase& c : cases) {
        try {
            TExprParser parser(&Lookup, QString::fromUtf8(c.Text), Event());
            // Reached only when the constructor did not throw, because the text is parsed there.
            // An exception that is no EDatabaseError is not caught and ends the test at that row.
            ADD_FAILURE() << c.Text << " parsed";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message)) << c.Text;
        }
    }
}

// -32768 and 32767 are the ends of the signed 16-bit range; the error table has -32769 just
// outside it.
TEST_F(ExprParserTest, SmallintConstantsWithinRangePass) {
    EXPECT_NO_THROW(TExprParser(&Lookup, QStringLiteral("[Small] = -32768"), Event()));
    EXPECT_NO_THROW(TExprParser(&Lookup, QStringLiteral("[Small] = 32767"), Event()));
}

// Blanks matter in the first text: "2 - 1" subtracts, but "2-1" is taken as one number and cannot
// be converted. "1e" has an exponent sign without digits. In the others a string constant is
// converted to the type of the field it meets, and 'zz' is no date, 'abc' no integer and 'maybe'
// no boolean.
TEST_F(ExprParserTest, MalformedNumbersAndConstantsRaiseConversionErrors) {
    for (const char* text :
         {"2-1", "1e", "[OrderDate] > 'zz'", "[Qty] = 'abc'", "'5' + [Qty]", "[Flag] = 'maybe'"})
        EXPECT_THROW(TExprParser(&Lookup, QString::fromUtf8(text), Event()), EConvertError) << text;
}

TEST_F(ExprParserTest, IifWithOneArgumentFailsOnTheMissingArgument) {
    EXPECT_THROW(TExprParser(&Lookup, QStringLiteral("IIF([Flag])"), Event()), EListError);
}

// The 1000 additions have no nesting in the text, but each one takes the tree so far as its left
// operand. The tree would be 1000 levels deep, and recursive code such as Dump would go down as
// far, so a long chain is rejected like nested parentheses and calls. A hundred levels must still
// pass.
TEST_F(ExprParserTest, DeepNestingAndLongChainsAreTooComplex) {
    const QString nested =
        QString(600, QLatin1Char('(')) + QLatin1Char('1') + QString(600, QLatin1Char(')'));
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 1000; ++i) chain += QStringLiteral(" + 1");
    QString calls;
    for (int i = 0; i < 600; ++i) calls += QStringLiteral("ABS(");
    calls += QLatin1Char('1') + QString(600, QLatin1Char(')'));
    for (const QString& text : {nested, chain, calls}) {
        try {
            TExprParser parser(&Lookup, text, Event());
            ADD_FAILURE() << "parsed";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Expression too complex"));
        }
    }
    EXPECT_NO_THROW(TExprParser(
        &Lookup, QString(100, QLatin1Char('(')) + QLatin1Char('1') + QString(100, QLatin1Char(')')),
        Event()));
}

// The literal has 300 characters; the last 44 are dropped without an error.
TEST_F(ExprParserTest, StringLiteralKeepsItsFirst256Characters) {
    const QString text = QLatin1Char('\'') + QString(300, QLatin1Char('x')) + QLatin1Char('\'');
    TExprParser parser(&Lookup, text, Event());
    EXPECT_EQ(parser.Root()->FData.AsString(), QString(256, QLatin1Char('x')));
}

TEST_F(ExprParserTest, BracketedCyrillicNameIsReadWholeToo) {
    EXPECT_EQ(Tree(QString::fromUtf8("[Имя]")), QString::fromUtf8("Имя:1"));
}

TEST_F(ExprParserTest, VariableEventIsAskedOnlyForNamesThatAreNoField) {
    Tree(QStringLiteral("[Qty] + MyVar"));
    EXPECT_EQ(EventCalls, 1);
}

TEST_F(ExprParserTest, WithoutDataManagerNamesGoToTheVariableEvent) {
    TExprParser parser(nullptr, QStringLiteral("MyVar * 2"), Event());
    EXPECT_EQ(Dump(*parser.Root()), QStringLiteral("(MUL 42:6 2:7):7"));
}

// Tree() cannot be used here, because Root() is null. Evaluate() must cope with that and return a
// null value.
TEST_F(ExprParserTest, EmptyTextIsNotParsed) {
    TExprParser parser(&Lookup, QString(), Event());
    EXPECT_EQ(parser.Root(), nullptr);
    EXPECT_TRUE(parser.Evaluate().IsNull());
}

// Builds a comparison without parsing any text. The integer 5 gets type 5 from the Small field, as
// in the parsed "5 < [Small]". Nodes() returns the new node, so the filter knows it as soon as it
// is made.
TEST_F(ExprParserTest, CompareNodeTypesTheConstantAsItsField) {
    TFilterExpr filter(&Lookup, Event());
    TExprNode* node = filter.NewCompareNode(*Orders.FieldByName(QStringLiteral("Small")),
                                            KvCANOp::canGE, Variant(int32_t{5}));
    EXPECT_EQ(Dump(*node), QStringLiteral("(GE Small:5 5:5):4"));
    EXPECT_EQ(filter.Nodes(), node);
    EXPECT_NO_THROW(filter.GetFilterData(*node));
}

// These codes are the numbers after the colon in the dumps. Some field types share a code:
// ftString and ftGuid both give 1, and ftShortint and ftByte give 0 just like ftUnknown.
TEST_F(ExprParserTest, FieldTypeMapGivesTheLogicalCodes) {
    using enum TFieldType;
    // clang-format off
    const std::pair<TFieldType, int> cases[] = {
        {ftUnknown, 0}, {ftShortint, 0}, {ftByte, 0}, {ftString, 1}, {ftGuid, 1}, {ftDate, 2},
        {ftOraClob, 3}, {ftBoolean, 4}, {ftSmallint, 5}, {ftLongWord, 6}, {ftExtended, 7},
        {ftBCD, 8}, {ftBytes, 9}, {ftTime, 10}, {ftDateTime, 11}, {ftWord, 12}, {ftVarBytes, 15},
        {ftCursor, 17}, {ftLargeint, 18}, {ftDataSet, 23}, {ftTimeStamp, 24}, {ftFMTBcd, 25},
        {ftWideMemo, 26}, {ftSingle, 27}, {ftTimeStampOffset, 36}, {ftOraInterval, 40},
    };
    // clang-format on
    for (const auto& [type, code] : cases)
        EXPECT_EQ(ExprTypeOfField(type), code) << FieldTypeName(type).toStdString();
}

}  // namespace
}  // namespace klv::test
