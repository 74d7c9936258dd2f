#include "model/BandPrinter.h"

#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "platform/gfx/MetafileCanvas.h"

#include <algorithm>
#include <typeinfo>

namespace klv {

int FoldedX(int x, int barWidth, int columnLeft) {
    return (barWidth > 0 ? x % barWidth : x) + columnLeft;
}

bool InBar(int left, int bar, int barWidth) {
    if (barWidth <= 0) return bar == 0;
    const int64_t start = int64_t(bar) * barWidth;
    return start <= left && left < start + barWidth;
}

int PlacedTop(TKlvObjectPosition position, int top, int bottom, int h, int designedTop) {
    switch (position) {
    case TKlvObjectPosition::opTopBand: return top;
    case TKlvObjectPosition::opBottomBand: return bottom - h;
    case TKlvObjectPosition::opCenterBand: return top + (bottom - top - h) / 2;
    case TKlvObjectPosition::opDesigned: break;
    }
    return top + designedTop;
}

bool ValueUnusedWhileCounting(const TKlvBand& band, const TKlvControl& control) {
    const TKalvento* report = band.Kalvento();
    if (!report || !report->CountingPass() || typeid(control) != typeid(TKlvExpression) ||
        control.HighLights().Count() > 0)
        return false;
    const auto& expression = static_cast<const TKlvExpression&>(control);
    return !band.Stretch() || (!expression.Stretch() && expression.KvPrintWhen().RepeatedValues());
}

namespace {

void AddOutline(TKalvento& report, const TKlvBand& band, int top) {
    TKlvOutline* outline = report.Outlines().Add();
    outline->SetText(GetCalculatedValue(report.GetDataManager(), band.OutlineExpression(),
                                        QString(), TCalcType::ctNothing, Variant::Null(),
                                        Variant::Null(), report.VariableLookup())
                         .AsString());
    outline->SetPageNo(report.intCurPage);
    outline->SetBarNo(report.intCurBar);
    outline->SetTop(top);
}

// A control a counting pass need not draw: a text control of the label family itself, without
// highlights, draws the height it measures (no highlight changes its font), and drawing leaves
// nothing else behind than the value it showed (KeepShownValue).
TKlvLabel* CountedText(TKlvControl& c) {
    const std::type_info& type = typeid(c);
    if (type != typeid(TKlvExpression) && type != typeid(TKlvLabel) && type != typeid(TKlvSysData))
        return nullptr;
    return c.HighLights().Count() == 0 ? static_cast<TKlvLabel*>(&c) : nullptr;
}

// What drawing a text control leaves besides the page: it remembers the value it showed, unless
// making its text failed.
void KeepShownValue(TKlvLabel& label, TCanvas& canvas) {
    try {
        if (label.KvPrintWhen().RepeatedValues() || label.ValueChanged()) {
            canvas.SetFont(label.Font());
            label.GetValueForShow(canvas, label.CurValue());
        }
        label.SetPrevValue(label.CurValue());
    } catch (const std::exception&) {
        // Drawing fails the same way and keeps the value shown before.
    }
}

// PrintControl of a counted text control in a counting pass. A band that does not stretch takes
// its own height whatever its controls measure, so only a stretching band lays the text out;
// drawing there takes the height just measured (or measures again) instead of drawing it.
int CountControl(TKalvento& report, TKlvBand& band, int index, TKlvLabel& c, TCanvas& canvas,
                 TRect& rect, int top, int bottom, int bandHeight, unsigned flags) {
    const bool measure = flags & DT_CALCRECT;
    if (!band.Stretch()) {
        if (!measure) KeepShownValue(c, canvas);
        return 0;
    }
    TMeasuredHeights& measured = report.GenState.Measured;
    if (measure) {
        const int h = c.Draw(canvas, rect, bandHeight, flags);
        measured.Keep(band, index, h);
        return h + (c.ObjectPosition() == TKlvObjectPosition::opDesigned ? c.Top() : 0);
    }
    int h = measured.Of(band, index);
    if (h < 0) h = c.Draw(canvas, rect, bandHeight, flags | DT_CALCRECT);
    KeepShownValue(c, canvas);
    return h + PlacedTop(c.ObjectPosition(), top, bottom, h, c.Top()) - top;
}

// Lays out and draws control `index` of the band; returns its bottom extent below `top`.
int PrintControl(TKalvento& report, TKlvBand& band, int index, TCanvas& canvas, int top, int bottom,
                 int bandHeight, unsigned flags) {
    TKlvControl& c = *band.Object(index);
    const bool measure = flags & DT_CALCRECT;
    // Expression controls, most of a report's, are neither pictures nor shapes: checking their
    // exact type spares the casts, which run for every draw.
    const bool expression = typeid(c) == typeid(TKlvExpression);
    const bool image = !expression && dynamic_cast<TKlvImage*>(&c) != nullptr;
    const int height = band.Stretch() && !image ? bottom - top : c.Height();
    TRect rect =
        Bounds(FoldedX(c.Left(), report.intBarWidth, report.intColumnLeft), top, c.Width(), height);
    if (report.CountingPass())
        if (TKlvLabel* text = CountedText(c))
            return CountControl(report, band, index, *text, canvas, rect, top, bottom, bandHeight,
                                flags);
    if (!measure) {
        const TKlvObjectPosition position = c.ObjectPosition();
        int h = 0;
        if (band.Stretch() || position == TKlvObjectPosition::opBottomBand ||
            position == TKlvObjectPosition::opCenterBand) {
            TRect probe = rect;
            h = c.Draw(canvas, probe, bandHeight, flags | DT_CALCRECT);
        }
        rect.Offset(0, PlacedTop(position, top, bottom, h, c.Top()) - rect.Top);
        const auto* shape = expression ? nullptr : dynamic_cast<const TKlvShape*>(&c);
        if (shape && shape->Stretch() == TShapeStretch::ssHeight) rect.Bottom = bottom;
    }
    const int placedTop = rect.Top;
    // A picture takes its designed height, drawn or measured: a counting pass only measures it.
    const bool measureOnly = image && report.CountingPass() && typeid(c) == typeid(TKlvImage);
    int used = c.Draw(canvas, rect, bandHeight, measureOnly ? flags | DT_CALCRECT : flags);
    if (measure && c.ObjectPosition() == TKlvObjectPosition::opDesigned) used += c.Top();
    return used + placedTop - top;
}

}  // namespace

int PrintBand(TKlvBand& band, int ATop, int ABottom, unsigned Flags) {
    TKalvento* report = band.Kalvento();
    TCanvas* canvas = report ? report->MFCanvas() : nullptr;
    if (!canvas)
        throw EInvalidOperation(QStringLiteral("Band %1 cannot be printed without an open page")
                                    .arg(band.DisplayName()));
    const bool measure = Flags & DT_CALCRECT;
    if (report->BeforeBandPrint) report->BeforeBandPrint(report, &band, measure);
    int result = 0;
    if (band.Visible()) {
        if (!band.CanBePrinted()) return 0;
        if (measure) band.SetLineNo(band.LineNo() + 1);
        if (!measure) {
            if (!band.OutlineExpression().isEmpty()) AddOutline(*report, band, ATop);
            TRect bandRect =
                Bounds(FoldedX(band.Left(), report->intBarWidth, report->intColumnLeft), ATop,
                       band.Width(), ABottom - ATop);
            band.Draw(*canvas, bandRect, 0, Flags);
        }
        const int top = std::max(ATop, 0);
        if (measure && report->CountingPass() && band.Stretch())
            report->GenState.Measured.Start(band, band.ObjectCount());
        // By index: an event handler may change the band's controls.
        for (int i = 0; i < band.ObjectCount(); ++i) {
            TKlvControl* c = band.Object(i);
            if (report->BeforeControlPrint) report->BeforeControlPrint(report, c, measure);
            if (c->Visible() && c->CanBePrinted() &&
                (measure || InBar(c->Left(), report->intCurBar, report->intBarWidth)))
                result = std::max(
                    result, PrintControl(*report, band, i, *canvas, top, ABottom, result, Flags));
            bool abort = false;
            if (report->AfterControlPrint) report->AfterControlPrint(report, c, measure, abort);
            if (abort) break;
        }
        if (!band.Stretch()) result = band.Height();
    }
    bool abort = false;
    if (report->AfterBandPrint) report->AfterBandPrint(report, &band, measure, abort);
    return result;
}

}  // namespace klv
