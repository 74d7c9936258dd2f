// The record pass that generation prints with and that the group measurement runs as its dry
// run: which bands a pass handles on which record, where the record advances, and the
// measurement following the same rules.
#include "generate_harness.h"

#include "model/RecordPass.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

namespace klv::test {
namespace {

enum class TShape { Detail, DetailThenSubDetail, SubDetailOnly };

// Records (1, A), (2, A), (3, B) under a group on Grp: header 20, footer 10, a detail of 100 and
// a sub-detail (over the main dataset) of 30 as the shape has them.
void Build(TGenReport& g, TShape shape) {
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 20, "");
    if (shape != TShape::SubDetailOnly) g.Band(TBandType::btDetail, 100, "");
    if (shape != TShape::Detail) g.Band(TBandType::btSubDetail, 30, "");
    g.Group(TBandType::btGroupFooter, "Grp", 10, "");
    g.Data.Open();
    g.Report.ResetPrintedValues(TResetType::rtEndReport, QString());
    g.Report.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand);
}

// "<role><Id>" of a band on the current record: H, D, S or F and the record's Id.
QString Visit(const TKlvControl& band, const TDataSet& data) {
    static const std::map<TBandType, QString> roles = {{TBandType::btGroupHeader, "H"},
                                                       {TBandType::btDetail, "D"},
                                                       {TBandType::btSubDetail, "S"},
                                                       {TBandType::btGroupFooter, "F"}};
    return roles.at(static_cast<const TKlvBand&>(band).BandType()) +
           data.FieldByName("Id")->AsString();
}

// Handles the bands that are due, as printing does, and writes "<role><Id>" for each: H, D, S, F.
class TRecordingPass : public TRecordPassPolicy {
public:
    explicit TRecordingPass(const TDataSet& data) : FData(data) {}
    bool GroupStarts(TKlvBand&) override { return false; }
    bool Handles(const TKlvBand&, bool due) const override { return due; }
    bool Handle(int&, TKlvBand& band) override {
        Trace << Visit(band, FData);
        return false;
    }
    QStringList Trace;

private:
    const TDataSet& FData;
};

TEST(RecordPass, TheRecordAdvancesAfterTheLastBandThatBelongsToIt) {
    struct Case {
        const char* why;
        TShape shape;
        int fallbackAdvance;
        QStringList trace;
    };
    // clang-format off
    const Case cases[] = {
        // A group footer is due when the next record starts another group: it sees that record.
        {"the detail band moves the record", TShape::Detail, -1, {"H1", "D1", "D2", "F3", "H3", "D3", "F3"}},
        {"a sub-detail after the detail moves it instead", TShape::DetailThenSubDetail, -1,
         {"H1", "D1", "S1", "D2", "S2", "F3", "H3", "D3", "S3", "F3"}},
        {"without a detail band it moves before the footer", TShape::SubDetailOnly, 2,
         {"H1", "S1", "S2", "F3", "H3", "S3", "F3"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        TGenReport g;
        Build(g, c.shape);
        TRecordingPass pass(g.Data);
        int passes = 0;
        while (!g.Data.Eof()) {
            const TRecordPassResult result = RunRecordPass(
                g.Report, g.Data, 0, g.Report.BandCount() - 1, c.fallbackAdvance, pass);
            EXPECT_TRUE(result.Moved) << c.why;
            EXPECT_FALSE(result.Stopped) << c.why;
            ++passes;
        }
        EXPECT_EQ(passes, 3) << c.why;
        EXPECT_EQ(Lines(pass.Trace), Lines(c.trace)) << c.why;
    }
}

TEST(RecordPass, TheGroupMeasurementFollowsThePassOverEachShape) {
    struct Case {
        const char* why;
        TShape shape;
        int height;
        QStringList measured;
    };
    // Every band but the sub-details is measured on every record of the group; a footer on the
    // record the pass has moved to.
    // clang-format off
    const Case cases[] = {
        {"two records of header, detail and footer", TShape::Detail, 2 * (20 + 100 + 10),
         {"H1", "D1", "F2", "H2", "D2", "F3"}},
        {"the sub-detail moves the record", TShape::DetailThenSubDetail, 2 * (20 + 100 + 10),
         {"H1", "D1", "F2", "H2", "D2", "F3"}},
        // Nothing moves the record in the dry run without a detail band: one pass.
        {"no detail band: one pass", TShape::SubDetailOnly, 20 + 10, {"H1", "F1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        TGenReport g;
        Build(g, c.shape);
        g.Report.BeginDoc();
        g.Report.NewPage(false);
        TKlvBand* header = g.Report.GetBand(0);
        header->UpdateGroupValue();
        QStringList measured;
        g.Report.BeforeBandPrint = [&](TComponent*, TKlvControl* band, bool measuring) {
            if (measuring) measured << Visit(*band, g.Data);
        };
        EXPECT_EQ(header->GetFullGroupHeight(20, 460), c.height) << c.why;
        EXPECT_EQ(Lines(measured), Lines(c.measured)) << c.why;
        EXPECT_EQ(g.Data.RecNo(), 1) << c.why;
    }
}

TEST(RecordPass, APolicyStopEndsThePassWithoutTheEndOfPassUpdates) {
    TGenReport g;
    Build(g, TShape::Detail);
    struct TStopAtDetail : TRecordingPass {
        using TRecordingPass::TRecordingPass;
        bool Handle(int& index, TKlvBand& band) override {
            TRecordingPass::Handle(index, band);
            return band.BandType() == TBandType::btDetail;
        }
    } pass(g.Data);
    const TRecordPassResult result =
        RunRecordPass(g.Report, g.Data, 0, g.Report.BandCount() - 1, -1, pass);
    EXPECT_TRUE(result.Stopped);
    EXPECT_FALSE(result.Moved);  // the detail stopped the pass before its record advance
    EXPECT_EQ(Lines(pass.Trace), Lines({"H1", "D1"}));
    EXPECT_EQ(g.Data.RecNo(), 1);
}

}  // namespace
}  // namespace klv::test
