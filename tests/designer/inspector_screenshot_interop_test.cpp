// The object inspector on a text control with its font expanded, on a real X server (Xvfb),
// captured from the screen into the test output (screenshots/ in the test's build folder). The
// outer test starts the inner one under xvfb-run.
#include "designer/ObjectInspector.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(InspectorScreenshotUnderX, LabelWithItsFontExpanded) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    TKalvento report;
    TKlvBand* detail = report.GetBand(1);
    auto* label =
        static_cast<TKlvLabel*>(detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo())));
    label->SetDisplayName(QStringLiteral("Title"));
    label->SetWidth(180);
    label->Font().SetStyle({TFontStyle::fsBold});
    label->Font().SetColor(clNavy);
    TfrmKlvOI inspector;
    inspector.SetReport(&report);
    inspector.SelectComponent(label);
    const TKlvOIRows& rows = inspector.Rows();
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Row(i).Level == 0 && rows.Row(i).pi->Name == QStringLiteral("Font"))
            inspector.ToggleRow(i);
    inspector.resize(300, 620);
    EXPECT_TRUE(test::CaptureWindow(inspector, QStringLiteral("inspector.png")));
}

TEST(InspectorScreenshot, TheInspectorIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("InspectorScreenshotUnderX.*"),
                       {QStringLiteral("inspector.png")});
}

}  // namespace
}  // namespace klv
