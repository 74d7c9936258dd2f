/*
 * Checks what the controls on a detail band hold after UpdateCurValue and what a rich text control
 * draws. The value tests add a control, set its source and read CurValue back as text. The rich
 * text tests record a draw and depend on the report's state, since only the generating report
 * shows the document in them.
 */
#include "RecordedItems.h"
#include "ReportTestSupport.h"

#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

class ControlValues : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterReportClasses();
        FBand = FReport.GetBand(FReport.GetIndexBand(TBandType::btDetail));
    }
    // T has to be the exact class to create, because its class info makes the element and the cast
    // back to T is unchecked.
    template <class T>
    T* Add() {
        return static_cast<T*>(FBand->Object(FBand->AddElement(T::StaticClassInfo())));
    }

    TKalvento FReport;
    TKlvBand* FBand = nullptr;
};

TEST_F(ControlValues, LabelShowsItsDisplayName) {
    auto* label = Add<TKlvLabel>();
    label->SetDisplayName(QStringLiteral("Caption"));
    label->UpdateCurValue();
    EXPECT_EQ(label->CurValue().AsString(), QStringLiteral("Caption"));
}

TEST_F(ControlValues, SystemDataBecomeText) {
    auto* data = Add<TKlvSysData>();
    // The page index counts from 0, so 2 is shown as page "3". The line number set below is shown
    // as it is.
    FReport.intCurPage = 2;
    FBand->SetLineNo(5);
    const struct {
        TKlvSysDataType Kind;
        const char* Text;
    } cases[] = {{TKlvSysDataType::sdPageNo, "3"},
                 {TKlvSysDataType::sdBandLineNo, "5"},
                 {TKlvSysDataType::sdDetailNo, "5"},
                 {TKlvSysDataType::sdBarNo, "1"}};
    for (const auto& c : cases) {
        data->SetSysData(c.Kind);
        data->UpdateCurValue();
        EXPECT_EQ(data->CurValue().AsString(), QString::fromLatin1(c.Text)) << int(c.Kind);
        EXPECT_TRUE(data->CurValue().IsString());
    }
    data->SetSysData(TKlvSysDataType::sdDate);
    data->UpdateCurValue();
    bool isNumber = false;
    // The value depends on the day of the run, so only a lower bound is checked. A text that is no
    // number would read as 0 and also leave isNumber false.
    EXPECT_GT(data->CurValue().AsString().toDouble(&isNumber), 40000.0)
        << "the date as its day number";
    EXPECT_TRUE(isNumber);
}

TEST_F(ControlValues, ExpressionAggregatesFromItsCurrentValue) {
    auto* e = Add<TKlvExpression>();
    e->SetExpression(QStringLiteral("1 + 2"));
    e->UpdateCurValue();
    EXPECT_EQ(e->CurValue().AsString(), QStringLiteral("3"));
    e->Calculation().SetCalcType(TCalcType::ctSum);
    // The sum adds the expression to the value already held: 3 + 3 = 6.
    e->UpdateCurValue();
    EXPECT_EQ(e->CurValue().AsString(), QStringLiteral("6"));
    // Null restarts the aggregate, so the 6 from the sum does not enter the average.
    e->SetCurValue(Variant::Null());
    e->SetExpression(QStringLiteral("4"));
    e->Calculation().SetCalcType(TCalcType::ctAverage);
    e->UpdateCurValue();
    e->SetExpression(QStringLiteral("8"));
    e->UpdateCurValue();
    e->SetExpression(QStringLiteral("12"));
    e->UpdateCurValue();
    // (4 + 8 + 12) / 3 = 8. Averaging only the last average with the new value would give (6 + 12)
    // / 2 = 9.
    EXPECT_EQ(e->CurValue().AsString(), QStringLiteral("8"))
        << "a running average of every value since the reset";
}

// Expected line height for rich text, whose font sizes are in half points, 144 to the inch. Size
// 10 at 96 pixels per inch is 20 * 96 / 144, rounded to 13. The negative height asks for the
// character height without internal leading.
int RichLineHeight(const TFont& font) {
    TFont f;
    f.SetName(font.Name());
    f.SetHeight(-MulDiv(2 * font.Size(), ScreenPixelsPerInch(), 144));
    const TTextMetric& m = TFontEngine::Instance().Realize(f)->TextMetric();
    return m.tmAscent + m.tmDescent;
}

TEST_F(ControlValues, RichTextDrawsItsDocumentAndStretchesToIt) {
    auto* rich = Add<TKvRichText>();
    rich->SetRichText("{\\rtf1 Hello\\par {\\b World}}");
    FReport.ReportState = TKalventoState::rsPrepare;
    int h = 0;
    auto draw = [&](unsigned flags) {
        return test::Record([&](TCanvas& canvas) {
            // The rectangle is 300 high, far more than two lines, so the expected height can only
            // come from the document.
            TRect r{10, 20, 210, 320};
            h = rich->Draw(canvas, r, 0, flags);
        });
    };
    const auto texts = test::OfKind(draw(0), test::TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("Hello"));
    EXPECT_EQ(texts[1].Text, QStringLiteral("World"));
    EXPECT_EQ(texts[0].X, 11) << "inside the frame";
    const int line = RichLineHeight(rich->Font());
    EXPECT_EQ(h, 2 * line + 2);

    EXPECT_TRUE(draw(DT_CALCRECT).empty());
    EXPECT_EQ(h, 2 * line + 2);

    rich->SetStretch(false);
    draw(0);
    // Without stretching the control's own height counts, not the 300 of the rectangle.
    EXPECT_EQ(h, rich->Height() + 2);
}

TEST_F(ControlValues, RichTextInTheDesignerWithoutAFileShowsItsName) {
    auto* rich = Add<TKvRichText>();
    rich->SetRichText("{\\rtf1 Content}");
    rich->SetDisplayName(QStringLiteral("Notes"));
    // The report is left idle here, so the name takes the place of the document that has been set.
    const auto items = test::Record([&](TCanvas& canvas) {
        TRect r{0, 0, 200, 100};
        rich->Draw(canvas, r, 0, 0);
    });
    EXPECT_EQ(test::Texts(items), QStringList{QStringLiteral("Notes")});
}

}  // namespace
}  // namespace klv
