#include "apps/kalvento/Jobs.h"

#include "apps/kalvento/DataSource.h"
#include "apps/kalvento/Interrupt.h"
#include "apps/kalvento/OutputFormat.h"
#include "apps/kalvento/PageList.h"
#include "apps/kalvento/ReportInfo.h"
#include "apps/kalvento/ReportParameters.h"
#include "apps/kalvento/StagedOutput.h"
#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/PreparedReport.h"
#include "model/ReportFile.h"
#include "platform/core/Application.h"
#include "platform/core/FileIO.h"
#include "platform/data/DataSet.h"
#include "platform/ui/HeadlessParameterPrompt.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace klv::cli {

namespace {

// Runs `work`; an engine error that does not name `file` yet is prefixed with it, so every
// message says which file it is about.
template <class F>
auto AboutFile(const QString& file, F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const EUsageError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (e.Message().contains(file)) throw;
        throw Exception(file + QStringLiteral(": ") + e.Message());
    }
}

// The format and file a convert or render job writes.
struct TTarget {
    TOutputFormat Format;
    QString File;
};

TTarget ResolveTarget(const TCommandLine& line, const std::optional<TOutputFormat>& fallback) {
    std::optional<TOutputFormat> format;
    if (!line.Format.isNull()) {
        format = FindOutputFormat(line.Format);
        if (!format)
            throw EUsageError(QStringLiteral("unknown format '%1' (see kalvento formats)").arg(line.Format));
    } else if (!line.Output.isEmpty()) {
        format = FormatOfFileName(line.Output);
        if (!format && !fallback)
            throw EUsageError(QStringLiteral("cannot tell the format from '%1'; give --to FORMAT").arg(line.Output));
    }
    if (!format) format = fallback;
    if (!format) throw EUsageError(QStringLiteral("give --to FORMAT or -o OUT"));

    TTarget target{*format, line.Output};
    if (target.File.isEmpty())
        target.File = QFileInfo(line.Input).completeBaseName() + u'.' + target.Format.Extensions.first();
    const QFileInfo in(line.Input), out(target.File);
    // Checked before any generation, which may take long.
    if (out.isDir()) throw Exception(target.File + QStringLiteral(": is a folder; give a file name"));
    if (!out.absoluteDir().exists()) throw Exception(target.File + QStringLiteral(": the folder does not exist"));
    if (in.exists() && out.exists() && in.canonicalFilePath() == out.canonicalFilePath())
        throw EUsageError(QStringLiteral("%1: the output would replace the input").arg(target.File));
    return target;
}

// Writes the chosen pages of `component` to the target, whole or not at all.
void WriteTarget(TKvPrintBaseComponent& component, const TTarget& target, bool separate, const QStringList& pages,
                 QTextStream& out) {
    TStagedOutput staged(target.File);
    try {
        TInterruptibleProgress::SetExportPhase(true);
        if (target.Format.IsPrepared())
            SavePreparedPages(component, staged.StagedPath(), separate, &pages);
        else
            ExportTo(component, staged.StagedPath(), separate, pages, target.Format.Filter);
        TInterruptibleProgress::SetExportPhase(false);
    } catch (const EAbort&) {
        TInterruptibleProgress::SetExportPhase(false);
        throw;
    } catch (const Exception& e) {
        TInterruptibleProgress::SetExportPhase(false);
        const QString message = staged.Unstaged(e.Message());
        throw Exception(message.contains(target.File) ? message : target.File + QStringLiteral(": ") + message);
    }
    CheckInterrupted();
    const QStringList written = staged.Commit();
    if (written.isEmpty()) throw Exception(target.File + QStringLiteral(": nothing was written"));
    for (const QString& file : written) out << QDir::cleanPath(file) << '\n';
}

// The 1-based numbers of the pages `component` has stored (in any bar).
std::set<int> StoredPages(const TKvPrintBaseComponent& component) {
    std::set<int> pages;
    for (int i = 0; i < component.PageCount(); ++i) pages.insert(component.Pages(i)->intNumPage + 1);
    return pages;
}

enum class TFileKind { fkReport, fkPrepared, fkMetafile };

TFileKind KindOf(const QString& file) {
    static const std::pair<const char*, TFileKind> kKinds[] = {
        {"klv", TFileKind::fkReport}, {"qdx", TFileKind::fkPrepared}, {"emf", TFileKind::fkMetafile}};
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const auto& [ext, kind] : kKinds)
        if (suffix == QLatin1String(ext)) return kind;
    throw Exception(file + QStringLiteral(": unknown kind of file; info reads .klv, .qdx and .emf files"));
}

// Binds the --data sources: each opened, listed in `manager` under its name; returns the first.
TDataSet* BindData(const TCommandLine& line, TKlvDataManager& manager, TComponent& owner) {
    TDataSet* main = nullptr;
    for (const TNameValue& data : line.Data) {
        const QString what = QStringLiteral("--data %1=%2").arg(data.first, data.second);
        const TDataSource source = ParseDataSource(data.second);
        TDataSet* dataset = nullptr;
        try {
            dataset = CreateDataSet(source, data.first, &owner);
            dataset->Open();
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            throw Exception(what + QStringLiteral(": ") + e.Message());
        }
        TKlvDataset* item = manager.Datasets().Add();
        item->SetDataset(dataset);
        item->SetCaption(data.first);
        if (!main) main = dataset;
    }
    return main;
}

