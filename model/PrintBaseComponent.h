#pragma once
// TKvPrintBaseComponent: the base of every component that produces printable pages. It owns the
// page store (the generated pages, addressed by page within bar and by bar), the printer and
// page settings, the page frame, the language, the document properties, the variables and the
// outlines, and it answers the system data and variable lookup of every expression.
//
// Generation: Prepare runs PrepareReport (overridden by each report kind) once, or twice with
// TwoPass so that the page count is known during the second pass. PrepareReport opens the
// store with BeginDoc, starts every page with NewPage (drawing goes to MFCanvas) and closes it
// with EndDoc. Only the counts are taken from a first pass: unless a handler could watch it
// draw (MayCountFirstPass), it runs as a counting pass, in which the report kind may leave out
// whatever drawing cannot change the layout (see CountingPass).
//
// Pages and bars: a design may be several page widths wide; each strip is a bar generated as a
// run of pages of its own. intCurPage / intCurBar are 0-based; events and page-number system
// data are 1-based pages, with 0-based bars in the page events.

#include "expr/ExprDatasetLookup.h"
#include "model/KlvEnumSet.h"
#include "model/KlvFrame.h"
#include "model/KlvLanguage.h"
#include "model/KlvOutline.h"
#include "model/KlvPrinter.h"
#include "model/KlvVariable.h"
#include "model/KvProperty.h"
#include "model/PageInfo.h"
#include "model/PageSpill.h"
#include "platform/gfx/Font.h"
#include "resources/SysData.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace klv {

class TMetafileCanvas;

enum class TStatus { stIdle, stPrinting, stPrinted };

enum class TKlvOption { roDisableControls };
const QStringList& KlvOptionNames();

using TKlvOptions = TKlvEnumSet<TKlvOption, 1>;

using TNotifyEvent = std::function<void(TComponent* Sender)>;
// Page: 1-based page number; Bar: 0-based bar index.
using TPageEvent = std::function<void(TComponent* Sender, int Page, int Bar)>;

// Creator text of every page metafile's description.
inline constexpr const char* KlvMetafileCreator = "Dulcarin Software";

class TKvPrintBaseComponent : public TComponent {
public:
    explicit TKvPrintBaseComponent(TComponent* owner = nullptr);
    ~TKvPrintBaseComponent() override;

    // Published: Language, KvProperty, HelpContext (default 0) and the events OnBeginDoc,
    // OnEndDoc, OnBeginPage, OnEndPage, OnPreview, OnBeforePreview, OnAfterPreview,
    // OnBeforePrint, OnAfterPrint.
    KLV_CLASSINFO()

    // --- generation -------------------------------------------------------------------------
    // Generates the pages: PrepareStart, PrepareReport (inside the progress dialog's modal loop
    // when AnimatedStatus), a second pass with TwoPass, and PrepareEnd whatever happens.
    void Prepare();
    // The generation proper; the base resets intCurPage to -1 and intCurBar to 0, and every
    // override calls it first.
    virtual void PrepareReport();
    // True while the first of two passes runs only to count the pages: drawing that cannot
    // change a height, a break, a value or an event may be left out of it. Its pages are
    // cleared by the second pass; a cancelled counting pass is generated again in full up to
    // the same point, so that the pages kept are those a full pass would have made, and a
    // generation that fails after a counting pass runs again with full passes.
    bool CountingPass() const { return FCountingPass; }
    // Whether a first pass may be a counting pass (default true); false makes it a full one.
    bool CountingFirstPass() const { return FCountingFirstPass; }
    void SetCountingFirstPass(bool value) { FCountingFirstPass = value; }
    // Generation's test for Cancel in the progress dialog. A full pass that replaces a cancelled
    // counting pass sees Cancel at the same test as the counting pass did.
    bool GenerationCancelled();
    // True while a generation runs again in full because its counting pass was cancelled or
    // failed: the parameters were asked already.
    bool RepeatingPass() const { return FRepeating; }
    virtual int GetPageNoCountBy() const { return 1; }
    virtual int GetPageNoStartAt() const { return 0; }
    virtual int GetCurColumn() const { return 0; }  // 0-based
    virtual int GetColumnNumber() const { return 1; }
    // Variable lookup of every expression evaluation (matches TGetVariableEvent): system data
    // by their English names first, then the variables by Name (both ignoring ASCII case), and
    // then OnGetVariable, which is always called with the name as passed in.
    virtual void KlvGetVariable(TComponent* Sender, const QString& VariableName, bool& Accept,
                                TFieldType& VariableType, Variant& Value);
    // The lookup bound to this component, to hand to the expression engine.
    TGetVariableEvent VariableLookup();
    // Empties the store, status stPrinting, fires OnBeginDoc.
    virtual void BeginDoc();
    // Closes the current page canvas, status stPrinted, fires OnEndDoc, sets Prepared.
    virtual void EndDoc();
    // Ends the current page (OnEndPage) and starts the next one, or page 0 of the next bar.
    virtual void NewPage(bool isNewBar);

