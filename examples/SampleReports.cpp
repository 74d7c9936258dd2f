/*
 * Builds the sample reports in code and pairs each with the query that feeds it. SampleReports
 * holds the names, queries and descriptions, kBuilders maps the same names to functions that lay
 * out bands and controls, and BuildSampleReport joins the two on a fresh report. The small helpers
 * at the top place one control each at pixel positions, and the builders compose them. Expressions
 * such as Sales.amount name a data set and a column of its query, so a renamed column or alias has
 * to change in both places. WriteSampleReports saves each layout and its query side by side.
 */
#include "examples/SampleReports.h"

#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "model/KlvShape.h"
#include "platform/core/FileIO.h"

#include <QDir>
#include <algorithm>

namespace klv::demo {

namespace {

// Geometry in screen pixels (96 per inch); an A4 page is 794 pixels wide.
constexpr int kRowHeight = 18;
const QString kMoney = QStringLiteral("@N @ND2 @NS. @NR0.01 ");  // 1234.50: plain for readers

// AddBand of the report returns an index, which GetBand turns into the band; the builders go on
// working with the pointer.
TKlvBand* AddBand(TKalvento& report, TBandType type, int height) {
    TKlvBand* band = report.GetBand(report.AddBand(type, true));
    band->SetHeight(height);
    return band;
}

// The element is created from T's own class information, which is what makes the static cast to T
// valid. Every control starts one row high; Bold and Rule change the height afterwards, so they
// have to run after this.
template <class T>
T* Place(TKlvBand* band, int left, int top, int width,
         TAlignment alignment = TAlignment::taLeftJustify) {
    auto* control = static_cast<T*>(band->Object(band->AddElement(T::StaticClassInfo())));
    control->SetLeft(left);
    control->SetTop(top);
    control->SetWidth(width);
    control->SetHeight(kRowHeight);
    control->SetAlignment(alignment);
    return control;
}

// A larger size also makes the control tall enough for a line of it (an em of size / 72 inch at
// 96 pixels per inch, and a fifth more for ascent and descent), so the text is not clipped.
void Bold(TKlvControl* control, int size = 0) {
    // Replaces the whole style set, so any other style set before is lost.
    control->Font().SetStyle({TFontStyle::fsBold});
    if (size == 0) return;
    control->Font().SetSize(size);
    // Integer form of size * 96 / 72 * 6 / 5, rounded up: size 16 needs 25.6 pixels and gets 26,
    // size 11 needs 17.6 and gets 18. A control that is already taller keeps its height.
    control->SetHeight(std::max(control->Height(), (size * 96 * 6 + 72 * 5 - 1) / (72 * 5)));
}

TKlvLabel* Label(TKlvBand* band, const QString& text, int left, int top, int width,
                 TAlignment alignment = TAlignment::taLeftJustify) {
    auto* label = Place<TKlvLabel>(band, left, top, width, alignment);
    // The display name is the text the label shows.
    label->SetDisplayName(text);
    return label;
}

// For fields, variables and parameters alike; without a format the value is left to its default
// presentation.
TKlvExpression* Value(TKlvBand* band, const QString& expression, int left, int top, int width,
                      TAlignment alignment = TAlignment::taLeftJustify,
                      const QString& format = {}) {
    auto* value = Place<TKlvExpression>(band, left, top, width, alignment);
    value->SetExpression(expression);
    value->SetFormat(format);
    return value;
}

// A running sum of `expression`, reset at the end of the report or after the footer of `group`.
TKlvExpression* Sum(TKlvBand* band, const QString& expression, int left, int top, int width,
                    const QString& group = {}) {
    TKlvExpression* sum =
        Value(band, expression, left, top, width, TAlignment::taRightJustify, kMoney);
    // The group is identified by its expression, so `group` has to be the same string that was
    // given to GroupBands. Left empty, the sum runs through the whole report, as the grand total
    // needs.
    sum->Calculation().SetCalcType(TCalcType::ctSum);
    sum->Calculation().SetResetType(group.isEmpty() ? TResetType::rtEndReport
                                                    : TResetType::rtEndGroup);
    sum->Calculation().SetResetGroup(group);
    return sum;
}

TKlvSysData* System(TKlvBand* band, TKlvSysDataType kind, int left, int top, int width,
                    TAlignment alignment = TAlignment::taLeftJustify) {
    auto* data = Place<TKlvSysData>(band, left, top, width, alignment);
    data->SetSysData(kind);
    return data;
}

void Rule(TKlvBand* band, int left, int top, int width) {
    auto* line = Place<TKlvLine>(band, left, top, width);
    // Place made it a full row high; the line needs only 2 pixels.
    line->SetHeight(2);
    line->SetLineType(TLineType::ltTop);
}

// "Page N of M" at the right of a page footer.
void PageNOfM(TKlvBand* footer, int right) {
    // All four parts are set back from the right edge: with right = 690 they cover 560 to 596, 600
    // to 634, 638 to 658 and 660 to 690. The number is right-aligned against "of" and the count
    // starts just after it.
    Label(footer, QStringLiteral("Page"), right - 130, 4, 36, TAlignment::taRightJustify);
    System(footer, TKlvSysDataType::sdPageNo, right - 90, 4, 34, TAlignment::taRightJustify);
    Label(footer, QStringLiteral("of"), right - 52, 4, 20, TAlignment::taCenter);
    System(footer, TKlvSysDataType::sdPageCount, right - 30, 4, 30);
}

// Adds a group that changes with `expression` and hands back its two bands through `header` and
// `footer`. AddGroup delivers their indices in h and f, so the bands can be fetched only after it.
void GroupBands(TKalvento& report, const QString& expression, TKlvBand*& header, TKlvBand*& footer,
                int headerHeight, int footerHeight) {
    int h = -1, f = -1;
    report.AddGroup(h, f, false, true, true, 0, expression);
    header = report.GetBand(h);
    footer = report.GetBand(f);
    header->SetHeight(headerHeight);
    footer->SetHeight(footerHeight);
}

TKlvVariable* Variable(TKalvento& report, const QString& name, const QString& expression,
                       TCalcType calc, const QString& groupChange) {
    TKlvVariable* var = report.Variables().Add();
    var->SetName(name);
    var->SetExpression(expression);
    var->Calculation().SetCalcType(calc);
    // With a group the variable is evaluated when that group changes instead of for each row: a
    // count over the order group goes up by one per order, however many lines the order has. With
    // an empty name the default timing stays.
    if (!groupChange.isEmpty()) {
        var->Calculation().SetCalculate(TKlvCalculate::rcGroupChange);
        var->Calculation().SetGroupChange(groupChange);
    }
    return var;
}

// The width bands have on an A4 page (794 pixels) inside the 16-pixel unprintable strips the
// headless printer reports on either side.
constexpr int kA4BandWidth = 794 - 2 * 16;

// Moves every control sideways so that together they sit in the middle of a band `width` wide.
void CentreControls(TKalvento& report, int width) {
    // Starts from an inverted range, so the first control sets both ends. With no controls the
    // shift is computed but moves nothing.
    int left = width, right = 0;
    for (const TKlvBand* band : report.Bands())
        for (const TKlvControl* control : band->Objects()) {
            left = std::min(left, control->Left());
            right = std::max(right, control->Left() + control->Width());
        }
    // One shift for all bands keeps the columns aligned with each other. The sales controls run
    // from 10 to 690, so the shift is (762 - 680) / 2 - 10 = 31 and they end up between 41 and
    // 721.
    const int shift = (width - (right - left)) / 2 - left;
    for (TKlvBand* band : report.Bands())
        for (TKlvControl* control : band->Objects()) control->SetLeft(control->Left() + shift);
}

// Two nested groups, customer outside and order inside, with a total at each level and a grand
// total in the summary.
void BuildSales(TKalvento& report) {
    // Grouped by the customer's id, not the name: customers may share a name.
    const QString customer = QStringLiteral("Sales.customer_id");
    const QString order = QStringLiteral("Sales.order_id");
    report.KvProperty().SetTitle(QStringLiteral("Sales by customer"));
    report.KvProperty().SetAuthor(QStringLiteral("Kalvento demo"));
    report.SetTwoPass(true);  // the page count of "Page N of M"

    TKlvBand* title = AddBand(report, TBandType::btReportTitle, 50);
    Bold(Label(title, QStringLiteral("Sales by customer"), 10, 8, 400), 16);
    // Page header, detail and page footer are looked up, not added, so they must already exist;
    // BuildSampleReport calls NewReport before any builder for this reason.
    TKlvBand* header = report.GetBand(report.GetIndexBand(TBandType::btPageHeader));
    header->SetHeight(28);
    // The first row spells out std::tuple so that the element type can be deduced; the other rows
    // are converted to it. The positions repeat those of the detail controls below and must move
    // with them.
    for (auto [text, left, width, align] :
         {std::tuple{"Product", 40, 250, TAlignment::taLeftJustify},
          {"Quantity", 300, 70, TAlignment::taRightJustify},
          {"Unit price", 380, 90, TAlignment::taRightJustify},
          {"Amount", 560, 130, TAlignment::taRightJustify}})
        Bold(Label(header, QString::fromLatin1(text), left, 4, width, align));
    Rule(header, 10, 24, 680);

    TKlvBand *customerHeader, *customerFooter, *orderHeader, *orderFooter;
    // Outer group first, then the inner one. The query sorts by company, customer_id and order_id,
    // so the rows of one customer, and within them of one order, arrive together even when two
    // customers share a company name.
    GroupBands(report, customer, customerHeader, customerFooter, 26, 30);
    GroupBands(report, order, orderHeader, orderFooter, 20, 22);
    // A group header starts a new page rather than end one alone: it needs room below it for
    // the next header (of an order) and two lines.
    customerHeader->SetLessThan(26 + 20 + 2 * kRowHeight);
    // Comes to 20 + 36 = 56 pixels, against 26 + 20 + 36 = 82 for the customer header. The 26 and
    // 20 repeat the header heights passed to GroupBands and have to change with them.
    orderHeader->SetLessThan(20 + 2 * kRowHeight);
    Bold(Value(customerHeader, QStringLiteral("Sales.company"), 10, 6, 400), 11);
    Value(customerHeader, QStringLiteral("Sales.city"), 420, 6, 270);
    Label(orderHeader, QStringLiteral("Order"), 20, 1, 45);
    Value(orderHeader, QStringLiteral("Sales.order_id"), 66, 1, 60);
    Value(orderHeader, QStringLiteral("Sales.order_date"), 130, 1, 120);

    TKlvBand* detail = report.GetBand(report.GetIndexBand(TBandType::btDetail));
    detail->SetHeight(kRowHeight);
    Value(detail, QStringLiteral("Sales.product"), 40, 0, 250);
    Value(detail, QStringLiteral("Sales.quantity"), 300, 0, 70, TAlignment::taRightJustify);
    Value(detail, QStringLiteral("Sales.unit_price"), 380, 0, 90, TAlignment::taRightJustify,
          kMoney);
    Value(detail, QStringLiteral("Sales.amount"), 560, 0, 130, TAlignment::taRightJustify, kMoney);

    Label(orderFooter, QStringLiteral("Order total"), 380, 2, 170, TAlignment::taRightJustify);
    // The same field is summed three times with different resets: per order here, per customer in
    // the customer footer and over the report in the summary.
    Sum(orderFooter, QStringLiteral("Sales.amount"), 560, 2, 130, order);
    Rule(customerFooter, 380, 2, 310);
    Bold(Label(customerFooter, QStringLiteral("Customer total"), 380, 6, 170,
               TAlignment::taRightJustify));
    Bold(Sum(customerFooter, QStringLiteral("Sales.amount"), 560, 6, 130, customer));

    // Both counters are tied to a group change, because counting every row would give the number
    // of order lines. The summary refers to them by name, so the names must match there.
    Variable(report, QStringLiteral("OrderCount"), QStringLiteral("Sales.order_id"),
             TCalcType::ctCount, order);
    Variable(report, QStringLiteral("CustomerCount"), QStringLiteral("Sales.customer_id"),
             TCalcType::ctCount, customer);
    TKlvBand* summary = AddBand(report, TBandType::btReportSummary, 70);
    Rule(summary, 10, 4, 680);
    Bold(Label(summary, QStringLiteral("Grand total"), 380, 10, 170, TAlignment::taRightJustify),
         11);
    Bold(Sum(summary, QStringLiteral("Sales.amount"), 560, 10, 130), 11);
    Label(summary, QStringLiteral("Customers"), 10, 10, 80);
    Value(summary, QStringLiteral("CustomerCount"), 90, 10, 60, TAlignment::taRightJustify);
    Label(summary, QStringLiteral("Orders"), 10, 30, 80);
    Value(summary, QStringLiteral("OrderCount"), 90, 30, 60, TAlignment::taRightJustify);

    TKlvBand* footer = report.GetBand(report.GetIndexBand(TBandType::btPageFooter));
    footer->SetHeight(26);
    System(footer, TKlvSysDataType::sdDate, 10, 4, 150);
    PageNOfM(footer, 690);
    // Has to stay last, as it moves only the controls placed so far.
    CentreControls(report, kA4BandWidth);
}

void BuildProducts(TKalvento& report) {
    report.KvProperty().SetTitle(QStringLiteral("Product list"));
    report.SetColumnNumber(3);
    report.SetColumnSpace(12);
    // Three lists of 220 with two gaps of 12 take 684 pixels, which fits the 762-pixel band.
    const int width = 220;  // within one of three columns

    TKlvBand* header = report.GetBand(report.GetIndexBand(TBandType::btPageHeader));
    header->SetHeight(34);
    Bold(Label(header, QStringLiteral("Product list"), 10, 6, 400), 14);
    // The captions sit in a column header, not the page header, so that they belong to each column
    // of products. Name and price split the width at 150, leaving 70 for the price, and the detail
    // band uses the same split.
    TKlvBand* columns = AddBand(report, TBandType::btColumnHeader, 22);
    Bold(Label(columns, QStringLiteral("Product"), 0, 2, 150));
    Bold(Label(columns, QStringLiteral("Price"), 150, 2, width - 150, TAlignment::taRightJustify));
    Rule(columns, 0, 20, width);

    TKlvBand *categoryHeader, *categoryFooter;
    // The query sorts by category name first, so each category forms one run of rows and gets one
    // heading.
    GroupBands(report, QStringLiteral("Products.category"), categoryHeader, categoryFooter, 24, 8);
    Bold(Value(categoryHeader, QStringLiteral("Products.category"), 0, 4, width));

    TKlvBand* detail = report.GetBand(report.GetIndexBand(TBandType::btDetail));
    detail->SetHeight(kRowHeight);
    Value(detail, QStringLiteral("Products.name"), 0, 0, 150);
    Value(detail, QStringLiteral("Products.unit_price"), 150, 0, width - 150,
          TAlignment::taRightJustify, kMoney);

    TKlvBand* footer = report.GetBand(report.GetIndexBand(TBandType::btPageFooter));
    footer->SetHeight(26);
    System(footer, TKlvSysDataType::sdPageNo, 600, 4, 90, TAlignment::taRightJustify);
}

void BuildCustomers(TKalvento& report) {
    report.KvProperty().SetTitle(QStringLiteral("Customer directory"));
    report.SetBarNumber(2);  // the columns run on over a second page width

    // One column of the directory: its caption, the field of the query it shows, and its place
    // counted from the left of the first bar.
    struct TColumn {
        const char* Caption;
        const char* Field;
        int Left, Width;
    };
    // The second bar starts at one page width (794 pixels).
    const TColumn columns[] = {
        {"Id", "customer_id", 10, 50},          {"Company", "company", 70, 260},
        {"Contact", "contact", 340, 200},       {"City", "city", 550, 200},
        {"Country", "country", 830, 160},       {"Phone", "phone", 1000, 160},
        {"Customer since", "since", 1170, 150}, {"Orders", "orders", 1330, 80},
        {"Turnover", "turnover", 1420, 120},
    };
    TKlvBand* header = report.GetBand(report.GetIndexBand(TBandType::btPageHeader));
    header->SetHeight(50);
    Bold(Label(header, QStringLiteral("Customer directory"), 10, 4, 400), 14);
    // A second heading for the second bar, at the left of its first column.
    Bold(Label(header, QStringLiteral("Customer directory, continued"), 830, 4, 400), 14);
    TKlvBand* detail = report.GetBand(report.GetIndexBand(TBandType::btDetail));
    detail->SetHeight(kRowHeight);
    // Caption and value take their position and width from the same entry, so they stay aligned.
    // The columns avoid the break at 794: City ends at 750 and Country starts at 830, while
    // Turnover ends at 1540, inside the two widths of 1588.
    for (const TColumn& c : columns) {
        // Only the two computed figures are right-aligned; the id is treated as text. The test
        // goes by field name, so a new numeric column has to be added here.
        const bool number = QLatin1String(c.Field) == QLatin1String("orders") ||
                            QLatin1String(c.Field) == QLatin1String("turnover");
        const TAlignment align = number ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
        Bold(Label(header, QString::fromLatin1(c.Caption), c.Left, 30, c.Width, align));
        // The field name completes the expression, giving for example Customers.city. Only the
        // turnover gets the money format, as the order count is a whole number.
        Value(detail, QStringLiteral("Customers.%1").arg(QLatin1String(c.Field)), c.Left, 0,
              c.Width, align,
              QLatin1String(c.Field) == QLatin1String("turnover") ? kMoney : QString());
    }
    TKlvBand* footer = report.GetBand(report.GetIndexBand(TBandType::btPageFooter));
    footer->SetHeight(26);
    Label(footer, QStringLiteral("Bar"), 10, 4, 30);
    System(footer, TKlvSysDataType::sdBarNo, 40, 4, 30);
    Label(footer, QStringLiteral("Page"), 830, 4, 40);
    System(footer, TKlvSysDataType::sdPageNo, 870, 4, 30);
}

void BuildOrders(TKalvento& report) {
    report.KvProperty().SetTitle(QStringLiteral("Orders above a minimum"));
    // Shows two parameters at work, a threshold that filters the rows and a heading, along with
    // conditional formatting.
    TKlvParameter* minimum = report.Parameters().Add();
    minimum->SetName(QStringLiteral("MinTotal"));
    minimum->SetDisplayLabel(QStringLiteral("Minimum total"));
    // The value is text, which is why the condition on the detail band converts it with STRTOFLOAT
    // before comparing.
    minimum->SetValue(Variant(QStringLiteral("1000")));
    minimum->SetParameterMode(TKlvParameterMode::pmAskAlways);
    TKlvParameter* heading = report.Parameters().Add();
    heading->SetName(QStringLiteral("Heading"));
    heading->SetDisplayLabel(QStringLiteral("Report heading"));
    // No value is set here; the orders entry in SampleReports pairs this parameter's name with the
    // text "Large orders".
    heading->SetParameterMode(TKlvParameterMode::pmAskUndefined);

    TKlvBand* title = AddBand(report, TBandType::btReportTitle, 56);
    Bold(Value(title, QStringLiteral("Heading"), 10, 6, 600), 14);
    Label(title, QStringLiteral("Orders of at least"), 10, 30, 130);
    Value(title, QStringLiteral("MinTotal"), 140, 30, 100);

    TKlvBand* header = report.GetBand(report.GetIndexBand(TBandType::btPageHeader));
    header->SetHeight(24);
    // The alignment is chosen by comparing the caption with "Total", so renaming that caption also
    // means changing the comparison.
    for (auto [text, left, width] : {std::tuple{"Order", 10, 60},
                                     {"Date", 80, 110},
                                     {"Customer", 200, 260},
                                     {"Country", 470, 110},
                                     {"Total", 590, 100}})
        Bold(Label(header, QString::fromLatin1(text), left, 2, width,
                   QLatin1String(text) == QLatin1String("Total") ? TAlignment::taRightJustify
                                                                 : TAlignment::taLeftJustify));

    TKlvBand* detail = report.GetBand(report.GetIndexBand(TBandType::btDetail));
    detail->SetHeight(kRowHeight);
    // The query returns all orders and the filter works at print time: with the minimum at 1000 an
    // order of 999.99 is left out and one of exactly 1000 is printed.
    detail->KvPrintWhen().SetShowIf(QStringLiteral("Orders.total >= STRTOFLOAT(MinTotal)"));
    Value(detail, QStringLiteral("Orders.order_id"), 10, 0, 60);
    Value(detail, QStringLiteral("Orders.order_date"), 80, 0, 110);
    Value(detail, QStringLiteral("Orders.company"), 200, 0, 260);
    Value(detail, QStringLiteral("Orders.country"), 470, 0, 110);
    TKlvExpression* total = Value(detail, QStringLiteral("Orders.total"), 590, 0, 100,
                                  TAlignment::taRightJustify, kMoney);
    // The highlight and the "large" mark have separate limits. A total of 2200 is printed bold red
    // on a tinted ground without the mark, 2600 gets both, and exactly 2500 still has no mark.
    TKlvHighLight* big = total->HighLights().Add();
    big->SetExpression(QStringLiteral("Orders.total > 2000"));
    big->Font().SetStyle({TFontStyle::fsBold});
    big->Font().SetColor(clRed);
    big->SetColor(RGB(255, 240, 200));
    TKlvLabel* star = Label(detail, QStringLiteral("large"), 700, 0, 60);
    star->KvPrintWhen().SetShowIf(QStringLiteral("Orders.total > 2500"));
    star->Font().SetColor(clRed);

    TKlvBand* footer = report.GetBand(report.GetIndexBand(TBandType::btPageFooter));
    footer->SetHeight(26);
    System(footer, TKlvSysDataType::sdPageNo, 600, 4, 90, TAlignment::taRightJustify);
}

// Ties a sample's name to the function that lays it out.
struct TBuilder {
    const char* Name;
    void (*Build)(TKalvento&);
};
// The names must equal those in SampleReports: a sample without an entry here would come out as an
// empty new report.
const TBuilder kBuilders[] = {{"sales", BuildSales},
                              {"products", BuildProducts},
                              {"customers", BuildCustomers},
                              {"orders", BuildOrders}};

}  // namespace

// Built on the first call and kept for the rest of the program, so references and pointers into it
// stay valid. The second text of each entry is the data set name used as the prefix in the
// builders' expressions. In the customers query the left joins keep customers without orders, with
// 0 orders and a turnover of 0, and DISTINCT is needed because the join repeats an order for each
// of its lines.
const std::vector<TSampleReport>& SampleReports() {
    // clang-format off
    static const std::vector<TSampleReport> samples = {
        {QStringLiteral("sales"), QStringLiteral("Sales"),
         QStringLiteral("SELECT c.customer_id, c.company, c.city, o.order_id, o.order_date, p.name AS product, l.quantity,\n"
                        "       l.unit_price, ROUND(l.quantity * l.unit_price * (1 - l.discount), 2) AS amount\n"
                        "FROM order_lines l\n"
                        "JOIN orders o ON o.order_id = l.order_id\n"
                        "JOIN customers c ON c.customer_id = o.customer_id\n"
                        "JOIN products p ON p.product_id = l.product_id\n"
                        "ORDER BY c.company, c.customer_id, o.order_id, l.line_id\n"),
         QStringLiteral("sales grouped by customer and order, with totals and Page N of M"),
         {}},
        {QStringLiteral("products"), QStringLiteral("Products"),
         QStringLiteral("SELECT c.name AS category, p.name, p.unit_price\n"
                        "FROM products p JOIN categories c ON c.category_id = p.category_id\n"
                        "ORDER BY c.name, p.name\n"),
         QStringLiteral("the product list in three columns"),
         {}},
        {QStringLiteral("customers"), QStringLiteral("Customers"),
         QStringLiteral("SELECT c.customer_id, c.company, c.contact, c.city, c.country, c.phone, c.since,\n"
                        "       COUNT(DISTINCT o.order_id) AS orders,\n"
                        "       ROUND(COALESCE(SUM(l.quantity * l.unit_price * (1 - l.discount)), 0), 2) AS turnover\n"
                        "FROM customers c\n"
                        "LEFT JOIN orders o ON o.customer_id = c.customer_id\n"
                        "LEFT JOIN order_lines l ON l.order_id = o.order_id\n"
                        "GROUP BY c.customer_id ORDER BY c.company\n"),
         QStringLiteral("a customer directory two page widths wide"),
         {}},
        {QStringLiteral("orders"), QStringLiteral("Orders"),
         QStringLiteral("SELECT order_id, order_date, company, country, total FROM order_totals ORDER BY order_id\n"),
         QStringLiteral("orders above a minimum: parameters, a highlight and print-when conditions"),
         {{QStringLiteral("Heading"), QStringLiteral("Large orders")}}},
    };
    // clang-format on
    return samples;
}

// Compares the name exactly, case included, and returns null when there is none. The result points
// into the static list, so the caller must not delete it.
const TSampleReport* FindSampleReport(const QString& name) {
    for (const TSampleReport& sample : SampleReports())
        if (sample.Name == name) return &sample;
    return nullptr;
}

void BuildSampleReport(const TSampleReport& sample, TKalvento& report) {
    // NewReport supplies the standard bands the builders look up. Clearing variables and
    // parameters as well lets the same report object be built into repeatedly without collecting a
    // second OrderCount or MinTotal.
    report.NewReport();
    report.Variables().Clear();
    report.Parameters().Clear();
    // Runs the builder whose name matches; for an unknown name the report stays as NewReport left
    // it.
    for (const TBuilder& builder : kBuilders)
        if (sample.Name == QLatin1String(builder.Name)) builder.Build(report);
}

std::vector<QString> WriteSampleReports(const QString& folder) {
    std::vector<QString> written;
    const QDir dir(folder);
    for (const TSampleReport& sample : SampleReports()) {
        // A fresh report for each sample, so no setting such as the column or bar number carries
        // over to the next.
        TKalvento report;
        BuildSampleReport(sample, report);
        const QString klv = dir.filePath(sample.Name + QStringLiteral(".klv"));
        report.SaveReport(klv);
        // The query goes beside the layout under the same base name, for example sales.klv and
        // sales.sql.
        WriteFileAtomically(dir.filePath(sample.Name + QStringLiteral(".sql")),
                            sample.Sql.toUtf8());
        // Only the layout paths are returned; a caller that needs the query derives its path by
        // changing the extension.
        written.push_back(klv);
    }
    return written;
}

}  // namespace klv::demo
