#pragma once
// TKalvento: a banded report definition. It owns its bands (Bands, kept in rank order: title,
// page header, column header, group headers outermost first, detail, sub-detail, group footers
// innermost first, column footer, page footer, summary) and its parameters; the datasets and the
// data manager it uses are only referenced and forgotten when they are destroyed.
//
// Streaming: the bands are the report's children in list order, each band's controls its
// children in Objects order. Reading a report first deletes all its bands.

#include "model/BandRank.h"
#include "model/GenerationState.h"
#include "model/KlvBand.h"
#include "model/KlvParameter.h"
#include "model/PrintBaseComponent.h"

#include <QStringList>
#include <functional>
#include <vector>

class QIODevice;

namespace klv {

class TDataSet;
class TKlvDataManager;

enum class TKalventoState { rsNone, rsDesign, rsPrepare, rsPrint };
enum class TUpdateValue {
    uvAllBand,
    uvWithoutGroupFooter,
    uvOnlyGroupFooter,
    uvOnlyCustomVariables
};

// Column: 0-based column index.
using TColumnEvent = std::function<void(TComponent* Sender, int Column)>;
using TGenerateBeforeEvent =
    std::function<void(TComponent* Sender, TKlvControl* cntrl, bool IsPreCalc)>;
using TGenerateAfterEvent =
    std::function<void(TComponent* Sender, TKlvControl* cntrl, bool IsPreCalc, bool& Abort)>;
// The designer window's message entry (UpdateDesigner); returns the message result.
using TDesignerMessageEvent =
    std::function<intptr_t(TKlvControl* control, int message, intptr_t wParam, intptr_t lParam)>;

class TKalvento : public TKvPrintComponent {
public:
    // A new report: the three bands of NewReport, one bar, one column.
    explicit TKalvento(TComponent* owner = nullptr);
    ~TKalvento() override;

    // Published after the printable component's: DataSet, DataManager, BarNumber (1), ColumnSpace
    // (0), ColumnNumber (1), FileName, PageNoStartAt (0), PageNoCountBy (1), Variables, Parameters,
    // AnimatedStatus (true), Frame, PrinterSetting, Options, and the events.
    KLV_CLASSINFO()

    // --- bands ---------------------------------------------------------------------------------
    const std::vector<TKlvBand*>& Bands() const { return FBands; }
    int BandCount() const { return static_cast<int>(FBands.size()); }
    TKlvBand* GetBand(int index) const;  // nullptr outside the list
    // Deletes all bands, adds a page header, a detail and a page footer, state rsNone.
    void NewReport();
    // Creates a band of `type` (NewPage set for page header and footer), puts it with
    // AppendBand and returns its index.
    int AddBand(TBandType type, bool boolAppend);
    // Puts `band` (taking ownership) by rank: after the bands of equal rank (boolAppend) or
    // before them; a report summary always last. Returns its index.
    int AppendBand(TKlvBand* band, bool boolAppend);
    // Stable sort by rank (after a band type changed).
    void BandReOrder();
    void DeleteBand(int index);  // frees the band and its controls; out of range: nothing
    void DeleteAllBands();
    // Adds an innermost group: a header after all group headers and a footer before all group
    // footers, both with the given settings; returns their indexes.
    void AddGroup(int& headerIndex, int& footerIndex, bool boolNewPage, bool boolReprintHeader,
                  bool boolNewPageIfNotFit, double flLessThan, const QString& strExpression);
    // Deletes every group band whose Expression equals `expression`, ignoring case.
    void DeleteGroup(const QString& expression);
    int GetIndexBand(TBandType type) const;   // first band of the type, -1 if none
    int GetBandLineNo(TBandType type) const;  // its LineNo, -1 if none

    // --- controls --------------------------------------------------------------------------------
    TKlvControl* GetFirstSelected() const;
    void SelectElements(TKlvSelectMode mode);
    // `baseName`, or baseName + counter when a control's DisplayName already holds it.
    QString GetUniqueName(const QString& baseName) const;
    // Appends the Expression of every group header, in band order (after clearing when asked).
    void AssignGroups(bool clearFirst, QStringList& list) const;
    // Fills `list` with a reference "[caption.field]" for every field of every dataset of the
    // data manager; errors end the walk, keeping what was collected.
    void AssignDataSets(QStringList& list);
    // The data manager expressions use: the report's own when it lists datasets; else the shared
    // default manager, refilled (from the report's owner at design time, from the application
    // at run time, with DataSet first) unless it already starts with DataSet.
    TKlvDataManager* GetDataManager();
    // The shared default data manager (created on first use, freed at shutdown).
    static TKlvDataManager& DefaultDataManager();
    static void FreeDefaultDataManager();

