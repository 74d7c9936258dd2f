/*
 * Checks how a header or footer line with macros becomes text, alignment, bevel, picture and a
 * per-page mark. Each line goes through EvaluateMacro with the fixed values of Context, so the
 * results do not depend on the clock or on a real report.
 */
#include "auto/MacroLine.h"

#include "tests/expr/QStringPrinter.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// The four numbers all differ, so a macro that takes the wrong one shows up in the text: %PN gives
// 3, %PC 7, %BN 2 and %BC 4.
TMacroContext Context(QChar macro = u'%') {
    TMacroContext c;
    c.MacroChar = macro;
    c.Page = 3;
    c.PageCount = 7;
    c.Bar = 2;
    c.BarCount = 4;
    c.Date = QStringLiteral("21.12.2026");
    c.Time = QStringLiteral("15:30:00");
    c.DateTime = QStringLiteral("21.12.2026 15:30:00");
    return c;
}

// In the first case %A marks the line as per page and %R aligns it right; neither leaves any text,
// so the blank after %R stays as the first character. Settings met later replace earlier ones:
// %FF%FS ends with the bevel of %FS, and the bare %F after %FT leaves none.
TEST(MacroLine, ReplacesMacrosAndTakesTheirSettings) {
    using A = TAlignment;
    using B = TBevels;
    const struct {
        const char* Line;
        const char* Text;
        bool PerPage;
        A Alignment;
        B Bevel;
        // clang-format off
    } cases[] = {
        {"%A%R page #%PN/Sheet%BN", " page #3/Sheet2", true, A::taRightJustify, B::bvNone},
        {"%A%L%DT%FB", "21.12.2026 15:30:00", true, A::taLeftJustify, B::bvBottomLine},
        {"%D and %T", "21.12.2026 and 15:30:00", false, A::taLeftJustify, B::bvNone},
        {"%C%PC pages, %BC bars", "7 pages, 4 bars", false, A::taCenter, B::bvNone},
        {"%A%Otitle", "title", false, A::taLeftJustify, B::bvNone},  // the last of %A and %O decides
        {"%FF%FS", "", false, A::taLeftJustify, B::bvVCenterLine},
        {"%FX", "", false, A::taLeftJustify, B::bvNone},      // another letter: no bevel
        {"100%% sure, %x", "100% sure, x", false, A::taLeftJustify, B::bvNone},
        // Cut short by the end of the line: the missing letter counts as absent, nothing is read
        // past the end.
        {"end %", "end ", false, A::taLeftJustify, B::bvNone},
        {"page %P", "page 3", false, A::taLeftJustify, B::bvNone},
        {"bar %B", "bar 2", false, A::taLeftJustify, B::bvNone},
        {"%FT%F", "", false, A::taLeftJustify, B::bvNone},
        {"%I", "I", false, A::taLeftJustify, B::bvNone},
        {"%D", "21.12.2026", false, A::taLeftJustify, B::bvNone},
    };
    // clang-format on
    for (const auto& c : cases) {
        const TMacroLine line = EvaluateMacro(QString::fromLatin1(c.Line), Context());
        EXPECT_EQ(line.Text, QString::fromLatin1(c.Text)) << c.Line;
        EXPECT_EQ(line.PerPage, c.PerPage) << c.Line;
        EXPECT_EQ(line.Alignment, c.Alignment) << c.Line;
        EXPECT_EQ(line.Bevel, c.Bevel) << c.Line;
        EXPECT_FALSE(line.HasImage) << c.Line;
    }
}

TEST(MacroLine, PictureMacroNamesTheRestOfTheLine) {
    const struct {
        const char* Line;
        TImageAlign Align;
    } cases[] = {{"%A%IT  logo.bmp ", TImageAlign::iaTopPage},
                 {"%IB logo.bmp", TImageAlign::iaBottomPage},
                 {"%IPlogo.bmp", TImageAlign::iaWholePage}};
    for (const auto& c : cases) {
        const TMacroLine line = EvaluateMacro(QString::fromLatin1(c.Line), Context());
        EXPECT_TRUE(line.HasImage) << c.Line;
        EXPECT_EQ(line.ImageAlign, c.Align) << c.Line;
        EXPECT_EQ(line.ImageFile, QStringLiteral("logo.bmp")) << c.Line;
    }
}

TEST(MacroLine, AnotherMacroCharacterWorksTheSame) {
    // With $ as the macro character, %P is plain text and $$ gives a single $.
    const TMacroLine line = EvaluateMacro(QStringLiteral("$A$R%P $PN $$"), Context(u'$'));
    EXPECT_EQ(line.Text, QStringLiteral("%P 3 $"));
    EXPECT_TRUE(line.PerPage);
    EXPECT_EQ(ReplaceMacroChar(QStringLiteral("%A%R"), u'%', u'$'), QStringLiteral("$A$R"));
}

}  // namespace
}  // namespace klv
