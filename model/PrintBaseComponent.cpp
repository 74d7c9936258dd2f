#include "model/PrintBaseComponent.h"

#include "model/AsciiText.h"
#include "model/FrameDrawing.h"
#include "model/KlvProcess.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/Rect.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterError.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace klv {

namespace {

// The names system data answer to, in TKlvSysDataType order. The message texts never change
// once loaded, and variables are looked up for every evaluation that names one.
const std::array<QString, KlvSysDataTypeCount>& SysDataNames() {
    static const std::array<QString, KlvSysDataTypeCount> names = [] {
        std::array<QString, KlvSysDataTypeCount> result;
        for (int k = 0; k < KlvSysDataTypeCount; ++k)
            result[static_cast<size_t>(k)] = GetSysDataName(0, static_cast<TKlvSysDataType>(k));
        return result;
    }();
    return names;
}

}  // namespace

const QStringList& KlvOptionNames() {
    static const QStringList names{"roDisableControls"};
    return names;
}

TKvPrintBaseComponent::TKvPrintBaseComponent(TComponent* owner) : TComponent(owner) {}

TKvPrintBaseComponent::~TKvPrintBaseComponent() { ClearPages(); }

const TClassInfo& TKvPrintBaseComponent::StaticClassInfo() {
    using B = TKvPrintBaseComponent;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<B>(QStringLiteral("TKvPrintBaseComponent"), &TComponent::StaticClassInfo())
            .Object("Language", "TKlvLanguage", [](const B& b) { return &b.FLanguage; })
            .Object("KvProperty", "TKvProperty", [](const B& b) { return &b.KvProperty(); })
            .Integer("HelpContext", &B::HelpContext, &B::SetHelpContext).Default(0)
            .Type(QStringLiteral("THelpContext"))
            .Method("OnBeginDoc")
            .Method("OnEndDoc")
            .Method("OnBeginPage", QStringLiteral("TPageEvent"))
            .Method("OnEndPage", QStringLiteral("TPageEvent"))
            .Method("OnPreview")
            .Method("OnBeforePreview")
            .Method("OnAfterPreview")
            .Method("OnBeforePrint")
            .Method("OnAfterPrint")
            .Build();
    // clang-format on
    return info;
}

// --- generation ------------------------------------------------------------------------------

void TKvPrintBaseComponent::Prepare() {
    intCurPassNumber = 1;
    try {
        PrepareStart(true);
        const bool counting = FTwoPass && FCountingFirstPass && MayCountFirstPass();
        try {
            Generate(counting);
        } catch (const std::exception&) {
            if (!counting) throw;
            // A counting pass leaves out work that may fail. What a failed generation leaves
            // must not depend on that: it runs again in full and fails as it always did.
            intCurPassNumber = 1;
            PrepareStart(false);
            FRepeating = true;
            Generate(false);
            FRepeating = false;
        }
    } catch (...) {
        FCountingPass = false;
        FFirstCancel = -1;
        FRepeating = false;
        PrepareEnd();
        intCurPassNumber = 1;
        throw;
    }
    PrepareEnd();
    // Generation is over: from now on the counts come from the stored pages, and the current
    // page, which printing and exporting "the current page" use, is the first.
    intCurPassNumber = 1;
    intCurPage = 0;
    intCurBar = 0;
}

void TKvPrintBaseComponent::Generate(bool counting) {
    RunFirstPass(counting);
    // A cancelled first pass keeps its pages: the second pass would undo the cancel.
    if (FTwoPass && !ProgressCanceled()) {
        intNumBars = NumBars();
        intNumPages = NumPages();
        intCurPassNumber = 2;
        // The printer's own settings were saved before the first pass; those are restored.
        PrepareStart(false);
        PrepareReport();
    }
}

void TKvPrintBaseComponent::RunFirstPass(bool counting) {
    FCountingPass = counting;
    FCancelTests = 0;
    FFirstCancel = -1;
    if (FAnimatedStatus)
        ShowModalCallBack([this] { PrepareReport(); });
    else
        PrepareReport();
    FCountingPass = false;
    if (!counting || FFirstCancel < 0) return;
    // The pages a cancel leaves are those of a full pass stopped at the same point. The dialog
    // stays as it is: its Cancel still ends the generation after this pass.
    FOutlines.Clear();
    FCancelTests = 0;
    FRepeating = true;
    PrepareReport();
    FRepeating = false;
    FFirstCancel = -1;
}

