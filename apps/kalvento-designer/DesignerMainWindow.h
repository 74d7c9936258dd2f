#pragma once
// The main window of kalvento-designer: the report file, the data sources bound to it and a
// summary of its design, with the commands of the menus and the toolbar:
//   File    New, Open..., Save, Save as..., Export..., Quit
//   Data    Add source..., Remove source
//   Report  Design..., Preview..., Print...
// Design opens the visual designer (TKlvDesigner) on the report; Preview, Print and Export
// generate it anew from the bound sources first. Every command runs guarded: an error is shown in a
// message box and the window stays usable.

#include "apps/kalvento-designer/ReportSession.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace klv::desktop {

class TDesignerMainWindow : public QMainWindow {
public:
    explicit TDesignerMainWindow(QWidget* parent = nullptr);

    TReportSession& Session() { return FSession; }

    // The commands (also reached through the menus).
    void NewReport();
    void OpenReport(const QString& fileName);
    void SaveReport(const QString& fileName);
    void AddSource(const cli::TNameValue& source);
    void RemoveSource(int index);
    void Design();
    void PreviewReport();
    void PrintReport();
    void ExportReport();
    // Runs a command, showing its error in a message box instead of letting it leave.
    void Guarded(const std::function<void()>& command);

    QTableWidget* SourcesTable() const { return FSources; }
    QPlainTextEdit* Summary() const { return FSummary; }
    QAction* Action(const QString& text) const;

    // The file dialogs (replaceable in tests): the name chosen, empty when cancelled.
    std::function<QString(const QString& filter)> RunOpenDialog;
    std::function<QString(const QString& filter)> RunSaveDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void Refresh();
    // Generates the report from the bound sources; false when it gave no pages.
    bool Generate();
    // Asks to save a modified report; false when the user cancels.
    bool MayDiscard();

    TReportSession FSession;
    QLabel* FFileLabel = nullptr;
    QTableWidget* FSources = nullptr;
    QPlainTextEdit* FSummary = nullptr;
};

}  // namespace klv::desktop
