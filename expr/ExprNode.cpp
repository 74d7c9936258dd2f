/*
 * Builds the nodes of an expression tree, binds the names in it and checks it before use. NewNode
 * resolves a field node at once, first against the datasets and then through the variable event,
 * and records a binding. Rebind walks these bindings to renew field pointers and variable values
 * in place, or returns false when a name no longer fits the tree. CheckTree checks fields and
 * constants and remembers a pass until Rebind sees a relevant change or the default format
 * settings change.
 */
#include "expr/ExprNode.h"

#include "expr/ExprValue.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Field.h"

#include <algorithm>

namespace klv {

namespace {

using enum TFieldType;

// Logical code of every field type, in the enumeration's declared order.
constexpr std::array<uint8_t, FieldTypeCount> BuildFldTypeMap() {
    // Types without an entry below keep code 0. Pairing type with code makes the table independent
    // of the enumeration's order.
    std::array<uint8_t, FieldTypeCount> map{};
    // clang-format off
    const std::pair<TFieldType, uint8_t> entries[] = {
        {ftString, 1}, {ftFixedChar, 1}, {ftWideString, 1}, {ftVariant, 1}, {ftInterface, 1},
        {ftIDispatch, 1}, {ftGuid, 1}, {ftDate, 2}, {ftBlob, 3}, {ftMemo, 3}, {ftGraphic, 3},
        {ftFmtMemo, 3}, {ftParadoxOle, 3}, {ftDBaseOle, 3}, {ftTypedBinary, 3}, {ftOraBlob, 3},
        {ftOraClob, 3}, {ftBoolean, 4}, {ftSmallint, 5}, {ftInteger, 6}, {ftAutoInc, 6},
        {ftLongWord, 6}, {ftFloat, 7}, {ftCurrency, 7}, {ftExtended, 7}, {ftBCD, 8}, {ftBytes, 9},
        {ftTime, 10}, {ftDateTime, 11}, {ftWord, 12}, {ftVarBytes, 15}, {ftCursor, 17},
        {ftLargeint, 18}, {ftADT, 20}, {ftArray, 21}, {ftReference, 22}, {ftDataSet, 23},
        {ftTimeStamp, 24}, {ftFMTBcd, 25}, {ftFixedWideChar, 26}, {ftWideMemo, 26},
        {ftSingle, 27}, {ftTimeStampOffset, 36}, {ftOraTimeStamp, 39}, {ftOraInterval, 40},
    };
    // clang-format on
    for (const auto& [type, code] : entries) map[static_cast<size_t>(type)] = code;
    return map;
}

[[noreturn]] void Raise(const QString& message) { throw EDatabaseError(message); }

bool IsComparison(KvCANOp op) {
    // Relies on canEQ to canLE being consecutive in the enumeration, with no other operator
    // between them.
    return (op >= KvCANOp::canEQ && op <= KvCANOp::canLE) || op == KvCANOp::canLIKE;
}

// Looks a name up through the variable event. False when it does not know the name.
bool ResolveVariable(const TGetVariableEvent& variableEvent, const QString& name,
                     TNameBinding& binding, Variant& value) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!variableEvent) return false;
    bool accept = false;
    TFieldType type = ftString;
    value = Variant::Null();
    variableEvent(nullptr, name, accept, type, value);
    // Filled even when the handler refuses the name, so only the return value tells whether
    // binding and value mean anything.
    binding.IsField = false;
    binding.Type = type;
    binding.Size = 0;
    return accept;
}

// Looks a name up as a field, then through the variable event. False when neither knows it.
bool ResolveName(const IKlvDatasetLookup* dataManager, const TGetVariableEvent& variableEvent,
                 const QString& name, TNameBinding& binding, TField*& field, Variant& value) {
    // Fields come first, so a field hides a variable of the same name.
    field = GetFieldByName(dataManager, name, binding.DataSet);
    if (field) {
        // A plain name has no dataset in its binding; the filter watches the first dataset for it
        // through FFirstBookmark.
        binding.Bookmark = binding.DataSet ? binding.DataSet->GetBookmark() : TBookmark();
        binding.IsField = true;
        binding.Type = field->DataType();
        binding.Size = field->Size();
        binding.Kind = field->FieldKind();
        return true;
    }
    return ResolveVariable(variableEvent, name, binding, value);
}

}  // namespace

