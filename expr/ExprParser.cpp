/*
 * Turns expression text into a typed node tree and evaluates that tree as often as needed.
 * NextToken cuts the text one token ahead of the grammar, which descends from the weakest binding
 * to the strongest: OR, AND, NOT, comparison, + and -, * and /, operand. Each of these levels
 * starts with FToken on its first token and returns with FToken on the first token it did not use.
 * Types and scopes are worked out from the operands up while nodes are made, and a parent may
 * still retype a constant below it. FFilter owns the nodes, so FRoot and the pointers inside the
 * tree are borrowed from it.
 */
#include "expr/ExprParser.h"

#include "expr/ExprEvaluator.h"
#include "expr/ExprFunctions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"

namespace klv {

namespace {

using enum TExprToken;

// Counted in characters kept, with a doubled quote counting as one. ReadString drops what exceeds
// this but still reads on to the closing quote.
constexpr qsizetype kMaxStringLiteral = 256;

// Character 0 is not a blank, so it is reported as an invalid character instead of being skipped.
bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Cyrillic letters (the whole block, so that Russian and Ukrainian names are read whole) may
// start and continue unbracketed names.
bool IsCyrillic(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }

// Digits and dots can continue a name but not start one; a name that starts with any other
// character has to be written in brackets.
bool StartsSymbol(char16_t c) { return IsAsciiLetter(c) || c == u'_' || IsCyrillic(c); }
// The space keeps "IS NOT NULL" and "Unit Price" together as one token each. A word therefore runs
// on until a character outside this set: in "(a = 1) AND (b = 2)" the parenthesis is what ends
// AND.
bool ContinuesSymbol(char16_t c) {
    return StartsSymbol(c) || IsDigit(c) || c == u' ' || c == u'.' || c == u'[' || c == u']';
}
// Accepting signs is what keeps 1.5E-3 in one token. The form is not checked here; StrToFloat gets
// the text as it stands.
bool ContinuesNumber(char16_t c) {
    return IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
}

struct TKeywordToken {
    const char* Text;
    TExprToken Token;
};
// Compared with the whole trimmed token, so the words of IS NULL and IS NOT NULL must be parted by
// exactly one space. AND, OR, NOT and NULL are not listed: they stay etSymbol and the grammar
// tests for them by text.
constexpr TKeywordToken kKeywordTokens[] = {
    {"LIKE", etLIKE}, {"IN", etIN}, {"IS NULL", etISNULL}, {"IS NOT NULL", etISNOTNULL}};

struct TRelation {
    TExprToken Token;
    KvCANOp Op;
};
// A token missing here ends the comparison level. Each token occurs once, so the order of the
// entries does not matter.
constexpr TRelation kRelations[] = {{etEQ, KvCANOp::canEQ},
                                    {etNE, KvCANOp::canNE},
                                    {etGE, KvCANOp::canGE},
                                    {etLE, KvCANOp::canLE},
                                    {etGT, KvCANOp::canGT},
                                    {etLT, KvCANOp::canLT},
                                    {etLIKE, KvCANOp::canLIKE},
                                    {etISNULL, KvCANOp::canISBLANK},
                                    {etISNOTNULL, KvCANOp::canNOTBLANK},
                                    {etIN, KvCANOp::canIN}};

bool IsBlobLike(const TExprNode& node) {
    return node.FDataType == ExprType::Blob || node.FDataType == ExprType::Bytes;
}

bool IsField(const TExprNode* node) { return node && node->FKind == TExprNodeKind::enField; }
bool IsConst(const TExprNode* node) { return node && node->FKind == TExprNodeKind::enConst; }

// Counts the ParseExpr levels entered, so that deep nesting fails cleanly.
class TNestingGuard {
public:
    explicit TNestingGuard(int& nesting) : FNesting(nesting) {
        // Level 512 is still accepted and level 513 raises. The whole expression takes level 1,
        // which leaves 511 for nested parentheses, argument lists and IN lists.
        if (++FNesting > kMaxExprDepth) RaiseExpressionTooComplex();
    }
    ~TNestingGuard() { --FNesting; }
    // A copy would lower the shared counter a second time on destruction.
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

private:
    int& FNesting;
};

}  // namespace

TExprParser::TExprParser(const IKlvDatasetLookup* dataManager, const QString& text,
                         const TGetVariableEvent& variableEvent)
    : FFilter(std::make_unique<TFilterExpr>(dataManager, variableEvent)),
      FStrTrue(QStringLiteral("True")),
      FStrFalse(QStringLiteral("False")) {
    // Empty text starts no parse, and Evaluate and Rebind then work without a tree. Text of blanks
    // only is parsed and raises "Expression expected but nothing found".
    if (!text.isEmpty()) SetExprParams(text);
}

TExprParser::~TExprParser() = default;

void TExprParser::SetExprParams(const QString& text) {
    FText = text;
    FSourcePtr = 0;
    // NextToken copies this into FPrevToken. Since etEnd is not an operand, a leading "-5" is read
    // as a number and not as a subtraction.
    FToken = etEnd;
    NextToken();
    FRoot = ParseExpr();
    // ParseExpr stops at the first token it cannot use, so leftovers show up only here: "1 )"
    // parses the 1 and then fails on the parenthesis.
    if (FToken != etEnd) Error(QStringLiteral("Expression incorrectly terminated"));
    // Must wait for the complete tree, because a constant can get its final type from a comparison
    // or arithmetic operator built after it.
    FFilter->CheckTree(*FRoot);
}

Variant TExprParser::Evaluate() const {
    if (!FRoot) return Variant::Null();
    // The default settings are fetched on each call, so a later change of them affects the next
    // evaluation without a new parse.
    TExprEvaluator evaluator(DefaultFormatSettings());
    return evaluator.Eval(*FRoot);
}

bool TExprParser::Rebind(const IKlvDatasetLookup* dataManager,
                         const TGetVariableEvent& variableEvent) {
    if (!FRoot) return true;
    // On false the caller has to parse the text again; this tree no longer fits the names.
    if (!FFilter->Rebind(dataManager, variableEvent)) return false;
    // Rebinding can bring in new variable values, which the check reads, so a tree that passed
    // before can raise here.
    FFilter->CheckTree(*FRoot);
    return true;
}

// ---- tokenizer ----

// The position and the token are where the parser stood; the message keeps the text users know.
void TExprParser::Error(const QString& message) const {
    EDatabaseError error(message);
    // FTokenPtr counts from 0 and the column from 1.
    error.SetColumn(static_cast<int>(FTokenPtr) + 1);
    if (FToken != etEnd) error.SetRecord(FText.mid(FTokenPtr, FSourcePtr - FTokenPtr));
    throw error;
}

void TExprParser::ErrorFound(const char* format) const {
    // "1 + )" gives "Expression expected but ')' found", and "1 +" gives "Expression expected but
    // nothing found".
    Error(QString::fromLatin1(format).arg(TokenName()));
}

QString TExprParser::TokenName() const {
    if (FToken == etEnd) return QStringLiteral("nothing");
    // Taken from the source text because FTokenString is empty for punctuation and lacks the
    // quotes or brackets the user typed.
    return QLatin1Char('\'') + FText.mid(FTokenPtr, FSourcePtr - FTokenPtr) + QLatin1Char('\'');
}

void TExprParser::SkipBlanks() {
    while (FSourcePtr < FText.size() && IsBlank(FText[FSourcePtr])) ++FSourcePtr;
}

// "/*" ... "*/"; the comment ends at its first "*", which must be followed by "/".
void TExprParser::SkipComment() {
    // Steps over both opening characters, so that the opening "*" is not taken for the closing
    // one.
    FSourcePtr += 2;
    while (FSourcePtr < FText.size() && FText[FSourcePtr] != QLatin1Char('*')) ++FSourcePtr;
    const qsizetype after = FSourcePtr + 1;
    if (after < FText.size() && FText[after] == QLatin1Char('/')) {
        FSourcePtr = after + 1;
        return;
    }
    // The comment's first "*" is the character that does not fit (nothing at the end of text).
    const QString found = FSourcePtr < FText.size() ? QString(FText[FSourcePtr]) : QString();
    Error(QStringLiteral("Invalid expression character: '%1'").arg(found));
}

void TExprParser::ReadString() {
    ++FSourcePtr;
    for (;;) {
        // Reached only when no closing quote was found; a quote as the very last character ends
        // the string normally below.
        if (FSourcePtr >= FText.size()) Error(QStringLiteral("Unterminated string constant"));
        const QChar c = FText[FSourcePtr++];
        if (c == QLatin1Char('\'')) {
            // A quote followed by another quote stands for one quote in the value: 'it''s' gives
            // it's. A quote followed by anything else, or by the end of the text, closes the
            // string.
            if (FSourcePtr >= FText.size() || FText[FSourcePtr] != QLatin1Char('\'')) break;
            ++FSourcePtr;
        }
        if (FTokenString.size() < kMaxStringLiteral) FTokenString += c;
    }
    FToken = etLiteral;
    // Tells ParseExpr7 to make a String constant, so '12' stays text while 12 becomes a Float.
    FNumericLit = false;
}

void TExprParser::ReadSymbol() {
    ++FSourcePtr;
    while (FSourcePtr < FText.size() && ContinuesSymbol(FText[FSourcePtr].unicode())) ++FSourcePtr;
    // Removes the trailing space that the symbol set lets in: in "Price > 5" the scan takes "Price
    // " and the name becomes "Price".
    FTokenString = FText.mid(FTokenPtr, FSourcePtr - FTokenPtr).trimmed();
    FToken = etSymbol;
    for (const TKeywordToken& keyword : kKeywordTokens)
        if (FTokenString.compare(QLatin1String(keyword.Text), Qt::CaseInsensitive) == 0)
            FToken = keyword.Token;
}

void TExprParser::NextToken() {
    // Has to be saved before FToken is overwritten; the choice between a minus operator and a
    // negative number depends on it.
    FPrevToken = FToken;
    // ReadString appends to this buffer, so it must start empty for each token.
    FTokenString.clear();
    SkipBlanks();
    if (FSourcePtr + 1 < FText.size() && FText[FSourcePtr] == QLatin1Char('/') &&
        FText[FSourcePtr + 1] == QLatin1Char('*')) {
        SkipComment();
        SkipBlanks();
    }
    // Set after blanks and a comment are passed, so error columns and TokenName refer to the token
    // itself.
    FTokenPtr = FSourcePtr;
    if (FSourcePtr >= FText.size()) {
        FToken = etEnd;
        return;
    }
    const char16_t c = FText[FSourcePtr].unicode();
    auto single = [this](TExprToken token) {
        ++FSourcePtr;
        FToken = token;
    };
    auto pair = [this](char16_t second, TExprToken both, TExprToken alone) {
        ++FSourcePtr;
        if (FSourcePtr < FText.size() && FText[FSourcePtr].unicode() == second) {
            ++FSourcePtr;
            FToken = both;
        } else {
            FToken = alone;
        }
    };
    switch (c) {
    case u'\'': ReadString(); return;
    case u'(': single(etLParen); return;
    case u')': single(etRParen); return;
    case u'*': single(etMUL); return;
    case u'+': single(etADD); return;
    case u',': single(etComma); return;
    case u'/': single(etDIV); return;
    case u'=': single(etEQ); return;
    case u'>': pair(u'=', etGE, etGT); return;
    // Written out because "<" has two possible second characters, while pair handles one.
    case u'<':
        ++FSourcePtr;
        FToken = etLT;
        if (FSourcePtr < FText.size() && FText[FSourcePtr] == QLatin1Char('=')) {
            ++FSourcePtr;
            FToken = etLE;
        } else if (FSourcePtr < FText.size() && FText[FSourcePtr] == QLatin1Char('>')) {
            ++FSourcePtr;
            FToken = etNE;
        }
        return;
    case u'[': {
        // The first "]" closes the name, and everything before it is kept unchanged, blanks
        // included. As etName it is not compared with keywords, so [NULL] or [and] names a field.
        const qsizetype close = FText.indexOf(QLatin1Char(']'), FSourcePtr + 1);
        if (close < 0) Error(QStringLiteral("Unterminated field name"));
        FTokenString = FText.mid(FSourcePtr + 1, close - FSourcePtr - 1);
        FSourcePtr = close + 1;
        FToken = etName;
        return;
    }
    default: break;
    }
    // "[a]-5" gives a name, etSUB and the literal 5, because the minus follows an operand. In
    // "[a]*-5" it follows etMUL, so -5 is one literal.
    if (c == u'-' || IsDigit(c)) {
        // After an operand "-" and digits are a subtraction; elsewhere they start a number.
        if (FPrevToken == etLiteral || FPrevToken == etName || FPrevToken == etSymbol ||
            FPrevToken == etRParen) {
            single(etSUB);
            return;
        }
        ++FSourcePtr;
        while (FSourcePtr < FText.size() && ContinuesNumber(FText[FSourcePtr].unicode()))
            ++FSourcePtr;
        FTokenString = FText.mid(FTokenPtr, FSourcePtr - FTokenPtr);
        FToken = etLiteral;
        FNumericLit = true;
        return;
    }
    if (StartsSymbol(c)) {
        ReadSymbol();
        return;
    }
    Error(QStringLiteral("Invalid expression character: '%1'").arg(QString(QChar(c))));
}

bool TExprParser::TokenSymbolIs(const char* keyword) const {
    return FToken == etSymbol &&
           FTokenString.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

const TExprFunction* TExprParser::TokenSymbolIsFunc() const {
    // Only looks ahead and does not move FSourcePtr. Without a "(" the result is null, so a field
    // that shares its name with a function can still be read as a field.
    if (FToken != etSymbol) return nullptr;
    qsizetype next = FSourcePtr;
    while (next < FText.size() && IsBlank(FText[next])) ++next;
    if (next >= FText.size() || FText[next] != QLatin1Char('(')) return nullptr;
    return FindExprFunction(FTokenString);
}

// ---- grammar ----

TExprNode* TExprParser::NewOperator(KvCANOp op, TExprNode* left, TExprNode* right) {
    return FFilter->NewNode(TExprNodeKind::enOperator, op, Variant(), left, right);
}

TExprNode* TExprParser::ParseExpr() {
    // Parentheses, arguments and list elements all recurse through ParseExpr, so one guard here
    // bounds the call depth. A long chain of ORs loops instead of recursing; its growing tree is
    // bounded by NewNode.
    TNestingGuard guard(FNesting);
    TExprNode* left = ParseExpr2();
    while (TokenSymbolIs("OR")) {
        NextToken();
        TExprNode* right = ParseExpr2();
        // The result becomes the left operand of the next round, so operators of equal rank group
        // from the left.
        left = NewOperator(KvCANOp::canOR, left, right);
        GetScopeKind(*left);
    }
    return left;
}

TExprNode* TExprParser::ParseExpr2() {
    TExprNode* left = ParseExpr3();
    while (TokenSymbolIs("AND")) {
        NextToken();
        TExprNode* right = ParseExpr3();
        left = NewOperator(KvCANOp::canAND, left, right);
        GetScopeKind(*left);
    }
    return left;
}

TExprNode* TExprParser::ParseExpr3() {
    if (!TokenSymbolIs("NOT")) return ParseExpr4();
    NextToken();
    // The operand is a whole comparison but not an AND: "NOT (a = 1) AND (b = 2)" means (NOT (a =
    // 1)) AND (b = 2).
    TExprNode* node = NewOperator(KvCANOp::canNOT, ParseExpr4(), nullptr);
    GetScopeKind(*node);
    return node;
}

TExprNode* TExprParser::ParseExpr4() {
    TExprNode* left = ParseExpr5();
    const TRelation* relation = nullptr;
    for (const TRelation& r : kRelations)
        if (r.Token == FToken) relation = &r;
    // A comparison is optional and does not chain. In "1 < 2 < 3" the second "<" is left unread
    // and SetExprParams reports the expression as incorrectly terminated.
    if (!relation) return left;
    NextToken();
    if (relation->Op == KvCANOp::canIN) return ParseInList(left);
    TExprNode* right = nullptr;
    // IS NULL and IS NOT NULL take no right operand; FRight stays null, which TypeCheckComparison
    // and GetScopeKind both allow for.
    if (relation->Op != KvCANOp::canISBLANK && relation->Op != KvCANOp::canNOTBLANK)
        right = ParseExpr5();
    TExprNode* node = NewOperator(relation->Op, left, right);
    TypeCheckComparison(*node);
    GetScopeKind(*node);
    return node;
}

TExprNode* TExprParser::ParseInList(TExprNode* left) {
    if (FToken != etLParen) ErrorFound("'(' expected but %1 found");
    NextToken();
    // Needs its own test because ParseList reads at least one element.
    if (FToken == etRParen) Error(QStringLiteral("IN predicate list may not be empty"));
    // The tested value goes into FLeft and the list elements into FArgs.
    TExprNode* node = NewOperator(KvCANOp::canIN, left, nullptr);
    ParseList(*node);
    if (IsBlobLike(*left)) Error(QStringLiteral("Type mismatch in expression"));
    // Elements take the exact date type of the left side, so text constants in the list count as
    // dates, times or both to match it.
    if (IsDateFamilyExprType(left->FDataType))
        for (TExprNode* element : node->FArgs) element->FDataType = left->FDataType;
    node->FDataType = ExprType::Boolean;
    // ParseList stops on the ")" without using it, and this steps past it.
    NextToken();
    return node;
}

void TExprParser::ParseList(TExprNode& owner) {
    // Expects FToken on the first element and ends with FToken on the closing ")", which is left
    // to the caller.
    do {
        owner.AddArg(ParseExpr());
        if (FToken != etComma && FToken != etRParen) ErrorFound("')' or ',' expected but %1 found");
        if (FToken == etComma) NextToken();
    } while (FToken != etRParen && FToken != etEnd);
    // Reached when the text ends right after a comma; an end right after an element is caught
    // inside the loop.
    if (FToken != etRParen) ErrorFound("')' expected but %1 found");
}

TExprNode* TExprParser::ParseExpr5() {
    TExprNode* left = ParseExpr6();
    while (FToken == etADD || FToken == etSUB) {
        const KvCANOp op = FToken == etADD ? KvCANOp::canADD : KvCANOp::canSUB;
        NextToken();
        TExprNode* right = ParseExpr6();
        // Groups from the left, so "10 - 4 - 3" becomes (10 - 4) - 3.
        left = NewOperator(op, left, right);
        TypeCheckArithOp(*left);
        GetScopeKind(*left);
    }
    return left;
}

TExprNode* TExprParser::ParseExpr6() {
    TExprNode* left = ParseExpr7();
    while (FToken == etMUL || FToken == etDIV) {
        const KvCANOp op = FToken == etMUL ? KvCANOp::canMUL : KvCANOp::canDIV;
        NextToken();
        TExprNode* right = ParseExpr7();
        left = NewOperator(op, left, right);
        TypeCheckArithOp(*left);
        GetScopeKind(*left);
    }
    return left;
}

TExprNode* TExprParser::ParseExpr7() {
    TExprNode* node = nullptr;
    auto constant = [this](const Variant& value, int type) {
        TExprNode* c = FFilter->NewNode(TExprNodeKind::enConst, KvCANOp::canNOTDEFINED, value,
                                        nullptr, nullptr);
        c->FDataType = type;
        // New nodes start with field scope, so a constant has to be marked or it would count as
        // varying by record.
        c->FScopeKind = TExprScopeKind::skConst;
        return c;
    };
    // The order of the tests matters: functions, NULL, True and False are tried before names,
    // since all of them arrive as etSymbol.
    if (const TExprFunction* function = TokenSymbolIsFunc()) {
        node = ParseFunction(function);
    } else if (TokenSymbolIs("NULL")) {
        node = constant(Variant::Null(), ExprType::Unknown);
    } else if (FToken == etSymbol && FTokenString.compare(FStrTrue, Qt::CaseInsensitive) == 0) {
        node = constant(Variant(int32_t{1}), ExprType::Boolean);
    } else if (FToken == etSymbol && FTokenString.compare(FStrFalse, Qt::CaseInsensitive) == 0) {
        node = constant(Variant(int32_t{0}), ExprType::Boolean);
    } else if (FToken == etSymbol || FToken == etName) {
        node = FFilter->NewNode(TExprNodeKind::enField, KvCANOp::canNOTDEFINED, FTokenString,
                                nullptr, nullptr);
        // Applies to any name, also one that NewNode resolved to a variable's constant.
        node->FScopeKind = TExprScopeKind::skField;
    } else if (FToken == etLiteral) {
        // Numbers are read with "." as separator in any locale, and all become Float, whole
        // numbers too.
        if (FNumericLit)
            node = constant(Variant(StrToFloat(FTokenString, ExprDotSettings())), ExprType::Float);
        else
            node = constant(Variant(FTokenString), ExprType::String);
    } else if (FToken == etLParen) {
        NextToken();
        // Parentheses add no node; they only restart the grammar at its weakest level.
        node = ParseExpr();
        if (FToken != etRParen) ErrorFound("')' expected but %1 found");
    } else {
        // Throws, so node is not null past this point.
        ErrorFound("Expression expected but %1 found");
    }
    // Each branch leaves FToken on its own last token, a literal, a name or ")", and this one call
    // moves past it. ParseFunction must therefore not consume its ")".
    NextToken();
    return node;
}

TExprNode* TExprParser::ParseFunction(const TExprFunction* function) {
    // Copied because the next NextToken clears FTokenString.
    QString name = FTokenString;
    NextToken();
    if (FToken != etLParen) ErrorFound("'(' expected but %1 found");
    NextToken();
    // count(*) is switched to its own library entry and the star is consumed, so "count(*)"
    // reaches ")" with no arguments to parse.
    if (name.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0 && FToken == etMUL) {
        function = &CountStarFunction();
        name = QLatin1String(function->Name);
        NextToken();
    }
    TExprNode* node =
        FFilter->NewNode(TExprNodeKind::enFunc, KvCANOp::canNOTDEFINED, name, nullptr, nullptr);
    node->FFunction = function;
    // An empty pair of parentheses must skip ParseList, which would demand an expression.
    if (FToken != etRParen) ParseList(*node);
    // Comes after the arguments because the result type and scope may be taken from them.
    GetFuncResultInfo(*node);
    return node;
}

// ---- typing ----

void TExprParser::TypeCheckComparison(TExprNode& node) const {
    TExprNode* left = node.FLeft;
    TExprNode* right = node.FRight;
    // Without a right operand the blob test is skipped too, so a blob field can be tested with IS
    // NULL.
    if (right) {
        // The constant takes the field's type and size; its value in FData is not converted here.
        if (IsField(left) && IsConst(right)) {
            right->FDataType = left->FDataType;
            right->FDataSize = left->FDataSize;
        } else if (IsField(right) && IsConst(left)) {
            left->FDataType = right->FDataType;
            left->FDataSize = right->FDataSize;
        }
        // The step above has just given the constant the Blob type, so for LIKE it is set back to
        // String. As a result "[memo] LIKE 'a%'" passes on a Blob field, while "[memo] = 'a'"
        // raises.
        if (node.FOperator == KvCANOp::canLIKE && left->FDataType == ExprType::Blob &&
            IsConst(right))
            right->FDataType = ExprType::String;
        else if (IsBlobLike(*left) || IsBlobLike(*right))
            Error(QStringLiteral("Type mismatch in expression"));
    }
    node.FDataType = ExprType::Boolean;
    if (!right) return;
    // Covers pairs that are not field against constant: in "[d] + 1 >= 'text'" with a date field
    // the left side is DateTime, and the text takes that type.
    if (IsDateFamilyExprType(left->FDataType) && right->FDataType == ExprType::String)
        right->FDataType = left->FDataType;
    else if (IsDateFamilyExprType(right->FDataType) && left->FDataType == ExprType::String)
        left->FDataType = right->FDataType;
}

void TExprParser::TypeCheckArithOp(TExprNode& node) const {
    TExprNode& left = *node.FLeft;
    const int l = left.FDataType;
    const int r = node.FRight->FDataType;
    const bool add = node.FOperator == KvCANOp::canADD;
    const bool sub = node.FOperator == KvCANOp::canSUB;
    // The first matching pair decides, and the order of operands counts: date + number is allowed,
    // number + date is not. NULL has type Unknown and fits no pair, so "1 + NULL" raises.
    if (IsNumericExprType(l) && IsNumericExprType(r)) {
        node.FDataType = ExprType::Float;
    } else if (l == ExprType::String && r == ExprType::String && add) {
        node.FDataType = ExprType::String;
    } else if (IsDateFamilyExprType(l) && IsNumericExprType(r) && add) {
        node.FDataType = ExprType::DateTime;
    } else if (IsDateFamilyExprType(l) && IsNumericExprType(r) && sub) {
        // Subtracting a number keeps the left type, so a Date stays a Date, whereas adding one
        // gives DateTime.
        node.FDataType = l;
    } else if (IsDateFamilyExprType(l) && IsDateFamilyExprType(r) && sub) {
        node.FDataType = ExprType::Float;
    } else if (l == ExprType::String && IsDateFamilyExprType(r) && sub) {
        node.FDataType = ExprType::Float;
        // The text is retyped like the right side, which makes this a difference of two dates.
        left.FDataType = r;
    } else if (l == ExprType::String && IsConst(&left) && IsNumericExprType(r)) {
        left.FDataType = ExprType::DateTime;
    } else {
        Error(QStringLiteral("Type mismatch in expression"));
    }
}

void TExprParser::GetScopeKind(TExprNode& node) const {
    using enum TExprScopeKind;
    // FLeft must be set; the operators that call this have it, NOT included.
    const TExprScopeKind left = node.FLeft->FScopeKind;
    if (!node.FRight) {
        node.FScopeKind = left;
        return;
    }
    const TExprScopeKind right = node.FRight->FScopeKind;
    if ((left == skField && right == skAgg) || (left == skAgg && right == skField))
        Error(QStringLiteral("Operation cannot mix aggregate value with record-varying value"));
    // A constant takes on the scope of the other side: with a field the result is field scope,
    // with an aggregate it is aggregate scope.
    if (left == skConst && right == skConst)
        node.FScopeKind = skConst;
    else if (left == skAgg || right == skAgg)
        node.FScopeKind = skAgg;
    else
        node.FScopeKind = skField;
}

void TExprParser::GetFuncResultInfo(TExprNode& node) const {
    const TExprFunction& function = *node.FFunction;
    // Past this check FArgs can be empty only for entries marked NoArgsAllowed.
    if (node.FArgs.empty() && !function.NoArgsAllowed)
        Error(QStringLiteral("Type mismatch in expression"));
    if (!node.FArgs.empty()) node.FScopeKind = node.FArgs.front()->FScopeKind;
    switch (function.Rule) {
    case TFuncResultRule::Fixed: node.FDataType = function.ResultType; break;
    case TFuncResultRule::FirstArg: node.FDataType = node.FArgs.front()->FDataType; break;
    case TFuncResultRule::SecondArg:
        // Tested before the second argument is read; one argument is not enough under this rule.
        if (node.FArgs.size() < 2) throw EListError(QStringLiteral("List index out of bounds (1)"));
        node.FDataType = node.FArgs[1]->FDataType;
        node.FScopeKind = node.FArgs[1]->FScopeKind;
        break;
    }
    // Stays last, since it overrides a scope taken from the arguments.
    if (function.ConstScope) node.FScopeKind = TExprScopeKind::skConst;
}

}  // namespace klv
