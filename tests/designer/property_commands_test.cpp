// The toolbar commands on the selection: each kind changes what it names on every selected
// control and on a selected band, and nothing on the rest; ordering and selecting.
#include "designer/PropertyCommands.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// One toolbar command with its input and its check. Both callbacks are plain function pointers,
// which the lambdas in the table can convert to because they capture nothing.
struct TPropertyCase {
    const char* Name;
    TPropertySet Kind;
    void (*Prepare)(TPropertyValues& v);    // what the toolbars show
    // Also called with bands, which are controls too, and expected to be false for a control that
    // was not selected. The checked value must therefore differ from what a new control has.
    bool (*Applied)(const TKlvControl& c);  // the control took it
};

// clang-format off
const TPropertyCase kCases[] = {
    {"FrameType", TPropertySet::psFrameType,
     [](TPropertyValues& v) { v.FrameTop = v.FrameRight = true; },
     [](const TKlvControl& c) {
         // The two sides that were not set are checked as well, so a command that switched on all
         // four would fail.
         return c.Frame().DrawTop() && c.Frame().DrawRight() && !c.Frame().DrawLeft() &&
                !c.Frame().DrawBottom();
     }},
    {"FramePen", TPropertySet::psFramePen,
     [](TPropertyValues& v) { v.FrameWidth = 3; v.FrameStyle = TPenStyle::psDot; },
     [](const TKlvControl& c) {
         // Unlike PenStyle below, this kind writes width and style together.
         return c.Frame().Width() == 3 && c.Frame().Style() == TPenStyle::psDot;
     }},
    {"FrameColor", TPropertySet::psFrameColor, [](TPropertyValues& v) { v.FrameColor = clRed; },
     [](const TKlvControl& c) { return c.Frame().Color() == clRed; }},
    {"PenStyle", TPropertySet::psPenStyle,
     [](TPropertyValues& v) { v.FrameStyle = TPenStyle::psDashDot; v.FrameWidth = 7; },
     [](const TKlvControl& c) {  // the style only: the width stays
         // The width of 7 is a decoy: it is in the values but must not be written, so the control
         // keeps its initial 1.
         return c.Frame().Style() == TPenStyle::psDashDot && c.Frame().Width() == 1;
     }},
    {"BrushStyle", TPropertySet::psBrushStyle,
     [](TPropertyValues& v) { v.BrushStyle = TBrushStyle::bsCross; },
     [](const TKlvControl& c) { return c.BrushStyle() == TBrushStyle::bsCross; }},
    {"BackColor", TPropertySet::psBackColor, [](TPropertyValues& v) { v.BackColor = clYellow; },
     [](const TKlvControl& c) { return c.BackColor() == clYellow; }},
    {"FontColor", TPropertySet::psFontColor, [](TPropertyValues& v) { v.FontColor = clBlue; },
     [](const TKlvControl& c) { return c.Font().Color() == clBlue; }},
    {"FontName", TPropertySet::psFontName,
     [](TPropertyValues& v) { v.FontName = QStringLiteral("Courier New"); },
     [](const TKlvControl& c) { return c.Font().Name() == QStringLiteral("Courier New"); }},
    {"FontSize", TPropertySet::psFontSize, [](TPropertyValues& v) { v.FontSize = 22; },
     [](const TKlvControl& c) { return c.Font().Size() == 22; }},
    {"FontStyle", TPropertySet::psFontStyle,
     [](TPropertyValues& v) { v.Bold = v.Underline = true; },
     [](const TKlvControl& c) {
         // Compares the whole set, so a stray italic or strike-out would fail too.
         return c.Font().Style() == TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline};
     }},
    {"Alignment", TPropertySet::psAlignment,
     [](TPropertyValues& v) { v.Alignment = TAlignment::taRightJustify; },
     [](const TKlvControl& c) { return c.Alignment() == TAlignment::taRightJustify; }},
};
// clang-format on

class PropertyCommands : public ::testing::Test {
protected:
    // Adds a label to the given band, counted from 0, and returns it through the index that
    // AddElement gives.
    TKlvControl* Add(int band) {
        TKlvBand* b = report.GetBand(band);
        return b->Object(b->AddElement(TKlvLabel::StaticClassInfo()));
    }
    TKalvento report;  // page header, detail, page footer
};

