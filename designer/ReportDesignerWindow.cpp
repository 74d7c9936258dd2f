/*
 * Runs the report designer's main window: it builds the design surface, ruler, tool bars, menus
 * and tool windows and connects them by callbacks. Commands from buttons, menus and shortcuts end
 * in methods that change the designer's report. An undoable change first saves the whole report as
 * bytes in the undo history, then alters it, then refreshes the surface, tool bars and inspector.
 * When the report's content is swapped as a whole, by loading, undo or a report dialog,
 * ReportReplaced hands it to every part again, because pointers to old controls no longer hold.
 */
#include "designer/ReportDesignerWindow.h"

#include "controls/ColorButton.h"
#include "controls/FontCombos.h"
#include "controls/GuardedCommand.h"
#include "designer/ControlPopupMenu.h"
#include "designer/DesignSurface.h"
#include "designer/DesignerToolbars.h"
#include "designer/GroupsDialog.h"
#include "designer/KlvDesigner.h"
#include "designer/KvRuler.h"
#include "designer/LayoutDialog.h"
#include "designer/ObjectInspector.h"
#include "designer/PenStyleDialog.h"
#include "designer/ReportExplorer.h"
#include "designer/ReportSettingsDialog.h"
#include "designer/ReportWizard.h"
#include "dialogs/ControlEditor.h"
#include "dialogs/ControlSizesDialog.h"
#include "model/KlvPrinter.h"
#include "preview/PreviewWindow.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace klv {

namespace {

const QString kReportFilter = QStringLiteral("Kalvento file (*.klv)");

// A designer without a report uses language shift 0, so the window can be built before there is
// one.
int LanguageShiftOf(TKalvento* report) { return report ? report->GetLanguageShift() : 0; }

// The status bar's logo: the product banner in bold, green over a white copy one pixel up and
// left, on a lowered panel.
class TLogoPanel : public QLabel {
public:
    explicit TLogoPanel(QWidget* parent) : QLabel(parent) {
        setFixedSize(180, 19);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        // Both texts use this rectangle, three pixels in from the left edge; the green one is
        // moved by (1, 1) and drawn second, so it covers the white where they overlap.
        const QRect r = contentsRect().adjusted(3, 0, 0, 0);
        const QString banner = TKvPrintComponent::ProductVersion();
        painter.setPen(Qt::white);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, banner);
        painter.setPen(QColor(0, 0x80, 0));
        painter.drawText(r.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, banner);
    }
};

using F = TfrmReportDesigner;
using T = TDesignerToolbars;

// The standard toolbar's commands: the action, its shortcut and what it runs.
// Shortcuts are a standard key or a key combination: a QKeySequence cannot be made before the
// application, which knows the platform's standard keys.
struct TCommandRow {
    QAction* T::*Action;
    // A standard key takes precedence; Combination is read when this is kNoKey.
    QKeySequence::StandardKey Standard;
    QKeyCombination Combination;
    // A plain function pointer, so the table's lambdas capture nothing and get the window as an
    // argument.
    void (*Run)(F& window);
};
constexpr auto kNoKey = QKeySequence::UnknownKey;

// Goes through ApplyProperty with psSelectAll, the one kind that takes no undo step and also works
// with nothing selected.
void SelectAll(F& window, TKlvSelectMode mode) {
    TPropertyValues values;
    values.SelectMode = mode;
    window.ApplyProperty(TPropertySet::psSelectAll, values);
}

