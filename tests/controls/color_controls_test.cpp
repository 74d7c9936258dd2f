// The colour list, the colour buttons and the palette window.
#include "controls/ColorButton.h"
#include "controls/ColorName.h"
#include "controls/ColorsCombo.h"
#include "controls/WindowHelpers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace klv {
namespace {

using enum TColorMode;

// Checks the colour list builder, the colour combo, the colour button with its drop-down palette,
// and the border and enabling helpers. Slot order ties the tests together: 16 basic colours come
// first, then 25 system colours, then the custom item, so red is number 9 in both the combo and
// the palette. Change counters are callbacks that capture a local, and their counts tell a real
// change from a repeated setting. Drawing is judged by single pixels of an image, and clicks are
// simulated at fixed points inside a part of the control.
TEST(ColorDisplayName, DropsTheClOfNamesAndKeepsHexadecimalWholeInUpperCase) {
    EXPECT_EQ(ColorDisplayName(clRed), "Red");
    EXPECT_EQ(ColorDisplayName(clBtnFace), "BtnFace");
    // RGB keeps red in the lowest byte, so the text reads blue, green, red: 0x40, 0x80, 0xfe
    // becomes 00 FE 80 40.
    EXPECT_EQ(ColorDisplayName(RGB(0x40, 0x80, 0xfe)), "$00FE8040");
}

// With all three kinds on, the count is 16 + 25 + 1 = 42. Leaving a kind out moves the later ones
// up instead of leaving gaps.
TEST(ColorList, SlotsAndNamesFollowTheMode) {
    struct Case {
        TColorModes Mode;
        size_t Count;
        TColor First;
        QString FirstText;
        const char* Why;
    };
    const Case cases[] = {
        {{cmStandardColors, cmSystemColors, cmCustomItem}, 42, clBlack, "Black", "every slot"},
        {{cmSystemColors},
         25,
         clScrollBar,
         "ScrollBar",
         "without the basic colours the list starts at the system colours"},
        {{cmStandardColors}, 16, clBlack, "Black", "basic colours only"},
        {{cmCustomItem}, 1, RGB(1, 2, 3), "Custom...", "only the custom item"},
    };
    for (const Case& c : cases) {
        // RGB(1, 2, 3) is passed as the custom colour, which is why the custom-only case expects
        // it in its first slot.
        const auto items = BuildColorItems(c.Mode, {}, RGB(1, 2, 3), QStringLiteral("Custom..."));
        // Stops on a wrong count, since front() must not be called on an empty list.
        ASSERT_EQ(items.size(), c.Count) << c.Why;
        EXPECT_EQ(items.front().Color, c.First) << c.Why;
        EXPECT_EQ(items.front().Text, c.FirstText) << c.Why;
    }
    const auto all =
        BuildColorItems({cmStandardColors, cmSystemColors, cmCustomItem}, {}, clBlack, "Own");
    // Slot 15 is the last basic colour, 40 = 16 + 24 the last system colour, and 41 the custom
    // item, whose text is the one passed in.
    EXPECT_EQ(all[15].Text, "White");
    EXPECT_EQ(all[40].Color, SystemColor(24));
    EXPECT_EQ(all[41].Text, "Own");
}

TEST(ColorList, NamesReplaceTheColourNameBySlotNumberWhenNotEmpty) {
    const QStringList names{"Schwarz", "", "Grün"};
    // The empty second name leaves slot 1 with its built-in text, while slots 0 and 2 are renamed.
    const auto items = BuildColorItems({cmStandardColors}, names, clBlack, {});
    EXPECT_EQ(items[0].Text, "Schwarz");
    EXPECT_EQ(items[1].Text, "Maroon");
    EXPECT_EQ(items[2].Text, "Grün");
}

TEST(ColorsCombo, ColorValueSelectsTheFirstItemHoldingTheColourAndReportsIt) {
    TKvColorsCombo combo;
    int changes = 0;
    combo.OnChange = [&](TKvColorsCombo*) { ++changes; };
    EXPECT_EQ(combo.currentIndex(), 0);  // black, the initial value
    combo.SetColorValue(clRed);
    EXPECT_EQ(combo.currentIndex(), 9);
    EXPECT_EQ(changes, 1);
    combo.SetColorValue(clRed);
    EXPECT_EQ(changes, 1) << "the value it already has";
}

// The colour goes into the custom slot and that slot is selected, so the custom colour, the item's
// colour and the value all agree. Storing and selecting still count as one change.
TEST(ColorsCombo, AnUnlistedColourBecomesTheCustomItem) {
    TKvColorsCombo combo;
    int changes = 0;
    combo.OnChange = [&](TKvColorsCombo*) { ++changes; };
    const TColor own = RGB(0x12, 0x34, 0x56);
    combo.SetColorValue(own);
    EXPECT_EQ(combo.currentIndex(), combo.count() - 1);
    EXPECT_EQ(combo.currentText(), "Custom...");
    EXPECT_EQ(combo.CustomColor(), own);
    EXPECT_EQ(combo.ItemColor(combo.count() - 1), own);
    EXPECT_EQ(combo.ColorValue(), own);
    EXPECT_EQ(changes, 1);
}

TEST(ColorsCombo, WithoutACustomItemAnUnlistedColourIsRefused) {
    TKvColorsCombo combo;
    combo.SetColorMode({cmColor, cmName, cmStandardColors});
    // Navy is set before the counter is attached, so the count covers only the refused colour.
    combo.SetColorValue(clNavy);
    int changes = 0;
    combo.OnChange = [&](TKvColorsCombo*) { ++changes; };
    combo.SetColorValue(RGB(1, 2, 3));
    EXPECT_EQ(combo.ColorValue(), clNavy);
    EXPECT_EQ(combo.currentIndex(), 4);
    EXPECT_EQ(changes, 0);
}

TEST(ColorsCombo, ChoosingTheCustomItemAsksForAColourAndTakesItOnOkOnly) {
    TKvColorsCombo combo;
    const TColor own = RGB(9, 8, 7);
    std::optional<TColor> answer = own;
    // Takes the place of the colour dialog. `answer` is captured by reference, so resetting it
    // later turns the same callback into a cancelled dialog.
    combo.PickColor = [&](TColor) { return answer; };
    combo.ChooseItem(combo.count() - 1);
    EXPECT_EQ(combo.ColorValue(), own);
    // Moving to a listed colour must not clear the custom one, which the last check still expects.
    combo.SetColorValue(clLime);
    answer.reset();
    combo.PickCustomColor();
    EXPECT_EQ(combo.CustomColor(), own) << "a cancelled dialog keeps the custom colour";
}

TEST(ColorsCombo, DrawsTheSampleInTheItemsColourAndTheNameBesideIt) {
    TKvColorsCombo combo;
    QImage image(120, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    combo.DrawItem(painter, 9, image.rect(), false);  // red
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 8), QColor(Qt::red)) << "sample inside its outline";
    EXPECT_EQ(image.pixelColor(1, 8), combo.palette().color(QPalette::Base))
        << "left of the sample: the item";
}

