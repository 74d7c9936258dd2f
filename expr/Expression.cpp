#include "expr/Expression.h"

#include "expr/DisplayFormat.h"
#include "expr/ExprParser.h"
#include "platform/core/Caches.h"
#include "platform/core/NumberFormat.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace klv {

namespace {

constexpr size_t kMaxCachedTrees = 512;

struct TTreeKey {
    const IKlvDatasetLookup* DataManager;
    QString Text;
    bool operator==(const TTreeKey&) const = default;
};

struct TTreeKeyHash {
    size_t operator()(const TTreeKey& key) const {
        return qHash(key.Text) ^ std::hash<const void*>()(key.DataManager);
    }
};

struct TCachedTree {
    std::unique_ptr<TExprParser> Parser;
    bool InUse = false;
};

using TTreeMap = std::unordered_map<TTreeKey, TCachedTree, TTreeKeyHash>;

using TTreeEntry = TTreeMap::value_type;

// The trees of one thread. A report evaluates the same control texts record after record: the
// entries last found for a text are kept by the address of the text's characters, with a copy of
// the text that holds them, so the address stands for the text while it is kept. Controls with
// the same text in characters of their own share the entry and find it each by their own address.
// Two texts share a slot, the last found first, so that two whose addresses meet in one slot do
// not push each other out record after record.
class TTreeCache {
public:
    TTreeEntry* Find(const IKlvDatasetLookup* dataManager, const QString& text) {
        std::array<TRecent, 2>& recent = FRecent[Slot(text)];
        for (const TRecent& r : recent)
            if (r.Entry && r.Entry->first.DataManager == dataManager &&
                r.Text.constData() == text.constData() && r.Text.size() == text.size())
                return r.Entry;
        const auto it = FTrees.find(TTreeKey{dataManager, text});
        if (it == FTrees.end()) return nullptr;
        recent[1] = std::move(recent[0]);
        recent[0] = TRecent{&*it, text};
        return &*it;
    }
    size_t Size() const { return FTrees.size(); }
    TCachedTree& Insert(TTreeKey key) { return FTrees[std::move(key)]; }
    void Erase(TTreeEntry* entry) {
        const TTreeKey key = entry->first;
        FRecent.fill({});
        FTrees.erase(key);
    }
    void EvictUnused() {
        FRecent.fill({});
        std::erase_if(FTrees, [](const auto& entry) { return !entry.second.InUse; });
    }

private:
    struct TRecent {
        TTreeEntry* Entry = nullptr;
        QString Text;  // the characters the entry was last found by
    };
    static constexpr int kSlotBits = 7;
    static constexpr size_t kRecentSlots = size_t(1) << kSlotBits;
    static size_t Slot(const QString& text) {
        // Multiplied, so that texts allocated one after another spread over the slots.
        const uint64_t address = reinterpret_cast<uintptr_t>(text.constData()) >> 4;
        return (address * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits);
    }

    TTreeMap FTrees;
    std::array<std::array<TRecent, 2>, kRecentSlots> FRecent{};
};

TTreeCache& ThreadCache() {
    thread_local TTreeCache cache;
    return cache;
}

// A parsed tree ready for one evaluation, taken from the thread's cache or parsed now, and given
// back when the lease ends. A text being evaluated further up the stack (a variable event that
// evaluates the same text) gets a tree of its own.
class TTreeLease {
public:
    TTreeLease(const IKlvDatasetLookup* dataManager, const QString& text,
               const TGetVariableEvent& variableEvent) {
        TTreeCache& cache = ThreadCache();
        TTreeEntry* found = CachesEnabled() ? cache.Find(dataManager, text) : nullptr;
        if (!CachesEnabled() || (found && found->second.InUse)) {
            FOwned = std::make_unique<TExprParser>(dataManager, text, variableEvent);
            FParser = FOwned.get();
            return;
        }
        if (found) {
            found->second.InUse = true;
            bool same = false;
            try {
                same = found->second.Parser->Rebind(dataManager, variableEvent);
            } catch (...) {
                found->second.InUse = false;
                throw;
            }
            if (same) {
                FEntry = &found->second;
                FParser = FEntry->Parser.get();
                return;
            }
            cache.Erase(found);
        }
        auto parser = std::make_unique<TExprParser>(dataManager, text, variableEvent);
        if (cache.Size() >= kMaxCachedTrees) cache.EvictUnused();
        TCachedTree& entry = cache.Insert(TTreeKey{dataManager, text});
        entry.Parser = std::move(parser);
        entry.InUse = true;
        FEntry = &entry;
        FParser = entry.Parser.get();
    }
    ~TTreeLease() {
        if (FEntry) FEntry->InUse = false;
    }
    TTreeLease(const TTreeLease&) = delete;
    TTreeLease& operator=(const TTreeLease&) = delete;

    TExprParser& Parser() const { return *FParser; }

private:
    TCachedTree* FEntry = nullptr;
    std::unique_ptr<TExprParser> FOwned;
    TExprParser* FParser = nullptr;
};

bool HasNoAccumulatedValue(const Variant& value) {
    // Compared with an empty text rather than copied out: this runs for every step.
    static const Variant kNoText{QString()};
    return value.IsEmptyOrNull() ||
           (value.IsString() && value.Compare(kNoText) == TVariantRelationship::vrEqual);
}

// The new value of a calculation step as its text reads as a number (StrToFloatDef of
// GetValueStr). The text is written only for values that are no plain number: a number's text
// cannot fail, and is read back without being written (FloatTextValue).
class TStepValue {
public:
    TStepValue(const Variant& value, const QString& format) : FValue(value) {
        if (!IsPlainNumber(value)) FText = value.IsNull() ? QString() : GetValueStr(value, format);
    }