// clang-format off
const TCommandRow kCommands[] = {
    {&T::btnNewReport, QKeySequence::New, {}, [](F& w) { w.NewReport(); }},
    {&T::btnWizardReport, kNoKey, {}, [](F& w) { w.RunReportDialog(ExecuteReportWizard); }},
    {&T::btnOpenReport, QKeySequence::Open, {}, [](F& w) { w.OpenReportDialog(); }},
    {&T::btnSaveToFile, QKeySequence::Save, {}, [](F& w) { w.SaveReportDialog(); }},
    {&T::btnPrint, QKeySequence::Print, {}, [](F& w) { w.PrintReport(); }},
    {&T::btnPreview, kNoKey, {}, [](F& w) { w.PreviewReport(); }},
    {&T::btnUndo, QKeySequence::Undo, {}, [](F& w) { w.Undo(); }},
    {&T::btnRedo, QKeySequence::Redo, {}, [](F& w) { w.Redo(); }},
    {&T::btnCut, QKeySequence::Cut, {}, [](F& w) { w.Surface()->CutToClipboard(); }},
    {&T::btnCopy, QKeySequence::Copy, {}, [](F& w) { w.Surface()->CopyToClipboard(); }},
    {&T::btnPaste, QKeySequence::Paste, {}, [](F& w) {
        // The paste goes to the band of the control the popup was last opened on: the control's
        // parent band, or the control itself when it is a band. Without such a control the surface
        // names the band.
        const TKlvControl* component = w.PopupMenu()->Component();
        const TKlvBand* band = component ? (component->ParentBand()
                                                ? component->ParentBand()
                                                : dynamic_cast<const TKlvBand*>(component))
                                         : nullptr;
        w.Surface()->PasteFromClipboard(band ? band->Index() : w.Surface()->PasteBand());
    }},
    {&T::btnClear, kNoKey, Qt::Key_Delete, [](F& w) { w.Surface()->DeleteSelected(); }},
    {&T::btnFront, kNoKey, {}, [](F& w) { w.Surface()->ChangeOrder(true); }},
    {&T::btnBack, kNoKey, {}, [](F& w) { w.Surface()->ChangeOrder(false); }},
    {&T::btnGroup, kNoKey, Qt::CTRL | Qt::Key_A, [](F& w) { SelectAll(w, TKlvSelectMode::kvSelect); }},
    {&T::btnUnGroup, kNoKey, Qt::CTRL | Qt::Key_U, [](F& w) { SelectAll(w, TKlvSelectMode::kvUnSelect); }},
    {&T::btnInvertGroup, kNoKey, Qt::CTRL | Qt::Key_I, [](F& w) { SelectAll(w, TKlvSelectMode::kvRevert); }},
    {&T::btnLayout, kNoKey, Qt::CTRL | Qt::Key_L, [](F& w) { w.EditOptions(); }},
    {&T::btnReportSet, kNoKey, {}, [](F& w) {
        w.RunReportDialog([](TKalvento& r, QWidget* parent) { return EditReportSettings(r, parent); });
    }},
    {&T::btnGroups, kNoKey, {}, [](F& w) { w.EditGroups(); }},
    {&T::btnKlvExplorer, kNoKey, {}, [](F& w) { w.ShowExplorer(!w.Explorer()->isVisible()); }},
    {&T::btnKlvObjectInspector, kNoKey, {}, [](F& w) {
        w.ShowInspector(!w.Inspector()->isVisible());
    }},
    {&T::btnClose, kNoKey, {}, [](F& w) { w.reject(); }},
};
// clang-format on

// The panels whose place is stored, in the stored order, as TKlvDToolbar members.
constexpr TKlvDToolbar kStoredToolbars[] = {TKlvDToolbar::rtStandard, TKlvDToolbar::rtFont,
                                            TKlvDToolbar::rtFrame, TKlvDToolbar::rtAlignment};

}  // namespace

