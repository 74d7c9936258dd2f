/*
 * Pins down the value rules of the drawing attribute classes without drawing anything. Each test
 * builds fresh objects, sets values through setters, Assign or the property functions, and reads
 * them back. Colours and resolution are the exception, because they go through shared tables that
 * outlive a test. MulDiv underlies the font tests, as default heights are computed with it.
 */
#include "platform/gfx/Brush.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>

using namespace klv;

TEST(Color, SystemColoursResolveThroughThePalette) {
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_EQ(ColorToRGB(clWindow), GetSysColor(5));
    // The palette is shared by the whole program, so the old entry is put back below. Otherwise
    // later reads of clBtnFace would still give RGB(1, 2, 3).
    const TColor saved = GetSysColor(15);
    SetSysColor(15, RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
    SetSysColor(15, saved);
    // Valid indexes end at SystemColorCount - 1; the count itself is the first one refused.
    EXPECT_THROW(SetSysColor(SystemColorCount, 0), ERangeError);
    EXPECT_EQ(ToQColor(RGB(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

// Names are matched without regard to case. A system colour is its index with the top bit set, so
// clBtnFace is 0x8000000F, which reads as -2147483633 in signed decimal. A value without a name is
// written as $ and eight hex digits.
TEST(Color, NamesRoundTripAndNumbersAreAccepted) {
    struct {
        const char* Text;
        TColor Value;
        const char* Written;
        // clang-format off
    } cases[] = {
        {"clRed", clRed, "clRed"},
        {"CLBTNFACE", clBtnFace, "clBtnFace"},
        {"clLtGray", clSilver, "clSilver"},  // one value, two names: the first is written
        {"$00123456", 0x123456, "$00123456"},
        {"255", clRed, "clRed"},
        {"-2147483633", clBtnFace, "clBtnFace"},
        {"clNone", clNone, "clNone"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.Text)), c.Value) << c.Text;
        EXPECT_EQ(ColorToString(c.Value), QString::fromLatin1(c.Written)) << c.Text;
    }
    EXPECT_THROW(StringToColor(QStringLiteral("clNoSuchColour")), EConvertError);
}

// Height is -(size * ppi / 72), rounded: 8 pt at 96 gives 10.67, so -11. Going back, 11 * 72 / 96
// = 8.25 rounds to 8, so the size survives. A negative size gives a positive height. The
// resolution is set before the size, which is converted with it.
TEST(Font, SizeAndHeightConvertAtThePixelsPerInch) {
    struct {
        int Ppi;
        int Size;
        int Height;
    } cases[] = {{96, 8, -11},   {96, 10, -13}, {96, 12, -16},
                 {120, 10, -17}, {72, 10, -10}, {96, -12, 16}};
    for (const auto& c : cases) {
        TFont font;
        font.SetPixelsPerInch(c.Ppi);
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << c.Size << "pt at " << c.Ppi;
        EXPECT_EQ(font.Size(), c.Size) << c.Size << "pt at " << c.Ppi;
    }
}

TEST(Font, DefaultsAndAssignCopyEveryValueButNotTheHandler) {
    TFont a;
    EXPECT_EQ(a.Height(), -MulDiv(8, ScreenPixelsPerInch(), 72));
    EXPECT_EQ(a.Color(), clWindowText);
    EXPECT_EQ(a.Charset(), DEFAULT_CHARSET);
    a.SetName(QStringLiteral("Arial"));
    a.SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
    a.SetOrientation(450);
    a.SetColor(clRed);
    a.SetCharset(RUSSIAN_CHARSET);
    int changes = 0;
    TFont b;
    // The source has no handler, so an Assign that copied OnChange would clear this one. Several
    // values differ, yet only one notification is expected.
    b.OnChange = [&changes](TFont&) { ++changes; };
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(static_cast<bool>(b.OnChange));
    b.SetName(QString());  // ignored
    EXPECT_EQ(b.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(changes, 1);
}

// Orientation is in tenths of a degree, so 900 is a quarter turn. The pitch sits in the low two
// bits of lfPitchAndFamily, hence the mask with 3.
TEST(Font, LogFontCarriesStyleEscapementAndPitch) {
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-20);
    font.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsStrikeOut});
    font.SetOrientation(900);
    font.SetPitch(TFontPitch::fpFixed);
    const TLogFont lf = font.LogFont();
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    TFont back;
    back.SetLogFont(lf);
    EXPECT_TRUE(back.SameLogFont(font));
    // A face name holds at most LF_FACESIZE - 1 characters, so this longer name is cut rather than
    // refused.
    font.SetName(QString(40, QLatin1Char('x')));
    EXPECT_EQ(font.LogFont().lfFaceName.size(), LF_FACESIZE - 1);
}

TEST(PenAndBrush, SettersFollowThePlatformRules) {
    TPen pen;
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Color(), clBlack);
    pen.SetWidth(-3);
    EXPECT_EQ(pen.Width(), 1);
    TPen copy;
    copy.Assign(pen);
    EXPECT_TRUE(copy == pen);

    TBrush brush;
    EXPECT_EQ(brush.Style(), TBrushStyle::bsSolid);
    EXPECT_EQ(brush.Color(), clWhite);
    // Setting a colour turns a clear brush solid again. Code that wants a coloured hatch or a
    // clear brush must therefore set the colour first and the style last.
    brush.SetStyle(TBrushStyle::bsClear);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), TBrushStyle::bsSolid);
    EXPECT_EQ(HatchIndex(TBrushStyle::bsDiagCross), 5);
    EXPECT_EQ(HatchIndex(TBrushStyle::bsSolid), -1);
    EXPECT_THROW(pen.Assign(brush), EConvertError);
}

