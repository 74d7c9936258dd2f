/*
 * Carries toolbar values to and from report objects. PropertyValuesOf reads a control into a
 * TPropertyValues, and SetProperty writes the fields of one command back to the selected bands and
 * controls. The write goes through kApply, a table of small setters indexed by TPropertySet, while
 * selecting and reordering are handled before the table is reached. The text helpers turn typed
 * numbers into usable sizes and never fail, falling back to a default instead.
 */
#include "designer/PropertyCommands.h"

#include "model/Kalvento.h"
#include "model/KlvBand.h"

#include <array>

namespace klv {

namespace {

using TApply = void (*)(TKlvControl&, const TPropertyValues&);

// Starts from the control's current style set, changes just the three members that have buttons
// and writes the set back. With Bold on and the other two off, an italic struck-out font becomes
// bold and struck-out.
void SetFontStyle(TKlvControl& c, const TPropertyValues& v) {
    // Strike-out has no button: it stays as it was.
    TFontStyles style = c.Font().Style();
    const std::pair<TFontStyle, bool> buttons[] = {
        {TFontStyle::fsBold, v.Bold},
        {TFontStyle::fsItalic, v.Italic},
        {TFontStyle::fsUnderline, v.Underline},
    };
    for (const auto& [member, on] : buttons) on ? style.Include(member) : style.Exclude(member);
    c.Font().SetStyle(style);
}

// By TPropertySet, up to psAlignment; the ordering and selection kinds have no entry.
constexpr std::array<TApply, 11> kApply = {
    [](TKlvControl& c, const TPropertyValues& v) {
        c.Frame().SetDrawTop(v.FrameTop);
        c.Frame().SetDrawBottom(v.FrameBottom);
        c.Frame().SetDrawLeft(v.FrameLeft);
        c.Frame().SetDrawRight(v.FrameRight);
    },
    [](TKlvControl& c, const TPropertyValues& v) {
        c.Frame().SetWidth(v.FrameWidth);
        c.Frame().SetStyle(v.FrameStyle);
    },
    [](TKlvControl& c, const TPropertyValues& v) { c.Frame().SetColor(v.FrameColor); },
    [](TKlvControl& c, const TPropertyValues& v) { c.Frame().SetStyle(v.FrameStyle); },
    [](TKlvControl& c, const TPropertyValues& v) { c.SetBrushStyle(v.BrushStyle); },
    [](TKlvControl& c, const TPropertyValues& v) { c.SetBackColor(v.BackColor); },
    [](TKlvControl& c, const TPropertyValues& v) { c.Font().SetColor(v.FontColor); },
    [](TKlvControl& c, const TPropertyValues& v) { c.Font().SetName(v.FontName); },
    [](TKlvControl& c, const TPropertyValues& v) { c.Font().SetSize(v.FontSize); },
    SetFontStyle,
    [](TKlvControl& c, const TPropertyValues& v) { c.SetAlignment(v.Alignment); },
};
// This checks the number of entries, not their order: psAlignment is 10, so 11 are required.
// Swapping two entries would still compile and make one command set another's property.
static_assert(kApply.size() == size_t(TPropertySet::psAlignment) + 1);

// Surrounding spaces are ignored, so " 12 " gives 12; "", "0", "-3", "2.5" and a number too large
// for int give the fallback.
int PositiveFromText(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 1 ? value : fallback;
}

}  // namespace

// SelectMode is not a property of a control, so it keeps its default from TPropertyValues.
TPropertyValues PropertyValuesOf(const TKlvControl& control) {
    const TKlvFrame& frame = control.Frame();
    const TFont& font = control.Font();
    TPropertyValues v;
    v.FrameTop = frame.DrawTop();
    v.FrameLeft = frame.DrawLeft();
    v.FrameBottom = frame.DrawBottom();
    v.FrameRight = frame.DrawRight();
    v.FrameWidth = frame.Width();
    v.FrameStyle = frame.Style();
    v.FrameColor = frame.Color();
    v.BrushStyle = control.BrushStyle();
    v.BackColor = control.BackColor();
    v.FontColor = font.Color();
    v.FontName = font.Name();
    v.FontSize = font.Size();
    v.Bold = font.Style().Contains(TFontStyle::fsBold);
    v.Italic = font.Style().Contains(TFontStyle::fsItalic);
    v.Underline = font.Style().Contains(TFontStyle::fsUnderline);
    v.Alignment = control.Alignment();
    return v;
}

void SetProperty(TKalvento& report, TPropertySet kind, const TPropertyValues& values) {
    if (kind == TPropertySet::psSelectAll) {
        report.SelectElements(values.SelectMode);
        return;
    }
    // The two ordering kinds lie past the end of kApply, so they must leave the loop body through
    // continue before the table is indexed; psSelectAll has already returned for the same reason.
    const bool order = kind == TPropertySet::psBringToFront || kind == TPropertySet::psSendToBack;
    for (TKlvBand* band : report.Bands()) {
        if (order) {
            // Called for each band, selected or not; the flag is true for bring to front and false
            // for send to back.
            band->ChangeOrder(kind == TPropertySet::psBringToFront);
            continue;
        }
        const TApply apply = kApply[size_t(kind)];
        // A band is itself a TKlvControl, so the same setters serve it. Its selection is
        // independent of its controls': a selected band does not pass the property on to
        // unselected ones.
        if (band->Selected()) {
            apply(*band, values);
            band->Invalidate();
        }
        // A local copy of the pointer list, so the walk does not depend on the band's own list
        // staying unchanged while setters run.
        const std::vector<TKlvControl*> objects = band->Objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->Selected()) {
                apply(**it, values);
                (*it)->Invalidate();
            }
    }
}

bool HasSelection(const TKalvento& report) {
    for (const TKlvBand* band : report.Bands()) {
        if (band->Selected()) return true;
        for (const TKlvControl* control : band->Objects())
            if (control->Selected()) return true;
    }
    return false;
}

// The fallbacks here and in PenWidthFromText equal the FontSize and FrameWidth defaults of
// TPropertyValues.
int FontSizeFromText(const QString& text) { return PositiveFromText(text, 8); }

int PenWidthFromText(const QString& text) { return PositiveFromText(text, 1); }

}  // namespace klv