// The order of the steps matters. The surface and the tool bars come first, then the popup, which
// takes the tool bars, then the tool windows, menus, status bar and commands, which hang callbacks
// on all of these. The report is handed out last. It may be null, and the methods that use it test
// for that.
TfrmReportDesigner::TfrmReportDesigner(TKlvDesigner& designer, QWidget* parent)
    : QDialog(parent), FDesigner(designer) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(TKvPrintComponent::ProductVersion());
    const int langShift = LanguageShiftOf(designer.Report());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FMenuBar = new QMenuBar(this);
    layout->setMenuBar(FMenuBar);
    FFrame = new QMainWindow(this);
    FFrame->setWindowFlags(Qt::Widget);  // the constructor makes it a window of its own
    layout->addWidget(FFrame);
    auto* central = new QWidget(FFrame);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    FRulerUp = new TKvRuler(central);
    FRulerUp->SetOffsetStart(kRulerWidth);
    FRulerUp->setFixedHeight(kRulerWidth);
    centralLayout->addWidget(FRulerUp);
    FScroll = new QScrollArea(central);
    FScroll->setBackgroundRole(QPalette::Dark);
    // Made without a parent because the scroll area takes ownership in setWidget.
    FSurface = new TKlvDesignSurface;
    FScroll->setWidget(FSurface);
    centralLayout->addWidget(FScroll, 1);
    FFrame->setCentralWidget(central);
    FToolbars = std::make_unique<TDesignerToolbars>(*FFrame, langShift);
    FPopup = new TKlvPopupMenu(*FToolbars, langShift, this);
    BuildToolWindows();
    BuildMenus();
    BuildStatusBar();
    ConnectCommands();
    // The top ruler scrolls with the surface.
    connect(FScroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { FRulerUp->SetOffsetStart(kRulerWidth - value); });
    // All callbacks are in place by now, so anything the parts report while they take the report
    // reaches the window.
    FSurface->SetReport(designer.Report());
    FPopup->SetReport(designer.Report());
    frmKlvOI->SetReport(designer.Report());
    frmKlvExplorer->SetReport(designer.Report());
    BuildRuler();
    ApplyOptions();
    SelectionChanged();
    UpdateUndoActions();
    resize(900, 700);
}

// Detaches the surface while everything else still exists. After this body the tool bars go first,
// as a member, and the child widgets later with the base class, so the surface outlives the tool
// bars that its callbacks use.
TfrmReportDesigner::~TfrmReportDesigner() { FSurface->SetReport(nullptr); }

void TfrmReportDesigner::BuildToolWindows() {
    frmKlvOI = new TfrmKlvOI(this);
    frmKlvExplorer = new TfrmKlvExplorer(this);
    frmKlvOI->resize(300, 500);
    frmKlvExplorer->resize(300, 500);
    // Both windows announce a change before making it, so the undo history gets the old state. No
    // merge key is given, so each announcement is a step of its own.
    for (auto* hooks : {&frmKlvOI->OnBeforeChange, &frmKlvExplorer->OnBeforeChange})
        *hooks = [this] { BeforeChange(); };
    frmKlvOI->OnChanged = [this] { Changed(); };
    // The explorer may add, move or delete bands and controls.
    frmKlvExplorer->OnChanged = [this] {
        FSurface->ReCreateBands();
        Changed();
    };
    // The button follows the window's own notice, which is why ShowExplorer does not set it.
    frmKlvExplorer->OnVisibleChanged = [this](bool visible) {
        FToolbars->btnKlvExplorer->setChecked(visible);
    };
    frmKlvOI->OnObjectChosen = [this](TPersistent* object) {
        auto* control = dynamic_cast<TKlvControl*>(object);
        TKalvento* report = FDesigner.Report();
        // Objects that are no control leave the selection alone. So does the control that is
        // already selected first, which keeps a multiple selection from shrinking to one.
        if (!control || !report || control == report->GetFirstSelected()) return;
        report->SelectElements(TKlvSelectMode::kvUnSelect);
        control->SetSelected(true);
    };
    // F11 shows the inspector on the first selected control (its button toggles it instead).
    auto* inspect = new QAction(this);
    inspect->setShortcut(Qt::Key_F11);
    connect(inspect, &QAction::triggered, this, [this] { ShowInspector(true); });
    addAction(inspect);
}

