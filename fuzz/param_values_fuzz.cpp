// `--param` values: the input's lines become the values of the orders sample's two parameters
// (the first line MinTotal, which its expressions convert to a number, the second Heading) and
// further raw `--param` arguments; they go through the command line's parser and ApplyParameters
// into the report, which is then generated for a few pages over a memory dataset. Only klv
// exceptions may come out. Seeds: a few hand-written value lines.

#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/ReportParameters.h"
#include "examples/SampleReports.h"
#include "fuzz/GenerationHarness.h"
#include "platform/ui/HeadlessParameterPrompt.h"

namespace {

QByteArray* gOrders = nullptr;  // the orders sample as a report file

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    klv::fuzz::StartEngine(argc, argv);
    for (const klv::demo::TSampleReport& sample : klv::demo::SampleReports())
        if (sample.Name == QLatin1String("orders")) {
            klv::TKalvento report;
            klv::demo::BuildSampleReport(sample, report);
            gOrders = new QByteArray(report.SaveReportToBytes());
        }
    return gOrders ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(QLatin1Char('\n'));
    QStringList args{QStringLiteral("render"),  QStringLiteral("orders.klv"),
                     QStringLiteral("--param"), QStringLiteral("MinTotal=") + lines.value(0),
                     QStringLiteral("--param"), QStringLiteral("Heading=") + lines.value(1)};
    for (qsizetype i = 2; i < lines.size(); ++i) args << QStringLiteral("--param") << lines[i];
    klv::TComponent holder;
    auto* manager = new klv::TKlvDataManager(&holder);
    klv::fuzz::BindMemoryData(klv::fuzz::NamesUsed(*gOrders), *manager, holder);
    auto* report = new klv::TKalvento(&holder);
    report->SetDataManager(manager);
    report->LoadReportFromBytes(*gOrders, QStringLiteral("orders.klv"));
    QMap<QString, QString> answers;
    try {
        answers = klv::cli::ApplyParameters(*report, klv::cli::ParseCommandLine(args).Params);
    } catch (const klv::Exception&) {
        return 0;
    }
    klv::TUiServices services = klv::UiServices();
    services.ParameterPrompt = std::make_shared<klv::THeadlessParameterPrompt>(answers);
    klv::SetUiServices(services);
    klv::fuzz::PrepareSome(*report);
    return 0;
}
