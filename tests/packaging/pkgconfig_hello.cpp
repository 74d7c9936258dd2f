// The one-file program of the pkg-config check: built with
//   c++ pkgconfig_hello.cpp $(pkg-config --cflags --libs kalvento)
// against the installed package, it generates a one-page report from CSV text and exports it as
// text to the file named by its argument.

#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/core/Exception.h"
#include "platform/data/CSVDataSet.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    klv::RegisterReportModelClasses();
    klv::RegisterKlvExports();
    try {
        klv::TCSVDataSet towns;
        towns.SetName(QStringLiteral("Towns"));
        towns.SetContent("name\nLeeds\nYork\n");
        towns.Open();
        klv::TKalvento report;
        klv::TKlvBand* detail = report.GetBand(report.GetIndexBand(klv::TBandType::btDetail));
        auto* name = static_cast<klv::TKlvExpression*>(
            detail->Object(detail->AddElement(klv::TKlvExpression::StaticClassInfo())));
        name->SetExpression(QStringLiteral("Towns.name"));
        name->SetWidth(200);
        report.SetDataSet(&towns);
        report.Prepare();
        klv::ExportTo(report, QString::fromLocal8Bit(argv[1]), false, {QStringLiteral("1")},
                      klv::FindExportClass(QStringLiteral("TKlvExportToText")));
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "pkgconfig_hello: %s\n", e.what());
        return 1;
    }
    return 0;
}
