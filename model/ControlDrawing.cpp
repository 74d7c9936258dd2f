#include "model/ControlDrawing.h"

#include "model/DataManager.h"
#include "model/FrameDrawing.h"
#include "model/Kalvento.h"
#include "model/KlvShape.h"
#include "platform/gfx/Canvas.h"

namespace klv {

bool IsGenerating(const TKlvControl& control) {
    const TKalvento* report = control.Kalvento();
    return report && (report->ReportState == TKalventoState::rsPrepare ||
                      report->ReportState == TKalventoState::rsPrint);
}

namespace {

// The first highlight of the control whose condition holds, nullptr when none does.
const TKlvHighLight* ActiveHighLight(const TKlvControl& control) {
    TKalvento* report = control.Kalvento();
    if (!report || report->ReportState <= TKalventoState::rsDesign) return nullptr;
    const TKlvHighLights& highLights = control.HighLights();
    for (int i = 0; i < highLights.Count(); ++i) {
        const TKlvHighLight* highLight = highLights.Items(i);
        try {
            if (EvaluateValue(report->GetDataManager(), highLight->Expression(),
                              report->VariableLookup())
                    .AsBoolean())
                return highLight;
        } catch (const std::exception&) {
            // A condition that cannot be evaluated does not apply; the next one is tried.
        }
    }
    return nullptr;
}

bool IsLine(const TKlvControl& control) {
    const auto* shape = dynamic_cast<const TKlvShape*>(&control);
    return shape && shape->ShapeType() == TShapeType::stLine;
}

}  // namespace

void DrawDefault(const TKlvControl& control, TCanvas& canvas, const TRect& rect) {
    canvas.SetFont(control.Font());
    TColor fill = control.BackColor();
    const TKlvHighLight* highLight = ActiveHighLight(control);
    if (highLight) {
        canvas.SetFont(highLight->Font());
        fill = highLight->Color();
    }
    if (!control.Transparent() || highLight) {
        canvas.Brush().SetColor(fill);
        canvas.Brush().SetStyle(control.BrushStyle());
        canvas.FillRect(rect);
    }
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
}

int TKlvControl::Draw(TCanvas& canvas, TRect& rect, int, unsigned flags) {
    if (!KvPrintWhen().RepeatedValues() && !ValueChanged() && Kalvento() &&
        Kalvento()->ReportState >= TKalventoState::rsPrepare)
        return 0;
    if (flags & DT_CALCRECT) {
        canvas.SetFont(Font());
        if (!Transparent()) canvas.Brush().SetColor(BackColor());
    } else {
        DrawDefault(*this, canvas, rect);
        DrawKlvFrame(canvas, Frame(), rect);
    }
    // The content lies inside the frame when it is measured as when it is drawn, so that a
    // wrapped text measures the lines it will be drawn in.
    if (!IsLine(*this)) {
        const int w = Frame().Width();
        rect.Inflate(-w, -w);
    }
    return Height() + 2 * Frame().Width();
}

}  // namespace klv