    // Opens the progress dialog (when AnimatedStatus), clears the outlines, saves the printer's
    // settings (unless savePrinter is false: the second pass keeps those of the first) and
    // applies PrinterSetting to the printer.
    void PrepareStart(bool savePrinter = true);
    // Restores the printer, closes the progress dialog, restores the cursor.
    void PrepareEnd();
    // Bracket a print run of the stored pages.
    void PrintStart();
    void PrintEnd();
    void SavePrinter();
    void RestorePrinter();

    // --- printing (ComponentPrinting.cpp) ----------------------------------------------------
    // Asks printer, copies, collation and pages in the print setup dialog (UiServices()
    // .PrintSetup), prepares the report when it is not prepared, and prints the chosen pages.
    // Nothing happens when the dialog is cancelled.
    void Print();
    // Prints every page (preparing the report first when needed).
    void PrintReport();
    // Prints the pages whose 1-based numbers, as decimal texts, stand in lstValidPages, each
    // page's bars in order, PrinterSetting().Copies() times in the Collate order, every printed
    // page-bar stretched over the printer's printable area. Prepares the report when needed and
    // returns without events when it stays unprepared. OnBeforePrint fires before the job,
    // OnAfterPrint after it. A printer failure ends the job: the printer's copies and settings
    // are restored, the progress dialog closed and OnAfterPrint fired, and then the EPrinter is
    // raised, so that a failed job never looks printed. Other errors propagate after the same
    // clean-up, without OnAfterPrint.
    void PrintPages(const QStringList& lstValidPages);

    // --- page store --------------------------------------------------------------------------
    // The counts below are kept up to date as pages are stored, cleared or replaced (they are
    // read for every record that shows PageCount): a stored page's indexes stay as stored.
    // Largest stored bar index + 1 (0 without pages); in a second pass the first pass's count.
    int NumBars() const;
    // Largest stored page index + 1, the longest bar deciding (1 without pages); in a second
    // pass the first pass's count.
    int NumPages() const;
    // The first stored page with that page and bar index, nullptr if none.
    TPageInfo* GetPage(int page, int bar) const;
    // The page being generated (intCurPage in intCurBar), nullptr if none.
    TPageInfo* CurrentPage() const;
    int PageCount() const { return static_cast<int>(FPages.size()); }  // stored pages
    TPageInfo* Pages(int index) const { return FPages.at(static_cast<size_t>(index)).get(); }
    // Replaces the stored pages (a loaded prepared report); the previous ones are freed and the
    // component counts as prepared, without firing the document events.
    void SetPages(std::vector<std::unique_ptr<TPageInfo>> pages);
    // Frees all stored pages.
    void ClearPages();
    // Bytes of recorded drawings the store keeps in memory (default 64 MB); older drawings move
    // to a private temporary file and come back when their page's Data() is asked for.
    int64_t PageStoreBudget() const { return FSpill.Budget(); }
    void SetPageStoreBudget(int64_t bytes) { FSpill.SetBudget(bytes); }
    // The drawing surface of the current page; nullptr outside a page.
    TMetafileCanvas* MFCanvas() const { return FMFCanvas.get(); }

    Variant GetSysDataValue(TKlvSysDataType kind) const;
    // Ordinal of the language in use, the shift of every message lookup; 0 when that fails.
    int GetLanguageShift();
    // Message 1080, a blank and message 1081.
    static QString ProductVersion();