bool TKvPrintBaseComponent::GenerationCancelled() {
    ++FCancelTests;
    if (FRepeating && FFirstCancel >= 0) return FCancelTests >= FFirstCancel;
    const bool cancelled = ProgressCanceled();
    if (cancelled && FCountingPass && FFirstCancel < 0) FFirstCancel = FCancelTests;
    return cancelled;
}

bool TKvPrintBaseComponent::GenerationWatched() const {
    return OnBeginDoc || OnEndDoc || OnBeginPage || OnEndPage || OnGetVariable;
}

void TKvPrintBaseComponent::PrepareReport() {
    intCurPage = -1;
    intCurBar = 0;
}

void TKvPrintBaseComponent::BeginDoc() {
    FPrepared = false;
    if (OnBeginDoc) OnBeginDoc(this);
    FStatus = TStatus::stPrinting;
    ClearPages();
}

void TKvPrintBaseComponent::EndDoc() {
    EndRecording();
    FStatus = TStatus::stPrinted;
    if (OnEndDoc) OnEndDoc(this);
    FPrepared = true;
}

void TKvPrintBaseComponent::NewPage(bool isNewBar) {
    if (intCurPage >= 0 && OnEndPage) OnEndPage(this, intCurPage + 1, intCurBar);
    if (isNewBar) {
        ++intCurBar;
        intCurPage = 0;
    } else {
        ++intCurPage;
    }
    if (FAnimatedStatus) ReportPageProgress();

    auto page = std::make_unique<TPageInfo>();
    page->intNumPage = intCurPage;
    page->intNumBar = intCurBar;
    page->OffsetLeft = FPrinterSetting.GetPageOffsetLeft();
    page->OffsetRight = FPrinterSetting.GetPageOffsetRight();
    page->OffsetTop = FPrinterSetting.GetPageOffsetTop();
    page->OffsetBottom = FPrinterSetting.GetPageOffsetBottom();
    page->SetPageWidth(FPrinterSetting.PageWidthPixels());
    page->SetPageHeight(FPrinterSetting.PageHeightPixels());
    TPageInfo& added = *page;
    FPages.push_back(std::move(page));
    CountStoredPage(added, FPages.size() - 1);
    added.SetSpill(&FSpill);

    intCurHeight = added.OffsetTop;
    intMaxPageHeight = added.PageHeight() - added.OffsetBottom;

    EndRecording();
    FRecording = &added;
    FMFCanvas = std::make_unique<TMetafileCanvas>(
        added.Data(), nullptr, QString::fromLatin1(KlvMetafileCreator), ProductVersion());
    DrawKlvFrame(*FMFCanvas, FFrame,
                 TRect{added.OffsetLeft, added.OffsetTop, added.PageWidth() - added.OffsetRight,
                       added.PageHeight() - added.OffsetBottom});
    if (OnBeginPage) OnBeginPage(this, intCurPage + 1, intCurBar);
}

void TKvPrintBaseComponent::ReportPageProgress() {
    const int shift = GetLanguageShift();
    QString prefix;
    int position = 0;
    if (FTwoPass && intCurPassNumber == 2) {
        prefix = GetString(shift, msg::SecondPass);
        position = NumPages() * intCurBar + intCurPage;
    } else if (FTwoPass) {
        prefix = GetString(shift, msg::FirstPass);
    }
    const QString text =
        prefix + Format(GetString(shift, msg::PreparingPage), {intCurPage + 1, intCurBar + 1});
    UpdateProgressDlg(text, position);
}

void TKvPrintBaseComponent::OpenProgress(int statusMessage, int max) {
    const int shift = GetLanguageShift();
    CreateProgressDlg(shift, DocumentTitle(), GetString(shift, statusMessage),
                      GetString(shift, msg::Cancel), 0, max, 0);
}

void TKvPrintBaseComponent::PrepareStart(bool savePrinter) {
    SetBusyCursor(true);
    if (FAnimatedStatus) OpenProgress(msg::Preparing, InSecondPass() ? PageCount() : 0);
    FOutlines.Clear();
    if (savePrinter) SavePrinter();
    ApplyPrinterSetting();
}

