// Values and drawing of the label family: TKlvLabel, TKlvExpression and TKlvSysData.

#include "model/KlvLabel.h"

#include "model/ControlDrawing.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/TextDrawing.h"
#include "expr/DisplayFormat.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Field.h"
#include "platform/gfx/Canvas.h"

namespace klv {

// --- values -------------------------------------------------------------------------------------

namespace {
// The name of a field reference as the field lookup takes it: the grammar lets a name stand in
// brackets ("[Sales.Amount]") and between blanks, the lookup does not.
QStringView PlainFieldName(const QString& expression) {
    QStringView name = QStringView(expression).trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    return name;
}
}  // namespace

void TKlvLabel::UpdateCurValue() { SetCurValue(Variant(DisplayName())); }

void TKlvExpression::UpdateCurValue() {
    TKalvento* report = Kalvento();
    if (!report) return;
    const IKlvDatasetLookup* manager = report->GetDataManager();
    const TGetVariableEvent lookup = report->VariableLookup();
    if (Format().isEmpty() && Calculation().CalcType() == TCalcType::ctNothing) {
        if (const TFieldReference reference = ValueFieldReference(manager, Expression(), lookup); reference.Field) {
            // The tree's field is the field of the plain name unless the text holds more (a comment).
            const QStringView name = PlainFieldName(Expression());
            const TField* field = name == reference.Name ? reference.Field : GetFieldByName(manager, name.toString());
            SetCurValue(Variant(field ? field->AsString() : QString()));
            return;
        }
    }
    SetCurValue(GetCalculatedValue(manager, Expression(), Format(), Calculation().CalcType(), CurValue(), PrevValue(),
                                   lookup, &Accumulator));
}

void TKlvSysData::UpdateCurValue() {
    TKalvento* report = Kalvento();
    if (!report) return;
    Variant value;
    switch (SysData()) {
    case TKlvSysDataType::sdDetailNo: value = Variant(int32_t(report->GetBandLineNo(TBandType::btDetail))); break;
    case TKlvSysDataType::sdBandLineNo: value = Variant(int32_t(ParentBand() ? ParentBand()->LineNo() : -1)); break;
    default: value = report->GetSysDataValue(SysData()); break;
    }
    switch (SysData()) {
    case TKlvSysDataType::sdDate: case TKlvSysDataType::sdTime: case TKlvSysDataType::sdDateTime:
        SetCurValue(Variant(FloatToStr(value.AsDouble())));
        break;
    case TKlvSysDataType::sdAuthor: case TKlvSysDataType::sdReportTitle: case TKlvSysDataType::sdSubject:
    case TKlvSysDataType::sdKeywords:
        SetCurValue(value);
        break;
    default:
        SetCurValue(Variant(QString::number(value.AsInt64())));
        break;
    }
}

// --- text shown ---------------------------------------------------------------------------------

namespace {

// The formatted text of expression and system-data controls during generation.
QString FormattedForShow(const TKlvControl& control, TCanvas& canvas, const Variant& value, const QString& format) {
    return GetTextByFormat(GetValueStr(value, format), format, [&] {
        return GetCharWidth(canvas, control.Width() - control.Frame().Width() - 2);
    });
}

}  // namespace

QString TKlvExpression::GetValueForShow(TCanvas& canvas, const Variant& value) {
    return IsGenerating(*this) ? FormattedForShow(*this, canvas, value, Format()) : TKlvLabel::GetValueForShow(canvas, value);
}

QString TKlvSysData::GetValueForShow(TCanvas& canvas, const Variant& value) {
    return IsGenerating(*this) ? FormattedForShow(*this, canvas, value, Format()) : TKlvLabel::GetValueForShow(canvas, value);
}

// --- drawing ------------------------------------------------------------------------------------

int TKlvLabel::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    int h = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    const int frame = Frame().Width();
    try {
        const bool generating = IsGenerating(*this);
        const Variant value = generating ? CurValue() : Variant(DisplayName());
        flags |= DT_EXPANDTABS | DT_NOPREFIX;
        if (WordWrap()) flags |= DT_WORDBREAK;
        int used = -2 * frame;
        if (KvPrintWhen().RepeatedValues() || ValueChanged() || !generating)
            used = DoDrawText(*this, canvas, rect, GetValueForShow(canvas, value), flags);
        if (Stretch()) h = used + 2 * frame;
        if (!(flags & DT_CALCRECT)) SetPrevValue(CurValue());
    } catch (const std::exception&) {
        // A value that cannot be shown leaves the label blank; the band keeps its layout.
    }
    return h;
}

}  // namespace klv