    // --- properties --------------------------------------------------------------------------
    bool Prepared() const { return FPrepared; }
    TStatus Status() const { return FStatus; }
    TKlvLanguage& Language() { return FLanguage; }
    void SetLanguage(const TKlvLanguage& value) { FLanguage.Assign(value); }
    TKvProperty& KvProperty() { return FKvProperty; }
    const TKvProperty& KvProperty() const { return FKvProperty; }
    void SetKvProperty(const TKvProperty& value) { FKvProperty.Assign(value); }
    TKlvFrame& Frame() { return FFrame; }
    const TKlvFrame& Frame() const { return FFrame; }
    void SetFrame(const TKlvFrame& value) { FFrame.Assign(value); }
    TKlvPrinter& PrinterSetting() { return FPrinterSetting; }
    const TKlvPrinter& PrinterSetting() const { return FPrinterSetting; }
    void SetPrinterSetting(const TKlvPrinter& value) { FPrinterSetting.Assign(value); }
    TKlvVariables& Variables() { return FVariables; }
    const TKlvVariables& Variables() const { return FVariables; }
    void SetVariables(const TKlvVariables& value) { FVariables.Assign(value); }
    TKlvOutlines& Outlines() { return FOutlines; }
    const TKlvOutlines& Outlines() const { return FOutlines; }
    void SetOutlines(const TKlvOutlines& value) { FOutlines.Assign(value); }
    bool AnimatedStatus() const { return FAnimatedStatus; }
    void SetAnimatedStatus(bool value) { FAnimatedStatus = value; }
    bool TwoPass() const { return FTwoPass; }
    void SetTwoPass(bool value) { FTwoPass = value; }
    TKlvOptions Options() const { return FOptions; }
    void SetOptions(TKlvOptions value) { FOptions = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TPageEvent OnBeginPage;
    TPageEvent OnEndPage;
    TNotifyEvent OnBeforePreview;
    TNotifyEvent OnPreview;
    TNotifyEvent OnAfterPreview;
    TNotifyEvent OnBeforePrint;
    TNotifyEvent OnAfterPrint;
    TNotifyEvent OnBeforeFormShow;
    TGetVariableEvent OnGetVariable;

    // Generation state, read and written by the report engine.
    int32_t intMaxPageHeight = 0;   // lower drawing limit on the page (y, screen pixels)
    int32_t intLastPageHeight = 0;  // height of the band measured or printed last
    int32_t intCurHeight = -1;      // current y on the page
    int32_t intCurPassNumber = 1;   // 1, or 2 in the second pass of a two-pass generation
    int32_t intNumPages = 0;        // counts remembered from the first pass
    int32_t intNumBars = 0;
    int32_t intCurPage = -1;  // page being generated, -1 before the first
    int32_t intCurBar = 0;

protected:
    // The document title, or ProductVersion when it is empty.
    QString DocumentTitle() const;
    // True when the report kind honours CountingPass and no handler set on it could see what a
    // first pass draws or tell a counting pass from a full one.
    virtual bool MayCountFirstPass() const { return false; }
    // True when one of the document, page or variable events here is set.
    bool GenerationWatched() const;

private:
    bool InSecondPass() const { return FTwoPass && intCurPassNumber == 2; }
    // Both passes, the first a counting one when `counting`.
    void Generate(bool counting);
    // The first pass; a cancelled counting pass is run again in full up to its Cancel.
    void RunFirstPass(bool counting);
    void ReportPageProgress();
    void CountStoredPage(const TPageInfo& page, size_t index);
    // Closes the current page's canvas, which completes its drawing, and counts the drawing
    // against the store's budget.
    void EndRecording();
    void OpenProgress(int statusMessage, int max);
    // Makes the report's printer current and writes its settings into it.
    void ApplyPrinterSetting();
    void SetBusyCursor(bool busy);

    bool FPrepared = false;
    TStatus FStatus = TStatus::stIdle;
    TPageSpill FSpill;  // before FPages: the pages leave it as they are freed
    std::vector<std::unique_ptr<TPageInfo>> FPages;
    std::unordered_map<uint64_t, size_t> FFirstPage;  // (bar, page) -> index of the first such page
    int32_t FStoredPages = 0;                         // largest intNumPage + 1 of FPages
    int32_t FStoredBars = 0;                          // largest intNumBar + 1 of FPages
    TPageInfo* FRecording = nullptr;                  // the page MFCanvas draws into
    TKvProperty FKvProperty;
    TKlvFrame FFrame;
    bool FAnimatedStatus = true;
    TKlvLanguage FLanguage;
    TKlvPrinter FPrinterSetting;
    TKlvPrinter FOldPrinterSetting;
    int FOldPrinterIndex = -1;
    bool FPrinterSaved = false;
    bool FBusyCursor = false;
    bool FTwoPass = false;
    bool FCountingFirstPass = true;
    bool FCountingPass = false;
    int64_t FCancelTests = 0;   // GenerationCancelled calls in this pass
    int64_t FFirstCancel = -1;  // the call that saw Cancel first in the counting pass, or -1
    bool FRepeating = false;
    TKlvVariables FVariables{this};
    TKlvOutlines FOutlines{this};
    TKlvOptions FOptions{TKlvOption::roDisableControls};
    int FHelpContext = 0;
    std::unique_ptr<TMetafileCanvas> FMFCanvas;
};

// Adds Font (default face "Arial") and publishes TwoPass (default false).
class TKvPrintComponent : public TKvPrintBaseComponent {
public:
    explicit TKvPrintComponent(TComponent* owner = nullptr);
    KLV_CLASSINFO()

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value) { FFont.Assign(value); }

private:
    TFont FFont;
};

}  // namespace klv