TEST(ColorButton, SettingTheColourFiresOnlyOnAChangeAndShowsItsName) {
    TColorButton button;
    int changes = 0;
    button.OnChange = [&](TKvCustomColorBtn*) { ++changes; };
    // A new button is already black, so this is no change.
    button.SetColor(clBlack);
    EXPECT_EQ(changes, 0);
    button.SetColor(clTeal);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(button.toolTip(), "Teal");
    EXPECT_EQ(button.size(), QSize(TColorButton::kWidth, TColorButton::kHeight));
    EXPECT_TRUE(button.Flat());
}

TEST(ColorButton, ColourPartClicksEveryTimeAndAReleaseOutsideClicksNothing) {
    TColorButton button;
    button.show();
    int clicks = 0;
    button.OnClick = [&](TKvCustomColorBtn*) { ++clicks; };
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 2);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // Press and release are sent apart so that the release can land outside: (60, 60) is past the
    // button's edges.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.DownButton(), TDownButton::dbNone) << "the release outside leaves the button";
}

TEST(ColorButton, DropPartShowsThePaletteUnlessOnDropClickReplacesIt) {
    QWidget parent;
    auto* button = new TColorButton(&parent);
    parent.show();
    int drops = 0;
    button->OnDropClick = [&](TColorButton*) { ++drops; };
    // Two pixels from the right edge falls in the drop part, whereas (5, 5) in the test above
    // falls in the colour part.
    const QPoint dropPart(button->width() - 2, 5);
    QTest::mouseClick(button, Qt::LeftButton, {}, dropPart);
    EXPECT_EQ(drops, 1);
    // The palette is made on demand, so a drop click taken by the handler leaves it null.
    EXPECT_EQ(button->DropPanel(), nullptr);

    button->OnDropClick = nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, dropPart);
    ASSERT_NE(button->DropPanel(), nullptr);
    EXPECT_TRUE(button->DropPanel()->isVisible());
    EXPECT_EQ(button->DropPanel()->size(), QSize(91, 106));
    EXPECT_TRUE(button->DropPanel()->Cell(0)->Selected()) << "black, the button's colour";
}

