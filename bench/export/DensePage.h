#pragma once
// The text-dense page of the export benchmarks: a recorded A4 page (96 dpi) of report-like
// density, a header line and 50 rows of six fields with a rule under each row; with `national`
// the texts are Polish and Russian, beyond the Western code page.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

namespace klv::bench {

constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;

inline TMetafile DensePage(int number, bool national = false) {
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
    c.TextOut(30, 30,
              (national ? QStringLiteral("Sprzeda\u017C miesi\u0119czna, "
                                         "\u0441\u0442\u0440\u0430\u043D\u0438\u0446\u0430 %1")
                        : QStringLiteral("Monthly sales by region, page %1"))
                  .arg(number));
    c.Font().SetHeight(-12);
    c.Font().SetStyle({});
    for (int row = 0; row < kRows; ++row) {
        const int y = 70 + row * 20;
        for (int col = 0; col < kColumns; ++col)
            c.TextOut(
                30 + col * 125, y,
                (national ? (col % 2 ? QStringLiteral("\u0422\u043E\u0432\u0430\u0440 %1-%2 (%3)")
                                     : QStringLiteral("\u0141\u00F3d\u017A %1-%2 (%3)"))
                          : QStringLiteral("Item %1-%2 (%3)"))
                    .arg(row)
                    .arg(col)
                    .arg(number * 7 + row));
        c.MoveTo(30, y + 17);
        c.LineTo(kA4Width - 30, y + 17);
    }
    return page;
}

}  // namespace klv::bench
