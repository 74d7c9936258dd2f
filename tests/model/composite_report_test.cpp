/*
 * Checks a composite report that lists other reports and, when prepared, gathers their pages into
 * one run. Member builds a small report whose pages print a tag and its own page number, and Pages
 * turns a prepared report into strings, so a test can compare a whole page list at once. The tests
 * own the members and the composite only points to them, so their lifetimes are part of what is
 * tested. Pages are gathered by Prepare alone: a change to the members shows in the composite only
 * after its next Prepare, except that ClearReports empties it at once.
 */
#include "model/KlvCompositeReport.h"
#include "model/PreparedReport.h"

#include "tests/model/RecordedItems.h"
#include "tests/model/printbase_report.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>

#include <memory>

namespace klv {
namespace {

using test::TBarsReport;

// A member whose every page shows "<tag> <page number as the member counted it>".
std::unique_ptr<TBarsReport> Member(const QString& tag, std::vector<int> pagesPerBar) {
    // The vector has one entry for each bar, holding that bar's page count: {2, 1} makes two pages
    // in bar 0 and one in bar 1.
    auto member = std::make_unique<TBarsReport>(std::move(pagesPerBar));
    TBarsReport* m = member.get();
    // The handler is stored in the report it points to, so m stays valid as long as the handler
    // does. The tag is copied because the caller's string may be gone when pages are drawn.
    m->OnPage = [m, tag] {
        m->MFCanvas()->TextOut(
            10, 10, tag + u' ' + m->GetSysDataValue(TKlvSysDataType::sdPageNo).AsString());
    };
    return member;
}

// "page:bar text" for every stored page of `report`.
QStringList Pages(const TKvPrintBaseComponent& report) {
    QStringList pages;
    for (int i = 0; i < report.PageCount(); ++i) {
        const TPageInfo* page = report.Pages(i);
        // Page 3 in bar 0 with the text "B 1" gives "3:0 B 1". The drawn text goes in last, so a
        // percent sign in it is not taken for a placeholder.
        pages << QStringLiteral("%1:%2 %3")
                     .arg(page->intNumPage)
                     .arg(page->intNumBar)
                     .arg(test::Texts(test::RecordedItems(page->Data())).join(u'|'));
    }
    return pages;
}

// The printer is a fixture member, so it outlives the reports, which are locals of each test body.
class CompositeReport : public ::testing::Test {
protected:
    test::TScopedPrinter FPrinter{test::FakeA4()};
};

TEST_F(CompositeReport, PagesRunOnAcrossMembersWhileMembersKeepTheirOwn) {
    auto first = Member(QStringLiteral("A"), {3});
    auto second = Member(QStringLiteral("B"), {2});
    TKlvCompositeReport composite;
    EXPECT_EQ(composite.AddReport(first.get()), 0);
    EXPECT_EQ(composite.AddReport(second.get()), 1);
    composite.Prepare();
    EXPECT_EQ(composite.NumPages(), 5);
    EXPECT_EQ(composite.NumBars(), 1);
    // The drawings are the members' own, page numbers as each member counted them.
    EXPECT_EQ(Pages(composite),
              (QStringList{"0:0 A 1", "1:0 A 2", "2:0 A 3", "3:0 B 1", "4:0 B 2"}));
    // The second member still finds its page under its own number 0, while the composite lists the
    // same drawing as page 3, after the three pages of the first member.
    ASSERT_NE(second->GetPage(0, 0), nullptr);
    EXPECT_EQ(Pages(*second).first(), QStringLiteral("0:0 B 1"));
    EXPECT_EQ(composite.GetPage(3, 0)->Data().Data(), second->GetPage(0, 0)->Data().Data());

    composite.Prepare();  // again: no page listed twice
    EXPECT_EQ(composite.PageCount(), 5);
}

TEST_F(CompositeReport, BarsKeepTheirNumbersAndTheWidestMemberGivesNumBars) {
    auto wide = Member(QStringLiteral("W"), {2, 1});
    auto narrow = Member(QStringLiteral("N"), {1});
    TKlvCompositeReport composite;
    composite.AddReport(wide.get());
    composite.AddReport(narrow.get());
    composite.Prepare();
    // The narrow member starts at page 2 because the wide one is two pages long in its longest
    // bar; its three stored pages do not count. Page 0 of bar 1 keeps its number beside page 0 of
    // bar 0.
    EXPECT_EQ(Pages(composite), (QStringList{"0:0 W 1", "1:0 W 2", "0:1 W 1", "2:0 N 1"}));
    EXPECT_EQ(composite.NumBars(), 2);
}

TEST_F(CompositeReport, PagesOutliveAMemberPreparedAgainOrDestroyed) {
    auto first = Member(QStringLiteral("A"), {2});
    auto second = Member(QStringLiteral("B"), {1});
    TKlvCompositeReport composite;
    composite.AddReport(first.get());
    composite.AddReport(second.get());
    composite.Prepare();
    const QStringList before = Pages(composite);

    first->Prepare();  // frees the pages the composite was made of
    second.reset();
    EXPECT_EQ(Pages(composite), before);
    EXPECT_EQ(composite.Reports().size(), 1u);  // the destroyed member left the list
    // Only now does the loss of the second member reach the pages: three before, two after.
    composite.Prepare();
    EXPECT_EQ(Pages(composite), (QStringList{"0:0 A 1", "1:0 A 2"}));
}

TEST_F(CompositeReport, SavesAsOnePreparedReport) {
    auto first = Member(QStringLiteral("A"), {2});
    auto second = Member(QStringLiteral("B"), {1});
    TKlvCompositeReport composite;
    composite.AddReport(first.get());
    composite.AddReport(second.get());
    composite.Prepare();
    TBarsReport loaded;
    // The loaded report is never prepared, so its pages can come only from the saved bytes, with
    // the composite's running numbers.
    LoadPreparedReportFromBytes(loaded, SavePreparedReportToBytes(composite));
    EXPECT_EQ(Pages(loaded), (QStringList{"0:0 A 1", "1:0 A 2", "2:0 B 1"}));
}

TEST_F(CompositeReport, WithoutMembersItHasOneEmptyPage) {
    TKlvCompositeReport composite;
    EXPECT_FALSE(composite.AnimatedStatus());
    composite.Prepare();
    // Preparing with no members gives one blank page rather than none, unlike ClearReports, which
    // leaves a count of zero.
    EXPECT_EQ(composite.PageCount(), 1);
    EXPECT_TRUE(test::RecordedItems(composite.Pages(0)->Data()).empty());
}

TEST_F(CompositeReport, RefusesItselfAndCycles) {
    TKlvCompositeReport outer;
    TKlvCompositeReport inner;
    outer.SetName(QStringLiteral("Outer"));
    EXPECT_THROW(outer.AddReport(&outer), EInvalidOperation);
    EXPECT_THROW(outer.AddReport(nullptr), EInvalidOperation);
    outer.AddReport(&inner);
    EXPECT_THROW(inner.AddReport(&outer), EInvalidOperation);
    // The refused call must leave the list as it was, so the cycle is found before anything is
    // added.
    EXPECT_TRUE(inner.Reports().empty());
    EXPECT_TRUE(outer.Contains(&inner));
    EXPECT_FALSE(inner.Contains(&outer));
}

TEST_F(CompositeReport, RemoveAndClearForgetMembers) {
    auto first = Member(QStringLiteral("A"), {1});
    TKlvCompositeReport composite;
    composite.AddReport(first.get());
    // The same report may be listed twice. Removal goes by index and takes one entry, so one
    // remains, index 1 is out of range, and preparing gives a single page.
    composite.AddReport(first.get());
    composite.RemoveReport(0);
    EXPECT_THROW(composite.RemoveReport(1), EListError);
    composite.Prepare();
    EXPECT_EQ(composite.PageCount(), 1);
    composite.ClearReports();
    EXPECT_TRUE(composite.Reports().empty());
    EXPECT_EQ(composite.PageCount(), 0);
}

}  // namespace
}  // namespace klv
