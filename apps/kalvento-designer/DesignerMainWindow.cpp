/*
 * Puts menus, a toolbar, a source table and a summary around one TReportSession, which holds the
 * report, its file name and its sources. A menu command runs through Guarded, which catches its
 * error and then calls Refresh to redraw the window from the session. The command methods
 * themselves do not redraw, so code that calls them directly sees the old display until the next
 * Guarded call. Commands that would drop the report ask MayDiscard first, and so does closing the
 * window.
 */
#include "apps/kalvento-designer/DesignerMainWindow.h"

#include "apps/kalvento-designer/DataSourceDialog.h"
#include "apps/kalvento/ReportInfo.h"
#include "controls/GuardedCommand.h"
#include "designer/KlvDesigner.h"
#include "export/ExportTo.h"
#include "model/Kalvento.h"
#include "model/PreparedReport.h"
#include "preview/PreviewWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace klv::desktop {

namespace {

const QString kReportFilter = QStringLiteral("Report definitions (*.klv);;All files (*)");

}  // namespace

TDesignerMainWindow::TDesignerMainWindow(QWidget* parent) : QMainWindow(parent) {
    RunOpenDialog = [this](const QString& filter) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    };
    // The session is asked at each call, so the dialog starts from the file that is current then.
    RunSaveDialog = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, QString(), FSession.FileName(), filter);
    };
    auto* central = new QWidget(this);
    FFileLabel = new QLabel(central);
    FSources = new QTableWidget(0, 2, central);
    FSources->setHorizontalHeaderLabels({QStringLiteral("Dataset"), QStringLiteral("Source")});
    FSources->horizontalHeader()->setStretchLastSection(true);
    FSources->setSelectionBehavior(QAbstractItemView::SelectRows);
    FSources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FSummary = new QPlainTextEdit(central);
    FSummary->setReadOnly(true);
    FSummary->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* split = new QSplitter(Qt::Vertical, central);
    split->addWidget(FSources);
    split->addWidget(FSummary);
    // The summary takes the extra height when the window grows; the source table has a stretch of
    // 0.
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(FFileLabel);
    layout->addWidget(split);
    setCentralWidget(central);
    BuildMenus();
    resize(900, 640);
    // Fills the label, the table and the summary, so it has to come after they are created.
    Refresh();
}

