#include "designer/ReportDesignerWindow.h"

#include "controls/GuardedCommand.h"
#include "designer/DesignSurface.h"
#include "designer/KlvDesigner.h"
#include "designer/KvRuler.h"
#include "designer/LayoutDialog.h"
#include "model/KlvPrinter.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QShortcut>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace klv {

TfrmReportDesigner::TfrmReportDesigner(TKlvDesigner& designer, QWidget* parent)
    : QDialog(parent), FDesigner(designer) {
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
    const std::pair<QKeySequence, void (TfrmReportDesigner::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmReportDesigner::OpenReportDialog},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmReportDesigner::SaveReportDialog},
        {QKeySequence(Qt::CTRL | Qt::Key_L), &TfrmReportDesigner::EditOptions},
    };
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, command = command] { RunGuarded([&] { (this->*command)(); }); });
    }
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
    FSurface->SetOptions(
        {options.DisplayGrid, options.SnapToGrid, {options.GridSizeX, options.GridSizeY}});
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
    RunGuarded(
        [this] { SaveDesignerSettings(FDesigner.Options(), FPanels, FDesigner.ConfigRoot); });
}

void TfrmReportDesigner::OpenReport(const QString& fileName) {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    report->LoadReport(fileName);
    FSurface->SetReport(report);
    BuildRuler();
}

void TfrmReportDesigner::SaveReport(const QString& fileName) {
    if (TKalvento* report = FDesigner.Report())
        SaveReportWithBackup(*report, fileName, FDesigner.Options().CreateBackup);
}

}  // namespace klv

namespace klv {

namespace {

const QString kReportFilter = QStringLiteral("Kalvento file (*.klv)");

int LanguageShiftOf(TKalvento* report) { return report ? report->GetLanguageShift() : 0; }

}  // namespace

void TfrmReportDesigner::OpenReportDialog() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    const QString name = QFileDialog::getOpenFileName(
        this, GetString(LanguageShiftOf(report), msg::SelectReportFile), report->FileName(),
        kReportFilter);
    if (!name.isEmpty()) OpenReport(name);
}

void TfrmReportDesigner::SaveReportDialog() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    // The tables keep the all-files filter in the "text|pattern" form of file dialogs.
    const QString all = GetString(LanguageShiftOf(report), msg::AllFilesFilter).section(u'|', 0, 0);
    QString name = QFileDialog::getSaveFileName(
        this, GetString(LanguageShiftOf(report), msg::InputReportFile), report->FileName(),
        kReportFilter + QStringLiteral(";;") + all);
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".klv");
    SaveReport(name);
}

void TfrmReportDesigner::EditOptions() {
    TKvMeasure measure = FRulerUp->Measure();
    if (!EditDesignerOptions(FDesigner.Options(), measure, LanguageShiftOf(FDesigner.Report()),
                             this))
        return;
    FRulerUp->SetMeasure(measure);
    FSurface->SetRulerMeasure(measure);
    ApplyOptions();
}

}  // namespace klv
