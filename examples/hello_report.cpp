// kalvento-hello: the README's API example, the smallest program that makes a report through the
// API: one detail band listing the customers of the demo database, generated and exported as PDF.
//   kalvento-hello DEMO.db OUT.pdf

#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/core/Exception.h"
#include "platform/data/SQLiteQuery.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kalvento-hello DEMO.db OUT.pdf\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // headless: text is measured without a display
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    klv::RegisterReportModelClasses();
    klv::RegisterKlvExports();
    try {
        // --- the lines the README shows ------------------------------------------------------
        klv::TSQLiteQuery customers;
        customers.SetName("Customers");
        customers.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
        customers.SetSQL("SELECT company, city FROM customers ORDER BY company");
        customers.Open();
        klv::TKalvento report;  // a new report: page header, detail and page footer
        klv::TKlvBand* detail = report.GetBand(report.GetIndexBand(klv::TBandType::btDetail));
        detail->SetHeight(20);  // pixels
        auto* company = static_cast<klv::TKlvExpression*>(
            detail->Object(detail->AddElement(klv::TKlvExpression::StaticClassInfo())));
        company->SetExpression("Customers.company");
        company->SetTop(0);
        company->SetWidth(300);
        report.SetDataSet(&customers);
        report.Prepare();
        QStringList pages;  // 1-based page numbers as text
        for (int page = 1; page <= report.NumPages(); ++page) pages << QString::number(page);
        klv::ExportTo(report, QString::fromLocal8Bit(argv[2]), false, pages,
                      klv::FindExportClass("TKlvExportToPDF"));
        // -------------------------------------------------------------------------------------
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-hello: %s\n", e.what());
        return 1;
    }
    return 0;
}
