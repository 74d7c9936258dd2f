#pragma once
// The tree of a parsed expression: node kinds, operator codes, logical type codes, and
// TFilterExpr, which owns the nodes of one parse, resolves names and runs the compile check.

#include "expr/ExprDatasetLookup.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace klv {

class TField;
class TFormatSettings;
struct TExprFunction;

enum class TExprNodeKind { enField, enConst, enOperator, enFunc };

enum class TExprScopeKind { skField, skAgg, skConst };

// Operator codes; the numbering 0..29 is fixed by the canonical filter encoding.
enum class KvCANOp : uint8_t {
    canNOTDEFINED,
    canISBLANK,
    canNOTBLANK,
    canEQ,
    canNE,
    canGT,
    canLT,
    canGE,
    canLE,
    canNOT,
    canAND,
    canOR,
    canFIELD2,
    canCONST2,
    canMINUS,
    canADD,
    canSUB,
    canMUL,
    canDIV,
    canMOD,
    canSUM,
    canCOUNT,
    canMIN,
    canMAX,
    canAVG,
    canLIKE,
    canIN,
    canFUNC2,
    canLISTELEM2,
    canASSIGN
};

// Logical data type codes of nodes (FDataType). 0 is unknown: nodes whose type the rules leave
// unset carry it.
namespace ExprType {
inline constexpr int Unknown = 0;
inline constexpr int String = 1;
inline constexpr int Date = 2;
inline constexpr int Blob = 3;
inline constexpr int Boolean = 4;
inline constexpr int Int16 = 5;
inline constexpr int Int32 = 6;
inline constexpr int Float = 7;
inline constexpr int BCD = 8;
inline constexpr int Bytes = 9;
inline constexpr int Time = 10;
inline constexpr int DateTime = 11;
}  // namespace ExprType

bool IsNumericExprType(int code);     // 5, 6, 7, 8
bool IsDateFamilyExprType(int code);  // 2, 10, 11
bool IsEncodableExprType(int code);   // 1, 2, 4, 5, 6, 7, 8, 10, 11

// Field type (in declared order) to logical type code.
extern const std::array<uint8_t, FieldTypeCount> FldTypeMap;
int ExprTypeOfField(TFieldType type);

// Settings with "." as decimal separator, whatever the locale: numeric literals and float
// constants are read with them.
const TFormatSettings& ExprDotSettings();

// Deeper trees (and deeper nesting while parsing) raise "Expression too complex".
inline constexpr int kMaxExprDepth = 512;

struct TExprNode {
    TExprNode* FNext = nullptr;  // next node of the owner's list (newest first)
    TExprNodeKind FKind = TExprNodeKind::enConst;
    bool FPartial = false;
    KvCANOp FOperator = KvCANOp::canNOTDEFINED;
    Variant FData;
    TExprNode* FLeft = nullptr;
    TExprNode* FRight = nullptr;
    int32_t FDataType = ExprType::Unknown;
    int32_t FDataSize = 0;
    std::vector<TExprNode*> FArgs;
    TExprScopeKind FScopeKind = TExprScopeKind::skField;

    // Resolution results: the field of a field node (valid for the evaluation it was resolved
    // for) and the library entry of a function node.
    TField* FField = nullptr;
    const TExprFunction* FFunction = nullptr;
    int FDepth = 1;  // levels of the subtree rooted here

    // Adds an argument (function) or list element (IN), keeping the depth bound.
    void AddArg(TExprNode* arg);
};

// How a name resolved when its node was made: to a field of some shape, or to a variable of some
// type. A tree may be reused while every name resolves to the same shape again.
struct TNameBinding {
    TExprNode* Node = nullptr;
    QString Name;
    bool IsField = false;
    TFieldType Type = TFieldType::ftUnknown;  // field type, or the variable's type
    int Size = 0;
    TFieldKind Kind = TFieldKind::fkData;  // of the field, as the compile check last saw it
    bool Plain = false;                    // no dataset part: looked up in the first dataset only
    // A field named with a dataset part: the dataset part, the dataset it named and a bookmark
    // of that dataset taken when the name was resolved (fields change only as bookmarks end).
    QString DatasetName;
    TDataSet* DataSet = nullptr;
    TBookmark Bookmark;
    bool SameShape(const TNameBinding& other) const {
        return IsField == other.IsField && Type == other.Type && Size == other.Size;
    }
};

// Owns every node of one parse.
class TFilterExpr {
public:
    TFilterExpr(const IKlvDatasetLookup* dataManager, TGetVariableEvent variableEvent);
    TFilterExpr(const TFilterExpr&) = delete;
    TFilterExpr& operator=(const TFilterExpr&) = delete;

    // A new node linked at the head of the node list. A field node resolves its name at once:
    // to a field, else to a constant through the variable event, else EDatabaseError
    // "Field '%s' not found". Raises "Expression too complex" beyond kMaxExprDepth.
    TExprNode* NewNode(TExprNodeKind kind, KvCANOp op, const Variant& data, TExprNode* left,
                       TExprNode* right);
    // The comparison of a field with a constant.
    TExprNode* NewCompareNode(TField& field, KvCANOp op, const Variant& value);

    // The compile check over the tree at root (EDatabaseError with the check's texts).
    void GetFilterData(const TExprNode& root) const;
    // GetFilterData for the tree of this parse, skipped when nothing the check reads changed
    // since it last passed: every variable value bound into the tree is the same, no field
    // changed its kind, and the default format settings (which read constants) were not replaced.
    void CheckTree(const TExprNode& root);

    // Resolves every name again, in the order of the parse, for a new evaluation. True when each
    // resolved to the same shape as when the tree was built (fields re-bound, variable values
    // refreshed); false when the tree must be parsed anew. The variable event's errors pass.
    // A name without a dataset part keeps its field, or its having none, while the first
    // dataset has not been closed since the names were last resolved: fields change only while
    // a dataset is closed, and closing it ends the validity of its bookmarks.
    bool Rebind(const IKlvDatasetLookup* dataManager, const TGetVariableEvent& variableEvent);

    TExprNode* Nodes() const { return FNodes; }
    const IKlvDatasetLookup* DataManager() const { return FDataManager; }

private:
    void ResolveField(TExprNode& node);
    // Remembers the first dataset and a bookmark of it, before its names are resolved.
    void NoteFirstDataSet(const IKlvDatasetLookup* dataManager);
    // True while the first dataset is the one noted and was not closed since.
    bool FirstDataSetHeld(const IKlvDatasetLookup* dataManager) const;
    void CheckNode(const TExprNode& node) const;
    void CheckComparison(const TExprNode& node) const;
    void CheckConstant(const TExprNode& node) const;

    const IKlvDatasetLookup* FDataManager;
    TGetVariableEvent FVariableEvent;
    TExprNode* FNodes = nullptr;
    std::vector<std::unique_ptr<TExprNode>> FOwned;
    std::vector<TNameBinding> FBindings;
    TDataSet* FFirstDataSet = nullptr;
    TBookmark FFirstBookmark;
    bool FCheckPassed = false;
    uint64_t FCheckedSettings = 0;  // DefaultFormatSettingsGeneration of the passed check
};

[[noreturn]] void RaiseExpressionTooComplex();

}  // namespace klv
