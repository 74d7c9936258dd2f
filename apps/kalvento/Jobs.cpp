#include "apps/kalvento/Jobs.h"

#include "apps/kalvento/DataBinding.h"
#include "apps/kalvento/FileKind.h"
#include "apps/kalvento/Interrupt.h"
#include "apps/kalvento/OutputFormat.h"
#include "apps/kalvento/PageList.h"
#include "apps/kalvento/ProcessLocale.h"
#include "apps/kalvento/ReportInfo.h"
#include "apps/kalvento/ReportParameters.h"
#include "apps/kalvento/StagedOutput.h"
#include "barcode/KvBarCode.h"
#include "export/ExportEncoding.h"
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
#include <cstdio>
#include <memory>

namespace klv::cli {

namespace {

// Runs `work`; an engine error that is not about `file` yet (its File field) is prefixed with
// it, so every message says which file it is about.
template <class F>
auto AboutFile(const QString& file, F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const EUsageError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (e.File() == file) throw;
        Exception about(file + QStringLiteral(": ") + e.Message());
        about.SetPlace(e);
        about.SetFile(file);
        throw about;
    }
}

// The format and file a convert or render job writes.
struct TTarget {
    TOutputFormat Format;
    QString File;
};

bool IsStandardOutput(const QString& file) { return file == QLatin1String("-"); }

// " (did you mean pdf?)" when a typed format is near a known one.
QString Suggestion(const QString& typed) {
    const std::optional<QString> near = SuggestFormat(typed);
    return near ? QStringLiteral(" (did you mean %1?)").arg(*near) : QString();
}

// `fallback` is the format without -o (and for standard output); an -o whose extension names
// no format is an error, never the fallback.
TTarget ResolveTarget(const TCommandLine& line, const std::optional<TOutputFormat>& fallback) {
    std::optional<TOutputFormat> format;
    if (!line.Format.isNull()) {
        format = FindOutputFormat(line.Format);
        if (!format)
            throw EUsageError(QStringLiteral("unknown format '%1'%2; see kalvento formats")
                                  .arg(line.Format, Suggestion(line.Format)));
    } else if (!line.Output.isEmpty() && !IsStandardOutput(line.Output)) {
        format = FormatOfFileName(line.Output);
        if (!format)
            throw EUsageError(QStringLiteral("cannot tell the format from '%1'%2; give --to FORMAT")
                                  .arg(line.Output, Suggestion(QFileInfo(line.Output).suffix())));
    }
    if (!format) format = fallback;
    if (!format) throw EUsageError(QStringLiteral("give --to FORMAT"));

    TTarget target{*format, line.Output};
    if (target.File.isEmpty())
        target.File =
            QFileInfo(line.Input).completeBaseName() + u'.' + target.Format.Extensions.first();
    if (IsStandardOutput(target.File)) return target;
    const QFileInfo in(line.Input), out(target.File);
    // Checked before any generation, which may take long.
    if (out.isDir())
        throw Exception(target.File + QStringLiteral(": is a folder; give a file name"));
    if (!out.absoluteDir().exists())
        throw Exception(target.File + QStringLiteral(": the folder does not exist"));
    if (in.exists() && out.exists() && in.canonicalFilePath() == out.canonicalFilePath())
        throw EUsageError(
            QStringLiteral("%1: the output would replace the input").arg(target.File));
    return target;
}

// The command line's export options: compressed PDF, text and CSV in UTF-8 unless asked for
// the ANSI code page, which is then said to have lost what it could not hold.
TExportFilterHooks FilterHooks(bool ansiText) {
    TExportFilterHooks hooks;
    hooks.Configure = [ansiText](TKlvExport& filter) {
        const std::pair<const char*, const char*> options[] = {
            {"Compression", "seFlate"}, {"Encoding", ansiText ? "ceAnsi" : "ceUtf8"}};
        // Only filters with these options take them (by published name and value).
        for (const auto& [name, value] : options) {
            const TPropInfo* prop = FindPropInfo(filter, QLatin1String(name));
            const int64_t ordinal = prop ? GetEnumValue(*prop, QLatin1String(value)) : -1;
            if (ordinal >= 0) SetOrdProp(filter, *prop, ordinal);
        }
    };
    hooks.Finished = [](const TKlvExport& filter) {
        const std::int64_t lost = filter.LostCharacters();
        if (lost == 0) return;
        const QString message =
            lost == 1
                ? QStringLiteral("1 character could not be written in %1; use --encoding utf8")
                : QStringLiteral("%2 characters could not be written in %1; use --encoding utf8");
        std::fprintf(stderr, "kalvento: %s\n",
                     message.arg(AnsiCodePageName()).arg(lost).toUtf8().constData());
    };
    return hooks;
}

// The staging of a target, made before the job's work so that an output folder that cannot be
// written is found at once.
std::unique_ptr<TStagedOutput> Stage(const TCommandLine& line, const TTarget& target) {
    auto staged = std::make_unique<TStagedOutput>(target.File, target.Format.Extensions.first());
    if (staged->IsStream() && line.Separate)
        throw EUsageError(
            QStringLiteral("--separate writes several files; %1 takes one: give -o FILE")
                .arg(staged->Name()));
    return staged;
}

// Writes the chosen pages of `component` to the target, whole or not at all.
void WriteTarget(TKvPrintBaseComponent& component, const TTarget& target, TStagedOutput& staged,
                 bool separate, const QStringList& pages, bool ansiText, QTextStream& out) {
    try {
        TInterruptibleProgress::SetExportPhase(true);
        if (target.Format.IsPrepared())
            SavePreparedPages(component, staged.StagedPath(), separate, &pages);
        else
            ExportTo(component, staged.StagedPath(), separate, pages, target.Format.Filter,
                     FilterHooks(ansiText));
        TInterruptibleProgress::SetExportPhase(false);
        CheckInterrupted();
    } catch (const EAbort&) {
        TInterruptibleProgress::SetExportPhase(false);
        throw;
    } catch (const Exception& e) {
        TInterruptibleProgress::SetExportPhase(false);
        const QString message = staged.Unstaged(e.Message());
        const QString name = staged.Name();
        const bool named =
            !e.File().isEmpty() && (QFileInfo(staged.Unstaged(e.File())).absoluteFilePath() ==
                                    QFileInfo(target.File).absoluteFilePath());
        Exception about(named ? message : name + QStringLiteral(": ") + message);
        about.SetPlace(e);
        about.SetFile(target.File);
        throw about;
    }
    const QStringList written = staged.Commit();
    if (written.isEmpty()) throw Exception(target.File + QStringLiteral(": nothing was written"));
    if (staged.IsDescriptor())
        return;  // the descriptor (standard output) holds the document itself
    for (const QString& file : written) out << QDir::cleanPath(file) << '\n';
}

// The 1-based numbers of the pages `component` has stored (in any bar).
std::set<int> StoredPages(const TKvPrintBaseComponent& component) {
    std::set<int> pages;
    for (int i = 0; i < component.PageCount(); ++i)
        pages.insert(component.Pages(i)->intNumPage + 1);
    return pages;
}

enum class TFileKind { fkReport, fkPrepared, fkMetafile };

TFileKind KindOf(const QString& file) {
    static const std::pair<const char*, TFileKind> kKinds[] = {{"klv", TFileKind::fkReport},
                                                               {"qdx", TFileKind::fkPrepared},
                                                               {"emf", TFileKind::fkMetafile}};
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const auto& [ext, kind] : kKinds)
        if (suffix == QLatin1String(ext)) return kind;
    throw Exception(file +
                    QStringLiteral(": unknown kind of file; info reads .klv, .qdx and .emf files"));
}

