/*
 * Runs the report preview window: a toolbar, the page preview, sheet tabs and a status bar, shown
 * as a modal dialog or placed inside another widget. Page buttons and sheet tabs set the report's
 * 0-based intCurPage or intCurBar, then pass the number plus 1 to the preview control. The
 * control's events come back through ZoomChanged and PageChanged, which bring the buttons, scale
 * list and page field into line. SetReport must come before Activate, which shows the first page
 * at fit-to-width zoom. The free functions at the end prepare a component if asked, run its events
 * and choose how the window is shown.
 */
#include "preview/PreviewWindow.h"

#include "controls/GuardedCommand.h"
#include "export/ExportTo.h"
#include "model/PreparedReport.h"
#include "model/PrintBaseComponent.h"
#include "platform/print/Printer.h"
#include "preview/Preview.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace klv {

namespace {

// One toolbar or status-bar button: where it is kept, its hint, its picture.
struct TButtonRow {
    // A pointer to member, so one table both creates the buttons (this->*r.Button = ...) and later
    // finds them again to set their hints.
    QToolButton* TfrmKvPreview::*Button;
    int Hint;  // message number; 0: the 100% scale item
    // Used only when Text is null; rows with a text carry SP_CustomBase as a filler.
    QStyle::StandardPixmap Icon;
    const char* Text;  // shown when there is no picture
    bool Checkable;
};

using F = TfrmKvPreview;
// clang-format off
const TButtonRow kToolbar[] = {
    {&F::btnPrinterSetup, msg::PrinterSetupHint, QStyle::SP_FileDialogDetailedView, nullptr, false},
    {&F::btnPrint, msg::PrintHint, QStyle::SP_DialogSaveButton, nullptr, false},
    {&F::btnOpenFromFile, msg::OpenHint, QStyle::SP_DialogOpenButton, nullptr, false},
    {&F::btnSaveToFile, msg::SaveHint, QStyle::SP_DriveFDIcon, nullptr, false},
    {&F::btnFindText, msg::FindCaption, QStyle::SP_FileDialogContentsView, nullptr, false},
    {&F::btnOnePage, msg::ScaleFitName + 1, QStyle::SP_CustomBase, "[ ]", true},
    {&F::btnZoomTo100, 0, QStyle::SP_CustomBase, "1:1", true},
    {&F::btnZoomToWidth, msg::ScaleFitName, QStyle::SP_CustomBase, "<->", true},
    {&F::btnManyPages, msg::ManyPagesHint, QStyle::SP_CustomBase, "[][]", false},
    {&F::btnThumbnails, msg::ThumbnailsHint, QStyle::SP_FileDialogListView, nullptr, true},
    {&F::btnOutlines, msg::OutlinesHint, QStyle::SP_FileDialogInfoView, nullptr, true},
    {&F::btnZoomIn, msg::ZoomInHint, QStyle::SP_CustomBase, "+", true},
    {&F::btnZoomOut, msg::ZoomOutHint, QStyle::SP_CustomBase, "-", true},
    {&F::btnLens, msg::LensHint, QStyle::SP_CustomBase, "( )", true},
    {&F::btnRuler, msg::MarginsHint, QStyle::SP_CustomBase, "|_|", true},
    {&F::btnGrid, msg::GridHint, QStyle::SP_CustomBase, "#", true},
    {&F::btnClose, msg::CloseHint, QStyle::SP_DialogCloseButton, nullptr, false},
    {&F::btnHelp, msg::HelpHint, QStyle::SP_DialogHelpButton, nullptr, false},
};
// clang-format on
const TButtonRow kStatusBar[] = {
    {&F::btnFirstPage, msg::FirstPageHint, QStyle::SP_MediaSkipBackward, nullptr, false},
    {&F::btnPrevPage, msg::PrevPageHint, QStyle::SP_MediaSeekBackward, nullptr, false},
    {&F::btnNextPage, msg::NextPageHint, QStyle::SP_MediaSeekForward, nullptr, false},
    {&F::btnLastPage, msg::LastPageHint, QStyle::SP_MediaSkipForward, nullptr, false},
};

QToolButton* MakeButton(const TButtonRow& row, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCheckable(row.Checkable);
    if (row.Text)
        button->setText(QString::fromLatin1(row.Text));
    else
        button->setIcon(parent->style()->standardIcon(row.Icon));
    return button;
}

}  // namespace