    // --- files (.klv) --------------------------------------------------------------------------
    // Sets FileName and writes the report file (through a temporary file renamed into place).
    void SaveReport(const QString& fileName);
    void SaveReportToStream(QIODevice& stream) const;
    QByteArray SaveReportToBytes() const;
    // Reads the report file (FileName becomes `fileName`, whatever name the file stored); then
    // reads the printer settings back from the printer when one is installed. Stored references
    // to datasets (the report's, its bands') bind to the datasets of DataManager, when one is set
    // before loading, by component name or caption.
    void LoadReport(const QString& fileName);
    // Replaces the definition by the file's; on a malformed file the report is left unchanged
    // and EReadError (or EClassNotFound) names the problem.
    void LoadReportFromStream(QIODevice& stream);
    // With readPrinterBack false the printer settings stay as the bytes hold them: the designer
    // restoring an earlier state of its own (undo) must get exactly that state back.
    void LoadReportFromBytes(const QByteArray& bytes,
                             const QString& what = QStringLiteral("report file"),
                             bool readPrinterBack = true);

    // --- properties ----------------------------------------------------------------------------
    TDataSet* DataSet() const { return FDataSet; }
    // Also clears the bands' own datasets and registers for the dataset's destruction.
    void SetDataSet(TDataSet* value);
    TKlvDataManager* DataManager() const { return FDataManager; }
    void SetDataManager(TKlvDataManager* value);  // registers for its destruction
    int BarNumber() const { return FBarNumber; }
    void SetBarNumber(int value);  // at least 1
    int ColumnSpace() const { return FColumnSpace; }
    void SetColumnSpace(int value) { FColumnSpace = value; }
    int ColumnNumber() const { return FColumnNumber; }
    void SetColumnNumber(int value);  // at least 1
    // "Report.klv" while no name was set.
    QString FileName() const;
    void SetFileName(const QString& value) { FFileName = value; }
    int PageNoStartAt() const { return FStartAt; }
    void SetPageNoStartAt(int value) { FStartAt = value; }
    int PageNoCountBy() const { return FCountBy; }
    void SetPageNoCountBy(int value) { FCountBy = value; }
    TKlvParameters& Parameters() { return FParameters; }
    const TKlvParameters& Parameters() const { return FParameters; }
    void SetParameters(const TKlvParameters& value) { FParameters.Assign(value); }

    int GetPageNoCountBy() const override { return FCountBy; }
    int GetPageNoStartAt() const override { return FStartAt; }
    int GetCurColumn() const override { return intCurColumn; }
    int GetColumnNumber() const override { return FColumnNumber; }

    // --- generation (ReportGenerator.cpp, ValueTracking.cpp, ParameterPrompt.cpp) ----------------
    // Walks DataSet and prints the bands into the page store; NewPage starts the next column,
    // page or bar and prints the page-level bands.
    void PrepareReport() override;
    void NewPage(bool isNewBar) override;
    // Parameters by Name or DisplayLabel, then the base lookup.
    void KlvGetVariable(TComponent* Sender, const QString& VariableName, bool& Accept,
                        TFieldType& VariableType, Variant& Value) override;
    // Asks the parameters that need asking through the parameter prompt; false on Cancel.
    bool AskParameters();
    // Recomputes control values of bands fromBand..toBand (negative: first / last band), or the
    // variables, by mode; the names say which group or variable changed (empty: a record step).
    void UpdateCurValues(int fromBand, int toBand, TUpdateValue mode,
                         const QString& groupChanged = QString(),
                         const QString& variableChanged = QString());
    void ResetPrintedValues(TResetType resetType, const QString& groupExpression);
    // CanBePrinted of every band and control from its print-when condition.
    void UpdateControlStates();
    TGenerationState GenState;

    void GetChildren(const std::function<void(TComponent*)>& proc) const override;
    void ReadState(TReader& reader) override;

    TColumnEvent OnBeginColumn;
    TColumnEvent OnEndColumn;
    TGenerateBeforeEvent BeforeControlPrint;
    TGenerateAfterEvent AfterControlPrint;
    TGenerateBeforeEvent BeforeBandPrint;
    TGenerateAfterEvent AfterBandPrint;
    // Set by an open designer window; UpdateDesigner and Invalidate go through it.
    TDesignerMessageEvent OnDesignerMessage;
    std::function<void(TKlvControl& control)> OnRepaintControl;

    // Generation state (screen pixels), read and written by the engine.
    int32_t intBarWidth = 0;
    int32_t intColumnLeft = 0;
    int32_t intColumnTop = 0;
    int32_t intColumnBottom = 0;
    bool boolWasNewPage = false;
    bool InternalLoading = false;  // a report file is being read
    TKalventoState ReportState = TKalventoState::rsNone;
    int32_t intCurColumn = 0;

    // List maintenance used by the bands (reading, destruction).
    void AttachBand(TKlvBand* band);
    void DetachBand(TKlvBand* band);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // No generation, column or print event is set: none could watch a counting pass.
    bool MayCountFirstPass() const override;

private:
    QString FFileName;
    int32_t FStartAt = 0;
    int32_t FCountBy = 1;
    int32_t FBarNumber = 1;
    int32_t FColumnSpace = 0;
    int32_t FColumnNumber = 1;
    TKlvParameters FParameters{this};
    TDataSet* FDataSet = nullptr;
    TKlvDataManager* FDataManager = nullptr;
    std::vector<TKlvBand*> FBands;
};

}  // namespace klv