const TFormatSettings& ExprDotSettings() {
    // Built once, at the first call, and shared; only the decimal separator differs from a
    // default-constructed object.
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.DecimalSeparator = QLatin1Char('.');
        return s;
    }();
    return settings;
}

const std::array<uint8_t, FieldTypeCount> FldTypeMap = BuildFldTypeMap();

int ExprTypeOfField(TFieldType type) {
    const auto index = static_cast<size_t>(type);
    // A negative enumeration value becomes a very large index and fails this test too.
    return index < FldTypeMap.size() ? FldTypeMap[index] : ExprType::Unknown;
}

// By the map above these are smallint, the integer types, the floats and BCD. ftWord (12) and
// ftLargeint (18) lie outside the range.
bool IsNumericExprType(int code) { return code >= 5 && code <= 8; }
bool IsDateFamilyExprType(int code) { return code == 2 || code == 10 || code == 11; }
// The types a constant may have in CheckConstant; blobs (3) and bytes (9) are left out.
bool IsEncodableExprType(int code) {
    return code == 1 || code == 2 || (code >= 4 && code <= 8) || code == 10 || code == 11;
}

void RaiseExpressionTooComplex() { Raise(QStringLiteral("Expression too complex")); }

void TExprNode::AddArg(TExprNode* arg) {
    FArgs.push_back(arg);
    // A parent that already holds this node does not learn of the new depth, so arguments must be
    // added before the node is placed under another.
    FDepth = std::max(FDepth, arg->FDepth + 1);
    if (FDepth > kMaxExprDepth) RaiseExpressionTooComplex();
}

TFilterExpr::TFilterExpr(const IKlvDatasetLookup* dataManager, TGetVariableEvent variableEvent)
    : FDataManager(dataManager), FVariableEvent(std::move(variableEvent)) {
    // Noted before any name is resolved, so Rebind can tell whether the plain names still refer to
    // the same open dataset.
    NoteFirstDataSet(dataManager);
}

void TFilterExpr::NoteFirstDataSet(const IKlvDatasetLookup* dataManager) {
    FFirstDataSet =
        dataManager && dataManager->DatasetCount() > 0 ? dataManager->DatasetAt(0) : nullptr;
    FFirstBookmark = FFirstDataSet ? FFirstDataSet->GetBookmark() : TBookmark();
}

// The old pointer is dereferenced only after it is found again as the list's first entry; the
// bookmark then tells whether the dataset has closed in between.
bool TFilterExpr::FirstDataSetHeld(const IKlvDatasetLookup* dataManager) const {
    return FFirstDataSet && dataManager && dataManager->DatasetCount() > 0 &&
           dataManager->DatasetAt(0) == FFirstDataSet &&
           FFirstDataSet->BookmarkValid(FFirstBookmark);
}

TExprNode* TFilterExpr::NewNode(TExprNodeKind kind, KvCANOp op, const Variant& data,
                                TExprNode* left, TExprNode* right) {
    auto owned = std::make_unique<TExprNode>();
    TExprNode* node = owned.get();
    // Owned before anything below can raise, so a node that proves too deep or has an unknown name
    // is still released with the filter.
    FOwned.push_back(std::move(owned));
    node->FNext = FNodes;
    FNodes = node;
    node->FKind = kind;
    node->FOperator = op;
    node->FData = data;
    node->FLeft = left;
    node->FRight = right;
    // A leaf has depth 1 and an operator over two leaves 2. Limiting the depth here bounds the
    // recursion of CheckNode and of evaluation.
    node->FDepth = 1 + std::max(left ? left->FDepth : 0, right ? right->FDepth : 0);
    if (node->FDepth > kMaxExprDepth) RaiseExpressionTooComplex();
    // Comes last because it reads the name from FData and may turn the node into a constant.
    if (kind == TExprNodeKind::enField) ResolveField(*node);
    return node;
}

void TFilterExpr::ResolveField(TExprNode& node) {
    const QString name = node.FData.AsString();
    TNameBinding binding;
    TField* field = nullptr;
    Variant value;
    if (!ResolveName(FDataManager, FVariableEvent, name, binding, field, value))
        Raise(QStringLiteral("Field '%1' not found").arg(name));
    binding.Node = &node;
    binding.Name = name;
    binding.Plain = !name.contains(QLatin1Char('.'));
    binding.DatasetName = DatasetPart(name);
    if (field) {
        node.FField = field;
        node.FDataType = ExprTypeOfField(field->DataType());
        node.FDataSize = field->Size();
    } else {
        // A variable becomes a constant holding its present value. The name then survives only in
        // the binding, from which Rebind asks for the value again.
        node.FKind = TExprNodeKind::enConst;
        node.FData = value;
        node.FDataType = ExprTypeOfField(binding.Type);
    }
    FBindings.push_back(std::move(binding));
}