// The order matters: each panel must exist before its Build function puts a layout and buttons on
// it. The toolbar may be built before KlvPreview because its commands read that pointer only when
// they run.
TfrmKvPreview::TfrmKvPreview(QWidget* parent) : QDialog(parent) {
    RunOpenDialog = [this](const QString& filter) {
        return QFileDialog::getOpenFileName(this, QString(), strLatestFileName, filter);
    };
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    pnlButton = new QWidget(this);
    BuildToolbar();
    KlvPreview = new TKlvPreview(this);
    KlvPreview->setBackgroundRole(QPalette::Dark);
    tsSheets = new QTabBar(this);
    tsSheets->hide();
    pnlStatus = new QWidget(this);
    BuildStatusBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlButton);
    layout->addWidget(KlvPreview, 1);
    layout->addWidget(tsSheets);
    layout->addWidget(pnlStatus);
    // Set before the event handlers below, so this first zoom doesn't run ZoomChanged.
    KlvPreview->SetZoom(CoefScale);
    KlvPreview->ZoomChangeEvent = [this](QWidget*) { ZoomChanged(); };
    KlvPreview->PageNumberChangeEvent = [this](QWidget*) { PageChanged(); };
    // The bar is already changed when this runs. Without the blocker, moving the tab would fire
    // currentChanged and set the bar a second time. Bars count from 1, tabs from 0.
    KlvPreview->BarNumberChangeEvent = [this](QWidget*) {
        const QSignalBlocker blocker(tsSheets);
        tsSheets->setCurrentIndex(KlvPreview->BarNumber() - 1);
    };
    KlvPreview->OnMouseMove = [this](QWidget*, Qt::MouseButton, QPoint point) {
        UpdateLens(point);
    };
    // QTabBar reports -1 when no tab is current, hence the index test. Tab 2 stores intCurBar = 2
    // and shows bar 3.
    connect(tsSheets, &QTabBar::currentChanged, this, [this](int index) {
        Guarded([&] {
            if (Report() && index >= 0) {
                Report()->intCurBar = index;
                KlvPreview->SetBarNumber(index + 1);
            }
        });
    });
    BindShortcuts();
    resize(900, 700);
}

// The window belongs to the parent widget, which deletes it; the caller only borrows the pointer.
TfrmKvPreview* TfrmKvPreview::CreateParented(QWidget* parent) {
    auto* window = new TfrmKvPreview(parent);
    window->SetEmbeddedParent(parent);
    return window;
}

TfrmKvPreview::~TfrmKvPreview() = default;