// Reads the report from the bytes already read, under its file name (as LoadReport does).
void LoadReport(TKalvento& report, const QString& file, const QByteArray& bytes) {
    report.SetFileName(file);
    report.LoadReportFromBytes(bytes, file);
    report.SetFileName(file);
}

QString ListOrNone(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "));
}

// A source given without NAME= is named after the datasets the report reads, which only the
// report can say: read on its own, before any source opens.
void CheckSourcesNamed(const TCommandLine& line, const QByteArray& reportBytes) {
    for (const TNameValue& data : line.Data) {
        if (!data.first.isEmpty()) continue;
        TKalvento report;
        AboutFile(line.Input, [&] { LoadReport(report, line.Input, reportBytes); });
        const QStringList names = DatasetsReferenced(report);
        throw EUsageError(
            QStringLiteral(
                "--data '%1': NAME= is missing; give --data NAME=SOURCE, where the report "
                "reads the datasets %2")
                .arg(data.second, ListOrNone(names)));
    }
}

// Every dataset the report's expressions name must be one of the sources given, or generation
// fails on the first field it cannot find.
void CheckDatasetsGiven(const TCommandLine& line, const TKalvento& report) {
    QStringList given;
    for (const TNameValue& data : line.Data) given << data.first;
    const QStringList named = DatasetsReferenced(report);
    for (const QString& name : named)
        if (!given.contains(name, Qt::CaseInsensitive))
            throw EUsageError(
                QStringLiteral(
                    "%1 reads the datasets %2, but --data gave %3; name each source after "
                    "the dataset it feeds (--data %4=SOURCE)")
                    .arg(line.Input, ListOrNone(named), ListOrNone(given), name));
}