// Builds the menus and the toolbar from one table. A row gives the menu, the text, the shortcut,
// the code to run and whether the toolbar shows it too. Both places share one QAction.
void TDesignerMainWindow::BuildMenus() {
    struct TCommand {
        const char* Menu;
        const char* Text;
        QKeySequence Keys;
        std::function<void()> Run;
        bool OnToolbar;
    };
    const TCommand commands[] = {
        {"&File", "&New", QKeySequence::New, [this] { NewReport(); }, true},
        {"&File", "&Open...", QKeySequence::Open,
         [this] {
             const QString name = RunOpenDialog(kReportFilter);
             if (!name.isEmpty()) OpenReport(name);
         },
         true},
        {"&File", "&Save", QKeySequence::Save,
         [this] {
             // A report without a file gets the save dialog, like Save as. An empty name means the
             // user cancelled, and nothing is saved.
             const QString name =
                 FSession.FileName().isEmpty() ? RunSaveDialog(kReportFilter) : FSession.FileName();
             if (!name.isEmpty()) SaveReport(name);
         },
         true},
        {"&File", "Save &as...", QKeySequence::SaveAs,
         [this] {
             const QString name = RunSaveDialog(kReportFilter);
             if (!name.isEmpty()) SaveReport(name);
         },
         false},
        {"&File", "&Export...", QKeySequence(), [this] { ExportReport(); }, true},
        {"&File", "&Quit", QKeySequence::Quit, [this] { close(); }, false},
        {"&Data", "&Add source...", QKeySequence(),
         [this] {
             QStringList taken;
             // The bound names go to the dialog so that it can refuse a second source of the same
             // name.
             for (const cli::TNameValue& source : FSession.Sources()) taken << source.first;
             TDataSourceDialog dialog(taken, this);
             // The dialog has checked only the form of the text. The source opens in AddSource,
             // and a failure there reaches Guarded.
             if (dialog.exec() == QDialog::Accepted) AddSource(dialog.Source());
         },
         true},
        {"&Data", "&Remove source", QKeySequence(),
         [this] { RemoveSource(FSources->currentRow()); }, false},
        {"&Report", "&Design...", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { Design(); }, true},
        {"&Report", "Pre&view...", QKeySequence(Qt::Key_F9), [this] { PreviewReport(); }, true},
        {"&Report", "&Print...", QKeySequence::Print, [this] { PrintReport(); }, true},
    };
    QToolBar* toolbar = addToolBar(QStringLiteral("Commands"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QMenu* menu = nullptr;
    for (const TCommand& command : commands) {
        const QString title = QString::fromLatin1(command.Menu);
        // A new menu starts where the title differs from the previous row's. Rows of one menu must
        // therefore stay together, or the menu bar gets two menus of the same name.
        if (!menu || menu->title() != title) menu = menuBar()->addMenu(title);
        QAction* action = menu->addAction(QString::fromLatin1(command.Text));
        action->setShortcut(command.Keys);
        // run is copied into the handler because the commands table is gone once this method
        // returns.
        connect(action, &QAction::triggered, this, [this, run = command.Run] { Guarded(run); });
        if (command.OnToolbar) toolbar->addAction(action);
    }
}

// Finds an action by its whole text without the "&" marks, dots included: "Add source..." finds
// "&Add source...". The marks are removed from a copy, so the action keeps its mnemonic. Null when
// no text matches.
QAction* TDesignerMainWindow::Action(const QString& text) const {
    for (QAction* action : findChildren<QAction*>())
        if (action->text().remove(u'&') == text) return action;
    return nullptr;
}

void TDesignerMainWindow::Guarded(const std::function<void()>& command) {
    RunGuarded(command);
    Refresh();  // also after a failure: the window shows the state it left
}

void TDesignerMainWindow::NewReport() {
    // MayDiscard may save the old report first, so it must run before the session replaces it.
    if (MayDiscard()) FSession.New();
}

void TDesignerMainWindow::OpenReport(const QString& fileName) {
    if (MayDiscard()) FSession.Open(fileName);
}

void TDesignerMainWindow::SaveReport(const QString& fileName) { FSession.Save(fileName); }

void TDesignerMainWindow::AddSource(const cli::TNameValue& source) {
    // Works on a copy: the session takes the whole new list at once, or keeps the old one if a
    // source fails. Modified is left as it is, since edits not yet saved are carried over and
    // still need saving.
    QList<cli::TNameValue> sources = FSession.Sources();
    sources.append(source);
    FSession.SetSources(sources);
}

void TDesignerMainWindow::RemoveSource(int index) {
    QList<cli::TNameValue> sources = FSession.Sources();
    // The index is the table row, which Refresh keeps in the order of Sources(). With no current
    // row it is -1, and nothing is removed.
    if (index < 0 || index >= sources.size()) return;
    sources.removeAt(index);
    FSession.SetSources(sources);
}

void TDesignerMainWindow::Design() {
    TKlvDesigner designer;
    // The designer gets the session's own report, not a copy. The session must not rebuild while
    // the designer is in use, because that destroys this report.
    designer.SetReport(&FSession.Report());
    designer.Execute();
    // Set without comparing the report before and after, so a visit to the designer leads to the
    // save question later.
    FSession.Modified = true;
}

bool TDesignerMainWindow::Generate() {
    FSession.Report().Prepare();
    return FSession.Report().PageCount() > 0;
}

void TDesignerMainWindow::PreviewReport() { Preview(FSession.Report()); }

// Generated first: pages kept from an earlier run would not show the design's changes since.
void TDesignerMainWindow::PrintReport() {
    // A report that gives no pages is not sent to the printer.
    if (Generate()) FSession.Report().Print();
}

void TDesignerMainWindow::ExportReport() {
    if (!Generate()) return;
    TKalvento& report = FSession.Report();
    // The name offered for the export is the report's without folder and last extension:
    // reports/sales.klv gives "sales". It is empty for a report not saved yet.
    QString fileName = QFileInfo(FSession.FileName()).completeBaseName();
    TSavePageHooks hooks;
    // Supplies the writing of the prepared format for this report. The reference stays valid
    // because the session is not rebuilt during the call.
    hooks.SavePreparedPages = [&report](const QString& name, bool separate,
                                        const QStringList& pages) {
        SavePreparedPages(report, name, separate, &pages);
    };
    SavePageToFile(report, fileName, hooks);
}

// Redraws everything from the session, so no command has to know which parts of the window it
// affects.
void TDesignerMainWindow::Refresh() {
    const QString name = FSession.FileName();
    setWindowTitle(
        QStringLiteral("%1[*] - Kalvento designer")
            .arg(name.isEmpty() ? QStringLiteral("New report") : QFileInfo(name).fileName()));
    // Qt shows its modified mark in place of the "[*]" in the title, so the title must keep that
    // placeholder.
    setWindowModified(FSession.Modified);
    FFileLabel->setText(name.isEmpty() ? QStringLiteral("New report (not saved yet)")
                                       : QStringLiteral("Report: ") + name);
    const QList<cli::TNameValue>& sources = FSession.Sources();
    // The rows must exist before setItem fills them. The table owns its items and deletes the one
    // a new item replaces.
    FSources->setRowCount(int(sources.size()));
    for (int row = 0; row < int(sources.size()); ++row) {
        FSources->setItem(row, 0, new QTableWidgetItem(sources[row].first));
        FSources->setItem(row, 1, new QTableWidgetItem(sources[row].second));
    }
    QString summary;
    // Worked out anew each time, so the notice goes away once the missing dataset is bound.
    const QStringList unbound = FSession.UnboundDatasets();
    if (!unbound.isEmpty())
        summary = QStringLiteral(
                      "The report reads datasets no source binds yet: %1 "
                      "(Data > Add source...)\n\n")
                      .arg(unbound.join(QStringLiteral(", ")));
    FSummary->setPlainText(summary + cli::DescribeReport(FSession.Report()));
}

// True means that the report may go: it was unchanged, has been saved, or the user gave it up. If
// saving throws, the exception passes through the caller before it can replace the report.
bool TDesignerMainWindow::MayDiscard() {
    if (!FSession.Modified) return true;
    const auto answer = QMessageBox::question(
        this, windowTitle(), QStringLiteral("Save the changes to the report?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Save) {
        const QString name =
            FSession.FileName().isEmpty() ? RunSaveDialog(kReportFilter) : FSession.FileName();
        // Cancelling the file dialog counts as cancelling the whole command, since the changes are
        // still not saved.
        if (name.isEmpty()) return false;
        FSession.Save(name);
    }
    return true;
}

void TDesignerMainWindow::closeEvent(QCloseEvent* event) {
    // Stays false when saving fails: Guarded shows the error and returns normally, and the window
    // then remains open with the changes.
    bool close = false;
    Guarded([&] { close = MayDiscard(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

}  // namespace klv::desktop
