/*
 * Checks the small value objects a report component is built from: frame borders, language choice
 * and document properties, plus the list of properties the component publishes. Each test builds
 * its own objects, so the tests share no state and can run in any order. Drawing is checked
 * without a screen by counting the records a frame adds to an in-memory metafile, and language
 * detection by swapping the system locale for one scope.
 */
#include "model/KlvFrame.h"
#include "model/KlvLanguage.h"
#include "model/KvProperty.h"
#include "model/PrintBaseComponent.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/Rect.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace klv {
namespace {

TEST(Frame, NewFrameHasWidthOneNoSidesSolidBlackOnWhite) {
    TKlvFrame f;
    EXPECT_EQ(f.Width(), 1);
    EXPECT_FALSE(f.AnyFrame());
    EXPECT_TRUE(f.FrameType().Empty());
    EXPECT_EQ(f.Style(), TPenStyle::psSolid);
    EXPECT_EQ(f.Color(), 0);
    EXPECT_EQ(f.BackColor(), 16777215);
    EXPECT_TRUE(f.Picture().Empty());
    EXPECT_EQ(f.PicType(), TKvPicType::btNone);
}

TEST(Frame, FrameTypeIsTheBitSetOfTheFourSides) {
    struct Row {
        TKvFrameType type;
        uint32_t bits;
        bool top, bottom, left, right;
    };
    // Top, bottom, left and right stand for 1, 2, 4 and 8, so right with top is 8 + 1 = 9,
    // whatever the order inside the braces.
    const Row rows[] = {
        {{TKvFrameSide::ftTop}, 1, true, false, false, false},
        {{TKvFrameSide::ftBottom}, 2, false, true, false, false},
        {{TKvFrameSide::ftLeft}, 4, false, false, true, false},
        {{TKvFrameSide::ftRight, TKvFrameSide::ftTop}, 9, true, false, false, true},
    };
    for (const Row& r : rows) {
        TKlvFrame f;
        f.SetFrameType(r.type);
        EXPECT_EQ(f.FrameType().Bits(), r.bits);
        EXPECT_EQ(f.DrawTop(), r.top);
        EXPECT_EQ(f.DrawBottom(), r.bottom);
        EXPECT_EQ(f.DrawLeft(), r.left);
        EXPECT_EQ(f.DrawRight(), r.right);
        EXPECT_TRUE(f.AnyFrame());
        EXPECT_EQ(GetOrdProp(f, "FrameType"), r.bits);
    }
    EXPECT_EQ(TKvFrameType::FromBits(0xFF).Bits(),
              0x0Fu);  // bits beyond the four sides are dropped
}

TEST(Frame, EverySetterAsksForARepaint) {
    TKlvFrame f;
    int changes = 0;
    f.OnChange = [&](TKlvFrame&) { ++changes; };
    f.SetColor(5);
    f.SetStyle(TPenStyle::psDot);
    f.SetWidth(3);
    f.SetBackColor(1);
    f.SetPicType(TKvPicType::btTile);
    f.SetDrawTop(true);
    f.SetFrameType({});
    // Seven calls, seven notifications. Each call changes the stored value, the last one by
    // clearing the top side set just before, so the test leaves open what a setter does with the
    // value it already has.
    EXPECT_EQ(changes, 7);
}

TEST(Frame, FrameWidthCountsThePictureOnlyWhenItFramesOrFillsTheCorners) {
    TBitmap bitmap;
    bitmap.SetSize(6, 9);
    struct Row {
        TKvPicType type;
        int width;
    };
    // The bitmap is 6 wide and 9 high. Tiling as a frame or filling the corners adds the 9 to the
    // line width, 2 + 9 = 11, while no picture type or stretching leaves the 2.
    for (const Row& r : {Row{TKvPicType::btNone, 2}, Row{TKvPicType::btStretch, 2},
                         Row{TKvPicType::btTileAsFrame, 11}, Row{TKvPicType::btCorners, 11}}) {
        TKlvFrame f;
        f.SetWidth(2);
        f.Picture().SetGraphic(&bitmap);
        f.SetPicType(r.type);
        EXPECT_EQ(f.GetFrameWidth(), r.width) << int(r.type);
    }
    TKlvFrame empty;
    empty.SetPicType(TKvPicType::btCorners);
    EXPECT_EQ(empty.GetFrameWidth(), 1);  // no picture, nothing added
}

TEST(Frame, AssignCopiesValuesButNotTheParentAndSetPenCopiesThePen) {
    TKlvFrame a;
    a.SetFrameType({TKvFrameSide::ftLeft});
    a.SetWidth(4);
    a.SetStyle(TPenStyle::psDash);
    a.SetColor(0x123456);
    TKlvFrame b;
    TKlvFrame parentHolder;
    b.SetParent(&parentHolder);
    b.Assign(a);
    EXPECT_EQ(b.FrameType(), a.FrameType());
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Parent(), &parentHolder);
    TPen pen;
    // The pen is the target: the frame writes its width, style and colour into it. As b got its
    // values from a, this also proves that Assign copied style and colour.
    b.SetPen(pen);
    EXPECT_EQ(pen.Width(), 4);
    EXPECT_EQ(pen.Style(), TPenStyle::psDash);
    EXPECT_EQ(pen.Color(), 0x123456);
}

