// kalvento-host: a Qt Widgets application that embeds the report engine as an installed package
// (find_package(Kalvento), Kalvento::widgets). It lists a small CSV price list in a report, shows
// the pages in a preview embedded in its main window, and can export them as PDF.
//   kalvento-host [--export OUT.pdf] [--quit]
// --quit closes the window as soon as it is shown (scripted runs, tests).

#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "platform/core/Application.h"
#include "platform/core/Exception.h"
#include "platform/data/CSVDataSet.h"
#include "preview/PreviewWindow.h"
#include "preview/WidgetsModule.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

// One expression control in the detail band per column of the price list.
void BuildPriceList(klv::TKalvento& report, klv::TDataSet& prices) {
    klv::TKlvBand* detail = report.GetBand(report.GetIndexBand(klv::TBandType::btDetail));
    detail->SetHeight(20);  // pixels
    const char* columns[] = {"Prices.item", "Prices.price"};
    int left = 0;
    for (const char* column : columns) {
        auto* control = static_cast<klv::TKlvExpression*>(
            detail->Object(detail->AddElement(klv::TKlvExpression::StaticClassInfo())));
        control->SetExpression(QString::fromLatin1(column));
        control->SetTop(0);
        control->SetLeft(left);
        control->SetWidth(200);
        left += 220;
    }
    report.SetDataSet(&prices);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype exportAt = args.indexOf(QStringLiteral("--export"));
    const QString pdf = exportAt > 0 && exportAt + 1 < args.size() ? args[exportAt + 1] : QString();

    klv::Application().AddModule(QStringLiteral("model"), klv::RegisterReportModelClasses,
                                 klv::UnRegisterReportModelClasses);
    klv::AddExportModule();
    klv::AddWidgetsModule();
    klv::Application().Initialize();
    int status = 0;
    try {
        klv::TCSVDataSet prices;
        prices.SetName(QStringLiteral("Prices"));
        prices.SetContent("item,price\nPaper,4.50\nInk,12.00\nStapler,7.25\n");
        prices.Open();
        klv::TKalvento report;
        BuildPriceList(report, prices);
        report.Prepare();
        if (!pdf.isEmpty()) {
            QStringList pages;
            for (int page = 1; page <= report.NumPages(); ++page) pages << QString::number(page);
            klv::ExportTo(report, pdf, false, pages, klv::FindExportClass("TKlvExportToPDF"));
        }
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Kalvento host"));
        window.resize(900, 700);
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        klv::PreviewParentedControlPreparedReport(report, central);
        window.show();
        if (args.contains(QStringLiteral("--quit")))
            QTimer::singleShot(0, &window, &QWidget::close);
        status = app.exec();
        std::printf("kalvento-host: %d page(s)\n", report.NumPages());
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-host: %s\n", e.what());
        status = 1;
    }
    klv::Application().Finalize();
    return status;
}