void TfrmReportDesigner::ShowInspector(bool visible) {
    // Shown before the refresh, because SelectionChanged passes the selected control to the
    // inspector only while that is visible.
    frmKlvOI->setVisible(visible);
    FToolbars->btnKlvObjectInspector->setChecked(visible);
    if (!visible) return;
    frmKlvOI->OIRefresh();
    SelectionChanged();
}

void TfrmReportDesigner::ShowExplorer(bool visible) {
    frmKlvExplorer->setVisible(visible);
    // A hidden explorer is not kept in step with the selection, so it is refreshed each time it is
    // shown.
    if (visible) frmKlvExplorer->Refresh();
}

void TfrmReportDesigner::BuildMenus() {
    const int langShift = LanguageShiftOf(FDesigner.Report());
    const TDesignerToolbars& t = *FToolbars;
    // Adds a menu with the given actions in order; a null pointer in the list stands for a
    // separator.
    auto menu = [&](int message, std::initializer_list<QAction*> actions) {
        QMenu* m = FMenuBar->addMenu(GetString(langShift, message));
        for (QAction* action : actions)
            if (action)
                m->addAction(action);
            else
                m->addSeparator();
        return m;
    };
    menu(msg::File, {t.btnNewReport, t.btnWizardReport, t.btnOpenReport, t.btnSaveToFile, nullptr,
                     t.btnPrint, t.btnPreview, nullptr, t.btnLayout, nullptr, t.btnClose});
    menu(msg::EditMenu,
         {t.btnUndo, t.btnRedo, nullptr, t.btnCut, t.btnCopy, t.btnPaste, t.btnClear, nullptr,
          t.btnGroup, t.btnUnGroup, t.btnInvertGroup, nullptr, t.btnFront, t.btnBack});
    // Starts empty, because its first entry is a submenu and not an action.
    QMenu* view = menu(msg::ViewMenu, {});
    QMenu* toolbars = view->addMenu(GetString(langShift, msg::LayoutToolbarsPage));
    // The toolbars' names of the options dialog, by TKlvDToolbar.
    constexpr int kNames[] = {1, 2, 3, 4, 6};
    // The loop index is both the TKlvDToolbar value and the index in Panels. The names do not run
    // on evenly: bar 3 takes message LayoutToolbarsPage + 4, but bar 4 takes + 6.
    for (int bar = 0; bar < 5; ++bar) {
        // Qt keeps this action's tick in step with the tool bar, so hiding a bar by other means
        // needs no extra code here.
        QAction* toggle = t.Panels[bar]->toggleViewAction();
        toggle->setText(GetString(langShift, msg::LayoutToolbarsPage + kNames[bar]));
        toolbars->addAction(toggle);
    }
    view->addAction(t.btnKlvExplorer);
    view->addAction(t.btnKlvObjectInspector);
    menu(msg::ReportMenu, {t.btnReportSet, t.btnGroups});
    // The popup's own shortcuts act while it is closed.
    addActions({FPopup->miFont, FPopup->miTransparent});
}

void TfrmReportDesigner::BuildStatusBar() {
    QStatusBar* status = FFrame->statusBar();
    FControlPanel = new QLabel(status);
    FMousePanel = new QLabel(status);
    FControlPanel->setMinimumWidth(170);
    FMousePanel->setMinimumWidth(90);
    status->addPermanentWidget(FControlPanel);
    status->addPermanentWidget(FMousePanel);
    status->addPermanentWidget(new TLogoPanel(status));
    // The surface knows nothing of the status bar; it hands out texts and these callbacks place
    // them.
    FSurface->OnControlStatus = [this](const QString& text) { FControlPanel->setText(text); };
    FSurface->OnMouseStatus = [this](const QString& text) { FMousePanel->setText(text); };
    FSurface->OnHint = [status](const QString& text) { status->showMessage(text); };
}

