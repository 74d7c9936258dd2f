/*
 * Draws the barcode control on a recording canvas and compares the filled bars by coordinates,
 * then places it in reports to check where its value comes from, how many bars reach the page and
 * what survives saving and loading. Drawing turns the value into bars and spaces, gives each its
 * narrow or wide width and fills the bars. The class registry is shared by the whole process, so
 * the tests that register the barcode class also unregister it.
 */
#include "barcode/KvBarCode.h"
#include "model/ControlRegistry.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/expr/QStringPrinter.h"
#include "tests/model/RecordedItems.h"
#include "tests/model/generate_harness.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::OfKind;
using test::Record;
using test::TRecordedItem;
using test::TRecordedKind;

// The filled bars of a drawing, as "left,top-right,bottom".
QStringList Bars(const std::vector<TRecordedItem>& items) {
    // The fills stay in drawing order, which the expected lists depend on.
    QStringList bars;
    for (const TRecordedItem& f : OfKind(items, TRecordedKind::rkFill))
        bars << QStringLiteral("%1,%2-%3,%4").arg(f.X).arg(f.Y).arg(f.X2).arg(f.Y2);
    return bars;
}

// Bars start at the rectangle's corner when the control has no frame to inset it by.
void Unframed(TKvBarCode& code) { code.Frame().SetWidth(0); }

// The rectangle is passed by value, so every call starts from its own copy. The flags go straight
// to Draw, which is how a test asks for measuring only.
QStringList DrawBars(TKvBarCode& code, TRect rect, unsigned flags = 0) {
    return Bars(Record([&](TCanvas& canvas) { code.Draw(canvas, rect, rect.Height(), flags); }));
}

TEST(BarcodeControl, DefaultsAreAPostnetOfZeros) {
    TKvBarCode code;
    EXPECT_EQ(code.BarCodeType(), TBarCodeType::bcPostnet);
    EXPECT_EQ(code.Value(), QStringLiteral("00000-0000"));
    EXPECT_EQ(code.DisplayName(), QStringLiteral("BarCode"));
    // 52 bars of the default value in a rectangle wide enough for 103 narrow elements.
    EXPECT_EQ(DrawBars(code, {0, 0, 200, 50}).size(), 52);
}

TEST(BarcodeControl, MeasuringDrawsNoBar) {
    TKvBarCode code;
    // DT_CALCRECT has the meaning it has in the Windows DrawText call: work out the size, paint
    // nothing.
    EXPECT_TRUE(DrawBars(code, {0, 0, 200, 50}, DT_CALCRECT).isEmpty());
}

TEST(BarcodeControl, ModuleWidthsFollowNarrowAndWideWidth) {
    TKvBarCode code;
    code.SetBarCodeType(TBarCodeType::bcCode39);
    code.SetValue(QStringLiteral("a"));  // encoded as A
    code.SetNarrowWidth(2);
    code.SetWideWidth(5);
    Unframed(code);
    // *A*: start bSbsBsBsb at 10 (b 10-12, S 12-17, b 17-19, s, B 21-26, s, B 28-33, s, b 35-37),
    // gap 37-39, A = BsbsbSbsB from 39, ... 3 x 27 + 2 x 2 = 85 pixels in all.
    const QStringList bars = DrawBars(code, {10, 5, 300, 25});
    // Three characters with five bars each. Every character has three wide and six narrow
    // elements, 3 x 5 + 6 x 2 = 27 pixels.
    ASSERT_EQ(bars.size(), 15);
    EXPECT_EQ(bars.mid(0, 6), (QStringList{"10,5-12,25", "17,5-19,25", "21,5-26,25", "28,5-33,25",
                                           "35,5-37,25", "39,5-44,25"}));
    // The last bar ends at 95, the left edge 10 plus the 85 pixels of the whole code.
    EXPECT_EQ(bars.last(), QStringLiteral("93,5-95,25"));
}

