#pragma once
// What the generation targets share: a headless engine with the virtual printer alone, small
// memory datasets bound under every dataset name a stored report mentions, and a Prepare that
// the progress callback cancels after a few pages (generation reports each page it starts).

#include "export/ExportRegistry.h"
#include "fuzz/FuzzLimits.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/core/ByteCursor.h"
#include "platform/core/StreamReader.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/gfx/FontEngine.h"
#include "platform/print/Printer.h"
#include "platform/ui/HeadlessProgress.h"
#include "platform/ui/UiServices.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>

namespace klv::fuzz {

constexpr int kMaxProgressReports = 12;  // pages and bars started before Cancel is pressed
constexpr int kMaxNames = 24;            // datasets and fields taken from one report

// Offscreen Qt, the model classes and filters registered, the virtual printer writing into a
// temporary folder. Call from LLVMFuzzerInitialize.
inline void StartEngine(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    TFontEngine::Instance();  // made before Qt's statics, so it ends after them (see emf_enumerate)
    RegisterReportModelClasses();
    RegisterKlvExports();
    SetFuzzLimits();
    static QTemporaryDir* dir = new QTemporaryDir;
    TPrinterOptions options;
    options.IncludeSystemQueues = false;
    options.VirtualPrinterFile = dir->filePath(QStringLiteral("printer"));
    ReplacePrinter(std::make_unique<TPrinter>(options));
    TUiServices services;
    int reports = 0;
    services.Progress =
        std::make_shared<THeadlessProgressService>([reports](const TProgressState& state) mutable {
            if (!state.Visible) reports = 0;
            return ++reports < kMaxProgressReports;
        });
    SetUiServices(services);
    std::atexit([] { std::_Exit(0); });
}

// Dataset names and field names a stored report mentions: the identifiers its references hold
// (Dataset, DataSet properties) and the "Name.field" pairs of its texts.
struct TNamesUsed {
    QSet<QString> Datasets;
    QSet<QString> Fields;
};

inline void CollectNames(const TStreamValue& value, const QString& property, TNamesUsed& names) {
    static const QRegularExpression dotted(QStringLiteral("([A-Za-z_]\\w*)\\.([A-Za-z_]\\w*)"));
    if (value.Type == TValueType::vaIdent &&
        property.endsWith(QLatin1String("dataset"), Qt::CaseInsensitive))
        names.Datasets.insert(value.Text.section(u'.', -1));
    if (!value.Text.isEmpty() && value.Type != TValueType::vaIdent)
        for (auto it = dotted.globalMatch(value.Text);
             it.hasNext() && names.Fields.size() < kMaxNames;) {
            const QRegularExpressionMatch m = it.next();
            names.Datasets.insert(m.captured(1));
            names.Fields.insert(m.captured(2));
        }
    for (const TStreamValue& item : value.List) CollectNames(item, property, names);
    for (const TStreamItem& item : value.Items)
        for (const TStreamProperty& p : item.Properties) CollectNames(p.Value, p.Name, names);
}

inline void CollectNames(const TComponentNode& node, TNamesUsed& names) {
    for (const TStreamProperty& p : node.Properties) CollectNames(p.Value, p.Name, names);
    for (const TComponentNode& child : node.Children) CollectNames(child, names);
}

// The names a report file mentions; none when its component tree does not parse.
inline TNamesUsed NamesUsed(const QByteArray& klv) {
    TNamesUsed names;
    try {
        TByteCursor cursor(klv, QStringLiteral("fuzz.klv"));
        const uint32_t banner = cursor.ReadU32();
        cursor.Skip(banner);
        TByteCursor data = TReader::ResourceData(cursor);
        CollectNames(TReader::Parse(data), names);
    } catch (const Exception&) {}
    return names;
}

// Three rows of numbers (one negative, one null) in fields of every name given, plus "Name" and
// "Amount"; listed in `manager` under each dataset name (at most kMaxNames).
inline void BindMemoryData(const TNamesUsed& names, TKlvDataManager& manager, TComponent& owner) {
    QSet<QString> fields = names.Fields;
    fields.insert(QStringLiteral("Name"));
    fields.insert(QStringLiteral("Amount"));
    int bound = 0;
    for (const QString& name : names.Datasets) {
        if (++bound > kMaxNames) break;
        auto* data = new TMemoryDataSet(&owner);
        for (const QString& field : fields) data->AddField(field, TFieldType::ftFloat);
        for (const Variant& v : {Variant(1), Variant(2.5), Variant(-3)})
            data->AppendRecord(std::vector<Variant>(size_t(fields.size()), v));
        data->AppendRecord({});
        data->Open();
        TKlvDataset* item = manager.Datasets().Add();
        item->SetDataset(data);
        item->SetCaption(name);
    }
}

// Prepare, cancelled by the progress callback after a few pages; klv exceptions are the report's
// own faults (missing fields, bad expressions) and end the run quietly.
inline void PrepareSome(TKalvento& report) {
    report.SetAnimatedStatus(true);
    try {
        report.Prepare();
    } catch (const Exception&) {}
}

}  // namespace klv::fuzz
