/*
 * Builds a grouped, two-pass report definition and writes the CSV rows it is meant to print. The
 * two halves meet only in names: the column names in the CSV header must match those passed to
 * Field, which puts the dataset name in front of them. BuildPeerReport attaches no dataset itself,
 * so the rows have to be supplied under that name separately. Bands are created first and then
 * filled with expression controls through the two shared helpers.
 */
#include "bench/peer/PeerReport.h"

#include "model/Kalvento.h"
#include "model/KlvLabel.h"

#include <QIODevice>

#include <array>

namespace klv::peer {

namespace {

constexpr int kCategories = 50;
// Two decimals, rounded to the cent (without a rounding step a number format rounds to units).
const QString kMoney = QStringLiteral("@N @ND2 @NR0.01 ");

QString Field(const char* name) {
    return QStringLiteral("%1.%2").arg(QLatin1String(kDatasetName), QLatin1String(name));
}

// Count, Sum and Average of the line values, reset at the end of each group or of the report.
void AddTotals(TKlvBand* band, TResetType reset) {
    const QString value = Field("quantity") + QStringLiteral(" * ") + Field("price");
    for (auto [type, left] : {std::pair{TCalcType::ctCount, 300},
                              {TCalcType::ctSum, 420},
                              {TCalcType::ctAverage, 560}}) {
        // The count is a whole number and keeps the default format; the sum and the average are
        // amounts and get the money format.
        TKlvExpression* total = AddExpression(band, value, left, 130, type,
                                              type == TCalcType::ctCount ? QString() : kMoney);
        total->Calculation().SetResetType(reset);
        // The reset expression is the same one the group is built on in BuildPeerReport; change
        // both together, or the totals no longer follow the groups.
        if (reset == TResetType::rtEndGroup) total->Calculation().SetResetGroup(Field("category"));
    }
}

// A small linear congruential generator: the data must not depend on the standard library.
struct TSequence {
    uint64_t State;
    uint32_t Next(uint32_t bound) {
        // The multiplication and addition wrap modulo 2^64, which is well defined for unsigned
        // types.
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 31 bits, because the low bits of such a generator repeat with
        // short periods. The result lies in 0 to bound - 1, so bound must not be zero.
        return static_cast<uint32_t>((State >> 33) % bound);
    }
};

constexpr std::array<const char*, 10> kNouns = {"bolts",    "hinges",  "valves", "cables",
                                                "brackets", "gaskets", "fuses",  "panels",
                                                "springs",  "filters"};
constexpr std::array<const char*, 6> kAdjectives = {"steel",   "brass",     "heavy-duty",
                                                    "compact", "insulated", "spare"};

}  // namespace

TKlvExpression* AddExpression(TKlvBand* band, const QString& expression, int left, int width,
                              TCalcType calcType, const QString& format) {
    auto* control = static_cast<TKlvExpression*>(
        band->Object(band->AddElement(TKlvExpression::StaticClassInfo())));
    control->SetExpression(expression);
    control->SetFormat(format);
    control->SetLeft(left);
    control->SetTop(2);
    control->SetWidth(width);
    control->SetHeight(16);
    control->Calculation().SetCalcType(calcType);
    return control;
}

TKlvBand* AddBand(TKalvento& report, TBandType type, int height) {
    TKlvBand* band = report.GetBand(report.AddBand(type, true));
    band->SetHeight(height);
    return band;
}

void BuildPeerReport(TKalvento& report) {
    report.DeleteAllBands();
    report.SetAnimatedStatus(false);
    // The page footer prints PageCount, which is known only once all pages have been laid out,
    // hence the second pass.
    report.SetTwoPass(true);

    AddExpression(AddBand(report, TBandType::btReportTitle, 40),
                  QStringLiteral("'Order lines by category'"), 20, 400);
    TKlvBand* header = AddBand(report, TBandType::btPageHeader, 30);
    header->SetNewPage(true);
    AddExpression(header, QStringLiteral("'Wholesale order lines'"), 20, 300);

    int h = 0, f = 0;
    report.AddGroup(h, f, false, true, false, 60, Field("category"));
    report.GetBand(h)->SetHeight(24);
    AddExpression(report.GetBand(h), Field("category"), 20, 300);
    report.GetBand(f)->SetHeight(24);
    AddTotals(report.GetBand(f), TResetType::rtEndGroup);

    TKlvBand* detail = AddBand(report, TBandType::btDetail, 20);
    // The wrapped note may need more than one line, so the band has to be able to grow beyond its
    // 20 pixels.
    detail->SetStretch(true);
    AddExpression(detail, Field("product"), 20, 150);
    AddExpression(detail, Field("quantity"), 175, 40);
    AddExpression(detail, Field("price"), 220, 70, TCalcType::ctNothing, kMoney);
    AddExpression(detail, Field("ordered"), 295, 80);
    AddExpression(detail,
                  QStringLiteral("IIF(%1 > 0, 'discount', 'list price')").arg(Field("discount")),
                  380, 70);
    AddExpression(detail, Field("note"), 455, 250)->SetWordWrap(true);

    TKlvBand* footer = AddBand(report, TBandType::btPageFooter, 24);
    footer->SetNewPage(true);
    AddExpression(footer,
                  QStringLiteral("'Page ' + IntToStr(PageNo) + ' of ' + IntToStr(PageCount)"), 300,
                  200);
    TKlvBand* summary = AddBand(report, TBandType::btReportSummary, 30);
    AddExpression(summary, QStringLiteral("'Grand totals'"), 20, 200);
    AddTotals(summary, TResetType::rtEndReport);
}

void WritePeerData(QIODevice& out, int64_t rows) {
    TSequence random{1993};
    out.write("category,product,quantity,price,ordered,discount,note\n");
    // Rounded up so that the category number never exceeds 50: 1000 rows give 20 per category,
    // while 120 rows give 3 and fill only 40 categories. With zero rows this is 0, but the loop
    // that divides by it does not run.
    const int64_t perCategory = (rows + kCategories - 1) / kCategories;
    QByteArray line;
    for (int64_t row = 0; row < rows; ++row) {
        const int category = static_cast<int>(row / perCategory) + 1;
        // The order of these draws is part of the output: adding, removing or moving one changes
        // the data that follows.
        const char* adjective = kAdjectives[random.Next(kAdjectives.size())];
        const char* noun = kNouns[random.Next(kNouns.size())];
        const uint32_t quantity = 1 + random.Next(40);
        const uint32_t cents = 100 + random.Next(99900);
        const uint32_t day = random.Next(365);
        const bool discount = random.Next(4) == 0;
        line = QByteArray("Category ") + QByteArray::number(category) + ',';
        line += QByteArray(adjective) + ' ' + noun + ',';
        line += QByteArray::number(quantity) + ',';
        // Whole cents avoid floating-point formatting. The padding matters for small remainders:
        // 1205 cents become 12.05, not 12.5.
        line += QByteArray::number(cents / 100) + '.' +
                QByteArray::number(cents % 100).rightJustified(2, '0') + ',';
        // Both parts come from one draw of 0 to 364 and always form a valid date: the month
        // reaches at most 364 / 31 + 1 = 12 and the day stays within 1 to 28. A draw of 45 gives
        // 2024-02-18.
        const int month = static_cast<int>(day / 31) + 1,
                  dayOfMonth = static_cast<int>(day % 28) + 1;
        line += "2024-" + QByteArray::number(month).rightJustified(2, '0') + '-' +
                QByteArray::number(dayOfMonth).rightJustified(2, '0') + ',';
        line += discount ? "0.05," : "0,";
        // The texts contain no commas, quotes or line breaks, so the fields are written without
        // CSV quoting; new wording must keep to that.
        line += "Supplied from the regional stock of category " + QByteArray::number(category) +
                ": " + adjective + ' ' + noun + " for order " + QByteArray::number(100000 + row) +
                '\n';
        out.write(line);
    }
}

}  // namespace klv::peer
