#pragma once
// A printable component for the printing and preview tests: every page carries the text
// "Page <n> bar <b>" (1-based page, 1-based bar) near its top-left margin, and optionally a page
// full of text lines, so that printed, shown and searched pages can be told apart.

#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafileCanvas.h"

#include <QString>
#include <vector>

namespace klv::test {

class TLabelledReport : public TKvPrintComponent {
public:
    // pagesPerBar[b]: the number of pages bar b gets.
    explicit TLabelledReport(std::vector<int> pagesPerBar = {1}, int denseLines = 0)
        : FPagesPerBar(std::move(pagesPerBar)), FDenseLines(denseLines) {
        SetAnimatedStatus(false);
    }

    void PrepareReport() override {
        TKvPrintComponent::PrepareReport();
        BeginDoc();
        for (size_t bar = 0; bar < FPagesPerBar.size(); ++bar) {
            for (int page = 0; page < FPagesPerBar[bar]; ++page) {
                NewPage(bar > 0 && page == 0);
                TCanvas& canvas = *MFCanvas();
                canvas.Font().SetName(QStringLiteral("Arial"));
                canvas.Font().SetSize(12);
                canvas.TextOut(60, 60, Label(page + 1, int(bar) + 1));
                canvas.Font().SetSize(8);
                for (int line = 0; line < FDenseLines; ++line)
                    canvas.TextOut(
                        60, 90 + 12 * line,
                        QStringLiteral("Line %1 of the dense page: quantities 12345.67 and totals")
                            .arg(line + 1));
            }
        }
        EndDoc();
    }

    static QString Label(int page, int bar) {
        return QStringLiteral("Page %1 bar %2").arg(page).arg(bar);
    }

private:
    std::vector<int> FPagesPerBar;
    int FDenseLines;
};

}  // namespace klv::test
