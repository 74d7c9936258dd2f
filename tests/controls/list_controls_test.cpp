// The style list, the font-name and font-size lists and the number edit.
#include "RecordingMessageBox.h"
#include "controls/BrushPenStyleCombo.h"
#include "controls/FontCombos.h"
#include "controls/NumberEdit.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QTest>

namespace klv {
namespace {

using enum TKvFontListOptions;

// Covers the style combo, the font-name and font-size combos and the number edit. The list
// builders, BuildStyleItems and FilterFontFaces, are tested as plain functions on fixed input; the
// widgets are driven by setters, simulated keys and focus changes. This helper reduces style items
// to their texts so that a whole list can be compared at once. Two tests replace program-wide
// state, the default format settings and the message-box service, and both have to put it back for
// the tests that follow.
QStringList Texts(const std::vector<TStyleItem>& items) {
    QStringList texts;
    for (const TStyleItem& item : items) texts << item.Text;
    return texts;
}

TEST(StyleList, PenAndBrushModesOfferTheirStylesByNameWithoutDiagonalCross) {
    EXPECT_EQ(Texts(BuildStyleItems(TKvBrushPenMode::bpmPen, {})),
              QStringList({"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"}));
    const auto brush = BuildStyleItems(TKvBrushPenMode::bpmBrush, {});
    EXPECT_EQ(Texts(brush), QStringList({"Solid", "Clear", "Horizontal", "Vertical", "FDiagonal",
                                         "BDiagonal", "Cross"}));
    // The item carries the style's enum value, not its position in the list.
    EXPECT_EQ(brush.back().Style, int(TBrushStyle::bsCross));
    // Replacement names go by position, so the second one renames "Clear".
    EXPECT_EQ(Texts(BuildStyleItems(TKvBrushPenMode::bpmBrush, {"", "Leer"}))[1], "Leer");
}

TEST(StyleCombo, SettingAStyleSelectsItAndAStyleNotOfferedIsIgnored) {
    TKvBrushPenStyleCombo combo;
    int changes = 0;
    combo.OnChange = [&](TKvBrushPenStyleCombo*) { ++changes; };
    combo.SetBrushStyle(TBrushStyle::bsVertical);
    EXPECT_EQ(combo.currentText(), "Vertical");
    EXPECT_EQ(changes, 1);
    // The diagonal cross is a valid brush style but not in the list, so the combo keeps the
    // vertical one and reports nothing.
    combo.SetBrushStyle(TBrushStyle::bsDiagCross);
    EXPECT_EQ(combo.BrushStyle(), TBrushStyle::bsVertical);
    EXPECT_EQ(changes, 1);
    // Refills the list with the six pen styles without reporting a change: the count goes from 1
    // to 2 only with the choice below.
    combo.SetBrushPenMode(TKvBrushPenMode::bpmPen);
    EXPECT_EQ(combo.count(), 6);
    combo.ChooseItem(2);
    EXPECT_EQ(combo.PenStyle(), TPenStyle::psDot);
    EXPECT_EQ(changes, 2);
}

// Options combine by "and": TrueType with fixed pitch leaves only "Mono", because "Sans" fails the
// second and "Fixed" the first.
TEST(FontFaces, OptionsKeepOnlyTheFacesThatPassEveryOne) {
    // As the cases show, the three flags stand for fixed pitch, ANSI and OEM. "Sans" is there
    // twice to show that repeats are merged.
    const std::vector<TFontFace> faces{
        {"Mono", kTrueTypeFontType, true, true, false},
        {"Sans", kTrueTypeFontType, false, true, false},
        {"Fixed", kRasterFontType, true, true, false},
        {"Han", kTrueTypeFontType, false, false, false},
        {"Sans", kTrueTypeFontType, false, true, false},
    };
    struct Case {
        TKvFontListOptionSet Options;
        QStringList Names;
    };
    // clang-format off
    const Case cases[] = {
        {{}, {"Fixed", "Han", "Mono", "Sans"}},  // sorted, each once
        {{foFixedPitchOnly}, {"Fixed", "Mono"}},
        {{foTrueTypeOnly, foFixedPitchOnly}, {"Mono"}},
        {{foScalableOnly}, {"Han", "Mono", "Sans"}},
        {{foAnsiOnly}, {"Fixed", "Mono", "Sans"}},
        {{foOEMFontsOnly}, {}},
        {{foNoOEMFonts}, {"Fixed", "Han", "Mono", "Sans"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        QStringList names;
        for (const TFontFace& face : FilterFontFaces(faces, c.Options)) names << face.Name;
        EXPECT_EQ(names, c.Names) << c.Options.Bits();
    }
}

TEST(FontFaces, InstalledFacesAreNamedByFamilyWithoutTheirFoundry) {
    const std::vector<TFontFace> installed = InstalledFontFaces();
    // With no faces the loop below would check nothing and still pass.
    ASSERT_FALSE(installed.empty());
    QStringList names;
    for (const TFontFace& face : FilterFontFaces(installed, {})) {
        // Qt appends the foundry in brackets when several supply the same family, so a closing
        // bracket at the end means it was not removed.
        EXPECT_FALSE(face.Name.endsWith(u']')) << face.Name.toStdString();
        names << face.Name;
    }
    // removeDuplicates() returns how many entries it took out; 0 means the names were unique.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(FontCombos, ChoosingAFaceRefillsTheLinkedSizeList) {
    const QStringList families = QFontDatabase::families();
    if (!families.contains("Liberation Sans")) GTEST_SKIP() << "fonts-liberation2 is not installed";
    TKvFontNamesCombo names;
    TKvFontSizesCombo sizes;
    names.SetFontSizesCombo(&sizes);
    int changes = 0;
    names.OnChange = [&](TKvFontNamesCombo*) { ++changes; };
    // The face is matched without regard to case, and the combo then reports the list's own
    // spelling.
    names.SetFontName("liberation sans");
    EXPECT_EQ(names.FontName(), "Liberation Sans");
    EXPECT_EQ(sizes.FontName(), "Liberation Sans");
    EXPECT_EQ(sizes.count(), 16);
    EXPECT_EQ(sizes.itemText(0), "8");
    EXPECT_EQ(sizes.itemText(15), "72");
    EXPECT_EQ(changes, 1);
    names.FUpdate = true;
    names.SetFontName("Liberation Mono");
    EXPECT_EQ(changes, 1) << "FUpdate suppresses OnChange";
    EXPECT_EQ(sizes.FontName(), "Liberation Mono") << "but the sizes still follow";
    names.FUpdate = false;
    // The new filter rebuilds the list. "Liberation Mono" has fixed pitch and stays selected,
    // while "Liberation Sans" drops out.
    names.SetOptions({foFixedPitchOnly});
    EXPECT_EQ(names.FontName(), "Liberation Mono") << "a reset keeps the face";
    EXPECT_EQ(names.findText("Liberation Sans"), -1);
}

TEST(NumberEdit, KeysThatCannotBePartOfTheNumberAreDropped) {
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    // Changes the default for the whole program. The checks in between do not end the test when
    // they fail, so the reset at the end is still reached.
    SetDefaultFormatSettings(comma);
    struct Case {
        bool IntegerOnly;
        const char* Typed;
        const char* Text;
        const char* Why;
    };
    // Keys are judged one at a time, and a refused key does not stop the later ones. In "-12.5x"
    // only "." and "x" are lost, giving "-125"; in "1,5.2" the "." would be a second comma, but
    // the 2 is still taken.
    const Case cases[] = {
        {true, "-12.5x", "-125", "integers take digits and signs only"},
        {false, "1.5", "1,5", "\".\" becomes the locale's separator"},
        {false, "1,5.2", "1,52", "a second separator is refused"},
        {false, "2e+3a", "2e+3", "exponents pass, letters do not"},
    };
    for (const Case& c : cases) {
        TKvNumberEdit edit;
        edit.SetIntegerOnly(c.IntegerOnly);
        QTest::keyClicks(&edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(edit.text(), c.Text) << c.Why;
    }
    TKvNumberEdit edit;
    QTest::keyClicks(&edit, "12");
    // Backspace is no part of a number either, but it must pass the filter or the text could not
    // be corrected.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1");
    SetDefaultFormatSettings(TFormatSettings());
}

TEST(NumberEdit, ValueReadsAndWritesTheText) {
    TKvNumberEdit edit;
    EXPECT_EQ(edit.Value(), 0);
    edit.SetValue(2.5);
    EXPECT_EQ(edit.text(), "2.5");
    edit.setText("abc");
    EXPECT_EQ(edit.Value(), 0);
    edit.setText("42");
    EXPECT_EQ(edit.GetIntValue(), 42);
    edit.setText("4.2");
    // Text that is not a whole number reads as 0; it is not cut down to 4.
    EXPECT_EQ(edit.GetIntValue(), 0);
    // Integer mode applies the same rule to Value(), so the "4.2" still in the field now reads as
    // 0.
    edit.SetIntegerOnly(true);
    EXPECT_EQ(edit.Value(), 0);
}

TEST(NumberEdit, LeavingWithAValueOutOfRangeShowsTheErrorAndTakesTheFocusBack) {
    test::TRecordedMessages messages;
    QWidget form;
    auto* edit = new TKvNumberEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus changes take effect only in an active window, so without this the range check would
    // not be reached.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    edit->setText("1000000000");  // one more than the default maximum
    other->setFocus();
    // Lets the event loop run, so that the message and the return of the focus have happened
    // before the checks.
    QTest::qWait(50);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(messages.Texts().front(),
              "Value 1,000,000,000.00 out of range -999,999,999.00..999,999,999.00");
    EXPECT_TRUE(edit->hasFocus());

    edit->setText("999999999");
    other->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(messages.Texts().size(), 1) << "the maximum itself is in range";
    EXPECT_TRUE(other->hasFocus());
}

}  // namespace
}  // namespace klv
