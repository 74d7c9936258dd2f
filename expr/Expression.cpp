#include "expr/Expression.h"

#include "expr/DisplayFormat.h"
#include "expr/ExprParser.h"
#include "platform/core/NumberFormat.h"

#include <QHashFunctions>

#include <algorithm>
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
    size_t operator()(const TTreeKey& key) const
    {
        return qHash(key.Text) ^ std::hash<const void*>()(key.DataManager);
    }
};

struct TCachedTree {
    std::unique_ptr<TExprParser> Parser;
    bool InUse = false;
};

using TTreeCache = std::unordered_map<TTreeKey, TCachedTree, TTreeKeyHash>;

TTreeCache& ThreadCache()
{
    thread_local TTreeCache cache;
    return cache;
}

void EvictUnused(TTreeCache& cache)
{
    std::erase_if(cache, [](const auto& entry) { return !entry.second.InUse; });
}

// A parsed tree ready for one evaluation, taken from the thread's cache or parsed now, and given
// back when the lease ends. A text being evaluated further up the stack (a variable event that
// evaluates the same text) gets a tree of its own.
class TTreeLease {
public:
    TTreeLease(const IKlvDatasetLookup* dataManager, const QString& text,
               const TGetVariableEvent& variableEvent)
    {
        TTreeCache& cache = ThreadCache();
        TTreeKey key{dataManager, text};
        auto it = cache.find(key);
        if (it != cache.end() && it->second.InUse) {
            FOwned = std::make_unique<TExprParser>(dataManager, text, variableEvent);
            FParser = FOwned.get();
            return;
        }
        if (it != cache.end()) {
            it->second.InUse = true;
            bool same = false;
            try {
                same = it->second.Parser->Rebind(dataManager, variableEvent);
            } catch (...) {
                it->second.InUse = false;
                throw;
            }
            if (same) {
                FEntry = &it->second;
                FParser = FEntry->Parser.get();
                return;
            }
            cache.erase(it);
        }
        auto parser = std::make_unique<TExprParser>(dataManager, text, variableEvent);
        if (cache.size() >= kMaxCachedTrees)
            EvictUnused(cache);
        TCachedTree& entry = cache[std::move(key)];
        entry.Parser = std::move(parser);
        entry.InUse = true;
        FEntry = &entry;
        FParser = entry.Parser.get();
    }
    ~TTreeLease()
    {
        if (FEntry)
            FEntry->InUse = false;
    }
    TTreeLease(const TTreeLease&) = delete;
    TTreeLease& operator=(const TTreeLease&) = delete;

    TExprParser& Parser() const { return *FParser; }

private:
    TCachedTree* FEntry = nullptr;
    std::unique_ptr<TExprParser> FOwned;
    TExprParser* FParser = nullptr;
};

bool HasNoAccumulatedValue(const Variant& value)
{
    return value.IsEmptyOrNull() || (value.IsString() && value.AsString().isEmpty());
}

// The accumulated value a and the new value b are read only where the kind of calculation uses
// them: a count never reads b, a running average reads a only to restart from it.
double Accumulate(TCalcType calcType, const Variant& currentValue, const QString& valueText,
                  TCalcAccumulator& accumulator)
{
    const bool first = HasNoAccumulatedValue(currentValue);
    const auto a = [&] { return first ? 0 : StrToFloatDef(currentValue.AsString(), 0); };
    const auto b = [&] { return StrToFloatDef(valueText, 0); };
    switch (calcType) {
    case TCalcType::ctCount:
        return a() + 1;
    case TCalcType::ctSum:
        return a() + b();
    case TCalcType::ctLowest:
        return first ? b() : std::min(a(), b());
    case TCalcType::ctHighest:
        return first ? b() : std::max(a(), b());
    case TCalcType::ctAverage:
        if (first)
            accumulator = TCalcAccumulator();
        else if (accumulator.Count == 0)
            accumulator = TCalcAccumulator{a(), 1};
        accumulator.Sum += b();
        ++accumulator.Count;
        return accumulator.Sum / static_cast<double>(accumulator.Count);
    case TCalcType::ctNothing:
        break;
    }
    return b();
}

}  // namespace

Variant EvaluateValue(const IKlvDatasetLookup* dataManager, const QString& text,
                      const TGetVariableEvent& variableEvent)
{
    if (text.isEmpty())
        return Variant::Null();
    TTreeLease tree(dataManager, text, variableEvent);
    return tree.Parser().Evaluate();
}

bool ValueIsField(const IKlvDatasetLookup* dataManager, const QString& text,
                  const TGetVariableEvent& variableEvent)
{
    return ValueFieldReference(dataManager, text, variableEvent).Field != nullptr;
}

TFieldReference ValueFieldReference(const IKlvDatasetLookup* dataManager, const QString& text,
                                    const TGetVariableEvent& variableEvent)
{
    if (text.isEmpty())
        return {};
    TTreeLease tree(dataManager, text, variableEvent);
    const TExprNode* root = tree.Parser().Root();
    if (root->FKind != TExprNodeKind::enField)
        return {};
    return {root->FField, root->FData.AsString()};
}

Variant GetCalculatedValue(const IKlvDatasetLookup* dataManager, const QString& text,
                           const QString& format, TCalcType calcType, const Variant& currentValue,
                           [[maybe_unused]] const Variant& previousValue,
                           const TGetVariableEvent& variableEvent, TCalcAccumulator* accumulator)
{
    std::optional<TTreeLease> tree;
    if (!text.isEmpty())
        tree.emplace(dataManager, text, variableEvent);
    try {
        const Variant value = tree ? tree->Parser().Evaluate() : Variant::Null();
        const QString valueText = value.IsNull() ? QString() : GetValueStr(value, format);
        if (calcType == TCalcType::ctNothing)
            return Variant(valueText);
        TCalcAccumulator pairwise;
        const double result =
            Accumulate(calcType, currentValue, valueText, accumulator ? *accumulator : pairwise);
        return Variant(FloatToStr(result));
    } catch (const std::exception&) {
        return currentValue;  // a failed step leaves the running value as it was
    }
}

void ClearExpressionCache() { EvictUnused(ThreadCache()); }

}  // namespace klv
