/*
 * Checks how a report keeps its bands in rank order, how controls live inside bands, and which
 * property values are refused or corrected, all without generating a page. Each test starts from a
 * new report with a page header, a detail and a page footer at indexes 0, 1 and 2, and the
 * expected indexes are counted from there. Inserting a band shifts those behind it, so tests hold
 * a pointer where they follow one band and compare the list of types where the whole order
 * matters.
 */
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

class KalventoBands : public ::testing::Test {
protected:
    // The report member is already built when this runs, because the fixture is constructed before
    // SetUp. The call is repeated for each test, so registering again must do no harm.
    void SetUp() override { test::RegisterReportClasses(); }

    std::vector<TBandType> Types() const {
        std::vector<TBandType> types;
        for (const TKlvBand* b : report.Bands()) types.push_back(b->BandType());
        return types;
    }

    TKalvento report;
};

using BT = TBandType;

TEST_F(KalventoBands, NewReportHasPageHeaderDetailAndPageFooter) {
    EXPECT_EQ(Types(), (std::vector<BT>{BT::btPageHeader, BT::btDetail, BT::btPageFooter}));
    // The page header and footer start with NewPage set, which is what makes them appear on the
    // first page too; without it they would begin on the second.
    EXPECT_TRUE(report.GetBand(0)->NewPage());
    EXPECT_FALSE(report.GetBand(1)->NewPage());
    EXPECT_TRUE(report.GetBand(2)->NewPage());
    EXPECT_EQ(report.GetBand(0)->DisplayName(), "BandPageHeader");
    EXPECT_EQ(report.GetBand(1)->Height(), 100);
    EXPECT_EQ(report.GetBand(1)->Index(), 1);
    EXPECT_EQ(report.GetBand(3), nullptr);
    EXPECT_EQ(report.GetBand(-1), nullptr);
}

TEST_F(KalventoBands, AppendBandPutsBandAfterEqualRanksOnlyWhenAppending) {
    TKlvBand* first = report.GetBand(1);
    // The returned index holds only until the next insertion. This band goes in at 2, behind the
    // existing detail. The next call inserts at 1, which moves the old detail to 2 and this band
    // to 3.
    const int after = report.AddBand(BT::btDetail, true);
    const int before = report.AddBand(BT::btDetail, false);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after + 1, 3);  // the first insertion moved down by one
    EXPECT_EQ(report.GetBand(2), first);
    EXPECT_EQ(Types(), (std::vector<BT>{BT::btPageHeader, BT::btDetail, BT::btDetail, BT::btDetail,
                                        BT::btPageFooter}));
}

TEST_F(KalventoBands, SummaryIsAlwaysLastWhateverAppendSays) {
    report.AddBand(BT::btReportSummary, false);
    EXPECT_EQ(report.GetBand(report.BandCount() - 1)->BandType(), BT::btReportSummary);
    // Appending decides only among bands of equal rank. The new footer therefore goes behind the
    // other footer but still ahead of the summary that is already last.
    report.AddBand(BT::btPageFooter, true);
    report.AddBand(BT::btReportSummary, false);
    EXPECT_EQ(Types(),
              (std::vector<BT>{BT::btPageHeader, BT::btDetail, BT::btPageFooter, BT::btPageFooter,
                               BT::btReportSummary, BT::btReportSummary}));
}

TEST_F(KalventoBands, SubDetailLandsAfterDetailBeforeGroupFooters) {
    int h = 0, f = 0;
    report.AddGroup(h, f, false, false, false, 0, "Orders.Id");
    // Page header, group header and detail take 0 to 2, so the sub-detail gets 3 and pushes the
    // group footer to 4. Passing false does not put it before the detail, since the two differ in
    // rank.
    EXPECT_EQ(report.AddBand(BT::btSubDetail, false), 3);
    EXPECT_EQ(Types(), (std::vector<BT>{BT::btPageHeader, BT::btGroupHeader, BT::btDetail,
                                        BT::btSubDetail, BT::btGroupFooter, BT::btPageFooter}));
}

