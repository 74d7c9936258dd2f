#pragma once
// The text-dense page of the export benchmarks: a recorded A4 page (96 dpi) of report-like
// density, a header line and 50 rows of six fields with a rule under each row.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

namespace klv::bench {

constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;

inline TMetafile DensePage(int number) {
    constexpr int kRows = 50;
    constexpr int kColumns = 6;
    TMetafile page;
    page.SetWidth(kA4Width);
    page.SetHeight(kA4Height);
    TMetafileCanvas c(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("bench"));
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Font().SetHeight(-16);
    c.Font().SetStyle({TFontStyle::fsBold});
    c.TextOut(30, 30, QStringLiteral("Monthly sales by region, page %1").arg(number));
    c.Font().SetHeight(-12);
    c.Font().SetStyle({});
    for (int row = 0; row < kRows; ++row) {
        const int y = 70 + row * 20;
        for (int col = 0; col < kColumns; ++col)
            c.TextOut(30 + col * 125, y, QStringLiteral("Item %1-%2 (%3)").arg(row).arg(col).arg(number * 7 + row));
        c.MoveTo(30, y + 17);
        c.LineTo(kA4Width - 30, y + 17);
    }
    return page;
}

}  // namespace klv::bench