// Creates the buttons in table order, which is also their order on screen, and then connects their
// commands. QToolButton emits clicked for a click but not for setChecked, so code that only
// corrects a button's state doesn't run its command.
void TfrmKvPreview::BuildToolbar() {
    auto* row = new QHBoxLayout(pnlButton);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    for (const TButtonRow& r : kToolbar) {
        this->*r.Button = MakeButton(r, pnlButton);
        row->addWidget(this->*r.Button);
        // The scale list has no table row, so it is slipped in after this button. Its last three
        // items stay empty until FillStringsFromRes names them in the report's language.
        if (r.Button == &F::btnManyPages) {
            cbScale = new QComboBox(pnlButton);
            for (int zoom : kScaleItems) cbScale->addItem(QStringLiteral("%1%").arg(zoom));
            for (int i = 0; i < 3; ++i) cbScale->addItem(QString());
            row->addWidget(cbScale);
        }
    }
    row->addStretch(1);
    btnManyPages->setEnabled(false);  // kept for its place; it has no action
    // A button group is exclusive by default: pressing one of the three zoom buttons releases the
    // others. ZoomChanged has to lift this rule to show none of them pressed.
    auto* zoomGroup = new QButtonGroup(this);
    for (QToolButton* b : {btnOnePage, btnZoomTo100, btnZoomToWidth}) zoomGroup->addButton(b);
    btnZoomTo100->setChecked(true);

    // The command is copied into the connection, since the local function objects are gone by the
    // time a button is clicked.
    auto on = [this](QToolButton* button, std::function<void()> command) {
        connect(button, &QToolButton::clicked, this, [this, command] { Guarded(command); });
    };
    on(btnPrinterSetup, [this] { PrinterSetup(); });
    on(btnPrint, [this] { PrintReport(); });
    on(btnOpenFromFile, [this] {
        // Builds a Qt filter, with entries parted by ";;". The text for all files is cut at its
        // first "|", so only the part before it is used.
        const QString filter = GetString(Report()->GetLanguageShift(), msg::PreparedReportFormat) +
                               QStringLiteral(" (*.qdx);;") +
                               GetString(Report()->GetLanguageShift(), msg::AllFilesFilter)
                                   .section(QLatin1Char('|'), 0, 0);
        // Goes through the RunOpenDialog member, so the file dialog can be replaced. An empty name
        // means nothing was chosen, and the current report stays.
        const QString name = RunOpenDialog(filter);
        if (!name.isEmpty()) OpenPreparedReport(name);
    });
    on(btnSaveToFile, [this] { SaveOrExport(); });
    on(btnFindText, [this] { KlvPreview->FindText(); });
    on(btnOnePage, [this] { KlvPreview->SetZoom(KlvPreview->GetZoomFitToPage()); });
    on(btnZoomTo100, [this] { KlvPreview->SetZoom(100); });
    on(btnZoomToWidth, [this] { KlvPreview->SetZoom(KlvPreview->GetZoomFitToWidth()); });
    // A checkable button has already switched when clicked arrives, so isChecked() gives the new
    // state here and in the commands below.
    on(btnThumbnails, [this] { KlvPreview->SetShowThumbnails(btnThumbnails->isChecked()); });
    on(btnOutlines, [this] { KlvPreview->SetShowOutlines(btnOutlines->isChecked()); });
    // Zoom in and zoom out exclude each other but may both be off, which an exclusive group
    // wouldn't allow; so each one releases the other by hand.
    on(btnZoomIn, [this] {
        if (btnZoomIn->isChecked()) btnZoomOut->setChecked(false);
        UpdateZoomByClick();
    });
    on(btnZoomOut, [this] {
        if (btnZoomOut->isChecked()) btnZoomIn->setChecked(false);
        UpdateZoomByClick();
    });
    on(btnLens, [this] { ToggleLens(); });
    on(btnRuler, [this] { KlvPreview->SetShowMargins(btnRuler->isChecked()); });
    on(btnGrid, [this] { KlvPreview->SetShowGrid(btnGrid->isChecked()); });
    on(btnClose, [this] { close(); });
    on(btnHelp, [] {});  // no help system on this platform: the button stays for its place
    // QComboBox emits activated only when the user picks an item. The setCurrentIndex calls
    // elsewhere therefore don't lead back into ChooseScaleItem.
    connect(cbScale, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ChooseScaleItem(index); }); });
}