TEST_F(KalventoBands, SecondGroupNestsInsideTheFirst) {
    int h1 = 0, f1 = 0, h2 = 0, f2 = 0;
    report.AddGroup(h1, f1, true, true, true, 12.5, "Country");
    EXPECT_EQ(h1, 1);
    EXPECT_EQ(f1, 3);
    // The pointers are taken before the second group goes in, because afterwards index 3 is the
    // detail and the outer footer has moved to 5.
    TKlvBand* outerHeader = report.GetBand(h1);
    TKlvBand* outerFooter = report.GetBand(f1);
    report.AddGroup(h2, f2, false, false, false, 0, "City");
    // The inner header goes behind the outer one, at 2, which moves the detail to 3. The inner
    // footer goes before the outer one, at 4. The headers open from outside in and the footers
    // close from inside out.
    EXPECT_EQ(h2, 2);
    EXPECT_EQ(f2, 4);
    EXPECT_EQ(report.GetBand(1), outerHeader);
    EXPECT_EQ(report.GetBand(5), outerFooter);
    EXPECT_EQ(report.GetBand(h2)->Expression(), "City");
    EXPECT_EQ(report.GetBand(f2)->Expression(), "City");
    for (TKlvBand* b : {outerHeader, outerFooter}) {
        EXPECT_TRUE(b->NewPage());
        EXPECT_TRUE(b->ReprintHeader());
        EXPECT_TRUE(b->NewPageIfNotFit());
        EXPECT_DOUBLE_EQ(b->LessThan(), 12.5);
        EXPECT_TRUE(b->IsGroup());
    }
    // The entry "stale" shows that the list is replaced, not added to. The names come out with the
    // outermost group first.
    QStringList groups{"stale"};
    report.AssignGroups(true, groups);
    EXPECT_EQ(groups, (QStringList{"Country", "City"}));
}

TEST_F(KalventoBands, DeleteGroupRemovesBothBandsIgnoringCase) {
    int h = 0, f = 0;
    report.AddGroup(h, f, false, false, false, 0, "Country");
    report.AddGroup(h, f, false, false, false, 0, "City");
    // Deleting ignores case, whereas the link between a header and its footer needs the exact
    // expression.
    report.DeleteGroup("COUNTRY");
    EXPECT_EQ(Types(), (std::vector<BT>{BT::btPageHeader, BT::btGroupHeader, BT::btDetail,
                                        BT::btGroupFooter, BT::btPageFooter}));
    EXPECT_EQ(report.GetBand(1)->Expression(), "City");
}

TEST_F(KalventoBands, BandReOrderMovesChangedBandAndKeepsEqualRanksInOrder) {
    int h1 = 0, f1 = 0, h2 = 0, f2 = 0;
    report.AddGroup(h1, f1, false, false, false, 0, "Outer");
    report.AddGroup(h2, f2, false, false, false, 0, "Inner");
    report.AddBand(BT::btColumnHeader, true);
    TKlvBand* detail = report.GetBand(report.GetIndexBand(BT::btDetail));
    // The band changes its rank while it stands behind the group headers. Reordering has to bring
    // it to index 1, behind the page header that was there first.
    detail->SetBandType(BT::btPageHeader);
    report.BandReOrder();
    ASSERT_EQ(report.GetBand(1), detail);
    EXPECT_EQ(Types(), (std::vector<BT>{BT::btPageHeader, BT::btPageHeader, BT::btColumnHeader,
                                        BT::btGroupHeader, BT::btGroupHeader, BT::btGroupFooter,
                                        BT::btGroupFooter, BT::btPageFooter}));
    // Equal ranks must keep their order, or the nesting breaks: with the two footers swapped,
    // Outer would close before Inner.
    EXPECT_EQ(report.GetBand(3)->Expression(), "Outer");
    EXPECT_EQ(report.GetBand(4)->Expression(), "Inner");
    EXPECT_EQ(report.GetBand(5)->Expression(), "Inner");
    EXPECT_EQ(report.GetBand(6)->Expression(), "Outer");
}

TEST_F(KalventoBands, LookupsAnswerMinusOneForMissingTypes) {
    // The line number 7 differs from the band's index 1, so the two lookups cannot be mistaken for
    // each other.
    report.GetBand(1)->SetLineNo(7);
    EXPECT_EQ(report.GetIndexBand(BT::btDetail), 1);
    EXPECT_EQ(report.GetBandLineNo(BT::btDetail), 7);
    EXPECT_EQ(report.GetIndexBand(BT::btReportTitle), -1);
    EXPECT_EQ(report.GetBandLineNo(BT::btReportTitle), -1);
}

