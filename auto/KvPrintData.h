#pragma once
// TKvPrintData: prints the records of a dataset as a table without a designed report. Its
// columns come from a data grid on a form (IKvDataGrid: visible columns, titles, fonts, widths)
// or from the dataset's fields. The table breaks across pages and, when wider than the page,
// across strips printed as bars, each strip running over all records with the fixed columns
// repeated. Rows may be numbered and filled alternately; only the grid's selected records may
// be printed; totals print under their groups and at the end.

#include "auto/ColumnLayout.h"
#include "auto/KlvACalculation.h"
#include "auto/KvAutoPrint.h"
#include "auto/KvDataGrid.h"
#include "expr/Expression.h"

#include <functional>
#include <vector>

namespace klv {

class TDataSet;
class TField;

enum class TColumnSource { csDBGrid, csDataSet };
enum class TPrintRecNo { rnNone, rnFirstCol, rnFirstColOnEachBar };
const QStringList& ColumnSourceNames();
const QStringList& PrintRecNoNames();

// Supplies the bookmark of the index-th selected record (0-based).
using TKlvGetNextSelected = std::function<void(TComponent* Sender, int index, TBookmark& bookmark)>;
using TKlvGetSelectedCount = std::function<void(TComponent* Sender, int& count)>;

// A group of the totals: the records whose values of FieldsList (field names separated by ";",
// upper case) are equal.
struct TKlvAGroup {
    QString FieldsList;
    Variant PrevValue;
    Variant CurValue;
    bool Changed = false;
    bool ValueChanged() const { return RunningValueChanged(PrevValue, CurValue); }
};

class TKvPrintData : public TKvAutoPrint {
public:
    explicit TKvPrintData(TComponent* owner = nullptr);
    ~TKvPrintData() override;
    // Published: Calculations (stored when not empty), BlankIfZero (false), GapHorizontal and
    // GapVertical (2), GridLine, DBGrid, DataSet, SelectedRecord (false), PrintRecNo (rnNone),
    // AutoFit and AutoFitColumnWidth (false), ColumnSource (csDBGrid), WordWrapHeader (true).
    KLV_CLASSINFO()

    TKlvACalculations& Calculations() { return FCalculations; }
    void SetCalculations(const TKlvACalculations& value) { FCalculations.Assign(value); }
    bool BlankIfZero() const { return FBlankIfZero; }
    void SetBlankIfZero(bool value) { FBlankIfZero = value; }
    int GapHorizontal() const { return FGapHorizontal; }  // pixels inside a cell on each side
    void SetGapHorizontal(int value) { FGapHorizontal = value; }
    int GapVertical() const { return FGapVertical; }
    void SetGapVertical(int value) { FGapVertical = value; }
    // A component that is a data grid (implements IKvDataGrid); anything else is refused
    // (the grid stays as it was).
    TComponent* DBGrid() const { return FDBGrid; }
    void SetDBGrid(TComponent* grid);
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataset);
    bool SelectedRecord() const { return FSelectedRecord; }
    void SetSelectedRecord(bool value) { FSelectedRecord = value; }
    TPrintRecNo PrintRecNo() const { return FPrintRecNo; }
    void SetPrintRecNo(TPrintRecNo value) { FPrintRecNo = value; }
    bool AutoFit() const { return FAutoFit; }
    void SetAutoFit(bool value) { FAutoFit = value; }
    bool AutoFitColumnWidth() const { return FAutoFitColumnWidth; }
    void SetAutoFitColumnWidth(bool value) { FAutoFitColumnWidth = value; }
    TColumnSource ColumnSource() const { return FColumnSource; }
    void SetColumnSource(TColumnSource value) { FColumnSource = value; }
    bool WordWrapHeader() const { return FWordWrapHeader; }
    void SetWordWrapHeader(bool value) { FWordWrapHeader = value; }

    TKlvGetNextSelected OnGetNextSelected;
    TKlvGetSelectedCount OnGetSelectedCount;

    // Errors before any page: msg::PropertyNotSpecified naming "DataSet" (csDataSet) or "DBGrid"
    // (csDBGrid) when the source is missing, msg::DatasetNotActive when its dataset is closed. The
    // dataset returns to its record and its controls are enabled again however generation ends.
    void PrepareReport() override;
    // Also restarts the totals that reset at page end.
    void NewPage(bool isNewBar) override;

    // The columns of the last generation, in print order.
    const std::vector<TColumnInfo>& Columns() const { return FPosition; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    IKvDataGrid* Grid() const;
    TDataSet* SourceDataSet() const;
    bool IsPrintable(const TField& field) const;
    QString GetFieldStr(const TField& field) const;
    void FillColumnInfo(TDataSet& data);
    void AddFieldColumn(const TField& field, const TFont& font, const TFont& titleFont,
                        TColumnInfo column);
    void MeasureWidestValues(TDataSet& data);

    int MeasureText(const QString& text, const TFont& font, unsigned flags, int width);
    int TitleRowHeight();
    int RecordRowHeight(TDataSet& data);
    int TotalsRowHeight(bool atEnd);
    bool TotalDue(const TKlvACalculation& calc, bool atEnd) const;

    void PrintStripLines(int y, int h, bool topLine);
    void PrintTitleRow();
    void PrintRecordRow(TDataSet& data, int h);
    void PrintTotalsRow(bool atEnd);
    void PrintTitlesIfDue();
    // Starts a new page when `height` does not fit above the page's lower limit.
    void EnsureRoom(int height);

    void PrintStrip(TDataSet& data);
    void BuildGroups();
    void ResetAllRunning();
    void ResetCalculation(TKlvACalculation& calc);
    Variant GroupValues(const TDataSet& data, const TKlvAGroup& group) const;
    void Accumulate(TDataSet& data);
    int SelectedCount();
    // Moves to the index-th selected record; false when it is not there (an empty or invalid
    // bookmark ends the selection).
    bool GotoSelected(TDataSet& data, int index);

    bool UseRowLines() const;
    bool UseColLines() const;
    bool ShowsTitles() const;

    TKlvACalculations FCalculations{this};
    bool FBlankIfZero = false;
    int FGapHorizontal = 2;
    int FGapVertical = 2;
    TComponent* FDBGrid = nullptr;
    TDataSet* FDataSet = nullptr;
    bool FSelectedRecord = false;
    TPrintRecNo FPrintRecNo = TPrintRecNo::rnNone;
    bool FAutoFit = false;
    bool FAutoFitColumnWidth = false;
    TColumnSource FColumnSource = TColumnSource::csDBGrid;
    bool FWordWrapHeader = true;

    // Generation state.
    std::vector<TColumnInfo> FPosition;
    std::vector<TKlvAGroup> FGroups;
    std::vector<TCalcAccumulator> FAccumulators;  // one per calculation
    std::vector<int> FWidest;                     // AutoFitColumnWidth: widest text per field index
    int FRecNo = 0;
    int FStart = 0;
    int FEnd = 0;
    int FStripWidth = 0;
};

}  // namespace klv