// Creates all the buttons first and adds them to the row afterwards, because the page field and
// its labels sit between the second and third button.
void TfrmKvPreview::BuildStatusBar() {
    auto* row = new QHBoxLayout(pnlStatus);
    row->setContentsMargins(2, 2, 2, 2);
    for (const TButtonRow& r : kStatusBar) this->*r.Button = MakeButton(r, pnlStatus);
    lblPages = new QLabel(pnlStatus);
    edNumPage = new QLineEdit(pnlStatus);
    edNumPage->setValidator(new QIntValidator(0, 999999999, edNumPage));
    edNumPage->setAlignment(Qt::AlignRight);
    edNumPage->setFixedWidth(60);
    lblNumPages = new QLabel(pnlStatus);
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnFirstPage, btnPrevPage, lblPages, edNumPage, lblNumPages, btnNextPage, btnLastPage})
        row->addWidget(w);
    row->addStretch(1);
    connect(btnFirstPage, &QToolButton::clicked, this,
            [this] { Guarded([this] { FirstPage(); }); });
    connect(btnPrevPage, &QToolButton::clicked, this, [this] { Guarded([this] { PriorPage(); }); });
    connect(btnNextPage, &QToolButton::clicked, this, [this] { Guarded([this] { NextPage(); }); });
    connect(btnLastPage, &QToolButton::clicked, this, [this] { Guarded([this] { LastPage(); }); });
    // Text that isn't a number asks for page 1. PageChanged then rewrites the field from
    // intCurPage, so it shows the page the report holds and not simply what was typed.
    connect(edNumPage, &QLineEdit::editingFinished, this, [this] {
        Guarded([this] {
            bool ok = false;
            const int page = edNumPage->text().toInt(&ok);
            KlvPreview->SetPageNumber(ok ? page : 1);
            PageChanged();
        });
    });
}

// Binds the keys for the whole window, whichever child has the focus. Left and Right get empty
// commands, so these shortcuts do nothing when they fire.
void TfrmKvPreview::BindShortcuts() {
    // clang-format off
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { close(); }},
        {QKeySequence(Qt::Key_PageUp), [this] { PriorPage(); }},
        {QKeySequence(Qt::Key_PageDown), [this] { NextPage(); }},
        {QKeySequence(Qt::Key_Home), [this] { FirstPage(); }},
        {QKeySequence(Qt::Key_End), [this] { LastPage(); }},
        {QKeySequence(Qt::Key_Left), [] {}},
        {QKeySequence(Qt::Key_Right), [] {}},
        {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { btnOpenFromFile->click(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintReport(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveOrExport(); }},
    };
    // clang-format on
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        // The keys array ends with this function, so the init-capture gives each connection its
        // own copy of the command.
        connect(shortcut, &QShortcut::activated, this,
                [this, command = command] { Guarded(command); });
    }
}

// The common path for commands from buttons, keys, tabs and the scale list. OpenPreparedReport
// rethrows its errors and relies on its caller to deal with them, so new handlers should come
// through here too.
void TfrmKvPreview::Guarded(const std::function<void()>& command) { RunGuarded(command); }

// The preview control holds the only pointer to the report that this window uses, so the two can't
// show different reports.
TKvPrintBaseComponent* TfrmKvPreview::Report() const { return KlvPreview->Report(); }

// Call it again after the report's content changes, as PrinterSetup and OpenPreparedReport do, so
// that the outline button follows the new outlines. With a null report the outline state stays as
// it was.
void TfrmKvPreview::SetReport(TKvPrintBaseComponent* report) {
    KlvPreview->SetReport(report);
    if (report) {
        KlvPreview->SetEnableOutlines(report->Outlines().Count() > 0);
        btnOutlines->setEnabled(KlvPreview->EnableOutlines());
    }
}