void ApplyLanguage(TKalvento& report, const QString& code) {
    if (code.isNull()) return;
    const std::optional<TKlvLangID> language = LangIDFromCode(code.trimmed().toLower());
    if (!language)
        throw EUsageError(
            QStringLiteral("unknown language '%1'; use en, ru, uk, de, fr, es, sv, cs or nl")
                .arg(code));
    report.Language().SetAutoDetect(false);
    report.Language().SetLanguageID(*language);
}

}  // namespace

TEngineScope::TEngineScope() {
    if (!Application().HasModule(QStringLiteral("model")))
        Application().AddModule(QStringLiteral("model"), RegisterReportModelClasses,
                                UnRegisterReportModelClasses);
    AddBarcodeModule();  // report files may hold barcodes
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
    const std::unique_ptr<TStagedOutput> staged = Stage(line, target);
    TKvPrintBaseComponent component;
    AboutFile(line.Input, [&] { LoadPreparedReport(component, line.Input); });
    if (component.PageCount() == 0)
        throw Exception(line.Input + QStringLiteral(": the prepared report has no pages"));
    const QStringList pages = ParsePageList(line.Pages, StoredPages(component));
    CheckInterrupted();
    WriteTarget(component, target, *staged, line.Separate, pages, line.AnsiText, out);
}

void RunRender(const TCommandLine& line, QTextStream& out) {
    const TTarget target = ResolveTarget(line, FindOutputFormat(QStringLiteral("pdf")));
    SetDefaultFormatSettings(line.Locale.isNull() ? ProcessFormatSettings()
                                                  : NamedFormatSettings(line.Locale));
    const QByteArray reportBytes = ReadWholeFile(line.Input);
    CheckReportFile(line.Input, reportBytes);
    CheckSourcesNamed(line, reportBytes);
    const std::unique_ptr<TStagedOutput> staged = Stage(line, target);
    TComponent holder;  // owns the datasets, the data manager and the report
    auto* report = new TKalvento(&holder);
    // The data comes first, so that the datasets the report names (a sub-detail's) bind to the
    // --data sources of the same name as the report is read.
    auto* manager = new TKlvDataManager(&holder);
    TDataSet* main = BindData(line.Data, *manager, holder);
    report->SetDataManager(manager);
    AboutFile(line.Input, [&] { LoadReport(*report, line.Input, reportBytes); });
    CheckDatasetsGiven(line, *report);
    ApplyLanguage(*report, line.Language);
    const QMap<QString, QString> answers =
        AboutFile(line.Input, [&] { return ApplyParameters(*report, line.Params); });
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
    if (report->PageCount() == 0)
        throw Exception(line.Input + QStringLiteral(": generation produced no pages"));
    const QStringList pages = ParsePageList(line.Pages, StoredPages(*report));
    WriteTarget(*report, target, *staged, line.Separate, pages, line.AnsiText, out);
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