void TfrmReportDesigner::ConnectCommands() {
    for (const TCommandRow& row : kCommands) {
        // The row holds a pointer to a member of TDesignerToolbars, which is resolved here against
        // this window's own tool bars. The menus show the same actions, so the shortcut and the
        // enabled state are shared.
        QAction* action = (*FToolbars).*row.Action;
        action->setShortcut(row.Standard != kNoKey ? QKeySequence(row.Standard)
                                                   : QKeySequence(row.Combination));
        connect(action, &QAction::triggered, this,
                [this, run = row.Run] { RunGuarded([&] { run(*this); }); });
    }
    TDesignerToolbars& t = *FToolbars;
    t.OnProperty = [this](TPropertySet kind) { RunGuarded([&] { ApplyProperty(kind); }); };
    t.OnLineType = [this] { RunGuarded([&] { EditLineType(); }); };
    t.OnAlign = [this](TAlignCommand command) { RunGuarded([&] { FSurface->Align(command); }); };
    t.OnPalette = [this](int tag) { RunGuarded([&] { ChoosePalette(tag); }); };
    FSurface->OnPaletteReset = [this] { FToolbars->ResetPalette(); };
    FSurface->OnSelectionChanged = [this](TKlvControl*) { SelectionChanged(); };
    // The surface passes a merge key of its own, unlike the tool windows and the popup, whose
    // changes come without one.
    FSurface->OnBeforeChange = [this](const QString& key) { BeforeChange(key); };
    FSurface->OnEditControl = [this](TKlvControl* control) { EditControl(control); };
    FSurface->OnPopup = [this](TKlvControl* control, QPoint at) { FPopup->Popup(control, at); };
    // The report is the same but its bands are not, so the popup takes it again and the explorer
    // rebuilds its view. A hidden inspector is skipped; ShowInspector refreshes it when it is
    // shown.
    FSurface->OnBandsChanged = [this] {
        FPopup->SetReport(FDesigner.Report());
        frmKlvExplorer->Refresh();
        if (frmKlvOI->isVisible()) frmKlvOI->OIRefresh();
    };
    FPopup->OnBeforeChange = [this] { BeforeChange(); };
    FPopup->OnChanged = [this] { Changed(); };
    FPopup->OnEditProperties = [this](TKlvControl* control) { EditControl(control); };
    FPopup->OnSizes = [this](TKlvControl* control) { EditSizes(control); };
}

void TfrmReportDesigner::BuildRuler() {
    const TKalvento* report = FDesigner.Report();
    // Without a report the ruler keeps the margins it has. ReportReplaced calls this again, since
    // another report can bring other page margins.
    if (!report) return;
    const TKlvPrinter& page = report->PrinterSetting();
    FRulerUp->SetMarginStart(page.GetPageOffsetLeft());
    FRulerUp->SetMarginEnd(page.GetPageOffsetRight());
}

