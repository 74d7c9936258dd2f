/*
 * Prints the records of a dataset as a table, with columns taken either from the dataset's fields
 * or from a data-aware grid. PrepareReport checks the source, opens the document, builds the total
 * groups and the columns, then calls PrintStrip for each strip, which walks the records from the
 * first one again. For a record the order is fixed: accumulate totals, measure, make room, draw,
 * then move the cursor to see whether a group ended. FGroups, FAccumulators and the calculations'
 * running values carry state between records, while FRecNo serves both as printed number and as
 * selection index.
 */
#include "auto/KvPrintData.h"

#include "expr/DisplayFormat.h"
#include "expr/Expression.h"
#include "model/KlvProcess.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/data/DataSet.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/TextLayout.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <algorithm>
#include <array>

namespace klv {

namespace {

// Fields of these types get no column at all. Memo and graphic fields are absent here because
// GetFieldStr and FieldPicture handle them.
constexpr std::array kUnprintableTypes = {
    TFieldType::ftUnknown,    TFieldType::ftBytes,    TFieldType::ftVarBytes,   TFieldType::ftBlob,
    TFieldType::ftParadoxOle, TFieldType::ftDBaseOle, TFieldType::ftTypedBinary};
// BlankIfZero applies to the types in this list and the next; a zero in a field of another type
// keeps its text.
constexpr std::array kZeroBlankNumbers = {
    TFieldType::ftSmallint, TFieldType::ftInteger, TFieldType::ftWord,   TFieldType::ftFloat,
    TFieldType::ftCurrency, TFieldType::ftBCD,     TFieldType::ftAutoInc};
constexpr std::array kZeroBlankDates = {TFieldType::ftDate, TFieldType::ftTime,
                                        TFieldType::ftDateTime};

template <size_t N>
bool OneOf(TFieldType type, const std::array<TFieldType, N>& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Puts the dataset back on the record generation found it at and enables its controls again,
// however generation ends.
class TDataSetScope {
public:
    // The dataset is held by reference and has to outlive the scope.
    TDataSetScope(TDataSet& data, bool disableControls) : FData(data), FDisabled(disableControls) {
        FBookmark = data.GetBookmark();
        if (FDisabled) data.DisableControls();
    }
    ~TDataSetScope() {
        try {
            // An exception leaving a destructor would end the program, so failures are swallowed
            // here. The dataset may also have been closed in the meantime, hence the test of
            // Active.
            if (FData.Active() && FData.BookmarkValid(FBookmark)) FData.GotoBookmark(FBookmark);
        } catch (const std::exception&) {
            // The record is gone (the source changed meanwhile): the cursor stays where it is.
        }
        // Enabled after the cursor is back, so the controls show the restored record and not the
        // last one printed.
        if (FDisabled) FData.EnableControls();
    }
    // A copy would restore the cursor and enable the controls a second time.
    TDataSetScope(const TDataSetScope&) = delete;
    TDataSetScope& operator=(const TDataSetScope&) = delete;

private:
    TDataSet& FData;
    TBookmark FBookmark;
    // Keeps the choice made at construction, so the enable call matches the disable call even if
    // the options change during generation.
    bool FDisabled;
};

// The picture of a graphic field; empty when it cannot be read, so its cell stays empty and
// takes no room.
TPicture FieldPicture(const TField& field) {
    TPicture picture;
    try {
        picture.LoadFromBytes(field.AsBytes());
    } catch (const std::exception&) {
        picture.Clear();
    }
    return picture;
}

}  // namespace

const QStringList& ColumnSourceNames() {
    static const QStringList names = {QStringLiteral("csDBGrid"), QStringLiteral("csDataSet")};
    return names;
}

const QStringList& PrintRecNoNames() {
    static const QStringList names = {QStringLiteral("rnNone"), QStringLiteral("rnFirstCol"),
                                      QStringLiteral("rnFirstColOnEachBar")};
    return names;
}

TKvPrintData::TKvPrintData(TComponent* owner) : TKvAutoPrint(owner) {}

TKvPrintData::~TKvPrintData() = default;

const TClassInfo& TKvPrintData::StaticClassInfo() {
    using D = TKvPrintData;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<D>(QStringLiteral("TKvPrintData"), &TKvAutoPrint::StaticClassInfo())
            .Object("Calculations", "TKlvACalculations", [](const D& d) { return &d.FCalculations; })
            .Boolean("BlankIfZero", &D::BlankIfZero, &D::SetBlankIfZero).Default(false)
            .Integer("GapHorizontal", &D::GapHorizontal, &D::SetGapHorizontal).Default(2)
            .Integer("GapVertical", &D::GapVertical, &D::SetGapVertical).Default(2)
            .Object("GridLine", "TPen", [](const D& d) { return &d.GridLine(); })
            .Reference("DBGrid", "TComponent", &D::DBGrid, &D::SetDBGrid)
            .Reference("DataSet", "TDataSet", &D::DataSet, &D::SetDataSet)
            .Boolean("SelectedRecord", &D::SelectedRecord, &D::SetSelectedRecord).Default(false)
            .Enum("PrintRecNo", "TPrintRecNo", PrintRecNoNames(), &D::PrintRecNo, &D::SetPrintRecNo)
                .Default(TPrintRecNo::rnNone)
            .Boolean("AutoFit", &D::AutoFit, &D::SetAutoFit).Default(false)
            .Boolean("AutoFitColumnWidth", &D::AutoFitColumnWidth, &D::SetAutoFitColumnWidth).Default(false)
            .Enum("ColumnSource", "TColumnSource", ColumnSourceNames(), &D::ColumnSource, &D::SetColumnSource)
                .Default(TColumnSource::csDBGrid)
            .Boolean("WordWrapHeader", &D::WordWrapHeader, &D::SetWordWrapHeader).Default(true)
            .Method("OnGetNextSelected", QStringLiteral("TKlvGetNextSelected"))
            .Method("OnGetSelectedCount", QStringLiteral("TKlvGetSelectedCount"))
            .Build();
    // clang-format on
    return info;
}

// A component that does not implement IKvDataGrid leaves the present grid linked; nullptr unlinks
// it.
void TKvPrintData::SetDBGrid(TComponent* grid) { LinkSource<IKvDataGrid>(FDBGrid, grid); }

void TKvPrintData::SetDataSet(TDataSet* dataset) {
    if (FDataSet == dataset) return;
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = dataset;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TKvPrintData::Notification(TComponent* component, TOperation operation) {
    TKvAutoPrint::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // Without this a destroyed source would leave a dangling pointer for Grid and SourceDataSet to
    // use.
    if (component == FDBGrid) FDBGrid = nullptr;
    if (component == static_cast<TComponent*>(FDataSet)) FDataSet = nullptr;
}

IKvDataGrid* TKvPrintData::Grid() const { return dynamic_cast<IKvDataGrid*>(FDBGrid); }

// Null when no source is set or the grid has no dataset; PrepareReport turns that into an error.
TDataSet* TKvPrintData::SourceDataSet() const {
    if (FColumnSource == TColumnSource::csDataSet) return FDataSet;
    const IKvDataGrid* grid = Grid();
    return grid ? grid->GridDataSet() : nullptr;
}

// This test and the next two dereference Grid() when the columns come from the grid, so they may
// be called only after PrepareReport has verified that it exists.
bool TKvPrintData::UseRowLines() const {
    return FColumnSource == TColumnSource::csDataSet || Grid()->GridRowLines();
}
bool TKvPrintData::UseColLines() const {
    return FColumnSource == TColumnSource::csDataSet || Grid()->GridColLines();
}
bool TKvPrintData::ShowsTitles() const {
    return FColumnSource == TColumnSource::csDataSet || Grid()->GridShowsTitles();
}

// Visible is tested here just for dataset columns; FillColumnInfo tests it itself for grid
// columns.
bool TKvPrintData::IsPrintable(const TField& field) const {
    if (OneOf(field.DataType(), kUnprintableTypes)) return false;
    return FColumnSource != TColumnSource::csDataSet || field.Visible();
}

QString TKvPrintData::GetFieldStr(const TField& field) const {
    const TFieldType type = field.DataType();
    if (type == TFieldType::ftMemo || type == TFieldType::ftFmtMemo ||
        type == TFieldType::ftWideMemo)
        return field.AsString();
    if (type == TFieldType::ftGraphic) return {};
    // A null field is not treated as zero and goes on to DisplayText. The type is tested before
    // AsFloat, so fields such as strings are not converted to a number.
    if (FBlankIfZero && !field.IsNull() &&
        (OneOf(type, kZeroBlankNumbers) || OneOf(type, kZeroBlankDates)) && field.AsFloat() == 0)
        return {};
    return field.DisplayText();
}

// --- columns -------------------------------------------------------------------------------

int TKvPrintData::MeasureText(const QString& text, const TFont& font, unsigned flags, int width) {
    TCanvas& canvas = *MFCanvas();
    canvas.SetFont(font);
    // The rectangle is practically unlimited in height, so the text is not cut, and at least one
    // pixel wide for columns without width. Empty text is measured as a space and thus counts as
    // one line.
    TRect rect{0, 0, std::max(1, width), INT32_MAX / 2};
    return KlvDrawText(canvas, text.isEmpty() ? QStringLiteral(" ") : text, flags | DT_CALCRECT,
                       rect);
}

void TKvPrintData::MeasureWidestValues(TDataSet& data) {
    FWidest.assign(static_cast<size_t>(data.FieldCount()), 0);
    TCanvas& canvas = *MFCanvas();
    canvas.SetFont(Font());
    // One full pass over the dataset, including records outside a selection; TDataSetScope later
    // undoes the cursor move. Values pass through GetFieldStr, so a zero blanked by BlankIfZero
    // adds no width.
    for (data.First(); !data.Eof(); data.Next())
        for (int i = 0; i < data.FieldCount(); ++i)
            FWidest[static_cast<size_t>(i)] =
                std::max(FWidest[static_cast<size_t>(i)],
                         canvas.TextWidth(GetFieldStr(*data.Fields().Fields(i))));
    data.First();
}

void TKvPrintData::AddFieldColumn(const TField& field, const TFont& font, const TFont& titleFont,
                                  TColumnInfo column) {
    column.FieldName = field.FieldName();
    // Tests for null, not empty: a grid title set to an empty but non-null string stays blank.
    if (column.Caption.isNull()) column.Caption = field.DisplayLabel();
    column.Alignment = field.Alignment();
    column.WordWrap = WordWrap();
    column.DataFont.Assign(font);
    column.TitleFont.Assign(titleFont);
    // A negative width means unset. A width given by the grid, even 0, wins over
    // AutoFitColumnWidth.
    if (column.Width < 0) {
        if (FAutoFitColumnWidth) {
            column.Width = FWidest[static_cast<size_t>(field.Index())];
        } else {
            MFCanvas()->SetFont(font);
            // With a "W" of 11 pixels and a display width of 10 the column becomes 110 pixels
            // wide.
            column.Width = MFCanvas()->TextWidth(QStringLiteral("W")) * field.DisplayWidth();
        }
    }
    FPosition.push_back(std::move(column));
}

void TKvPrintData::FillColumnInfo(TDataSet& data) {
    FPosition.clear();
    // Has to run before the columns are added, as AddFieldColumn reads FWidest.
    if (FAutoFitColumnWidth) MeasureWidestValues(data);
    if (FPrintRecNo != TPrintRecNo::rnNone) {
        // The empty FieldName of this column is what marks it as the record number in
        // RecordRowHeight and PrintRecordRow.
        TColumnInfo number;
        MFCanvas()->SetFont(Font());
        number.Width = MFCanvas()->TextWidth(QStringLiteral("WWWW"));
        number.Alignment = TAlignment::taRightJustify;
        number.HeaderAlignment = TAlignment::taCenter;
        number.IsFixed = FPrintRecNo == TPrintRecNo::rnFirstColOnEachBar && Style().FixedCols();
        number.DataFont.Assign(Font());
        number.TitleFont.Assign(Font());
        FPosition.push_back(std::move(number));
    }
    if (FColumnSource == TColumnSource::csDataSet) {
        for (int i = 0; i < data.FieldCount(); ++i) {
            const TField& field = *data.Fields().Fields(i);
            if (!IsPrintable(field)) continue;
            TColumnInfo column;
            column.Width = -1;
            column.HeaderAlignment = field.Alignment();
            AddFieldColumn(field, Font(), Font(), std::move(column));
        }
    } else {
        const IKvDataGrid& grid = *Grid();
        const std::vector<TKvGridColumn> columns = grid.GridColumns();
        for (size_t i = 0; i < columns.size(); ++i) {
            const TKvGridColumn& c = columns[i];
            const TField* field = data.FindField(c.FieldName);
            if (!c.Visible || !field || !field->Visible() || !IsPrintable(*field)) continue;
            TColumnInfo column;
            column.Width = c.Width.value_or(-1);
            column.HeaderAlignment = c.TitleAlignment.value_or(field->Alignment());
            if (c.TitleCaption) column.Caption = *c.TitleCaption;
            // The count includes the indicator column: with GridFixedCols 3, columns 0 and 1 are
            // fixed. The index i counts hidden and skipped columns too.
            column.IsFixed = static_cast<int>(i) < grid.GridFixedCols() - 1 && Style().FixedCols();
            AddFieldColumn(*field, c.Font, c.TitleFont, std::move(column));
        }
    }
    LayoutColumns(FPosition, PrintableWidth(), FAutoFit, FGapHorizontal);
}

// --- sizes ---------------------------------------------------------------------------------

int TKvPrintData::TitleRowHeight() {
    int height = 0;
    for (const TColumnInfo& c : FPosition)
        height = std::max(height, MeasureText(c.Caption, c.TitleFont,
                                              AlignFlags(c.HeaderAlignment) |
                                                  (FWordWrapHeader ? WordWrapFlag : 0u),
                                              c.Width));
    return height + 2 * FGapVertical;
}

// Reads the record under the cursor and FRecNo, so the row has to be drawn before either of them
// moves on.
int TKvPrintData::RecordRowHeight(TDataSet& data) {
    MFCanvas()->SetFont(Font());
    int height = MFCanvas()->TextHeight(QStringLiteral("Wg"));
    for (const TColumnInfo& c : FPosition) {
        if (c.FieldName.isEmpty()) {
            height = std::max(height, MeasureText(QString::number(FRecNo), Font(),
                                                  AlignFlags(c.Alignment), c.Width));
            continue;
        }
        const TField* field = data.FindField(c.FieldName);
        if (!field) continue;
        if (field->DataType() == TFieldType::ftGraphic) {
            const TPicture picture = FieldPicture(*field);
            // This is the height that keeps the proportions at the column width: a picture of 200
            // by 50 in a 100-pixel column needs 100 * 50 / 200 = 25 pixels. The 64-bit product
            // cannot overflow, and the width test avoids a division by zero.
            if (picture.Width() > 0)
                height =
                    std::max(height, int(int64_t(c.Width) * picture.Height() / picture.Width()));
            continue;
        }
        const TFont& font = FColumnSource == TColumnSource::csDataSet ? Font() : c.DataFont;
        height = std::max(
            height, MeasureText(GetFieldStr(*field), font,
                                AlignFlags(field->Alignment()) | (c.WordWrap ? WordWrapFlag : 0u),
                                c.Width));
    }
    return height + 2 * FGapVertical;
}

// At the end of the strip each total is due. Before that only group totals are, when their group
// has just changed and their value differs from the one last printed.
bool TKvPrintData::TotalDue(const TKlvACalculation& calc, bool atEnd) const {
    if (atEnd) return true;
    if (calc.Calculation().ResetType() != TResetType::rtEndGroup ||
        calc.Calculation().ResetGroup().isEmpty())
        return false;
    const QString name = calc.Calculation().ResetGroup().toUpper();
    const auto group = std::find_if(FGroups.begin(), FGroups.end(),
                                    [&](const TKlvAGroup& g) { return g.FieldsList == name; });
    return group != FGroups.end() && group->Changed && calc.ValueChanged();
}

int TKvPrintData::TotalsRowHeight(bool atEnd) {
    MFCanvas()->SetFont(Font());
    int height = MFCanvas()->TextHeight(QStringLiteral("Wg"));
    for (int i = 0; i < FCalculations.Count(); ++i) {
        const TKlvACalculation& calc = *FCalculations.Items(i);
        if (!TotalDue(calc, atEnd)) continue;
        // An out-of-range column is measured in the nearest one: with five columns, 9 becomes 4
        // and -1 becomes 0. The inner max keeps the upper bound from falling below the lower one
        // when there are no columns.
        const int column =
            std::clamp(calc.FieldColNum(), 0, std::max(0, int(FPosition.size()) - 1));
        const int width = FPosition.empty() ? 1 : FPosition[size_t(column)].Width;
        const QString text = calc.Caption() + GetValueStr(calc.CurValue, QString());
        height = std::max(height, MeasureText(text, calc.Font(),
                                              AlignFlags(calc.Alignment()) |
                                                  (calc.WordWrap() ? WordWrapFlag : 0u),
                                              width));
    }
    return height + 2 * FGapVertical;
}

// --- drawing -------------------------------------------------------------------------------

void TKvPrintData::PrintStripLines(int y, int h, bool topLine) {
    // A row's bottom line serves as the top line of the next, so only the title row asks for a top
    // line.
    DrawRowLines(y, h, FStripWidth, StripPositions(FPosition, FStart, FEnd, FGapHorizontal),
                 FGapHorizontal, topLine && UseRowLines(), UseRowLines(), UseColLines());
}

void TKvPrintData::PrintTitleRow() {
    if (!ShowsTitles()) return;
    const int h = TitleRowHeight();
    const int y = intCurHeight;
    PrintStripLines(y, h, true);
    TCanvas& canvas = *MFCanvas();
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const int left = CurrentPage()->OffsetLeft;
    const std::vector<int> x = StripPositions(FPosition, FStart, FEnd, FGapHorizontal);
    for (size_t i = 0; i < FPosition.size(); ++i) {
        if (x[i] < 0) continue;
        const TColumnInfo& c = FPosition[i];
        canvas.SetFont(c.TitleFont);
        TRect rect{left + x[i], y + FGapVertical, left + x[i] + c.Width, y + h - FGapVertical};
        KlvDrawText(canvas, c.Caption,
                    AlignFlags(c.HeaderAlignment) | (FWordWrapHeader ? WordWrapFlag : 0u), rect);
    }
    intCurHeight += h;
    if (Style().RowStyle() != TKlvRowStyle::rsNormal) intCurHeight += 1;
}

void TKvPrintData::PrintRecordRow(TDataSet& data, int h) {
    TCanvas& canvas = *MFCanvas();
    const int left = CurrentPage()->OffsetLeft;
    const int y = intCurHeight;
    if (Style().RowStyle() != TKlvRowStyle::rsNormal) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(FRecNo % 2 ? Style().EvenColor() : Style().OddColor());
        canvas.FillRect({left, y, left + FStripWidth, y + h});
    }
    PrintStripLines(y, h, false);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const std::vector<int> x = StripPositions(FPosition, FStart, FEnd, FGapHorizontal);
    for (size_t i = 0; i < FPosition.size(); ++i) {
        if (x[i] < 0) continue;
        const TColumnInfo& c = FPosition[i];
        TRect rect{left + x[i], y + FGapVertical, left + x[i] + c.Width, y + h - FGapVertical};
        if (c.FieldName.isEmpty()) {
            canvas.SetFont(Font());
            KlvDrawText(canvas, QString::number(FRecNo), AlignFlags(c.Alignment), rect);
            continue;
        }
        const TField* field = data.FindField(c.FieldName);
        if (!field) continue;
        if (field->DataType() == TFieldType::ftGraphic) {
            const TPicture picture = FieldPicture(*field);
            if (!picture.Empty()) canvas.StretchDraw(rect, *picture.Graphic());
            continue;
        }
        canvas.SetFont(FColumnSource == TColumnSource::csDataSet ? Font() : c.DataFont);
        KlvDrawText(canvas, GetFieldStr(*field),
                    AlignFlags(field->Alignment()) | (c.WordWrap ? WordWrapFlag : 0u), rect);
    }
    intCurHeight += h;
}

// Draws from the stored CurValue, since PrintStrip may already have moved the cursor to the next
// record.
void TKvPrintData::PrintTotalsRow(bool atEnd) {
    const int h = TotalsRowHeight(atEnd);
    TCanvas& canvas = *MFCanvas();
    const int left = CurrentPage()->OffsetLeft;
    const int y = intCurHeight;
    PrintStripLines(y, h, false);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const std::vector<int> x = StripPositions(FPosition, FStart, FEnd, FGapHorizontal);
    for (size_t column = 0; column < FPosition.size(); ++column) {
        if (x[column] < 0) continue;
        TRect cell{left + x[column], y + FGapVertical, left + x[column] + FPosition[column].Width,
                   y + h - FGapVertical};
        for (int i = 0; i < FCalculations.Count(); ++i) {
            TKlvACalculation& calc = *FCalculations.Items(i);
            const bool valueHere = calc.FieldColNum() == int(column);
            const bool captionHere = calc.CaptionColNum() == int(column);
            if ((!valueHere && !captionHere) || !TotalDue(calc, atEnd)) continue;
            QString text;
            // With CaptionColNum 0 and FieldColNum 2 the caption goes into column 0 and the value
            // into column 2; when both are 2, that cell shows them joined.
            if (valueHere) {
                text = (captionHere ? calc.Caption() : QString()) +
                       GetValueStr(calc.CurValue, QString());
            } else {
                text = calc.Caption();
            }
            canvas.SetFont(calc.Font());
            // KlvDrawText takes the rectangle by reference, so each calculation starts from a
            // fresh copy of the cell.
            TRect rect = cell;
            KlvDrawText(canvas, text,
                        AlignFlags(calc.Alignment()) | (calc.WordWrap() ? WordWrapFlag : 0u), rect);
        }
    }
    // A printed total is remembered, so an unchanged value is not shown again.
    for (int i = 0; i < FCalculations.Count(); ++i) {
        // This waits until all cells are drawn, because TotalDue compares with PrevValue: set
        // earlier, it could suppress the caption in a column further right. Totals whose value
        // column is on another strip are not marked as printed.
        TKlvACalculation& calc = *FCalculations.Items(i);
        if (TotalDue(calc, atEnd) && calc.FieldColNum() >= 0 &&
            calc.FieldColNum() < int(FPosition.size()) && x[size_t(calc.FieldColNum())] >= 0)
            calc.PrevValue = calc.CurValue;
    }
    intCurHeight += h;
}

// Without FixedRows the titles appear only while intCurPage is 0; elsewhere one pixel is left in
// their place. The flag is cleared, so a second call on the same page does nothing.
void TKvPrintData::PrintTitlesIfDue() {
    if (!boolNeedPrintHeaderGrid) return;
    boolNeedPrintHeaderGrid = false;
    if (Style().FixedRows() || intCurPage == 0)
        PrintTitleRow();
    else
        intCurHeight += 1;
}

// Called with a measured height before drawing. With 960 of 1000 pixels used, a row of 40 still
// fits and one of 41 starts a new page. The page changes at most once per call, so a row taller
// than a page is still printed.
void TKvPrintData::EnsureRoom(int height) {
    if (intCurHeight + height <= intMaxPageHeight) return;
    NewPage(false);
    // NewPage has just set this flag; left on, it would make PrintTitlesIfDue print the titles
    // again before the next record.
    boolNeedPrintHeaderGrid = false;
    if (Style().FixedRows())
        PrintTitleRow();
    else
        intCurHeight += 1;
}

// --- groups and totals ---------------------------------------------------------------------

void TKvPrintData::BuildGroups() {
    FGroups.clear();
    for (int i = 0; i < FCalculations.Count(); ++i) {
        TKlvCalculation& calculation = FCalculations.Items(i)->Calculation();
        if (calculation.ResetGroup().isEmpty())
            continue;  // resets at report or page end need no group
        // Stored back in upper case, so that "Country" and "COUNTRY" share one group and
        // PrintStrip can compare the names with a plain ==.
        calculation.SetResetGroup(calculation.ResetGroup().toUpper());
        const QString& name = calculation.ResetGroup();
        if (std::none_of(FGroups.begin(), FGroups.end(),
                         [&](const TKlvAGroup& g) { return g.FieldsList == name; }))
            FGroups.push_back({name, {}, {}, false});
    }
    // One accumulator per calculation, found by its index, so calculations must not be added or
    // removed until generation ends.
    FAccumulators.assign(static_cast<size_t>(FCalculations.Count()), {});
}

void TKvPrintData::ResetCalculation(TKlvACalculation& calc) {
    calc.PrevValue = Variant::Null();
    calc.CurValue = Variant::Null();
    // The accumulator keeps running state between GetCalculatedValue calls, so it has to be
    // cleared together with the two values.
    FAccumulators[static_cast<size_t>(calc.Index())] = {};
}

// Each strip goes through the same records again, so without this a sum of 30 on the first strip
// would become 60 on the second.
void TKvPrintData::ResetAllRunning() {
    for (TKlvAGroup& g : FGroups) g = {g.FieldsList, Variant::Null(), Variant::Null(), false};
    for (int i = 0; i < FCalculations.Count(); ++i) ResetCalculation(*FCalculations.Items(i));
}

Variant TKvPrintData::GroupValues(const TDataSet& data, const TKlvAGroup& group) const {
    QStringList values;
    for (const QString& name : group.FieldsList.split(u';', Qt::SkipEmptyParts)) {
        const TField* field = data.FindField(name.trimmed());
        values << (field ? field->AsString() : QString());
    }
    // The separator keeps field values apart: "ab", "c" and "a", "bc" would otherwise both give
    // "abc" and hide a group change.
    return Variant(values.join(QChar(0x1F)));
}

void TKvPrintData::Accumulate(TDataSet& data) {
    // Remembers the group of the record being printed; PrintStrip compares it with the next
    // record's after moving the cursor.
    for (TKlvAGroup& g : FGroups) g.PrevValue = GroupValues(data, g);
    for (int i = 0; i < FCalculations.Count(); ++i) {
        TKlvACalculation& calc = *FCalculations.Items(i);
        calc.CurValue = GetCalculatedValue(&DataManager(), calc.FieldName(), QString(),
                                           calc.Calculation().CalcType(), calc.CurValue,
                                           calc.PrevValue, {}, &FAccumulators[size_t(i)]);
    }
}

void TKvPrintData::NewPage(bool isNewBar) {
    TKvAutoPrint::NewPage(isNewBar);
    for (int i = 0; i < FCalculations.Count(); ++i) {
        TKlvACalculation& calc = *FCalculations.Items(i);
        // The size test matters for the first page of a run, which PrepareReport opens before
        // BuildGroups has sized FAccumulators.
        if (calc.Calculation().ResetType() == TResetType::rtEndPage &&
            calc.Calculation().ResetGroup().isEmpty() &&
            static_cast<size_t>(i) < FAccumulators.size())
            ResetCalculation(calc);
    }
}

// --- selection -----------------------------------------------------------------------------

int TKvPrintData::SelectedCount() {
    // A handler takes precedence over the grid's selection. The count starts at 0, so a handler
    // that leaves it alone selects nothing, and a negative answer counts as 0.
    int count = 0;
    if (OnGetSelectedCount)
        OnGetSelectedCount(this, count);
    else if (const IKvDataGrid* grid = Grid())
        count = static_cast<int>(grid->GridSelectedRows().size());
    return std::max(0, count);
}

// The index is zero-based. An index past the grid's selection, a null bookmark or one the dataset
// rejects gives false, which ends the record loop in PrintStrip.
bool TKvPrintData::GotoSelected(TDataSet& data, int index) {
    TBookmark bookmark;
    if (OnGetNextSelected) {
        OnGetNextSelected(this, index, bookmark);
    } else if (const IKvDataGrid* grid = Grid()) {
        const std::vector<TBookmark> rows = grid->GridSelectedRows();
        if (index < static_cast<int>(rows.size())) bookmark = rows[static_cast<size_t>(index)];
    }
    if (bookmark.IsNull() || !data.BookmarkValid(bookmark)) return false;
    data.GotoBookmark(bookmark);
    return true;
}

// --- generation ----------------------------------------------------------------------------

void TKvPrintData::PrintStrip(TDataSet& data) {
    ResetAllRunning();
    data.First();
    PrintStrings(Header(), HeaderFont(), false, false);
    const bool selected = FSelectedRecord && FColumnSource == TColumnSource::csDBGrid;
    const int selectedCount = selected ? SelectedCount() : 0;
    bool more = selected ? selectedCount > 0 && GotoSelected(data, 0) : !data.Eof();
    // A strip without records still shows its titles.
    if (!more) PrintTitlesIfDue();
    // A cancelled run leaves this loop but still prints the footer lines below.
    while (more && !ProgressCanceled()) {
        ++FRecNo;
        PrintTitlesIfDue();
        Accumulate(data);
        const int h = RecordRowHeight(data);
        EnsureRoom(h);
        PrintRecordRow(data, h);
        if (selected) {
            // FRecNo counts from 1, so after the first record it is already the zero-based index
            // of the second.
            more = FRecNo < selectedCount && GotoSelected(data, FRecNo);
        } else {
            data.Next();
            more = !data.Eof();
        }
        bool anyChanged = false;
        for (TKlvAGroup& g : FGroups) {
            if (more) g.CurValue = GroupValues(data, g);
            // For the group values A, A, B the first record leaves Changed false, the second sets
            // it because B follows, and the third sets it because nothing follows.
            g.Changed = !more || g.ValueChanged();
            anyChanged = anyChanged || g.Changed;
        }
        if (FCalculations.Count() == 0 || (!anyChanged && more)) continue;
        EnsureRoom(TotalsRowHeight(!more));
        PrintTotalsRow(!more);
        // Resets come after PrintTotalsRow, which still needs the values and the Changed marks.
        for (int i = 0; i < FCalculations.Count(); ++i) {
            TKlvACalculation& calc = *FCalculations.Items(i);
            const TKlvCalculation& c = calc.Calculation();
            if (c.ResetType() != TResetType::rtEndGroup) continue;
            const bool groupReset = std::any_of(
                FGroups.begin(), FGroups.end(),
                [&](const TKlvAGroup& g) { return g.Changed && g.FieldsList == c.ResetGroup(); });
            if (c.ResetGroup().isEmpty() || groupReset) ResetCalculation(calc);
        }
        for (TKlvAGroup& g : FGroups)
            if (g.Changed) g = {g.FieldsList, Variant::Null(), Variant::Null(), false};
    }
    // Measured before drawing, so that once-only footer lines that do not fit move to a new page
    // as a block.
    const int footer = PrintStrings(Footer(), FooterFont(), false, true);
    if (intCurHeight + footer > intMaxPageHeight) NewPage(false);
    PrintStrings(Footer(), FooterFont(), false, false);
}

void TKvPrintData::PrepareReport() {
    TKvAutoPrint::PrepareReport();
    const int shift = GetLanguageShift();
    // The source is checked before BeginDoc, so an error here leaves no document begun.
    if (FColumnSource == TColumnSource::csDataSet && !FDataSet)
        RaisePropertyNotSpecified(QStringLiteral("DataSet"));
    if (FColumnSource == TColumnSource::csDBGrid && !Grid())
        RaisePropertyNotSpecified(QStringLiteral("DBGrid"));
    TDataSet* data = SourceDataSet();
    if (!data || !data->Active()) throw EDatabaseError(GetString(shift, msg::DatasetNotActive));
    DataManager().FillDatasetList(Owner(), data);
    // Stands ahead of FillColumnInfo, which may already walk the dataset to measure widths.
    TDataSetScope scope(*data, Options().Contains(TKlvOption::roDisableControls));

    BeginDoc();
    // The page comes before FillColumnInfo because column widths are measured on its canvas.
    NewPage(false);
    BuildGroups();
    FillColumnInfo(*data);
    const std::vector<TStrip> strips = PlanStrips(FPosition, PrintableWidth(), FGapHorizontal);
    for (size_t i = 0; i < strips.size() && !ProgressCanceled(); ++i) {
        if (i > 0) NewPage(true);
        FStart = strips[i].Start;
        FEnd = strips[i].End;
        FStripWidth = strips[i].Width;
        // Record numbers and selection indexes restart here, since the strip walks the records
        // anew.
        FRecNo = 0;
        PrintStrip(*data);
    }
    EndDoc();
    intCurPage = 0;
    intCurBar = 0;
}

}  // namespace klv
