/*
 * Checks the texts that describe a report, a prepared report and a metafile, and the filling of
 * report parameters from given values. The report tests build a named sample into a fresh
 * TKalvento and look for fragments in its description; the prepared report is put together by hand
 * and the metafile comes from a helper. The parameter tests run ApplyParameters on a sample and
 * check the report's values together with the returned answers, or the message of the error.
 */
#include "apps/kalvento/ReportInfo.h"
#include "apps/kalvento/ReportParameters.h"
#include "examples/SampleReports.h"
#include "model/Kalvento.h"
#include "platform/gfx/MetafileError.h"
#include "tests/apps/ExpectError.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace klv::cli {
namespace {

// A name that finds nothing throws with the name in the message, so a mistyped sample fails its
// test instead of dereferencing null.
const demo::TSampleReport& Sample(const char* name) {
    if (const demo::TSampleReport* s = demo::FindSampleReport(QLatin1String(name))) return *s;
    throw Exception(QStringLiteral("no sample ") + QLatin1String(name));
}

// A dataset name is the part before the dot, and brackets let it hold a space, as in Order Lines.
// Of two spellings that differ only in case the first stays: Orders.total + orders.freight gives
// Orders.
TEST(ReportInfo, DatasetNamesAreThePrefixesOfFieldNames) {
    struct TCase {
        const char* Expression;
        QStringList Names;
    };
    // clang-format off
    const TCase cases[] = {
        {"[Orders.total] > 3000", {"Orders"}},
        {"Orders.total + orders.freight", {"Orders"}},           // each once, ignoring case
        {"[Order Lines.qty] * Products.price", {"Order Lines", "Products"}},
        {"'Customers.name' + Total", {}},                        // a string literal names nothing
        {"'it''s Customers.name'", {}},                          // doubled quotes stay in the literal
        {"ROUND(1.25, 1) + PageNo", {}},                         // numbers and plain names
        {"SUM(Sales.amount) IS NULL", {"Sales"}},
        {"", {}},
    };
    // clang-format on
    for (const TCase& c : cases)
        EXPECT_EQ(DatasetNamesIn(QString::fromUtf8(c.Expression)), c.Names) << c.Expression;
}

TEST(ReportInfo, ReportDescriptionListsBandsGroupsVariablesAndDatasets) {
    TKalvento report;
    demo::BuildSampleReport(Sample("sales"), report);
    const QString text = DescribeReport(report);
    // Fragments with line breaks also fix neighbouring lines: the one for groups passes only if
    // the count 2 is followed at once by Sales.customer_id and then Sales.order_id.
    for (const char* line :
         {"Title: Sales by customer", "Groups: 2\n  Sales.customer_id\n  Sales.order_id\n",
          "Variables: 2\n  OrderCount = Sales.order_id (ctCount, rtEndReport)", "btGroupFooter",
          ": = Sales.amount (ctSum, rtEndGroup)", "TKlvSysData", "sdPageCount", "two-pass: yes",
          "Parameters: 0", "Datasets referenced: Sales\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST(ReportInfo, ReportDescriptionShowsParametersAndConditions) {
    TKalvento report;
    demo::BuildSampleReport(Sample("orders"), report);
    const QString text = DescribeReport(report);
    // MinTotal shows = 1000 because it holds a value; Heading holds none, so its line has no
    // equals sign. MinTotal in the condition has no dot, so it adds no dataset beside Orders.
    for (const char* line :
         {"Parameters: 2\n  MinTotal \"Minimum total\" = 1000 (pmAskAlways, peEdit)\n"
          "  Heading \"Report heading\" (pmAskUndefined, peEdit)\n",
          "[show if Orders.total >= STRTOFLOAT(MinTotal)]", "[1 highlight(s)]",
          "Datasets referenced: Orders\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST(ReportInfo, PreparedDescriptionCountsPagesPerSize) {
    TPreparedReport prepared;
    prepared.Title = "Sales";
    prepared.Author = "Me";
    prepared.NumPages = 2;
    prepared.NumBars = 2;
    // Three pages are stored although the counts above say 2 pages and 2 bars: the description
    // prints each figure as it is and derives none from the others.
    for (auto [w, h] : {std::pair{794, 1123}, {794, 1123}, {1123, 794}}) {
        auto page = std::make_unique<TPageInfo>();
        page->SetPageWidth(w);
        page->SetPageHeight(h);
        prepared.Pages.push_back(std::move(page));
    }
    EXPECT_EQ(
        DescribePrepared(prepared),
        "Title: Sales\nAuthor: Me\nSubject: \nKeywords: \nPages: 2, bars: 2, stored pages: 3\n"
        "Page sizes (screen pixels):\n  794 x 1123: 2 page(s)\n  1123 x 794: 1 page(s)\n");
}

TEST(ReportInfo, MetafileDescriptionGivesHeaderAndRecordCounts) {
    // The header record of 88 bytes and the end record of 20 make up the 108 bytes. An EMF begins
    // with its header, yet EMR_EOF is listed first, so the list does not follow file order.
    const QString text = DescribeMetafile(test::TinyEmf(7));
    for (const char* line :
         {"Bounds (device pixels): 0,0 - 7,10\n", "Frame (0.01 mm): 0,0 - 2000,3000\n",
          "Reference device: 794 x 1123 pixels, 210 x 297 mm\n",
          "Size: 108 bytes, 2 records in the header, 2 read\n",
          "Records by type:\n  EMR_EOF: 1 (20 bytes)\n  EMR_HEADER: 1 (88 bytes)\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_THROW(DescribeMetafile("not a metafile"), EMetafileError);
}

TEST(ReportParameters, GivenValuesFillParametersByNameOrLabel) {
    TKalvento report;
    demo::BuildSampleReport(Sample("orders"), report);
    // The first key matches a label and the second a name, both in another case. The answers are
    // keyed by the parameter's name, whichever key was given.
    const auto answers =
        ApplyParameters(report, {{"report heading", "Big ones"}, {"mintotal", "1000"}});
    EXPECT_EQ(report.Parameters().ParamByName("Heading")->Value().AsString(), "Big ones");
    EXPECT_EQ(report.Parameters().ParamByName("MinTotal")->Value().AsString(), "1000");
    EXPECT_EQ(answers.value("Heading"), "Big ones");
    EXPECT_EQ(answers.value("MinTotal"), "1000");
}

TEST(ReportParameters, AParameterToBeAskedWithoutAnyValueIsAnErrorNamingIt) {
    TKalvento report;
    demo::BuildSampleReport(Sample("orders"), report);
    // MinTotal is asked always but has a value of its own, which the headless prompt keeps.
    test::ExpectError<Exception>([&] { ApplyParameters(report, {}); },
                                 "parameter 'Heading' needs a value: give --param Heading=VALUE",
                                 "no values");
    // Heading still has no value here, yet the error is about Year: an unknown name is reported
    // before a missing value.
    test::ExpectError<Exception>(
        [&] {
            ApplyParameters(report, {{"Year", "2024"}});
        },
        "the report has no parameter 'Year'", "unknown name");
}

TEST(ReportParameters, OnlyAskedParametersNeedValues) {
    TKalvento report;
    TKlvParameter* p = report.Parameters().Add();
    p->SetName("Limit");
    struct TCase {
        TKlvParameterMode Mode;
        const char* Value;  // nullptr: null
        bool Asked;
    };
    const TCase cases[] = {{TKlvParameterMode::pmAskAlways, nullptr, true},
                           {TKlvParameterMode::pmAskAlways, "5", true},
                           {TKlvParameterMode::pmAskUndefined, nullptr, true},
                           {TKlvParameterMode::pmAskUndefined, "", true},
                           {TKlvParameterMode::pmAskUndefined, "5", false}};
    for (const TCase& c : cases) {
        p->SetParameterMode(c.Mode);
        // The cases share one parameter, so mode and value are both set anew each time. Null and
        // the empty string are different values, but pmAskUndefined treats both as undefined.
        p->SetValue(c.Value ? Variant(QString::fromUtf8(c.Value)) : Variant::Null());
        EXPECT_EQ(MustBeAsked(*p), c.Asked) << int(c.Mode) << " " << (c.Value ? c.Value : "null");
    }
}

}  // namespace
}  // namespace klv::cli