void TfrmReportDesigner::ApplyOptions() {
    const TKlvDOptions& options = FDesigner.Options();
    FSurface->SetOptions({options.DisplayGrid,
                          options.SnapToGrid,
                          {options.GridSizeX, options.GridSizeY},
                          options.Color});
    const QColor colour = ToQColor(options.Color);
    // Each channel is mirrored so that the marks stand out from the surface colour: white (255,
    // 255, 255) gives black (0, 0, 0), and (255, 255, 200) gives (0, 0, 55).
    const QColor inverse(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
    FRulerUp->SetColor(colour);
    FRulerUp->SetMarginColor(inverse);
    FRulerUp->SetPositionColor(inverse);
    // The search finds tool buttons anywhere in the frame; the parent test limits the change to
    // those placed directly in a tool bar.
    for (QToolButton* button : FFrame->findChildren<QToolButton*>())
        if (qobject_cast<QToolBar*>(button->parentWidget())) button->setAutoRaise(options.Flat);
    for (TColorButton* button :
         {FToolbars->btnBackColor, FToolbars->btnFrameColor, FToolbars->btnFontColor})
        button->SetFlat(options.Flat);
    for (int bar = 0; bar < 5; ++bar)
        FToolbars->Panels[bar]->setVisible(options.HasToolbar(TKlvDToolbar(bar)));
    // Set before the undo actions are updated, because another depth may change what can still be
    // undone.
    FUndo.SetDepth(options.UndoDepth);
    UpdateUndoActions();
}

void TfrmReportDesigner::LoadLayout() {
    LoadDesignerSettings(FDesigner.Options(), FPanels, size(), FDesigner.ConfigRoot);
    // Has to come before the loop below: it shows or hides all five bars by the options, and the
    // stored places then override that for their four.
    ApplyOptions();
    // Qt places the tool bars itself: of a stored panel only its visibility applies.
    for (int p = 0; p < int(FPanels.size()); ++p)
        FToolbars->Panels[int(kStoredToolbars[p])]->setVisible(FPanels[p].Visible);
}

void TfrmReportDesigner::SaveLayout() const {
    RunGuarded([this] {
        // A copy, because the method is const; the layout that was loaded stays as it was.
        TPanelLayout panels = FPanels;
        for (int p = 0; p < int(panels.size()); ++p) {
            const QToolBar* bar = FToolbars->Panels[int(kStoredToolbars[p])];
            // isHidden tells whether the bar itself was hidden. isVisible would also be false for
            // every bar while the window is closed, and the layout would then be stored without
            // tool bars.
            panels[p] = {!bar->isHidden(), bar->geometry()};
        }
        SaveDesignerSettings(FDesigner.Options(), panels, FDesigner.ConfigRoot);
    });
}

// --- report commands -----------------------------------------------------------------------------

void TfrmReportDesigner::ReportReplaced() {
    FPopup->Popup(nullptr, {});  // the last popup's component is gone
    FSurface->SetReport(FDesigner.Report());
    BuildRuler();
    UpdateUndoActions();
    frmKlvOI->SetReport(FDesigner.Report());
    frmKlvExplorer->SetReport(FDesigner.Report());
    // Comes last, so the inspector and the explorer already hold the new content when a control in
    // it is selected.
    SelectionChanged();
}

void TfrmReportDesigner::NewReport() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    // A new report cannot be undone: the history belongs to the previous content and is cleared
    // with it.
    report->NewReport();
    report->ReportState = TKalventoState::rsDesign;
    FUndo.Clear();
    ReportReplaced();
}

void TfrmReportDesigner::OpenReport(const QString& fileName) {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    // The history is cleared after the load has returned, so a load that throws keeps the earlier
    // steps.
    report->LoadReport(fileName);
    FUndo.Clear();
    ReportReplaced();
}

void TfrmReportDesigner::SaveReport(const QString& fileName) {
    if (TKalvento* report = FDesigner.Report())
        SaveReportWithBackup(*report, fileName, FDesigner.Options().CreateBackup);
}

void TfrmReportDesigner::PrintReport() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    report->Print();
    // Puts the report back into the design state after the run, since this window goes on editing
    // it.
    report->ReportState = TKalventoState::rsDesign;
}

void TfrmReportDesigner::PreviewReport() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    Preview(*report);
    report->ReportState = TKalventoState::rsDesign;
    FSurface->update();
}

void TfrmReportDesigner::RunReportDialog(
    const std::function<bool(TKalvento& report, QWidget* parent)>& dialog) {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    // Saved before the dialog opens, since the dialog works on the report itself. The bytes become
    // an undo step when it is confirmed and are dropped when it is cancelled, so a cancelled
    // dialog leaves no empty step.
    const QByteArray before = report->SaveReportToBytes();
    if (!dialog(*report, this)) return;
    FUndo.Push(before);
    // The dialog may have rebuilt any part of the report, so all parts take it anew instead of
    // just redrawing.
    ReportReplaced();
}

void TfrmReportDesigner::EditGroups() { RunReportDialog(EditReportGroups); }

void TfrmReportDesigner::EditControl(TKlvControl* control) {
    RunControlDialog(control, [](TKlvControl& c) { return EditKlvControl(&c); });
}