TEST(Frame, DrawFrameRecordsOnlyWhenASideIsChosen) {
    auto records = [](const TKlvFrame& f) {
        TMetafile mf;
        mf.SetWidth(100);
        mf.SetHeight(100);
        TMetafileCanvas canvas(mf, nullptr, "t", "d");
        // Whatever the canvas recorded on creation is subtracted, so the result counts DrawFrame's
        // records alone.
        const int before = canvas.RecordCount();
        f.DrawFrame(canvas, TRect{10, 10, 90, 90});
        return canvas.RecordCount() - before;
    };
    TKlvFrame none;
    EXPECT_EQ(records(none), 0);
    TKlvFrame all;
    all.SetFrameType(
        {TKvFrameSide::ftTop, TKvFrameSide::ftBottom, TKvFrameSide::ftLeft, TKvFrameSide::ftRight});
    TKlvFrame one;
    one.SetDrawTop(true);
    // Compared rather than counted exactly: how many records a side takes may change, but four
    // sides must take more than one.
    EXPECT_GT(records(all), records(one));
    EXPECT_GT(records(one), 0);
}

TEST(Language, FixedOrDetectedFromTheSystemLocaleAtEveryCall) {
    TKlvLanguage lang;
    lang.SetLanguageID(TKlvLangID::lnFrench);
    EXPECT_EQ(lang.GetLangID(), TKlvLangID::lnFrench);
    EXPECT_FALSE(lang.AutoDetected());
    lang.SetAutoDetect(true);
    struct Row {
        QLocale::Language locale;
        TKlvLangID expected;
    };
    // Spanish and Japanese have no match and give English. The French set earlier is not the
    // fallback.
    const Row rows[] = {
        {QLocale::German, TKlvLangID::lnGerman},       {QLocale::Czech, TKlvLangID::lnCzech},
        {QLocale::Ukrainian, TKlvLangID::lnUkrainian}, {QLocale::Spanish, TKlvLangID::lnEnglish},
        {QLocale::Japanese, TKlvLangID::lnEnglish},
    };
    for (const Row& r : rows) {
        // One language object serves all rows, so a result kept from the previous locale would
        // fail from the second row on.
        ScopedSystemLocale locale{QLocale(r.locale)};
        EXPECT_EQ(lang.GetLangID(), r.expected)
            << QLocale::languageToString(r.locale).toStdString();
        EXPECT_EQ(lang.LangIDByAutoDetect(), r.expected);
    }
    EXPECT_TRUE(lang.AutoDetected());
}

TEST(Language, TheComponentsShiftIsTheLanguagesOrdinal) {
    TKvPrintComponent report;
    EXPECT_EQ(report.GetLanguageShift(), 0);
    TKlvLanguage dutch;
    dutch.SetLanguageID(TKlvLangID::lnDutch);
    report.SetLanguage(dutch);  // copies
    dutch.SetLanguageID(TKlvLangID::lnCzech);
    EXPECT_EQ(report.GetLanguageShift(), 8);
}

TEST(DocumentProperties, AssignCopiesAllFiveAndOtherSourcesAreRefused) {
    TKvProperty a;
    a.SetAuthor("A");
    a.SetTitle("T");
    a.SetSubject("S");
    a.SetKeywords("K");
    a.Comments().Add("line 1");
    a.Comments().Add("line 2");
    TKvProperty b;
    b.Assign(a);
    EXPECT_EQ(b.Author(), "A");
    EXPECT_EQ(b.Title(), "T");
    EXPECT_EQ(b.Subject(), "S");
    EXPECT_EQ(b.Keywords(), "K");
    EXPECT_EQ(b.Comments().Text(), "line 1\nline 2\n");
    TKlvFrame other;
    // A source of another class raises an error instead of leaving the target silently unchanged.
    EXPECT_THROW(b.Assign(other), EConvertError);
}

TEST(PrintComponent, PublishesItsPropertiesInDeclaredOrderAfterTheComponents) {
    QStringList names;
    for (const TPropInfo* p : TKvPrintComponent::StaticClassInfo().Properties()) names << p->Name;
    // The lists are compared in order, so inserting, moving or renaming a published property fails
    // here, even if nothing else changes.
    EXPECT_EQ(names,
              (QStringList{"Name", "Tag", "Language", "KvProperty", "HelpContext", "OnBeginDoc",
                           "OnEndDoc", "OnBeginPage", "OnEndPage", "OnPreview", "OnBeforePreview",
                           "OnAfterPreview", "OnBeforePrint", "OnAfterPrint", "Font", "TwoPass"}));
}

}  // namespace
}  // namespace klv
