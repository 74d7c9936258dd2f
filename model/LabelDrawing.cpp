// Values and drawing of the label family: TKlvLabel, TKlvExpression and TKlvSysData.

#include "model/KlvLabel.h"

#include "expr/DisplayFormat.h"
#include "expr/ExprValue.h"
#include "model/ControlDrawing.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/TextDrawing.h"
#include "platform/core/Caches.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Field.h"
#include "platform/gfx/Canvas.h"

#include <array>
#include <cstdint>

namespace klv {

// --- values -------------------------------------------------------------------------------------

namespace {
// The name of a field reference as the field lookup takes it: the grammar lets a name stand in
// brackets ("[Sales.Amount]") and between blanks, the lookup does not.
QStringView PlainFieldName(const QString& expression) {
    QStringView name = QStringView(expression).trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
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
        const TFieldOrValue shown = FieldOrValue(manager, Expression(), CurValue(), lookup);
        if (const TFieldReference& reference = shown.Reference; reference.Field) {
            // The tree's field is the field of the plain name unless the text holds more (a
            // comment).
            const QStringView name = PlainFieldName(Expression());
            const TField* field =
                name == reference.Name ? reference.Field : GetFieldByName(manager, name.toString());
            SetCurValue(Variant(field ? field->AsString() : QString()));
        } else {
            SetCurValue(shown.Value);
        }
        return;
    }
    SetCurValue(GetCalculatedValue(manager, Expression(), Format(), Calculation().CalcType(),
                                   CurValue(), PrevValue(), lookup, &Accumulator));
}

void TKlvSysData::UpdateCurValue() {
    TKalvento* report = Kalvento();
    if (!report) return;
    Variant value;
    switch (SysData()) {
    case TKlvSysDataType::sdDetailNo:
        value = Variant(int32_t(report->GetBandLineNo(TBandType::btDetail)));
        break;
    case TKlvSysDataType::sdBandLineNo:
        value = Variant(int32_t(ParentBand() ? ParentBand()->LineNo() : -1));
        break;
    default: value = report->GetSysDataValue(SysData()); break;
    }
    switch (SysData()) {
    case TKlvSysDataType::sdDate:
    case TKlvSysDataType::sdTime:
    case TKlvSysDataType::sdDateTime: SetCurValue(Variant(FloatToStr(value.AsDouble()))); break;
    case TKlvSysDataType::sdAuthor:
    case TKlvSysDataType::sdReportTitle:
    case TKlvSysDataType::sdSubject:
    case TKlvSysDataType::sdKeywords: SetCurValue(value); break;
    default: SetCurValue(Variant(QString::number(value.AsInt64()))); break;
    }
}

// --- text shown ---------------------------------------------------------------------------------

namespace {

// The text each control last showed through a format. A stretching band draws its controls up to
// three times per record (measuring the band, measuring the control, drawing it), all with the
// same value: a kept text stands while value, format and default settings are the same. A text
// that read the control's digit width is not kept.
class TShownTexts {
public:
    const QString* Find(const TKlvControl& control, const Variant& value,
                        const QString& format) const {
        const TShown& shown = FSlots[Slot(control)];
        if (shown.Control != &control || shown.Settings != DefaultFormatSettingsGeneration() ||
            shown.Format != format || !SameValue(shown.Value, value))
            return nullptr;
        return &shown.Text;
    }
    void Keep(const TKlvControl& control, const Variant& value, const QString& format,
              const QString& text) {
        FSlots[Slot(control)] = {&control, value, format, DefaultFormatSettingsGeneration(), text};
    }

private:
    struct TShown {
        const TKlvControl* Control = nullptr;
        Variant Value;
        QString Format;
        uint64_t Settings = 0;
        QString Text;
    };
    static constexpr size_t kSlots = 64;
    static size_t Slot(const TKlvControl& control) {
        return (reinterpret_cast<uintptr_t>(&control) >> 4) % kSlots;
    }

    std::array<TShown, kSlots> FSlots;
};

// The formatted text of expression and system-data controls during generation.
QString FormattedForShow(const TKlvControl& control, TCanvas& canvas, const Variant& value,
                         const QString& format) {
    if (format.isEmpty()) return GetValueStr(value, format);
    thread_local TShownTexts shown;
    const bool keep = CachesEnabled();
    if (const QString* text = keep ? shown.Find(control, value, format) : nullptr) return *text;
    bool measured = false;
    const QString text = GetTextByFormat(GetValueStr(value, format), format, [&] {
        measured = true;
        return GetCharWidth(canvas, control.Width() - control.Frame().Width() - 2);
    });
    if (keep && !measured) shown.Keep(control, value, format, text);
    return text;
}

}  // namespace

QString TKlvExpression::GetValueForShow(TCanvas& canvas, const Variant& value) {
    return IsGenerating(*this) ? FormattedForShow(*this, canvas, value, Format())
                               : TKlvLabel::GetValueForShow(canvas, value);
}

QString TKlvSysData::GetValueForShow(TCanvas& canvas, const Variant& value) {
    return IsGenerating(*this) ? FormattedForShow(*this, canvas, value, Format())
                               : TKlvLabel::GetValueForShow(canvas, value);
}

// --- drawing ------------------------------------------------------------------------------------

int TKlvLabel::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    int h = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    const int frame = Frame().Width();
    try {
        const bool generating = IsGenerating(*this);
        const Variant designed = generating ? Variant() : Variant(DisplayName());
        const Variant& value = generating ? CurValue() : designed;  // drawing leaves CurValue alone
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
