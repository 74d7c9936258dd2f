// The size of the output surface that ExportTo hands the filters, for page sizes near the int32
// limit.

#include "export/ExportTo.h"
#include "export/ExportToText.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

TEST(ExportSurface, PagesWhoseStackedSizeLeavesInt32RaiseARangeErrorAndWriteNothing) {
    struct Case {
        const char* why;
        int pages, bars, width, height;
    };
    // Each size fits int32 by itself and the sum doesn't: 2 * 2^30 is 2147483648, one above the
    // largest int32, and 3 * 2^30 is 3221225472. One case overflows the width, the other the
    // height.
    const Case cases[] = {
        {"two bars of 2^30 pixels side by side", 1, 2, 1 << 30, 100},
        {"three pages of 2^30 pixels stacked", 3, 1, 200, 1 << 30},
    };
    for (const Case& c : cases) {
        TKvPrintBaseComponent report;
        report.SetAnimatedStatus(false);
        // Only the stated page size is huge. The metafile inside stays 200x100, so the test needs
        // no large surface.
        std::vector<std::unique_ptr<TPageInfo>> store;
        for (int b = 0; b < c.bars; ++b)
            for (int p = 0; p < c.pages; ++p)
                store.push_back(test::Page(
                    p, b,
                    TEmfBuilder().TextW({10, 10, 40, 24}, QStringLiteral("x")).Metafile(200, 100),
                    c.width, c.height));
        report.SetPages(std::move(store));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("r.txt"));
        QStringList all;
        for (int p = 1; p <= c.pages; ++p) all.append(QString::number(p));
        // Caught by hand and not with EXPECT_THROW, because the message is checked too; reaching
        // the line after ExportTo is the failure.
        try {
            ExportTo(report, out, false, all, &TKlvExportToText::StaticClassInfo());
            ADD_FAILURE() << c.why << ": no error";
        } catch (const ERangeError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("out of range")))
                << c.why << ": " << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(out)) << c.why;
    }
}

}  // namespace
}  // namespace klv