TEST(ColorButton, PaletteCellSetsTheColourAndHidesEvenWhenUnchanged) {
    QWidget parent;
    auto* button = new TColorButton(&parent);
    parent.show();
    button->DropClick();
    TKvColorWin* palette = button->DropPanel();
    int changes = 0;
    button->OnChange = [&](TKvCustomColorBtn*) { ++changes; };
    // Cells run row by row, four to a row: number 9 is column 1, row 2, at (24, 43).
    EXPECT_EQ(palette->Cell(9)->pos(), QPoint(1 * 19 + 5, 2 * 19 + 5));
    QTest::mouseClick(palette->Cell(9), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(button->Color(), clRed);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_TRUE(palette->Cell(9)->Selected());
    EXPECT_FALSE(palette->Cell(0)->Selected());
    // Red is picked a second time: no change to report, but the palette must still close. The
    // pointer from the first drop is used again, so the palette has to be hidden and reshown, not
    // rebuilt.
    button->DropClick();
    QTest::mouseClick(palette->Cell(9), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(palette->isVisible());
}

TEST(ColorButton, ShowsItsColourInABarUnderTheGlyph) {
    TColorButton button;
    button.SetColor(clBlue);
    // grab() paints the button into a pixmap without it having to be shown.
    const QImage image = button.grab().toImage();
    // Glyph at x = (33 - 11 - 16) / 2 = 3, y = (25 - 16) / 2 = 4; the bar under its 13 rows.
    EXPECT_EQ(image.pixelColor(10, 4 + 13 + 1), QColor(Qt::blue));
}

TEST(WindowHelpers, DrawBorderPaintsTopLeftInTheFirstAndBottomRightInTheSecondColour) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle covers 1 to 8 inclusive, so its right and bottom edges are at 8, not 9.
    DrawBorder(painter, QRect(1, 1, 8, 8), Qt::red, Qt::blue);
    painter.end();
    EXPECT_EQ(image.pixelColor(1, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(8, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 8), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(WindowHelpers, SetPanelEnabledReachesNestedChildren) {
    QWidget panel;
    auto* inner = new QWidget(&panel);
    auto* leaf = new QWidget(inner);
    panel.setEnabled(false);
    SetPanelEnabled(&panel);
    // Qt enables children along with their parent unless they were disabled themselves, so `inner`
    // staying off shows that the helper disabled it explicitly.
    panel.setEnabled(true);
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(leaf->isEnabled());
    SetPanelEnabled(&panel);
    EXPECT_TRUE(leaf->isEnabled());
}

}  // namespace
}  // namespace klv