// Makes `main` the report's dataset. Setting it clears the bands' own datasets (the report's rule
// for a change of design), so the ones bound as the file was read are put back.
void SetMainDataSet(TKalvento& report, TDataSet* main) {
    std::vector<TDataSet*> own;
    for (int i = 0; i < report.BandCount(); ++i) own.push_back(report.GetBand(i)->OwnDataset());
    report.SetDataSet(main);
    for (int i = 0; i < report.BandCount(); ++i) report.GetBand(i)->SetDataset(own[size_t(i)]);
}

void ApplyLanguage(TKalvento& report, const QString& code) {
    if (code.isNull()) return;
    const std::optional<TKlvLangID> language = LangIDFromCode(code.trimmed().toLower());
    if (!language)
        throw EUsageError(QStringLiteral("unknown language '%1'; use en, ru, uk, de, fr, es, sv, cs or nl").arg(code));
    report.Language().SetAutoDetect(false);
    report.Language().SetLanguageID(*language);
}

}  // namespace

TEngineScope::TEngineScope() {
    if (!Application().HasModule(QStringLiteral("model")))
        Application().AddModule(QStringLiteral("model"), RegisterReportModelClasses, UnRegisterReportModelClasses);
    AddExportModule();
    Application().Initialize();
}

TEngineScope::~TEngineScope() { Application().Finalize(); }

void RunFormats(QTextStream& out) {
    for (const TOutputFormat& format : OutputFormats())
        out << format.Name.leftJustified(6) << ' ' << format.Description << " (*."
            << format.Extensions.join(QStringLiteral(", *.")) << ")\n";
}

void RunInfo(const TCommandLine& line, QTextStream& out) {
    const QString& file = line.Input;
    const TFileKind kind = KindOf(file);
    AboutFile(file, [&] {
        const QByteArray bytes = ReadWholeFile(file);
        switch (kind) {
        case TFileKind::fkReport: {
            TKalvento report;
            report.LoadReportFromBytes(bytes, file);
            out << file << ": report definition\n" << DescribeReport(report);
            break;
        }
        case TFileKind::fkPrepared: {
            TByteCursor cursor(bytes, file);
            out << file << ": prepared report\n" << DescribePrepared(ReadPreparedReport(cursor));
            break;
        }
        case TFileKind::fkMetafile:
            out << file << ": enhanced metafile\n" << DescribeMetafile(bytes);
            break;
        }
    });
}

void RunConvert(const TCommandLine& line, QTextStream& out) {
    const TTarget target = ResolveTarget(line, std::nullopt);
    TKvPrintBaseComponent component;
    AboutFile(line.Input, [&] { LoadPreparedReport(component, line.Input); });
    if (component.PageCount() == 0) throw Exception(line.Input + QStringLiteral(": the prepared report has no pages"));
    const QStringList pages = ParsePageList(line.Pages, StoredPages(component));
    CheckInterrupted();
    WriteTarget(component, target, line.Separate, pages, out);
}

void RunRender(const TCommandLine& line, QTextStream& out) {
    const TTarget target = ResolveTarget(line, FindOutputFormat(QStringLiteral("pdf")));
    TComponent holder;  // owns the datasets, the data manager and the report
    auto* report = new TKalvento(&holder);
    // The data comes first, so that the datasets the report names (a sub-detail's) bind to the
    // --data sources of the same name as the report is read.
    auto* manager = new TKlvDataManager(&holder);
    TDataSet* main = BindData(line, *manager, holder);
    report->SetDataManager(manager);
    AboutFile(line.Input, [&] { report->LoadReport(line.Input); });
    ApplyLanguage(*report, line.Language);
    const QMap<QString, QString> answers = AboutFile(line.Input, [&] { return ApplyParameters(*report, line.Params); });
    SetMainDataSet(*report, main);
    if (line.TwoPass) report->SetTwoPass(true);
    report->SetAnimatedStatus(true);

    TUiServices services = UiServices();
    services.ParameterPrompt = std::make_shared<THeadlessParameterPrompt>(answers);
    const TUiServices previous = SetUiServices(services);
    struct TRestore {
        const TUiServices& Services;
        ~TRestore() { SetUiServices(Services); }
    } restore{previous};

    CheckInterrupted();
    AboutFile(line.Input, [&] { report->Prepare(); });
    CheckInterrupted();
    if (report->PageCount() == 0) throw Exception(line.Input + QStringLiteral(": generation produced no pages"));
    const QStringList pages = ParsePageList(line.Pages, StoredPages(*report));
    WriteTarget(*report, target, line.Separate, pages, out);
}

void RunCommand(const TCommandLine& line, QTextStream& out) {
    CheckInterrupted();
    switch (line.Command) {
    case TCommand::cmFormats: return RunFormats(out);
    case TCommand::cmInfo: return RunInfo(line, out);
    case TCommand::cmConvert: return RunConvert(line, out);
    case TCommand::cmRender: return RunRender(line, out);
    case TCommand::cmNone: break;
    }
    throw EUsageError(QStringLiteral("no command given"));
}

}  // namespace klv::cli
