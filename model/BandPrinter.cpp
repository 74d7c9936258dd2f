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

// Lays out and draws one control of the band; returns its bottom extent below `top`.
int PrintControl(TKalvento& report, TKlvBand& band, TKlvControl& c, TCanvas& canvas, int top,
                 int bottom, int bandHeight, unsigned flags) {
    const bool measure = flags & DT_CALCRECT;
    // Expression controls, most of a report's, are neither pictures nor shapes: checking their
    // exact type spares the casts, which run for every draw.
    const bool expression = typeid(c) == typeid(TKlvExpression);
    const bool image = !expression && dynamic_cast<TKlvImage*>(&c) != nullptr;
    const int height = band.Stretch() && !image ? bottom - top : c.Height();
    TRect rect =
        Bounds(FoldedX(c.Left(), report.intBarWidth, report.intColumnLeft), top, c.Width(), height);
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
    int used = c.Draw(canvas, rect, bandHeight, flags);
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
        // By index: an event handler may change the band's controls.
        for (int i = 0; i < band.ObjectCount(); ++i) {
            TKlvControl* c = band.Object(i);
            if (report->BeforeControlPrint) report->BeforeControlPrint(report, c, measure);
            if (c->Visible() && c->CanBePrinted() &&
                (measure || InBar(c->Left(), report->intCurBar, report->intBarWidth)))
                result = std::max(
                    result, PrintControl(*report, band, *c, *canvas, top, ABottom, result, Flags));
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