void TfrmReportDesigner::EditSizes(TKlvControl* control) {
    RunControlDialog(control, [this](TKlvControl& c) { return EditControlSizes(c, this); });
}

void TfrmReportDesigner::RunControlDialog(TKlvControl* control,
                                          const std::function<bool(TKlvControl&)>& dialog) {
    TKalvento* report = FDesigner.Report();
    if (!report || !control) return;
    // Same order as in RunReportDialog: save, run the dialog, then push on success. Here the
    // report keeps its controls, so a refresh is enough instead of ReportReplaced.
    const QByteArray before = report->SaveReportToBytes();
    if (!dialog(*control)) return;
    FUndo.Push(before);
    UpdateUndoActions();
    // A changed band can alter the layout of the surface, so its bands are made again; for other
    // controls the repaint in Changed suffices.
    if (dynamic_cast<TKlvBand*>(control)) FSurface->ReCreateBands();
    Changed();
}

void TfrmReportDesigner::ChoosePalette(int tag) {
    TKalvento* report = FDesigner.Report();
    FDesigner.Options().curPalette = tag;
    FSurface->SetPaletteClass(TDesignerToolbars::PaletteClass(tag));
    // Any other tag just arms the surface with the class to place next. Tag 1 goes on below and
    // adds a band at once, which needs a report.
    if (tag != 1 || !report) return;
    // The band button: a new report title, kept only when its dialog is confirmed.
    FSurface->SetPaletteClass(nullptr);
    FToolbars->ResetPalette();
    FDesigner.Options().curPalette = 0;
    // Taken before the band is added, so that undoing the step removes the band together with what
    // was set in its dialog.
    const QByteArray before = report->SaveReportToBytes();
    const int index = report->AddBand(TBandType::btReportTitle, true);
    if (!EditKlvControl(report->GetBand(index))) {
        // Cancelled: the band goes again and nothing is pushed, so the undo history does not show
        // that it was there.
        report->DeleteBand(index);
        return;
    }
    FUndo.Push(before);
    UpdateUndoActions();
    FSurface->ReCreateBands();
}

void TfrmReportDesigner::ApplyProperty(TPropertySet kind) {
    ApplyProperty(kind, FToolbars->Values());
}

void TfrmReportDesigner::ApplyProperty(TPropertySet kind, const TPropertyValues& values) {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    // Selecting changes nothing the report stores; without a selection nothing changes at all.
    // Typing a font size sets it at every keystroke: one edit.
    if (kind != TPropertySet::psSelectAll) {
        // Tested before the state is saved, so a click on a tool bar button with nothing selected
        // adds no undo step.
        if (!HasSelection(*report)) return;
        BeforeChange(kind == TPropertySet::psFontSize ? QStringLiteral("font size") : QString());
    }
    SetProperty(*report, kind, values);
    // The pen is remembered after it was applied, so the line type dialog next opens with the
    // style used last.
    if (kind == TPropertySet::psFramePen) {
        FToolbars->doFrameWidth = values.FrameWidth;
        FToolbars->doFrameStyle = values.FrameStyle;
    }
    Changed();
}

void TfrmReportDesigner::EditLineType() {
    TPropertyValues values = FToolbars->Values();
    // The style does not come with the tool bars' values; it is the one remembered by the last
    // psFramePen change.
    values.FrameStyle = FToolbars->doFrameStyle;
    if (!EditPenStyle(values.FrameWidth, values.FrameStyle, LanguageShiftOf(FDesigner.Report()),
                      this))
        return;
    ApplyProperty(TPropertySet::psFramePen, values);
}

// --- undo ----------------------------------------------------------------------------------------

void TfrmReportDesigner::BeforeChange(const QString& mergeKey) {
    // Must run before the change, as it saves the report as it is now. Each step holds the whole
    // report, so undoing needs no knowledge of what was changed.
    if (TKalvento* report = FDesigner.Report()) FUndo.Push(report->SaveReportToBytes(), mergeKey);
    UpdateUndoActions();
}

