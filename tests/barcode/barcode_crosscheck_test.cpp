// Our bars against ReportLab's barcode module, an independent encoder: for every value both
// draw the same bars (merged where bars touch) at the same module positions, full or half.

#include "barcode/KvBarCode.h"
#include "tests/expr/QStringPrinter.h"
#include "tests/model/RecordedItems.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <QProcess>

namespace klv {
namespace {

// A fixed path, so the probe and the script run in the same interpreter whatever PATH says.
constexpr const char* kPython = "/usr/bin/python3";

// Importing the module in a child process tells whether it is installed. An interpreter that is
// absent or takes over 30 seconds counts as no.
bool HaveReportLab() {
    QProcess p;
    p.start(QString::fromLatin1(kPython),
            {QStringLiteral("-c"), QStringLiteral("import reportlab.graphics.barcode")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList ReportLabBars(const char* kind, const QString& value) {
    QProcess p;
    // The arguments go as a list without a shell, so the space, $ and % in the Code 39 data arrive
    // unchanged.
    p.start(QString::fromLatin1(kPython),
            {QStringLiteral(KLV_BARCODE_SCRIPT), QString::fromLatin1(kind), value});
    // EXPECT and not ASSERT, which Google Test allows only in functions returning void.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Our drawing in the script's form: narrow 1, wide 3 pixels, touching bars of one length merged.
QStringList OurBars(TBarCodeType type, const QString& value) {
    TKvBarCode code;
    code.SetBarCodeType(type);
    code.SetValue(value);
    const auto fills = test::OfKind(test::Record([&](TCanvas& canvas) {
                                        // Wide enough that no bar falls outside the rectangle and
                                        // is left off.
                                        TRect rect{0, 0, 10000, 50};
                                        code.Draw(canvas, rect, 50, 0);
                                    }),
                                    test::TRecordedKind::rkFill);
    struct TBar {
        int X, W, Top;
    };
    std::vector<TBar> merged;
    for (const auto& f : fills) {
        // A fill from 6 to 7 followed by one from 7 to 8 becomes one bar at 6 with width 2. The
        // tops must match too, or a full and a half bar that touch would run together.
        if (!merged.empty() && merged.back().X + merged.back().W == f.X && merged.back().Top == f.Y)
            merged.back().W += f.X2 - f.X;
        else
            merged.push_back({f.X, f.X2 - f.X, f.Y});
    }
    QStringList bars;
    // The highest top belongs to a full bar, and half bars start lower. With no bars the value is
    // unused, as the loop below does not run.
    const int top =
        merged.empty()
            ? 0
            : std::min_element(merged.begin(), merged.end(), [](const TBar& a, const TBar& b) {
                  return a.Top < b.Top;
              })->Top;
    // Positions count from the first bar, which removes the inset of the control's frame. POSTNET
    // 1 starts "0 1 full", "2 1 half".
    for (const TBar& b : merged)
        bars << QStringLiteral("%1 %2 %3")
                    .arg(b.X - merged.front().X)
                    .arg(b.W)
                    .arg(b.Top == top ? "full" : "half");
    return bars;
}

TEST(BarcodeCrossCheck, BarsMatchReportLab) {
    if (!HaveReportLab()) GTEST_SKIP() << "python3-reportlab is not installed";
    using T = TBarCodeType;
    // The POSTNET values have 5, 9 and 11 digits. The UPC-A ones have 11, leaving the check digit
    // to be worked out, and "123" has an odd length that needs padding.
    const struct {
        T Type;
        const char* Kind;
        const char* Value;
        // clang-format off
    } cases[] = {
        {T::bcCode39, "code39", "ABC"},
        {T::bcCode39, "code39", "KALVENTO-1.5 $/+%"},
        {T::bcCode39, "code39", "0123456789"},
        {T::bcCode39, "code39", "QRSTUVWXYZ"},
        {T::bcCode39, "code39", "A*B"},  // both leave out the "*" of the data
        {T::bcInterleaved2of5, "i2of5", "123"},
        {T::bcInterleaved2of5, "i2of5", "0123456789"},
        {T::bcInterleaved2of5, "i2of5", "98765432"},
        {T::bcPostnet, "postnet", "00000-0000"},
        {T::bcPostnet, "postnet", "12345"},
        {T::bcPostnet, "postnet", "55555-1237"},
        {T::bcPostnet, "postnet", "98765-432101"},
        {T::bcUPCA, "upca", "03600029145"},
        {T::bcUPCA, "upca", "12345678901"},
        {T::bcUPCA, "upca", "00000000000"},
        {T::bcUPCA, "upca", "98765432109"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const QString value = QString::fromLatin1(c.Value);
        // A mismatch names the kind and value, and the remaining cases still run.
        EXPECT_EQ(OurBars(c.Type, value), ReportLabBars(c.Kind, value)) << c.Kind << " " << c.Value;
    }
}

}  // namespace
}  // namespace klv