void TKvPrintBaseComponent::PrepareEnd() {
    RestorePrinter();
    if (FAnimatedStatus) DestroyProgressDlg();
    SetBusyCursor(false);
}

void TKvPrintBaseComponent::PrintStart() {
    if (FAnimatedStatus) OpenProgress(msg::Printing, PageCount());
    SavePrinter();
    ApplyPrinterSetting();
}

void TKvPrintBaseComponent::PrintEnd() {
    RestorePrinter();
    if (FAnimatedStatus) DestroyProgressDlg();
}

void TKvPrintBaseComponent::SavePrinter() {
    FOldPrinterSetting.GetPrinterSettings();
    FOldPrinterIndex = Printer().PrinterIndex();
    FPrinterSaved = true;
}

void TKvPrintBaseComponent::RestorePrinter() {
    if (!FPrinterSaved) return;
    FPrinterSaved = false;
    try {
        Printer().SetPrinterIndex(FOldPrinterIndex);
        FOldPrinterSetting.SetPrinterSettings(Printer());
    } catch (const EPrinter&) {
        // The printer went away or is busy: it keeps the state it has.
    }
}

void TKvPrintBaseComponent::ApplyPrinterSetting() {
    // The report's printer was made current when PrinterIndex was set; a restore after an
    // earlier run may have changed that since.
    const int index = FPrinterSetting.PrinterIndex();
    if (index >= 0) {
        try {
            Printer().SetPrinterIndex(index);
        } catch (const EPrinter&) {
            // Not on this machine: the current printer is used.
        }
    }
    FPrinterSetting.SetPrinterSettings(Printer());
}