void TfrmReportDesigner::Restore(const QByteArray& state) {
    // An empty state means there is nothing to go back to, and the report stays. The report is not
    // tested here, because Undo and Redo have done so.
    if (state.isEmpty()) return;
    FDesigner.Report()->LoadReportFromBytes(state, QStringLiteral("undo history"), false);
    ReportReplaced();
}

void TfrmReportDesigner::Undo() {
    // The current state is handed over in exchange for the earlier one, which lets Redo return to
    // it. Restore itself pushes nothing, otherwise each undo would add a step.
    if (TKalvento* report = FDesigner.Report(); report && FUndo.CanUndo())
        Restore(FUndo.Undo(report->SaveReportToBytes()));
}

void TfrmReportDesigner::Redo() {
    if (TKalvento* report = FDesigner.Report(); report && FUndo.CanRedo())
        Restore(FUndo.Redo(report->SaveReportToBytes()));
}

void TfrmReportDesigner::UpdateUndoActions() {
    FToolbars->btnUndo->setEnabled(FUndo.CanUndo());
    FToolbars->btnRedo->setEnabled(FUndo.CanRedo());
}

// The common end of an edit that keeps the report's controls. The selection goes first, so that
// the inspector's values are then read for the right control.
void TfrmReportDesigner::Changed() {
    FSurface->update();
    SelectionChanged();
    if (frmKlvOI->isVisible()) frmKlvOI->RefreshValues();
}

void TfrmReportDesigner::SelectionChanged() {
    const TKalvento* report = FDesigner.Report();
    TKlvControl* first = report ? report->GetFirstSelected() : nullptr;
    // The first selected control stands for the whole selection in the tool bars and the tool
    // windows.
    if (first) {
        FToolbars->ShowValues(PropertyValuesOf(*first));
    } else if (report) {
        // Before anything is selected the font boxes show the report's font.
        TPropertyValues values;
        values.FontName = report->Font().Name();
        values.FontSize = report->Font().Size();
        FToolbars->ShowValues(values);
    }
    // Selecting the component that is already shown is skipped; Changed comes through here after
    // each edit, and its values are refreshed there.
    if (frmKlvOI->isVisible() && first && frmKlvOI->Inspected() != first)
        frmKlvOI->SelectComponent(first);
    if (frmKlvExplorer->isVisible() && first) frmKlvExplorer->SelectComponent(first);
    // Cut, copy and clear need a selection. Paste is left out, since it works without one.
    for (QAction* action : {FToolbars->btnCut, FToolbars->btnCopy, FToolbars->btnClear})
        action->setEnabled(first != nullptr);
    if (!first) FControlPanel->clear();
}

}  // namespace klv

namespace klv {

void TfrmReportDesigner::OpenReportDialog() {
    TKalvento* report = FDesigner.Report();
    if (!report) return;
    const QString name = QFileDialog::getOpenFileName(
        this, GetString(LanguageShiftOf(report), msg::SelectReportFile), report->FileName(),
        kReportFilter);
    // An empty name means that the dialog was cancelled; the current report and its history then
    // stay.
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
    // Adds the extension when there is none: "sales" becomes "sales.klv", while "sales.txt" and
    // "sales.2" stay as typed, because the part after the last dot counts as a suffix.
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".klv");
    SaveReport(name);
}

void TfrmReportDesigner::EditOptions() {
    // The measure is kept by the ruler and not in the options, so it is edited as a copy. After
    // confirmation both the ruler and the surface get it, so they show the same unit.
    TKvMeasure measure = FRulerUp->Measure();
    if (!EditDesignerOptions(FDesigner.Options(), measure, LanguageShiftOf(FDesigner.Report()),
                             this))
        return;
    FRulerUp->SetMeasure(measure);
    FSurface->SetRulerMeasure(measure);
    ApplyOptions();
}

}  // namespace klv
