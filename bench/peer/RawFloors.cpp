/*
 * Reads a CSV of order lines by three routes, each summing the quantities, and draws the same
 * lines into a PDF. The two plain readers and the PDF routine hand each line to Split, which fills
 * a reused vector with views into that line, so the line's text must outlive the views. The plain
 * readers hold one line at a time, while the PDF routine keeps them all because every footer needs
 * the page total.
 */
#include "bench/peer/RawFloors.h"

#include "platform/data/CSVDataSet.h"
#include "platform/data/Field.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <charconv>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace klv::peer {

namespace {

// An empty field still counts: "a,,b" gives three fields and an empty line gives one. The views
// become invalid once the string behind `line` changes.
void Split(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
}

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

int64_t ReadPlain(const QString& csvPath) {
    std::ifstream in(csvPath.toStdString());
    std::string line;
    std::getline(in, line);  // the header
    std::vector<std::string_view> fields;
    int64_t total = 0;
    while (std::getline(in, line)) {
        Split(line, fields);
        // Reset on each row, because from_chars leaves the value untouched when the text is not a
        // number; such a row then adds 0.
        int quantity = 0;
        if (fields.size() > 2)
            std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), quantity);
        total += quantity;
    }
    return total;
}

int64_t ReadPlainTyped(const QString& csvPath) {
    std::ifstream in(csvPath.toStdString());
    std::string line;
    std::getline(in, line);  // the header
    std::vector<std::string_view> fields;
    int64_t total = 0;
    double amounts = 0;
    int64_t days = 0;
    const auto number = [](std::string_view text, auto& value) {
        std::from_chars(text.data(), text.data() + text.size(), value);
    };
    while (std::getline(in, line)) {
        Split(line, fields);
        // The length check keeps the substr calls below in range. A date such as 2024-03-15 has
        // its year at 0, month at 5 and day at 8.
        if (fields.size() < 7 || fields[4].size() != 10) continue;
        int quantity = 0, year = 0, month = 0, day = 0;
        double price = 0, discount = 0;
        number(fields[2], quantity);
        number(fields[3], price);
        number(fields[5], discount);
        number(fields[4].substr(0, 4), year);
        number(fields[4].substr(5, 2), month);
        number(fields[4].substr(8, 2), day);
        const std::chrono::year_month_day date{std::chrono::year(year),
                                               std::chrono::month(unsigned(month)),
                                               std::chrono::day(unsigned(day))};
        // Days are counted from 1970-01-01, so 1970-01-02 adds 1.
        days += std::chrono::sys_days(date).time_since_epoch().count();
        amounts += price * (1 - discount);
        total += quantity;
    }
    // The other sums only keep the conversions from being optimised away.
    return total + (amounts < 0 ? 1 : 0) + (days == 0 ? 1 : 0);
}

int64_t ReadWithDataSet(const QString& csvPath) {
    TCSVDataSet rows;
    rows.SetFileName(csvPath);
    rows.Open();
    // Looked up once before the walk; the same field object then yields the value of whichever row
    // is current.
    TField* quantity = rows.FieldByName(QStringLiteral("quantity"));
    int64_t total = 0;
    for (; !rows.Eof(); rows.Next()) total += quantity->AsInteger();
    return total;
}

int DrawWithQPdfWriter(const QString& csvPath, const QString& pdfPath) {
    constexpr int kRowsPerPage = 34;  // the report's pages hold about as many order lines
    std::ifstream in(csvPath.toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    const int rows = static_cast<int>(lines.size()) - 1;
    // Rounds up: 34 rows give 67 / 34 = 1 page and 35 give 68 / 34 = 2. An empty file makes rows
    // -1, and the max still yields one page.
    const int pageCount = std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);

    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Makes one drawing unit 1/96 inch, the unit of all coordinates below.
    writer.setResolution(96);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7.5);
    painter.setFont(font);
    std::vector<std::string_view> fields;
    std::string_view category;
    int y = 60, page = 1;
    const int columns[] = {20, 175, 220, 295, 380};
    for (int row = 1; row <= rows; ++row) {
        Split(lines[size_t(row)], fields);
        if (fields.size() < 7) continue;
        // Closes a page before rows 35, 69 and so on; the footer must be drawn before newPage,
        // which moves the painter on.
        if ((row - 1) % kRowsPerPage == 0 && row > 1) {
            painter.drawText(300, 1080, QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
            writer.newPage();
            ++page;
            y = 60;
        }
        // The view stays valid across rows because `lines` no longer changes. A category running
        // over a page break gets no second heading.
        if (fields[0] != category) {
            category = fields[0];
            painter.drawText(20, y, Text(category));
            y += 24;
        }
        for (int i = 0; i < 5; ++i) painter.drawText(columns[i], y, Text(fields[size_t(i) + 1]));
        // The rectangle starts 12 units above y because the other texts are placed by their
        // baseline, while this one is placed by its top.
        painter.drawText(QRect(455, y - 12, 250, 40), Qt::TextWordWrap, Text(fields[6]));
        y += 28;
    }
    painter.drawText(300, 1080, QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    return pageCount;
}

}  // namespace klv::peer