TEST_F(PropertyCommands, EachKindChangesTheSelectedControlsAndBandsOnly) {
    for (const TPropertyCase& c : kCases) {
        // Names the current case in any failure message, since all cases share the same checks.
        SCOPED_TRACE(c.Name);
        // Starts each case from an empty report, so formats and controls of the previous case
        // cannot make a check pass. The control pointers are fetched again after it for the same
        // reason.
        report.NewReport();
        TKlvControl* first = Add(0);
        TKlvControl* second = Add(1);
        // Shares band 1 with a selected control, which shows that the command goes by the
        // control's own selection and not by its band.
        TKlvControl* unselected = Add(1);
        first->SetSelected(true);
        second->SetSelected(true);
        TPropertyValues values;
        c.Prepare(values);
        SetProperty(report, c.Kind, values);
        EXPECT_TRUE(c.Applied(*first));
        EXPECT_TRUE(c.Applied(*second));
        EXPECT_FALSE(c.Applied(*unselected));
        // The band holds a selected control but is not selected itself, so it must stay unchanged.
        EXPECT_FALSE(c.Applied(*report.GetBand(1)));

        // A selected band takes it too (selecting a band leaves the controls as they were).
        report.GetBand(2)->SetSelected(true);
        SetProperty(report, c.Kind, values);
        EXPECT_TRUE(c.Applied(*report.GetBand(2)));
    }
}

TEST_F(PropertyCommands, FontStyleKeepsStrikeOutWhichHasNoButton) {
    TKlvControl* c = Add(1);
    // The toolbar values below have bold on and italic off. Bold is added and italic removed,
    // while strike-out, which the values cannot express, is carried over from the font:
    // {strike-out, italic} becomes {bold, strike-out}.
    c->Font().SetStyle({TFontStyle::fsStrikeOut, TFontStyle::fsItalic});
    c->SetSelected(true);
    TPropertyValues values;
    values.Bold = true;
    SetProperty(report, TPropertySet::psFontStyle, values);
    EXPECT_EQ(c->Font().Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsStrikeOut}));
}

TEST_F(PropertyCommands, BringToFrontAndSendToBackReorderTheBandsList) {
    TKlvControl* a = Add(1);
    TKlvControl* b = Add(1);
    TKlvControl* c = Add(1);
    a->SetSelected(true);
    // The end of the list is the front. From a, b, c the selected a moves last, giving b, c, a.
    SetProperty(report, TPropertySet::psBringToFront, {});
    EXPECT_EQ(report.GetBand(1)->Objects(), (std::vector<TKlvControl*>{b, c, a}));
    // Selection has to move from a to c, or the next command would send both back. It then takes c
    // to the start: b, c, a becomes c, b, a.
    a->SetSelected(false);
    c->SetSelected(true);
    SetProperty(report, TPropertySet::psSendToBack, {});
    EXPECT_EQ(report.GetBand(1)->Objects(), (std::vector<TKlvControl*>{c, b, a}));
}

TEST_F(PropertyCommands, SelectAllSelectsUnselectsOrFlipsEveryControlAndNoBand) {
    TKlvControl* a = Add(0);
    TKlvControl* b = Add(1);
    a->SetSelected(true);
    // Selected only to show that the command clears it: bands take no part in the flip and end up
    // unselected.
    report.GetBand(1)->SetSelected(true);
    TPropertyValues values;
    // Flipping turns the selected a off and the unselected b on, so a mode that set both alike
    // would fail here.
    values.SelectMode = TKlvSelectMode::kvRevert;
    SetProperty(report, TPropertySet::psSelectAll, values);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_FALSE(report.GetBand(1)->Selected());
    // Starts from the mixed state left by the flip, so one control has to change and the other has
    // to stay.
    values.SelectMode = TKlvSelectMode::kvSelect;
    SetProperty(report, TPropertySet::psSelectAll, values);
    EXPECT_TRUE(a->Selected() && b->Selected());
    values.SelectMode = TKlvSelectMode::kvUnSelect;
    SetProperty(report, TPropertySet::psSelectAll, values);
    EXPECT_FALSE(a->Selected() || b->Selected());
}

TEST(PropertyTexts, TypedSizesAndThicknessesFallBackWhenNotPositiveIntegers) {
    EXPECT_EQ(FontSizeFromText(QStringLiteral("14")), 14);
    EXPECT_EQ(FontSizeFromText(QStringLiteral("big")), 8);
    // Zero is a valid integer but not a usable size, so it falls back to 8 just like text.
    EXPECT_EQ(FontSizeFromText(QStringLiteral("0")), 8);
    // Spaces around the number are ignored.
    EXPECT_EQ(PenWidthFromText(QStringLiteral(" 3 ")), 3);
    // Thickness has its own fallback of 1, used here for an empty text.
    EXPECT_EQ(PenWidthFromText(QString()), 1);
}

}  // namespace
}  // namespace klv