    double Number() const {
        if (FText) return StrToFloatDef(*FText, 0);
        if (FValue.VarType() == TVarType::varDouble) return FloatTextValue(FValue.AsDouble());
        return static_cast<double>(FValue.AsInt64());
    }

private:
    static bool IsPlainNumber(const Variant& value) {
        switch (value.VarType()) {
        case TVarType::varSmallint:
        case TVarType::varInteger:
        case TVarType::varInt64:
        case TVarType::varDouble: return true;
        default: return false;
        }
    }

    const Variant& FValue;
    std::optional<QString> FText;
};

// The accumulated value a and the new value b are read only where the kind of calculation uses
// them: a count never reads b, a running average reads a only to restart from it.
double Accumulate(TCalcType calcType, const Variant& currentValue, const TStepValue& step,
                  TCalcAccumulator& accumulator) {
    const bool first = HasNoAccumulatedValue(currentValue);
    const auto a = [&] { return first ? 0 : StrToFloatDef(currentValue.AsString(), 0); };
    const auto b = [&] { return step.Number(); };
    switch (calcType) {
    case TCalcType::ctCount: return a() + 1;
    case TCalcType::ctSum: return a() + b();
    case TCalcType::ctLowest: return first ? b() : std::min(a(), b());
    case TCalcType::ctHighest: return first ? b() : std::max(a(), b());
    case TCalcType::ctAverage:
        if (first)
            accumulator = TCalcAccumulator();
        else if (accumulator.Count == 0)
            accumulator = TCalcAccumulator{a(), 1};
        accumulator.Sum += b();
        ++accumulator.Count;
        return accumulator.Sum / static_cast<double>(accumulator.Count);
    case TCalcType::ctNothing: break;
    }
    return b();
}

// The field of a tree that is a single field reference, and the name it was looked up by.
TFieldReference FieldOf(const TTreeLease& tree) {
    const TExprNode* root = tree.Parser().Root();
    if (root->FKind != TExprNodeKind::enField) return {};
    return {root->FField, root->FData.AsString()};
}

// One step of a running calculation over the value of the tree (null without one).
Variant CalculatedWith(const TTreeLease* tree, const QString& format, TCalcType calcType,
                       const Variant& currentValue, TCalcAccumulator* accumulator) {
    try {
        const Variant value = tree ? tree->Parser().Evaluate() : Variant::Null();
        if (calcType == TCalcType::ctNothing)
            return Variant(value.IsNull() ? QString() : GetValueStr(value, format));
        TCalcAccumulator pairwise;
        const double result = Accumulate(calcType, currentValue, TStepValue(value, format),
                                         accumulator ? *accumulator : pairwise);
        return Variant(FloatToStr(result));
    } catch (const std::exception&) {
        return currentValue;  // a failed step leaves the running value as it was
    }
}

}  // namespace

Variant EvaluateValue(const IKlvDatasetLookup* dataManager, const QString& text,
                      const TGetVariableEvent& variableEvent) {
    if (text.isEmpty()) return Variant::Null();
    TTreeLease tree(dataManager, text, variableEvent);
    return tree.Parser().Evaluate();
}

bool ValueIsField(const IKlvDatasetLookup* dataManager, const QString& text,
                  const TGetVariableEvent& variableEvent) {
    return ValueFieldReference(dataManager, text, variableEvent).Field != nullptr;
}

TFieldReference ValueFieldReference(const IKlvDatasetLookup* dataManager, const QString& text,
                                    const TGetVariableEvent& variableEvent) {
    if (text.isEmpty()) return {};
    TTreeLease tree(dataManager, text, variableEvent);
    return FieldOf(tree);
}

Variant GetCalculatedValue(const IKlvDatasetLookup* dataManager, const QString& text,
                           const QString& format, TCalcType calcType, const Variant& currentValue,
                           [[maybe_unused]] const Variant& previousValue,
                           const TGetVariableEvent& variableEvent, TCalcAccumulator* accumulator) {
    std::optional<TTreeLease> tree;
    if (!text.isEmpty()) tree.emplace(dataManager, text, variableEvent);
    return CalculatedWith(tree ? &*tree : nullptr, format, calcType, currentValue, accumulator);
}

TFieldOrValue FieldOrValue(const IKlvDatasetLookup* dataManager, const QString& text,
                           const Variant& currentValue, const TGetVariableEvent& variableEvent) {
    std::optional<TTreeLease> tree;
    if (!text.isEmpty()) {
        tree.emplace(dataManager, text, variableEvent);
        if (TFieldReference reference = FieldOf(*tree); reference.Field)
            return {Variant(), std::move(reference)};
    }
    return {CalculatedWith(tree ? &*tree : nullptr, QString(), TCalcType::ctNothing, currentValue,
                           nullptr),
            {}};
}

void ClearExpressionCache() { ThreadCache().EvictUnused(); }

}  // namespace klv
