#include "designer/ReportDesignerWindow.h"

#include "controls/GuardedCommand.h"
#include "designer/DesignSurface.h"
#include "designer/KlvDesigner.h"
#include "designer/KvRuler.h"
#include "model/KlvPrinter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace klv {

TfrmReportDesigner::TfrmReportDesigner(TKlvDesigner& designer, QWidget* parent) : QDialog(parent), FDesigner(designer) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FRulerUp = new TKvRuler(this);
    FRulerUp->SetOffsetStart(kRulerWidth);
    FRulerUp->setFixedHeight(kRulerWidth);
    layout->addWidget(FRulerUp);
    FScroll = new QScrollArea(this);
    FScroll->setBackgroundRole(QPalette::Dark);
    FSurface = new TKlvDesignSurface;
    FScroll->setWidget(FSurface);
    layout->addWidget(FScroll, 1);
    auto* status = new QHBoxLayout;
    FControlPanel = new QLabel(this);
    FMousePanel = new QLabel(this);
    status->addStretch(1);
    status->addWidget(FControlPanel);
    status->addSpacing(2);
    status->addWidget(FMousePanel);
    layout->addLayout(status);
    FSurface->OnControlStatus = [this](const QString& text) { FControlPanel->setText(text); };
    FSurface->OnMouseStatus = [this](const QString& text) { FMousePanel->setText(text); };
    // The top ruler scrolls with the surface.
    connect(FScroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { FRulerUp->SetOffsetStart(kRulerWidth - value); });
    FSurface->SetReport(designer.Report());
    BuildRuler();
    ApplyOptions();
    resize(900, 700);
}

TfrmReportDesigner::~TfrmReportDesigner() { FSurface->SetReport(nullptr); }

void TfrmReportDesigner::BuildRuler() {
    const TKalvento* report = FDesigner.Report();
    if (!report) return;
    const TKlvPrinter& page = report->PrinterSetting();
    FRulerUp->SetMarginStart(page.GetPageOffsetLeft());
    FRulerUp->SetMarginEnd(page.GetPageOffsetRight());
}

void TfrmReportDesigner::ApplyOptions() {
    const TKlvDOptions& options = FDesigner.Options();
    FSurface->SetOptions({options.DisplayGrid, options.SnapToGrid, {options.GridSizeX, options.GridSizeY}});
    const QColor colour = ToQColor(options.Color);
    const QColor inverse(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
    FRulerUp->SetColor(colour);
    FRulerUp->SetMarginColor(inverse);
    FRulerUp->SetPositionColor(inverse);
}

void TfrmReportDesigner::LoadLayout() {
    LoadDesignerSettings(FDesigner.Options(), FPanels, size(), FDesigner.ConfigRoot);
    ApplyOptions();
}

void TfrmReportDesigner::SaveLayout() const {
    RunGuarded([this] { SaveDesignerSettings(FDesigner.Options(), FPanels, FDesigner.ConfigRoot); });
}

void TfrmReportDesigner::OpenReport(const QString& fileName) {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    report->LoadReport(fileName);
    FSurface->SetReport(report);
    BuildRuler();
}

void TfrmReportDesigner::SaveReport(const QString& fileName) {
    if (TKalvento* report = FDesigner.Report()) SaveReportWithBackup(*report, fileName, FDesigner.Options().CreateBackup);
}

}  // namespace klv
