#pragma once
// TfrmKvPreview: the ready-made viewer of a printable component's pages: a toolbar (printer
// setup, print, open, save or export, find, zoom buttons and the scale box, thumbnails,
// outlines, zoom by click, lens, margins, grid, close, help), the preview control, a tab per bar
// of a wide report and a status bar with page navigation. Free-standing it is shown modally;
// embedded it fills a host widget.
//
// Every command runs guarded: an error is shown in a message box (UiServices().MessageBox) and
// the window stays usable; no exception leaves an event handler.

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabBar;
class QToolButton;
class QWidget;

namespace klv {

class TKlvPreview;
class TKvPrintBaseComponent;

class TfrmKvPreview : public QDialog {
public:
    explicit TfrmKvPreview(QWidget* parent = nullptr);
    // Embeds the window into parent at once.
    static TfrmKvPreview* CreateParented(QWidget* parent);
    ~TfrmKvPreview() override;

    TKvPrintBaseComponent* Report() const;
    void SetReport(TKvPrintBaseComponent* report);
    // Embedded in parent (filling it, no frame, Close hidden), or free-standing with nullptr.
    void SetEmbeddedParent(QWidget* parent);
    bool IsEmbedded() const { return FIsEmbeddedForm; }

    // The first-activation steps: texts, zoom to the width, page 1 of bar 1, the page count and
    // the bar tabs. Run by the first showing; callable before it (tests, embedding).
    void Activate();

    // Scale box items: 0..8 the fixed zooms, then fit to width, fit to page, custom.
    static constexpr int kScaleItems[] = {500, 400, 200, 150, 100, 75, 50, 25, 10};
    static constexpr int kFitWidthItem = 9;
    static constexpr int kFitPageItem = 10;
    static constexpr int kCustomItem = 11;
    void ChooseScaleItem(int index);

    // Commands of the toolbar and the keys.
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void PrintReport();
    void OpenPreparedReport(const QString& fileName);
    void SaveOrExport();
    void ToggleLens();

    // Runs a command, showing its error in a message box instead of letting it leave.
    void Guarded(const std::function<void()>& command);

    TKlvPreview* KlvPreview = nullptr;
    QWidget* pnlButton = nullptr;
    QToolButton* btnPrinterSetup = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnOpenFromFile = nullptr;
    QToolButton* btnSaveToFile = nullptr;
    QToolButton* btnFindText = nullptr;
    QToolButton* btnOnePage = nullptr;
    QToolButton* btnZoomTo100 = nullptr;
    QToolButton* btnZoomToWidth = nullptr;
    QToolButton* btnManyPages = nullptr;
    QComboBox* cbScale = nullptr;
    QToolButton* btnThumbnails = nullptr;
    QToolButton* btnOutlines = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnZoomOut = nullptr;
    QToolButton* btnLens = nullptr;
    QToolButton* btnRuler = nullptr;
    QToolButton* btnGrid = nullptr;
    QToolButton* btnClose = nullptr;
    QToolButton* btnHelp = nullptr;
    QTabBar* tsSheets = nullptr;
    QWidget* pnlStatus = nullptr;
    QToolButton* btnFirstPage = nullptr;
    QToolButton* btnPrevPage = nullptr;
    QLabel* lblPages = nullptr;
    QLineEdit* edNumPage = nullptr;
    QLabel* lblNumPages = nullptr;
    QToolButton* btnNextPage = nullptr;
    QToolButton* btnLastPage = nullptr;
    QDialog* frmLens = nullptr;
    QSlider* LensTrackBar = nullptr;
    QImage tmpBitmap;  // the lens picture

    // The file name last loaded or saved.
    QString strLatestFileName;
    // The file dialogs (replaceable in tests): the name chosen, empty when cancelled.
    std::function<QString(const QString& filter)> RunOpenDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolbar();
    void BuildStatusBar();
    void BindShortcuts();
    void FillStringsFromRes();
    void ZoomChanged();
    void PageChanged();
    void FillSheets();
    void UpdateLens(QPoint controlPoint);
    void UpdateZoomByClick();
    void PrinterSetup();

    int CoefScale = 75;
    bool FActivated = false;
    bool FIsEmbeddedForm = false;
    QLabel* FLensScale = nullptr;
    QWidget* FLensPaintBox = nullptr;
};

// The preview entry points of a printable component. Preview and PreviewParentedControl prepare
// the report first; the PreparedReport forms show the pages already stored. A report that stays
// unprepared opens nothing. OnBeforePreview fires first; an OnPreview handler replaces the
// window; OnAfterPreview fires last (for an embedded window right after it is shown). The
// embedded window is returned (owned by its parent); the modal forms return nullptr.
TfrmKvPreview* Preview(TKvPrintBaseComponent& component);
TfrmKvPreview* PreviewPreparedReport(TKvPrintBaseComponent& component);
TfrmKvPreview* PreviewParentedControl(TKvPrintBaseComponent& component, QWidget* parent);
TfrmKvPreview* PreviewParentedControlPreparedReport(TKvPrintBaseComponent& component,
                                                    QWidget* parent);

}  // namespace klv