TExprNode* TFilterExpr::NewCompareNode(TField& field, KvCANOp op, const Variant& value) {
    // Built without NewNode, which would look the field up by name. No binding is recorded, so
    // Rebind does not renew this pointer and the field must outlive the tree.
    auto fieldNode = std::make_unique<TExprNode>();
    fieldNode->FKind = TExprNodeKind::enField;
    fieldNode->FData = field.FieldName();
    fieldNode->FField = &field;
    fieldNode->FDataType = ExprTypeOfField(field.DataType());
    fieldNode->FDataSize = field.Size();
    TExprNode* left = fieldNode.get();
    left->FNext = FNodes;
    FNodes = left;
    FOwned.push_back(std::move(fieldNode));
    TExprNode* right =
        NewNode(TExprNodeKind::enConst, KvCANOp::canNOTDEFINED, value, nullptr, nullptr);
    // The constant takes the field's type, so CheckConstant tests the value as that type: the text
    // "12" beside an integer field must convert to an integer.
    right->FDataType = left->FDataType;
    right->FDataSize = left->FDataSize;
    right->FScopeKind = TExprScopeKind::skConst;
    TExprNode* node = NewNode(TExprNodeKind::enOperator, op, Variant(), left, right);
    node->FDataType = ExprType::Boolean;
    return node;
}

namespace {

// A field named with a dataset part stays the same while the part names the same dataset and
// that dataset's bookmark from the resolution is valid (it has not closed since).
bool NamedFieldHeld(const IKlvDatasetLookup* dataManager, const TNameBinding& binding) {
    return dataManager && binding.DataSet && binding.DataSet->BookmarkValid(binding.Bookmark) &&
           FindNamedDataset(*dataManager, binding.DatasetName) == binding.DataSet;
}

}  // namespace

// After false, some bindings may be renewed and others not, so the tree is not fit for evaluation.
bool TFilterExpr::Rebind(const IKlvDatasetLookup* dataManager,
                         const TGetVariableEvent& variableEvent) {
    // Held: the plain names may keep their resolution. Checked again after a variable event ran,
    // since it may close the dataset; noted anew only before all names are resolved anew.
    bool held = FirstDataSetHeld(dataManager);
    if (!held) NoteFirstDataSet(dataManager);
    bool eventRan = false;
    for (TNameBinding& binding : FBindings) {
        // Within the loop held can only turn false. The first dataset is not noted anew then, so
        // the next Rebind also resolves the names kept before the loss.
        if (binding.Plain && held && eventRan) held = FirstDataSetHeld(dataManager);
        const bool kept = binding.Plain && held;
        if (kept && binding.IsField) continue;  // the same field, of the same shape and kind
        if (binding.IsField && !binding.Plain && NamedFieldHeld(dataManager, binding)) continue;
        eventRan = true;
        TNameBinding fresh;
        TField* field = nullptr;
        Variant value;
        // With the first dataset held, a plain name that was no field there needs only the event;
        // otherwise it may have become a field and takes the full lookup.
        const bool known =
            kept ? ResolveVariable(variableEvent, binding.Name, fresh, value)
                 : ResolveName(dataManager, variableEvent, binding.Name, fresh, field, value);
        // Compared before anything is written, so a name that fails leaves its own binding and
        // node as they were.
        if (!known || !fresh.SameShape(binding)) return false;
        binding.DataSet = fresh.DataSet;
        binding.Bookmark = fresh.Bookmark;
        if (field) {
            binding.Node->FField = field;
            // A changed kind leaves the tree usable, but CheckNode judges fields by it, so the
            // remembered pass is void.
            if (fresh.Kind != binding.Kind) FCheckPassed = false;
            binding.Kind = fresh.Kind;
        } else {
            // An unchanged value keeps the pass, which spares the whole check when variables stay
            // the same between runs.
            if (!SameValue(binding.Node->FData, value)) FCheckPassed = false;
            binding.Node->FData = value;
        }
    }
    return true;
}

// Checks on every call, neither using nor setting the pass that CheckTree remembers.
void TFilterExpr::GetFilterData(const TExprNode& root) const { CheckNode(root); }