// Switches between a child widget and a window of its own. A QDialog stays a top-level window even
// with a parent, so it needs setParent with Qt::Widget to sit inside one. A layout the parent
// already has is kept, but loses its margins.
void TfrmKvPreview::SetEmbeddedParent(QWidget* parent) {
    FIsEmbeddedForm = parent != nullptr;
    if (parent) {
        setParent(parent, Qt::Widget);
        if (!parent->layout()) new QVBoxLayout(parent);
        parent->layout()->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(this);
    } else {
        // setParent hides the widget in both branches, so the caller has to show it again.
        setParent(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    btnClose->setEnabled(!FIsEmbeddedForm);
    btnClose->setVisible(!FIsEmbeddedForm);
}

void TfrmKvPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show activates. InternalPreview activates an embedded window before showing
    // it, and running Activate again here would throw the user back to page 1 on later shows.
    if (!FActivated) Guarded([this] { Activate(); });
}

// Takes the texts in the report's language, or with shift 0 when there is no report. The scale
// list is the source of one hint: a row with Hint 0 borrows the text of item 4, the 100% step.
void TfrmKvPreview::FillStringsFromRes() {
    const int shift = Report() ? Report()->GetLanguageShift() : 0;
    auto text = [shift](int n) { return GetString(shift, n); };
    QString title = text(msg::PreviewCaption);
    if (Report()) title += QStringLiteral(" / ") + Report()->KvProperty().Title();
    setWindowTitle(title);
    for (const TButtonRow& r : kToolbar)
        (this->*r.Button)->setToolTip(r.Hint ? text(r.Hint) : cbScale->itemText(4));
    for (const TButtonRow& r : kStatusBar) (this->*r.Button)->setToolTip(text(r.Hint));
    cbScale->setToolTip(text(msg::ScaleHint));
    // The message numbers run on from ScaleFitName: first fit to width, next fit to page, the same
    // two numbers the buttons' hints use, then the item for other zooms.
    for (int i = 0; i < 3; ++i)
        cbScale->setItemText(kFitWidthItem + i, text(msg::ScaleFitName + i));
    lblPages->setText(text(msg::PageNumber));
}

// Puts the window in its starting state: texts, fit-to-width zoom, first page and first bar.
// PrinterSetup runs it again after preparing the report anew, so the user's page and zoom are
// given up there.
void TfrmKvPreview::Activate() {
    // Set before the work, so an activation that fails or has no report isn't repeated at the next
    // show.
    FActivated = true;
    FillStringsFromRes();
    if (!Report()) return;
    cbScale->setCurrentIndex(kFitWidthItem);
    KlvPreview->SetZoom(KlvPreview->GetZoomFitToWidth());
    Report()->intCurPage = 0;
    Report()->intCurBar = 0;
    KlvPreview->SetPageNumber(1);
    KlvPreview->SetBarNumber(1);
    lblNumPages->setText(GetString(Report()->GetLanguageShift(), msg::PageOf) +
                         QString::number(Report()->NumPages()));
    FillSheets();
    // Called directly so that the buttons, page field and scale list are right even if the calls
    // above raised no event.
    PageChanged();
    ZoomChanged();
}

void TfrmKvPreview::FillSheets() {
    // Removing and adding tabs moves the current tab, and each move would fire currentChanged and
    // overwrite intCurBar while the list is half built.
    const QSignalBlocker blocker(tsSheets);
    while (tsSheets->count() > 0) tsSheets->removeTab(0);
    const int bars = Report() ? Report()->NumBars() : 0;
    tsSheets->setVisible(bars > 1);
    tsSheets->setEnabled(bars > 1);
    // One bar or none needs no choice, so the strip is left empty and hidden.
    if (bars <= 1) return;
    const QString sheet = GetString(Report()->GetLanguageShift(), msg::Sheet);
    for (int bar = 1; bar <= bars; ++bar)
        tsSheets->addTab(sheet + QLatin1Char(' ') + QString::number(bar));
    tsSheets->setCurrentIndex(0);
}

// CoefScale keeps the last zoom picked from this list; the toolbar's zoom buttons don't touch it.
// The item for other zooms matches no branch, so picking it goes back to that kept zoom.
void TfrmKvPreview::ChooseScaleItem(int index) {
    if (index >= 0 && index < kFitWidthItem)
        CoefScale = kScaleItems[index];
    else if (index == kFitWidthItem)
        CoefScale = KlvPreview->GetZoomFitToWidth();
    else if (index == kFitPageItem)
        CoefScale = KlvPreview->GetZoomFitToPage();
    KlvPreview->SetZoom(CoefScale);
    ZoomChanged();
}

// Works backwards from the zoom number to the list item and pressed button that describe it. A
// fixed step wins over a fit: if fitting the width happens to give 100, item 4 and the 1:1 button
// are marked, not fit to width. A zoom that matches nothing selects kCustomItem and leaves all
// three buttons up.
void TfrmKvPreview::ZoomChanged() {
    const int zoom = KlvPreview->Zoom();
    const int shift = Report() ? Report()->GetLanguageShift() : 0;
    cbScale->setToolTip(GetString(shift, msg::ScaleLabel) + QString::number(zoom) +
                        QLatin1Char('%'));
    QToolButton* pressed = nullptr;
    int item = kCustomItem;
    for (int i = 0; i < kFitWidthItem; ++i)
        if (kScaleItems[i] == zoom) item = i;
    if (item == 4) {
        pressed = btnZoomTo100;
    } else if (item == kCustomItem && Report() && zoom == KlvPreview->GetZoomFitToWidth()) {
        item = kFitWidthItem;
        pressed = btnZoomToWidth;
    } else if (item == kCustomItem && Report() && zoom == KlvPreview->GetZoomFitToPage()) {
        item = kFitPageItem;
        pressed = btnOnePage;
    }
    for (QToolButton* b : {btnOnePage, btnZoomTo100, btnZoomToWidth}) {
        const QSignalBlocker blocker(b);
        // The checked button of an exclusive group can't be unchecked, so with pressed == nullptr
        // the old button would stay down unless the rule is lifted for the change.
        b->group()->setExclusive(false);
        b->setChecked(b == pressed);
        b->group()->setExclusive(true);
    }
    cbScale->setCurrentIndex(item);
}

// Reads intCurPage, not the preview's page number, so that field must be up to date before this
// runs. With 3 pages and intCurPage 2, next is off (2 < 2 fails), previous is on and the field
// shows 3.
void TfrmKvPreview::PageChanged() {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    btnPrevPage->setEnabled(report->intCurPage > 0);
    btnNextPage->setEnabled(report->intCurPage < report->NumPages() - 1);
    edNumPage->setText(QString::number(report->intCurPage + 1));
}

void TfrmKvPreview::FirstPage() {
    if (!Report()) return;
    // Set before SetPageNumber, whose change event runs PageChanged and reads this field. The
    // other page commands keep the same order.
    Report()->intCurPage = 0;
    KlvPreview->SetPageNumber(1);
    PageChanged();
}

void TfrmKvPreview::PriorPage() {
    if (!Report()) return;
    // On the first page the number stays, and the same page is simply set again.
    if (Report()->intCurPage > 0) --Report()->intCurPage;
    KlvPreview->SetPageNumber(Report()->intCurPage + 1);
    PageChanged();
}

void TfrmKvPreview::NextPage() {
    if (!Report()) return;
    if (Report()->intCurPage < Report()->NumPages() - 1) ++Report()->intCurPage;
    KlvPreview->SetPageNumber(Report()->intCurPage + 1);
    PageChanged();
}

void TfrmKvPreview::LastPage() {
    if (!Report()) return;
    Report()->intCurPage = Report()->NumPages() - 1;
    KlvPreview->SetPageNumber(Report()->intCurPage + 1);
    PageChanged();
}

void TfrmKvPreview::PrintReport() {
    if (Report()) Report()->Print();
}

// The QPrinter here only carries the dialog's answer: its printer name is looked up in Printer()'s
// list, and a name not found there leaves the current printer selected.
void TfrmKvPreview::PrinterSetup() {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    QPrinter qprinter;
    QPrintDialog dialog(&qprinter, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const int index = int(Printer().Printers().indexOf(qprinter.printerName()));
    if (index >= 0) Printer().SetPrinterIndex(index);
    // The settings are read after the printer is switched and before Prepare, so the pages are
    // made with the new printer's settings.
    report->PrinterSetting().GetPrinterSettings();
    report->Prepare();
    SetReport(report);
    Activate();
}

// Loads the file into the component already shown, so its former content is replaced. The name is
// stored before loading, so even after a failure the open dialog starts from it and SaveOrExport
// offers it.
void TfrmKvPreview::OpenPreparedReport(const QString& fileName) {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    strLatestFileName = fileName;
    // The zoom changes below run ZoomChanged, which may select another list item, so the user's
    // choice is noted here and put back at the end.
    const int item = cbScale->currentIndex();
    const int zoom = KlvPreview->Zoom();
    try {
        LoadPreparedReport(*report, fileName);
    } catch (...) {
        SetReport(report);  // shows what the component holds after the failure
        throw;
    }
    SetReport(report);
    KlvPreview->SetZoom(100);
    KlvPreview->SetZoom(zoom);
    lblNumPages->setText(GetString(report->GetLanguageShift(), msg::PageOf) +
                         QString::number(report->NumPages()));
    FillSheets();
    PageChanged();
    cbScale->setCurrentIndex(item);
}

void TfrmKvPreview::SaveOrExport() {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    // A report that was never opened from a file or saved under a name starts with its title as
    // the suggested name.
    if (strLatestFileName.isEmpty()) strLatestFileName = report->KvProperty().Title();
    const int item = cbScale->currentIndex();
    TSavePageHooks hooks;
    // The export code gets the saving of prepared pages as a callback. It captures the report by
    // pointer and is handed over only for the call below.
    hooks.SavePreparedPages = [report](const QString& fileName, bool separate,
                                       const QStringList& pages) {
        SavePreparedPages(*report, fileName, separate, &pages);
    };
    SavePageToFile(*report, strLatestFileName, hooks);
    cbScale->setCurrentIndex(item);
}

// Turns the two buttons into one mode: only in gives zcInc, only out gives zcDec, and neither or
// both gives zcNone, where a click leaves the zoom alone.
void TfrmKvPreview::UpdateZoomByClick() {
    const bool in = btnZoomIn->isChecked();
    const bool out = btnZoomOut->isChecked();
    KlvPreview->SetZoomByClick(in && !out   ? TZoomByClick::zcInc
                               : out && !in ? TZoomByClick::zcDec
                                            : TZoomByClick::zcNone);
}

// The lens window is made on the first use and afterwards only shown or hidden, so it keeps its
// place, size and slider value.
void TfrmKvPreview::ToggleLens() {
    if (!frmLens) {
        frmLens = new QDialog(this, Qt::Tool | Qt::WindowStaysOnTopHint);
        frmLens->setWindowTitle(
            GetString(Report() ? Report()->GetLanguageShift() : 0, msg::LensCaption));
        LensTrackBar = new QSlider(Qt::Horizontal, frmLens);
        // The slider counts in hundreds of percent: 1 to 10 is shown as 100% to 1000%, and the
        // start value 2 as 200%.
        LensTrackBar->setRange(1, 10);
        LensTrackBar->setSingleStep(1);
        LensTrackBar->setValue(2);
        FLensScale = new QLabel(frmLens);
        FLensScale->setAlignment(Qt::AlignCenter);
        FLensPaintBox = new QLabel(frmLens);
        FLensPaintBox->setMinimumSize(50, 50);
        auto* layout = new QVBoxLayout(frmLens);
        layout->addWidget(LensTrackBar);
        layout->addWidget(FLensScale);
        layout->addWidget(FLensPaintBox, 1);
        auto showScale = [this] {
            FLensScale->setText(
                GetString(Report() ? Report()->GetLanguageShift() : 0, msg::ScaleLabel) +
                QLatin1Char(' ') + QString::number(LensTrackBar->value() * 100) + QLatin1Char('%'));
        };
        connect(LensTrackBar, &QSlider::valueChanged, this, showScale);
        showScale();
        frmLens->resize(250, 150);
        const QPoint corner =
            KlvPreview->mapToGlobal(QPoint(KlvPreview->width(), KlvPreview->height()));
        // Puts the 250 x 150 lens inside the preview's bottom right corner, 20 pixels from both
        // edges.
        frmLens->move(corner - QPoint(250 + 20, 150 + 20));
    }
    frmLens->setVisible(!frmLens->isVisible());
    // Taken from the window itself, because the lens can also be closed by its own title bar,
    // which leaves the button's state behind.
    btnLens->setChecked(frmLens->isVisible());
}

// Runs at every mouse move the preview reports, so it leaves at once while the lens is hidden or
// not yet made. The point comes in the control's coordinates and is mapped to the paint surface,
// which scrolling can shift.
void TfrmKvPreview::UpdateLens(QPoint controlPoint) {
    if (!frmLens || !frmLens->isVisible() || !FLensPaintBox) return;
    QWidget* surface = KlvPreview->PaintSurface();
    const QSize box = FLensPaintBox->size();
    const QRect area = LensSourceRect(surface->mapFrom(KlvPreview, controlPoint), box,
                                      LensTrackBar->value(), KlvPreview->Zoom(), surface->size());
    // With slider 2, zoom 100 and a 200 x 100 box, a 100 x 50 area is grabbed and stretched to the
    // box, giving 200%. The stretch uses the box size, so pixels lost in the division don't leave
    // a gap.
    tmpBitmap = surface->grab(area).toImage().scaled(box);
    static_cast<QLabel*>(FLensPaintBox)->setPixmap(QPixmap::fromImage(tmpBitmap));
}

namespace {

// The common path of the four functions below. An unprepared component returns nullptr before any
// event runs. An OnPreview handler takes the place of the built-in window, even when a parent is
// given. Only an embedded window is returned; it keeps using the component, which must therefore
// outlive that use.
TfrmKvPreview* InternalPreview(TKvPrintBaseComponent& component, bool prepare, QWidget* parent) {
    if (prepare) component.Prepare();
    if (!component.Prepared()) return nullptr;
    if (component.OnBeforePreview) component.OnBeforePreview(&component);
    TfrmKvPreview* embedded = nullptr;
    if (component.OnPreview) {
        component.OnPreview(&component);
    } else if (parent) {
        embedded = TfrmKvPreview::CreateParented(parent);
        embedded->SetReport(&component);
        embedded->Activate();
        embedded->show();
    } else {
        TfrmKvPreview window;
        // The window lives on the stack, so Qt must not delete it when it closes.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.SetReport(&component);
        window.exec();
    }
    // After a modal preview this runs once the window is closed, but for an embedded one right
    // after it is shown, while the user is still looking at it.
    if (component.OnAfterPreview) component.OnAfterPreview(&component);
    return embedded;
}

}  // namespace

// Returns nullptr in every case: the modal window is gone when the call ends.
TfrmKvPreview* Preview(TKvPrintBaseComponent& component) {
    return InternalPreview(component, true, nullptr);
}
TfrmKvPreview* PreviewPreparedReport(TKvPrintBaseComponent& component) {
    return InternalPreview(component, false, nullptr);
}
TfrmKvPreview* PreviewParentedControl(TKvPrintBaseComponent& component, QWidget* parent) {
    return InternalPreview(component, true, parent);
}
// Shows pages that are ready as they are. If the component isn't prepared, nothing is shown and
// the result is nullptr.
TfrmKvPreview* PreviewParentedControlPreparedReport(TKvPrintBaseComponent& component,
                                                    QWidget* parent) {
    return InternalPreview(component, false, parent);
}

}  // namespace klv