TEST_F(KalventoBands, UniqueNameRepeatsItsPassUntilTheCandidateIsFree) {
    TKlvBand* detail = report.GetBand(1);
    // Listed so that one pass in order would stop at "Text1" after seeing "Text" last.
    for (const char* name : {"Text2", "Text1", "Text"}) {
        const int i = detail->AddElement(TKlvLabel::StaticClassInfo());
        detail->Object(i)->SetDisplayName(name);
    }
    // The first pass meets "Text" last and moves on to "Text1". The second finds that taken and
    // tries "Text2", the third reaches "Text3", and a pass without a match ends the search.
    EXPECT_EQ(report.GetUniqueName("Text"), "Text3");
    EXPECT_EQ(report.GetUniqueName("Other"), "Other");
    // Band names count as taken as well, not only those of controls.
    EXPECT_EQ(report.GetUniqueName("BandDetail"), "BandDetail1");
}

TEST_F(KalventoBands, AddElementGivesUniqueDisplayNamesAndKeepsHintInStep) {
    TKlvBand* detail = report.GetBand(1);
    EXPECT_EQ(detail->AddElement(TKlvLabel::StaticClassInfo()), 0);
    EXPECT_EQ(detail->AddElement(TKlvLabel::StaticClassInfo()), 1);
    // A report is not a control, so its class is refused with -1 and nothing is added to the band.
    EXPECT_EQ(detail->AddElement(TKalvento::StaticClassInfo()), -1);
    EXPECT_EQ(detail->Object(0)->DisplayName(), "Text");
    EXPECT_EQ(detail->Object(1)->DisplayName(), "Text1");
    TKlvControl* c = detail->Object(1);
    EXPECT_EQ(c->Hint(), "Text1");
    c->SetDisplayName("Total");
    EXPECT_EQ(c->Hint(), "Total");
    // While the hint equals the display name it follows each renaming. Once it differs it belongs
    // to the user, and the next renaming leaves it alone.
    c->SetHint("Custom hint");
    c->SetDisplayName("Sum");
    EXPECT_EQ(c->Hint(), "Custom hint");
    EXPECT_EQ(c->Kalvento(), &report);
    EXPECT_EQ(c->ParentBand(), detail);
    EXPECT_EQ(c->Index(), 1);
}

TEST_F(KalventoBands, SelectionModesAndFirstSelected) {
    TKlvBand* header = report.GetBand(0);
    TKlvBand* detail = report.GetBand(1);
    header->AddElement(TKlvLabel::StaticClassInfo());
    detail->AddElement(TKlvLabel::StaticClassInfo());
    TKlvControl* a = header->Object(0);
    TKlvControl* b = detail->Object(0);
    EXPECT_EQ(report.GetFirstSelected(), nullptr);
    b->SetSelected(true);
    EXPECT_EQ(report.GetFirstSelected(), b);
    // Reverting flips each control: the selected one in the detail is released and the one in the
    // header is taken.
    report.SelectElements(TKlvSelectMode::kvRevert);
    EXPECT_TRUE(a->Selected());
    EXPECT_FALSE(b->Selected());
    header->SetSelected(true);
    detail->SetSelected(true);
    EXPECT_FALSE(header->Selected()) << "selecting a band unselects the other bands";
    // This clears the selection of bands only, so the control that was selected before stays
    // selected.
    report.SelectElements(TKlvSelectMode::kvBandUnSelect);
    EXPECT_FALSE(detail->Selected());
    EXPECT_TRUE(a->Selected());
    report.SelectElements(TKlvSelectMode::kvSelect);
    EXPECT_TRUE(b->Selected());
    report.SelectElements(TKlvSelectMode::kvUnSelect);
    EXPECT_EQ(report.GetFirstSelected(), nullptr);
}

TEST_F(KalventoBands, ChangeOrderMovesSelectedControlsKeepingTheirOrder) {
    TKlvBand* detail = report.GetBand(1);
    for (int i = 0; i < 4; ++i) detail->AddElement(TKlvLabel::StaticClassInfo());
    // This is a copy of the list, so c keeps the original numbering while ChangeOrder rearranges
    // the band's own list.
    std::vector<TKlvControl*> c(detail->Objects());
    c[0]->SetSelected(true);
    c[2]->SetSelected(true);
    detail->ChangeOrder(true);
    EXPECT_EQ(detail->Objects(), (std::vector<TKlvControl*>{c[1], c[3], c[0], c[2]}));
    // This starts from the order 1, 3, 0, 2 left by the first call, not from the original one.
    // Moving the selected 0 and 2 to the front gives 0, 2, 1, 3.
    detail->ChangeOrder(false);
    EXPECT_EQ(detail->Objects(), (std::vector<TKlvControl*>{c[0], c[2], c[1], c[3]}));
}