TEST(BarcodeControl, EqualWidthsDrawNoWidthDifference) {
    TKvBarCode code;
    code.SetBarCodeType(TBarCodeType::bcInterleaved2of5);
    code.SetValue(QStringLiteral("12"));
    // The narrow width is 1 by default, so wide and narrow elements now come out alike.
    code.SetWideWidth(1);
    for (const TRecordedItem& bar : OfKind(Record([&](TCanvas& c) {
                                               TRect r{0, 0, 100, 10};
                                               code.Draw(c, r, 10, 0);
                                           }),
                                           TRecordedKind::rkFill))
        EXPECT_EQ(bar.X2 - bar.X, 1);
}

TEST(BarcodeControl, PostnetHalfBarsCoverFortyPercent) {
    TKvBarCode code;
    Unframed(code);
    // The code for 1 opens with the full frame bar, followed by the digit's three half bars, so
    // the first three bars show both heights. Elements are one pixel wide, which puts the bars at
    // 0, 2 and 4.
    code.SetValue(QStringLiteral("1"));
    // Horizontal: full bars 0..50, half bars the bottom 20 pixels.
    EXPECT_EQ(DrawBars(code, {0, 0, 100, 50}).mid(0, 3),
              (QStringList{"0,0-1,50", "2,30-3,50", "4,30-5,50"}));
    // Vertical: bars run across and follow downward; half bars cover the left 40 % of the width.
    code.SetVertical(true);
    EXPECT_EQ(DrawBars(code, {0, 0, 50, 100}).mid(0, 3),
              (QStringList{"0,0-50,1", "0,2-20,3", "0,4-20,5"}));
}

TEST(BarcodeControl, BarsOutsideTheControlAreLeftOffOtherCanvases) {
    TKvBarCode code;  // 52 bars over 103 pixels
    Unframed(code);
    // Bar n starts at pixel 2n. Bars 0 to 25 start at 0 to 50 and lie within the 51 pixels; the
    // other 26 are dropped.
    EXPECT_EQ(DrawBars(code, {0, 0, 51, 50}).size(), 26);
}

TEST(BarcodeControl, ReportPageGetsEveryBarAndTheFieldValue) {
    test::TGenReport g;
    g.Rows({{4, "A", "", 0}});
    TKlvBand* detail = g.Band(TBandType::btDetail, 40, QStringLiteral("'d'"));
    // AddElement returns the new object's index and Object gives it back as the base type. The
    // cast holds because the class was named in the same call.
    auto* code =
        static_cast<TKvBarCode*>(detail->Object(detail->AddElement(TKvBarCode::StaticClassInfo())));
    code->SetBarCodeType(TBarCodeType::bcInterleaved2of5);
    code->SetExpression(QStringLiteral("Data.Id"));
    // The data set must bear this name by the time Generate resolves "Data.Id". The expression
    // itself can be set earlier, as it is here.
    g.Data.SetName(QStringLiteral("Data"));
    code->SetLeft(0);
    code->SetTop(0);
    code->SetWidth(5);  // far narrower than the code: the page still gets all of it
    code->SetHeight(30);
    g.Generate();
    // Has to hold before Pages(0) is read below.
    ASSERT_EQ(g.Report.PageCount(), 1);
    // "4" is padded to 04: 2 start bars, 5 data bars, 2 stop bars.
    EXPECT_EQ(OfKind(test::RecordedItems(g.Report.Pages(0)->Data()), TRecordedKind::rkFill).size(),
              9u);
}

TEST(BarcodeControl, ExpressionNamesAFieldOrNothing) {
    TMemoryDataSet data;
    data.SetName(QStringLiteral("Orders"));
    data.AddField(QStringLiteral("Code"), TFieldType::ftString, 10);
    data.AppendRecord({Variant(QStringLiteral("ab-1"))});
    // The one record has to be current for "Orders.Code" to have a value to return.
    data.Open();
    TKalvento report;
    report.SetDataSet(&data);
    TKlvBand* band = report.GetBand(report.AddBand(TBandType::btDetail, true));
    auto* code =
        static_cast<TKvBarCode*>(band->Object(band->AddElement(TKvBarCode::StaticClassInfo())));
    // Only the empty expression falls back to Value. One that finds no field gives an empty code,
    // so a mistyped name does not print the default number.
    const struct {
        const char* Expression;
        QString Expected;
        // clang-format off
    } cases[] = {
        {"", QStringLiteral("00000-0000")},    // Value
        {"Orders.Code", QStringLiteral("AB-1")},  // the field, Latin letters upper-cased
        {"Orders.Missing", QString()},
        {"Elsewhere.Code", QString()},
        {"Code", QString()},  // no "." names no field
    };
    // clang-format on
    for (const auto& c : cases) {
        // The same control serves all cases, so each result depends on the expression just set and
        // not on an earlier one.
        code->SetExpression(QString::fromLatin1(c.Expression));
        EXPECT_EQ(code->GetBarCode(), c.Expected) << c.Expression;
    }
}