void TKvPrintBaseComponent::SetBusyCursor(bool busy) {
    if (busy == FBusyCursor || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    FBusyCursor = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// --- page store ------------------------------------------------------------------------------

int TKvPrintBaseComponent::NumBars() const {
    if (InSecondPass()) return intNumBars;
    return FStoredBars;
}

int TKvPrintBaseComponent::NumPages() const {
    if (InSecondPass()) return intNumPages;
    if (FPages.empty()) return 1;
    return FStoredPages;
}

namespace {

uint64_t PageKey(int page, int bar) { return uint64_t(uint32_t(bar)) << 32 | uint32_t(page); }

}  // namespace

void TKvPrintBaseComponent::CountStoredPage(const TPageInfo& page, size_t index) {
    FStoredPages = std::max(FStoredPages, page.intNumPage + 1);
    FStoredBars = std::max(FStoredBars, page.intNumBar + 1);
    FFirstPage.try_emplace(PageKey(page.intNumPage, page.intNumBar), index);
}

void TKvPrintBaseComponent::EndRecording() {
    FMFCanvas.reset();
    if (FRecording) FRecording->Data();  // counts the finished drawing
    FRecording = nullptr;
}

// Export and save walk every page and bar index: a look-up must not walk the store.
TPageInfo* TKvPrintBaseComponent::GetPage(int page, int bar) const {
    const auto found = FFirstPage.find(PageKey(page, bar));
    return found == FFirstPage.end() ? nullptr : FPages[found->second].get();
}

TPageInfo* TKvPrintBaseComponent::CurrentPage() const { return GetPage(intCurPage, intCurBar); }

void TKvPrintBaseComponent::SetPages(std::vector<std::unique_ptr<TPageInfo>> pages) {
    ClearPages();
    FPages = std::move(pages);
    for (size_t i = 0; i < FPages.size(); ++i) {
        CountStoredPage(*FPages[i], i);
        FPages[i]->SetSpill(&FSpill);
    }
    // A loaded store is a finished document, though none was generated: no document events.
    FStatus = TStatus::stPrinted;
    FPrepared = true;
}

void TKvPrintBaseComponent::ClearPages() {
    FMFCanvas.reset();  // it records into one of the pages
    FRecording = nullptr;
    FPages.clear();
    FFirstPage.clear();
    FSpill.Reset();
    FStoredPages = 0;
    FStoredBars = 0;
}

// --- system data and variables ---------------------------------------------------------------

Variant TKvPrintBaseComponent::GetSysDataValue(TKlvSysDataType kind) const {
    // The clock only for the kinds that show it: reading it costs a time-zone check each time.
    switch (kind) {
    case TKlvSysDataType::sdDate: return Variant(int32_t(std::trunc(Now())));
    case TKlvSysDataType::sdTime: {
        const TDateTime now = Now();
        return Variant(now - std::trunc(now));
    }
    case TKlvSysDataType::sdDateTime: return Variant::FromDateTime(Now());
    case TKlvSysDataType::sdAuthor: return Variant(FKvProperty.Author());
    case TKlvSysDataType::sdReportTitle: return Variant(FKvProperty.Title());
    case TKlvSysDataType::sdSubject: return Variant(FKvProperty.Subject());
    case TKlvSysDataType::sdKeywords: return Variant(FKvProperty.Keywords());
    case TKlvSysDataType::sdPageNo:
        return Variant(GetPageNoCountBy() * (intCurPage + 1) + GetPageNoStartAt());
    case TKlvSysDataType::sdPageCount: return Variant(NumPages());
    case TKlvSysDataType::sdBarNo: return Variant(intCurBar + 1);
    case TKlvSysDataType::sdBarCount: return Variant(NumBars());
    case TKlvSysDataType::sdColumnNo: return Variant(GetCurColumn() + 1);
    case TKlvSysDataType::sdColumnCount: return Variant(GetColumnNumber());
    case TKlvSysDataType::sdDetailNo: return Variant(-1);  // the banded report computes its own
    case TKlvSysDataType::sdBandLineNo: return Variant();  // likewise; no value here
    }
    return Variant();
}

void TKvPrintBaseComponent::KlvGetVariable(TComponent* /*Sender*/, const QString& VariableName,
                                           bool& Accept, TFieldType& VariableType, Variant& Value) {
    const QString key = VariableName.trimmed();
    const std::array<QString, KlvSysDataTypeCount>& names = SysDataNames();
    for (int k = 0; k < KlvSysDataTypeCount; ++k) {
        const auto kind = static_cast<TKlvSysDataType>(k);
        const QString& name = names[static_cast<size_t>(k)];
        // The length first, in line: expressions ask for page numbers on every record.
        if (name.size() != key.size() || !SameTextAscii(key, name)) continue;
        Accept = true;
        VariableType = arrSysDataFieldType[static_cast<size_t>(k)];
        Value = GetSysDataValue(kind);
        break;
    }
    if (!Accept) {
        for (int i = 0; i < FVariables.Count(); ++i) {
            const TKlvVariable* variable = FVariables.Items(i);
            if (!SameTextAscii(variable->Name(), key)) continue;
            Accept = true;
            VariableType = TFieldType::ftString;
            Value = variable->CurValue().IsNull() ? Variant(QString()) : variable->CurValue();
            break;
        }
    }
    if (OnGetVariable) OnGetVariable(this, VariableName, Accept, VariableType, Value);
}

TGetVariableEvent TKvPrintBaseComponent::VariableLookup() {
    return [this](TComponent* sender, const QString& name, bool& accept, TFieldType& type,
                  Variant& value) { KlvGetVariable(sender, name, accept, type, value); };
}

int TKvPrintBaseComponent::GetLanguageShift() {
    const int shift = static_cast<int>(FLanguage.GetLangID());
    return (shift >= 0 && shift < KlvLanguageCount) ? shift : 0;
}

QString TKvPrintBaseComponent::ProductVersion() {
    return GetString(0, msg::Banner) + QLatin1Char(' ') + GetString(0, msg::BannerVersion);
}

QString TKvPrintBaseComponent::DocumentTitle() const {
    return FKvProperty.Title().isEmpty() ? ProductVersion() : FKvProperty.Title();
}

// --- TKvPrintComponent -----------------------------------------------------------------------

TKvPrintComponent::TKvPrintComponent(TComponent* owner) : TKvPrintBaseComponent(owner) {
    FFont.SetName(QStringLiteral("Arial"));
}

const TClassInfo& TKvPrintComponent::StaticClassInfo() {
    using P = TKvPrintComponent;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<P>(QStringLiteral("TKvPrintComponent"), &TKvPrintBaseComponent::StaticClassInfo())
            .Object("Font", "TFont", [](const P& p) { return &p.Font(); })
            .Boolean("TwoPass", &P::TwoPass, &P::SetTwoPass).Default(false)
            .Build();
    // clang-format on
    return info;
}

}  // namespace klv