TEST_F(KalventoBands, MoveToBandTransfersTheControl) {
    TKlvBand* header = report.GetBand(0);
    TKlvBand* detail = report.GetBand(1);
    detail->AddElement(TKlvLabel::StaticClassInfo());
    TKlvControl* c = detail->Object(0);
    c->SetKlvControlState(TKlvControlState::scsMove);
    c->MoveToBand(header);
    EXPECT_EQ(detail->ObjectCount(), 0);
    EXPECT_EQ(header->Object(0), c);
    EXPECT_EQ(c->ParentBand(), header);
    // The owner has to change along with the parent band. If it stayed the detail, the control
    // would be freed with a band that no longer lists it.
    EXPECT_EQ(c->Owner(), header);
    EXPECT_EQ(c->KlvControlState(), TKlvControlState::scsNothing);
    // Deleting the header also frees the control it now owns, so c must not be used after this
    // line.
    report.DeleteBand(0);
    EXPECT_EQ(report.BandCount(), 2);  // the control went with its band
}

TEST_F(KalventoBands, SysDataFormatFollowsTheKindUntilTheUserChangesIt) {
    TKlvBand* detail = report.GetBand(1);
    // AddElement returns the index of the new control, and the cast is valid because the class
    // passed in is the one that was created.
    auto* sys = static_cast<TKlvSysData*>(
        detail->Object(detail->AddElement(TKlvSysData::StaticClassInfo())));
    EXPECT_EQ(sys->SysData(), TKlvSysDataType::sdDateTime);
    EXPECT_EQ(sys->Format(), "@D @DS @T @TS ");
    EXPECT_EQ(sys->DisplayName(), "DateTime");
    sys->SetSysData(TKlvSysDataType::sdPageNo);
    EXPECT_EQ(sys->Format(), "@N @ND0 @NR1 ");
    EXPECT_EQ(sys->DisplayName(), "PageNo");
    sys->SetFormat("@N @ND2 ");
    sys->SetSysData(TKlvSysDataType::sdDate);
    EXPECT_EQ(sys->Format(), "@N @ND2 ") << "the user's format stays";
    sys->SetFormat("");
    sys->SetSysData(TKlvSysDataType::sdTime);
    EXPECT_EQ(sys->Format(), "@T @TS ");
}

TEST_F(KalventoBands, ColumnAndBarCountsAreAtLeastOne) {
    // Counts below 1 are raised to 1 instead of being refused, which keeps the division of the
    // page width by the number of columns defined.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {4, 4}};
    for (auto [given, expected] : cases) {
        report.SetColumnNumber(given);
        report.SetBarNumber(given);
        EXPECT_EQ(report.ColumnNumber(), expected) << given;
        EXPECT_EQ(report.BarNumber(), expected) << given;
        SetOrdProp(report, "BarNumber", given);  // the stream reader's way in
        SetOrdProp(report, "ColumnNumber", given);
        EXPECT_EQ(report.BarNumber(), expected) << given;
        EXPECT_EQ(report.ColumnNumber(), expected) << given;
    }
}

TEST_F(KalventoBands, ANegativeBandHeightIsRefusedAndKeepsTheHeight) {
    TKlvBand& band = *report.GetBand(0);
    // Zero is a valid height. It also serves as the value that both refused calls must leave in
    // place.
    band.SetHeight(0);
    EXPECT_THROW(band.SetHeight(-1), ERangeError);
    EXPECT_THROW(SetOrdProp(band, "Height", -128), ERangeError);  // the stream reader's way in
    EXPECT_EQ(band.Height(), 0);
}

TEST_F(KalventoBands, BandsAndControlsOutsideTheListsAreFreedWithTheirOwner) {
    auto report2 = std::make_unique<TKalvento>();
    auto orphanBand = new TKlvBand(report2.get());
    // The label's owner is a band that the report does not list. No pointer is kept, because the
    // owner frees it; deleting it by hand as well would free it twice.
    new TKlvLabel(orphanBand);
    new TKlvLabel(report2->GetBand(0));
    EXPECT_EQ(report2->BandCount(), 3);
    EXPECT_EQ(orphanBand->Index(), -1);
    report2.reset();  // the sanitizer build checks nothing is touched after it is freed
}

TEST_F(KalventoBands, FileNameReadsDefaultWhileEmpty) {
    EXPECT_EQ(report.FileName(), "Report.klv");
    report.SetFileName("sales.klv");
    EXPECT_EQ(report.FileName(), "sales.klv");
}

}  // namespace
}  // namespace klv