void TFilterExpr::CheckTree(const TExprNode& root) {
    const uint64_t settings = DefaultFormatSettingsGeneration();
    // The pass is not tied to root, so calls must give the same tree. The settings count because a
    // text date valid in one format may fail in another.
    if (FCheckPassed && FCheckedSettings == settings) return;
    // Cleared first: if CheckNode raises, the next call checks again.
    FCheckPassed = false;
    CheckNode(root);
    FCheckPassed = true;
    FCheckedSettings = settings;
}

void TFilterExpr::CheckNode(const TExprNode& node) const {
    switch (node.FKind) {
    case TExprNodeKind::enField: {
        // A node without a field counts as ordinary data and passes, so FField is not null where
        // the message reads its name.
        const TFieldKind kind = node.FField ? node.FField->FieldKind() : TFieldKind::fkData;
        if (kind != TFieldKind::fkData && kind != TFieldKind::fkInternalCalc)
            Raise(QStringLiteral("Field '%1' cannot be used in an expression")
                      .arg(node.FField->FieldName()));
        return;
    }
    case TExprNodeKind::enConst: CheckConstant(node); return;
    case TExprNodeKind::enOperator:
        if (IsComparison(node.FOperator)) CheckComparison(node);
        break;
    case TExprNodeKind::enFunc: break;
    }
    if (node.FLeft) CheckNode(*node.FLeft);
    if (node.FRight) CheckNode(*node.FRight);
    // The elements of IN and the arguments of functions are held here, not in FLeft and FRight.
    for (const TExprNode* arg : node.FArgs) CheckNode(*arg);
}

// A field may meet the constant NULL only by equality or inequality.
void TFilterExpr::CheckComparison(const TExprNode& node) const {
    const TExprNode* field = node.FLeft;
    const TExprNode* other = node.FRight;
    // Puts the field first, so NULL < A is refused just as A < NULL is. With fields on both sides
    // nothing is swapped and the next test returns.
    if (other && other->FKind == TExprNodeKind::enField && field->FKind != TExprNodeKind::enField)
        std::swap(field, other);
    if (field->FKind != TExprNodeKind::enField || !other ||
        other->FKind != TExprNodeKind::enConst || !other->FData.IsNull())
        return;
    if (node.FOperator != KvCANOp::canEQ && node.FOperator != KvCANOp::canNE)
        Raise(QStringLiteral("NULL only allowed with '=' and '<>'"));
}

// Converts the constant as its type code says; a null value converts to every type.
void TFilterExpr::CheckConstant(const TExprNode& node) const {
    const Variant& value = node.FData;
    if (value.IsNull()) return;
    const int code = node.FDataType;
    // Text (1) is accepted here and needs no conversion, so it falls to the default case below.
    if (!IsEncodableExprType(code))
        Raise(QStringLiteral("Constant is not correct type %1").arg(value.AsString()));
    const TFormatSettings& locale = DefaultFormatSettings();
    const bool text = value.IsString();
    switch (code) {
    // The results of these conversions are dropped; what counts is whether they raise.
    case ExprType::Date:
        (void)(text ? StrToDate(value.AsString(), locale) : value.AsDateTime());
        break;
    case ExprType::Time:
        (void)(text ? StrToTime(value.AsString(), locale) : value.AsDateTime());
        break;
    case ExprType::DateTime:
        (void)(text ? StrToDateTime(value.AsString(), locale) : value.AsDateTime());
        break;
    case ExprType::Boolean: (void)value.AsBoolean(locale); break;
    case ExprType::Int16:
    case ExprType::Int32: {
        const int64_t number = text ? StrToInt64(value.AsString()) : value.AsInt64();
        const int64_t limit = code == ExprType::Int16 ? 32767 : INT32_MAX;
        // The lower bound reaches one further than the upper: -32768 to 32767 for Int16. The
        // arithmetic is 64-bit, so the Int32 bound does not overflow.
        if (number < -limit - 1 || number > limit) Raise(QStringLiteral("Constant out of range"));
        break;
    }
    // Text is read with a decimal point whatever the locale, so "1.5" passes everywhere, while
    // dates and BCD text follow the default settings.
    case ExprType::Float:
        (void)(text ? StrToFloat(value.AsString(), ExprDotSettings()) : value.AsDouble());
        break;
    case ExprType::BCD:
        (void)(text ? StrToCurr(value.AsString(), locale).Scaled : value.AsCurrency().Scaled);
        break;
    default: break;
    }
}

}  // namespace klv