TEST(BarcodeControl, RenamesItselfAfterItsValueWhileTheNameFollowedIt) {
    TKvBarCode code;
    // The name starts as "BarCode", which is not the value. Making the two equal is what turns the
    // following on.
    code.SetDisplayName(QStringLiteral("00000-0000"));
    code.SetValue(QStringLiteral("123"));
    EXPECT_EQ(code.DisplayName(), QStringLiteral("123"));
    code.SetDisplayName(QStringLiteral("Zip"));
    // "Zip" differs from the old value "123", so the name counts as the user's own and stays.
    code.SetValue(QStringLiteral("456"));
    EXPECT_EQ(code.DisplayName(), QStringLiteral("Zip"));
}

TEST(BarcodeControl, ReportFilesKeepItsSettings) {
    test::TScopedPrinter printer(test::SmallPagePrinter());
    // Both registrations come before loading, which has to create the band and the control again
    // from the file's contents.
    RegisterReportModelClasses();
    RegisterBarcodeClasses();
    TKalvento original;
    // A new report already has a detail band, so none is added.
    TKlvBand* band = original.GetBand(original.GetIndexBand(TBandType::btDetail));
    auto* code =
        static_cast<TKvBarCode*>(band->Object(band->AddElement(TKvBarCode::StaticClassInfo())));
    // Type, value, direction and both widths all differ from the defaults; a setting lost on the
    // way would come back as its default and fail the check.
    code->SetBarCodeType(TBarCodeType::bcUPCA);
    code->SetValue(QStringLiteral("03600029145"));
    code->SetVertical(true);
    code->SetNarrowWidth(2);
    code->SetWideWidth(6);
    code->SetColor(clNavy);
    TKalvento loaded;
    loaded.LoadReportFromBytes(original.SaveReportToBytes());
    TKlvBand* detail = loaded.GetBand(loaded.GetIndexBand(TBandType::btDetail));
    // Guards Object(0) below, and shows that loading neither loses nor doubles the control.
    ASSERT_EQ(detail->ObjectCount(), 1);
    // The dynamic cast checks that the loaded object is a barcode again and not just some control.
    const auto* back = dynamic_cast<const TKvBarCode*>(detail->Object(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BarCodeType(), TBarCodeType::bcUPCA);
    EXPECT_EQ(back->Value(), QStringLiteral("03600029145"));
    EXPECT_TRUE(back->Vertical());
    EXPECT_EQ(back->NarrowWidth(), 2);
    EXPECT_EQ(back->WideWidth(), 6);
    EXPECT_EQ(back->Color(), clNavy);
    UnRegisterBarcodeClasses();
}

TEST(BarcodeControl, RegistersOnThePaletteWithItsHint) {
    RegisterReportModelClasses();
    RegisterBarcodeClasses();
    // A reference to the live list: the check after unregistering sees the removal without
    // fetching the list again.
    const auto& controls = lstKlvControls();
    const auto it = std::find_if(
        controls.begin(), controls.end(),
        [](const TKlvRegisterControl& r) { return r.ControlClassName == u"TKvBarCode"; });
    // Stops the test before the iterator is dereferenced when the class is not found.
    ASSERT_NE(it, controls.end());
    EXPECT_EQ(it->Hint, QStringLiteral("Add a barcode"));
    UnRegisterBarcodeClasses();
    EXPECT_TRUE(std::none_of(controls.begin(), controls.end(), [](const TKlvRegisterControl& r) {
        return r.ControlClassName == u"TKvBarCode";
    }));
}

}  // namespace
}  // namespace klv
