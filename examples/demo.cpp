// kalvento-demo: opens the demo database through the dataset layer and prints the ten biggest
// orders with their customer and total.
//   kalvento-demo [DATABASE.db]

#include "platform/core/Exception.h"
#include "platform/data/SQLiteQuery.h"

#include <QString>

#include <cstdio>

namespace {

// Cuts the text to `width` characters before padding, so a long value can't push later columns out
// of line. Padding is done on the QString, before the UTF-8 conversion, so a letter that takes two
// bytes still counts as one. With width 8, "1234" aligned right becomes four spaces and the
// digits.
QByteArray Cell(const QString& text, int width, bool right) {
    const QString cut = text.left(width);
    return (right ? cut.rightJustified(width) : cut.leftJustified(width)).toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: kalvento-demo [DATABASE.db]\n");
        return 2;
    }
    const QString database = QString::fromLocal8Bit(argc == 2 ? argv[1] : "demo.db");
    try {
        klv::TSQLiteQuery query;
        query.SetName(QStringLiteral("BiggestOrders"));
        query.SetDatabaseName(database);
        // order_id settles the order of orders with equal totals, so the same ones make the cut on
        // each run.
        query.SetSQL(QStringLiteral(
            "SELECT order_id, order_date, company, city, lines, total FROM order_totals "
            "ORDER BY total DESC, order_id LIMIT :count"));
        // The limit has to be set before Open, which runs the statement with it.
        query.ParamByName(QStringLiteral("count")).SetValue(klv::Variant(10));
        query.Open();

        std::printf("The ten biggest orders in %s\n\n", database.toLocal8Bit().constData());
        // One width per selected column, in the order of the SELECT. printLine indexes this by
        // field number up to FieldCount, so a column added to the statement needs a width here
        // too.
        const int widths[] = {8, 12, 24, 14, 6, 12};
        // One line of the header (display labels) or of the current record (display texts).
        auto printLine = [&](bool header) {
            QByteArray line;
            for (int i = 0; i < query.FieldCount(); ++i) {
                const klv::TField& field = *query.Fields()[i];
                const bool right = field.Alignment() == klv::TAlignment::taRightJustify;
                line += Cell(header ? field.DisplayLabel() : field.DisplayText(), widths[i], right);
                line += ' ';
            }
            while (line.endsWith(' ')) line.chop(1);
            std::printf("%s\n", line.constData());
        };
        printLine(true);
        for (; !query.Eof(); query.Next()) printLine(false);
        std::printf("\n%d orders shown.\n", query.RecordCount());
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
