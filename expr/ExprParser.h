#pragma once
// TExprParser: expression text to a tree of TExprNode, owned by its TFilterExpr.
//
// Parsing happens in the constructor (for a non-empty text) and stops at the first error with an
// EDatabaseError carrying one of the fixed texts ("Expression incorrectly terminated", "Field
// '%s' not found", ...); malformed numbers and constants that do not convert raise the
// conversion errors of the number and date routines. Names resolve through the data manager and
// the variable event while the tree is built; the compile check then runs over the whole tree.

#include "expr/ExprDatasetLookup.h"
#include "expr/ExprNode.h"
#include "platform/core/Variant.h"

#include <QString>
#include <memory>

namespace klv {

enum class TExprToken {
    etEnd,
    etSymbol,
    etName,
    etLiteral,
    etLParen,
    etRParen,
    etEQ,
    etNE,
    etGE,
    etLE,
    etGT,
    etLT,
    etADD,
    etSUB,
    etMUL,
    etDIV,
    etComma,
    etLIKE,
    etISNULL,
    etISNOTNULL,
    etIN
};

class TExprParser {
public:
    TExprParser(const IKlvDatasetLookup* dataManager, const QString& text,
                const TGetVariableEvent& variableEvent);
    TExprParser(const TExprParser&) = delete;
    TExprParser& operator=(const TExprParser&) = delete;
    ~TExprParser();

    // Parses `text` (which must not be empty) and runs the compile check.
    void SetExprParams(const QString& text);

    // The value for the current records; null for an empty text.
    Variant Evaluate() const;

    // The root of the tree; nullptr for an empty text.
    const TExprNode* Root() const { return FRoot; }
    const TFilterExpr& Filter() const { return *FFilter; }
    const QString& Text() const { return FText; }

    // Prepares a parsed tree for another evaluation as if the text were parsed anew: resolves
    // every name again and repeats the compile check where anything it reads may have changed
    // (its errors pass). False when a name now resolves differently, in kind or type, so that
    // only a new parse gives the right tree.
    bool Rebind(const IKlvDatasetLookup* dataManager, const TGetVariableEvent& variableEvent);

private:
    void NextToken();
    void SkipBlanks();
    void SkipComment();
    void ReadString();
    void ReadSymbol();
    QString TokenName() const;
    bool TokenSymbolIs(const char* keyword) const;
    const TExprFunction* TokenSymbolIsFunc() const;
    [[noreturn]] void Error(const QString& message) const;
    [[noreturn]] void ErrorFound(const char* format) const;

    TExprNode* ParseExpr();
    TExprNode* ParseExpr2();
    TExprNode* ParseExpr3();
    TExprNode* ParseExpr4();
    TExprNode* ParseExpr5();
    TExprNode* ParseExpr6();
    TExprNode* ParseExpr7();
    TExprNode* ParseFunction(const TExprFunction* function);
    TExprNode* ParseInList(TExprNode* left);
    // Reads list elements after "(" up to ")" or the end of the text; FToken is then ")".
    void ParseList(TExprNode& owner);
    TExprNode* NewOperator(KvCANOp op, TExprNode* left, TExprNode* right);

    void TypeCheckComparison(TExprNode& node) const;
    void TypeCheckArithOp(TExprNode& node) const;
    void GetScopeKind(TExprNode& node) const;
    void GetFuncResultInfo(TExprNode& node) const;

    std::unique_ptr<TFilterExpr> FFilter;
    QString FText;
    qsizetype FSourcePtr = 0;
    qsizetype FTokenPtr = 0;
    QString FTokenString;
    QString FStrTrue;
    QString FStrFalse;
    TExprToken FToken = TExprToken::etEnd;
    TExprToken FPrevToken = TExprToken::etEnd;
    bool FNumericLit = false;
    TExprNode* FRoot = nullptr;
    int FNesting = 0;  // ParseExpr levels entered, bounded by kMaxExprDepth
};

}  // namespace klv
