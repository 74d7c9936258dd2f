// Expression text comes from report files: any text must parse, evaluate and run one step of a
// running calculation without crashing, failing only with the library's exceptions. The input
// is the UTF-8 text, evaluated against one record of a small dataset; every name the dataset
// lacks is accepted as a variable whose type comes from the name's length.

#include "expr/ExprParser.h"
#include "expr/Expression.h"
#include "platform/core/Exception.h"
#include "platform/data/MemoryDataSet.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

using namespace klv;

class TFuzzLookup : public IKlvDatasetLookup {
public:
    explicit TFuzzLookup(TDataSet* dataSet) : FDataSet(dataSet) {}
    int DatasetCount() const override { return 1; }
    TDataSet* DatasetAt(int) const override { return FDataSet; }
    QString CaptionAt(int) const override { return QStringLiteral("T"); }

private:
    TDataSet* FDataSet;
};

TMemoryDataSet& Table() {
    static TMemoryDataSet* table = [] {
        auto* t = new TMemoryDataSet();
        t->SetName(QStringLiteral("Tab"));
        t->AddField(QStringLiteral("N"), TFieldType::ftInteger);
        t->AddField(QStringLiteral("F"), TFieldType::ftFloat);
        t->AddField(QStringLiteral("S"), TFieldType::ftString, 10);
        t->AddField(QStringLiteral("D"), TFieldType::ftDateTime);
        t->AddField(QStringLiteral("M"), TFieldType::ftMemo);
        t->AddField(QStringLiteral("Z"), TFieldType::ftInteger);
        t->AppendRecord(
            {int32_t{3}, 2.5, "abc", Variant::FromDateTime(45000.5), "memo", Variant::Null()});
        t->Open();
        return t;
    }();
    return *table;
}

void Variable(TComponent*, const QString& name, bool& accept, TFieldType& type, Variant& value) {
    static const TFieldType types[] = {TFieldType::ftString,  TFieldType::ftInteger,
                                       TFieldType::ftFloat,   TFieldType::ftDateTime,
                                       TFieldType::ftBoolean, TFieldType::ftMemo};
    accept = name.size() % 7 != 0;
    type = types[static_cast<size_t>(name.size()) % std::size(types)];
    value =
        name.size() % 3 == 0 ? Variant(name) : Variant(int32_t{static_cast<int32_t>(name.size())});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFuzzLookup lookup(&Table());
    const TGetVariableEvent event = Variable;
    try {
        TExprParser parser(&lookup, text, event);
        parser.Evaluate();
    } catch (const klv::Exception&) {}
    try {
        EvaluateValue(&lookup, text, event);
        GetCalculatedValue(&lookup, text, QStringLiteral("@N "), TCalcType::ctAverage, Variant("1"),
                           Variant::Null(), event);
    } catch (const klv::Exception&) {}
    return 0;
}