// 8 * 96 / 72 = 10.67 becomes 11, and a half moves away from zero on both sides. Division by zero
// returns -1 instead of failing. In the last case the product, 4000000000, exceeds 32 signed bits
// and so needs a wider intermediate.
TEST(Screen, MulDivRoundsHalfAwayFromZero) {
    struct {
        int A, B, C, R;
    } cases[] = {{8, 96, 72, 11},
                 {-8, 96, 72, -11},
                 {1, 1, 2, 1},
                 {-1, 1, 2, -1},
                 {1, 1, 3, 0},
                 {5, 5, 0, -1},
                 {2000000000, 2, 4, 1000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.R) << c.A << "*" << c.B << "/" << c.C;
    EXPECT_THROW(SetScreenPixelsPerInch(0), ERangeError);
}

TEST(PublishedProperties, FontPenAndBrushDeclareThePlatformProperties) {
    const auto names = [](const TClassInfo& info) {
        QStringList list;
        for (const TPropInfo* p : info.Properties()) list << p->Name;
        return list.join(QLatin1Char(','));
    };
    EXPECT_EQ(names(TFont::StaticClassInfo()),
              QStringLiteral("Charset,Color,Height,Name,Orientation,Pitch,Size,Style"));
    EXPECT_EQ(names(TPen::StaticClassInfo()), QStringLiteral("Color,Style,Width"));
    EXPECT_EQ(names(TBrush::StaticClassInfo()), QStringLiteral("Color,Style"));

    TFont font;
    // A set travels as a bit mask with one bit per enumerator: bits 0 and 2 are bold and
    // underline.
    SetOrdProp(font, QStringLiteral("Style"), 0b0101);
    EXPECT_EQ(font.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
    // The value written depends on the value read: a wrong read would choose clBlue and fail the
    // next check.
    SetOrdProp(font, QStringLiteral("Color"),
               GetOrdProp(font, QStringLiteral("Color")) == clWindowText ? clRed : clBlue);
    EXPECT_EQ(font.Color(), clRed);
    SetStrProp(font, QStringLiteral("Name"), QStringLiteral("Arial"));
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(GetPropInfo(font, QStringLiteral("Size")).Stored, TStoredRule::Never);
    EXPECT_FALSE(GetPropInfo(font, QStringLiteral("Height")).HasDefault);
    EXPECT_EQ(GetPropInfo(font, QStringLiteral("Pitch")).EnumNames, FontPitchNames());
    // 300 does not fit in a byte; it must raise an error, not wrap to 44.
    EXPECT_THROW(SetOrdProp(font, QStringLiteral("Charset"), 300), ERangeError);

    TPen pen;
    SetOrdProp(pen, QStringLiteral("Style"), static_cast<int>(TPenStyle::psDot));
    EXPECT_EQ(pen.Style(), TPenStyle::psDot);
    EXPECT_EQ(GetPropInfo(pen, QStringLiteral("Width")).Default, 1);
}
