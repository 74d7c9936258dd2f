#pragma once
// A printable component for the page-store tests: it generates a fixed number of pages per bar
// and records what every page saw.

#include "model/PrintBaseComponent.h"

#include <QStringList>
#include <vector>

namespace klv::test {

class TBarsReport : public TKvPrintComponent {
public:
    // pagesPerBar[b]: the number of pages bar b gets.
    explicit TBarsReport(std::vector<int> pagesPerBar = {1})
        : FPagesPerBar(std::move(pagesPerBar)) {
        SetAnimatedStatus(false);
    }

    void PrepareReport() override {
        TKvPrintComponent::PrepareReport();
        ++Runs;
        BeginDoc();
        for (size_t bar = 0; bar < FPagesPerBar.size(); ++bar) {
            for (int page = 0; page < FPagesPerBar[bar]; ++page) {
                NewPage(bar > 0 && page == 0);
                PageCounts.push_back(GetSysDataValue(TKlvSysDataType::sdPageCount).AsInteger());
                BarCounts.push_back(GetSysDataValue(TKlvSysDataType::sdBarCount).AsInteger());
                if (OnPage) OnPage();
            }
        }
        EndDoc();
    }

    int GetPageNoCountBy() const override { return CountBy; }
    int GetPageNoStartAt() const override { return StartAt; }

    int Runs = 0;
    int CountBy = 1;
    int StartAt = 0;
    std::vector<int> PageCounts;  // "PageCount" as seen on each generated page, both passes
    std::vector<int> BarCounts;
    std::function<void()> OnPage;

private:
    std::vector<int> FPagesPerBar;
};

}  // namespace klv::test
