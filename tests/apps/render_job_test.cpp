// The render job in process: what it binds before and after reading the report.
#include "apps/kalvento/Jobs.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace klv::cli {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Adds an expression to the band and returns it, still owned by the report's side. AddElement
// gives an index that Object turns into the element; the cast holds because TKlvExpression is the
// class asked for. The band's height of 20 leaves room for the control's 16.
TKlvExpression* AddValue(TKlvBand* band, const QString& expression, int left) {
    auto* control = static_cast<TKlvExpression*>(
        band->Object(band->AddElement(TKlvExpression::StaticClassInfo())));
    control->SetExpression(expression);
    control->SetLeft(left);
    control->SetWidth(200);
    control->SetHeight(16);
    band->SetHeight(20);
    return control;
}

TEST(RenderJob, ASubDetailDatasetBindsToTheDataSourceOfItsName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Designed on a form that holds the orders and the lines; the file names the lines
        // dataset "OrderForm.Lines".
        TComponent form;
        // The form's name becomes part of the saved dataset reference. No such form exists when
        // the job runs, so the match has to be made on "Lines" alone.
        form.SetName("OrderForm");
        auto* lines = new TMemoryDataSet(&form);
        lines->SetName("Lines");
        TKalvento report(&form);
        // Leaves just the two bands added below to print.
        report.DeleteAllBands();
        AddValue(report.GetBand(report.AddBand(TBandType::btDetail, true)),
                 "'order ' + Orders.code", 10);
        TKlvBand* sub = report.GetBand(report.AddBand(TBandType::btSubDetail, true));
        sub->SetDataset(lines);
        AddValue(sub, "'item ' + Lines.item", 40);
        report.SaveReport(dir.filePath("orders.klv"));
    }
    WriteFile(dir.filePath("orders.csv"), "code\nA7\nB8\n");
    WriteFile(dir.filePath("lines.csv"), "item\nbolt\nnut\n");

    // The form, its dataset and the report object are gone by now; the job has only the saved file
    // and the two CSV sources.
    const TCommandLine line = ParseCommandLine(
        {"render", dir.filePath("orders.klv"), "--data", "Orders=csv:" + dir.filePath("orders.csv"),
         "--data", "Lines=csv:" + dir.filePath("lines.csv"), "-o", dir.filePath("orders.txt")});
    QString printed;
    QTextStream out(&printed);
    RunRender(line, out);

    QFile text(dir.filePath("orders.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Empty rows and runs of blanks are dropped, so the test checks content and order, not the
    // layout.
    QStringList shown;
    for (const QByteArray& row : text.readAll().split('\n'))
        if (!row.trimmed().isEmpty()) shown << QString::fromUtf8(row.simplified());
    // Nothing links the lines to an order, so both items print under each one: 2 orders with 2
    // items each make 6 rows. The lines dataset therefore has to start again from its first record
    // for the second order.
    EXPECT_EQ(shown.join(" | ").toStdString(),
              "order A7 | item bolt | item nut | order B8 | item bolt | item nut");
}

}  // namespace
}  // namespace klv::cli
