#pragma once
// TfrmPrintSetup: the print setup dialog (printer, copies, collation) and the export setup
// dialog (format, file name, one file per page) in one window, with the page-range choice below
// either panel. TWidgetPrintSetup and TWidgetExportSetup are the user-interface services that
// show it.

#include "platform/ui/PrintSetup.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace klv {

// The file name with its extension replaced by `extension` (without the dot): "REPORT.QDX" and
// "PDF" give "REPORT.PDF", "REPORT" gives "REPORT.PDF"; a dot inside a folder name is no
// extension.
QString FileNameWithExtension(const QString& fileName, const QString& extension);

// The list picture of a format: a sheet with the extension written on it.
QIcon ExportFormatIcon(const QString& extension);

class TfrmPrintSetup : public QDialog {
public:
    enum class TMode { smPrint, smExport };
    explicit TfrmPrintSetup(TMode mode, QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();

    // Print mode: the printers, with `index` selected.
    void SetPrinters(const QStringList& printers, int index);
    // Export mode: the formats, entry 0 the prepared report; the first is selected.
    void SetFormats(const std::vector<TExportFormat>& formats);
    TPageRangeChoice RangeChoice() const;
    // Chooses format `index` (as the list does): the separate-file box is enabled and the file
    // name takes the format's extension.
    void SelectFormat(int index);

    // The system's printer setup behind "Property...": given the selected printer, answers the
    // printer chosen there (or -1 when cancelled). A QPrintDialog unless replaced (tests).
    std::function<int(int printerIndex)> RunPrinterSetup;
    // The save dialog behind "...": given title, file name and filter, answers the chosen name
    // (empty when cancelled). A QFileDialog unless replaced.
    std::function<QString(const QString& title, const QString& fileName, const QString& filter)>
        RunSaveDialog;

    QWidget* pnlPrinter = nullptr;
    QComboBox* cbPrinterName = nullptr;
    QPushButton* btnPrinter = nullptr;
    QLabel* lblCopies = nullptr;
    QLineEdit* edCopy = nullptr;
    QCheckBox* cbCollate = nullptr;
    QWidget* pnlExport = nullptr;
    QLabel* lblSaveAs = nullptr;
    QComboBox* cbExportType = nullptr;
    QLabel* lblFileName = nullptr;
    QLineEdit* edFileName = nullptr;
    QToolButton* pnlFileName = nullptr;
    QCheckBox* cbSeparateFile = nullptr;
    QGroupBox* gbPageRange = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbCurrent = nullptr;
    QRadioButton* rbEven = nullptr;
    QRadioButton* rbOdd = nullptr;
    QRadioButton* rbRange = nullptr;
    QLineEdit* edPages = nullptr;
    QLabel* lblPrompt = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PickFileName();

    TMode FMode;
    std::vector<TExportFormat> FFormats;
};

class TWidgetPrintSetup : public IPrintSetup {
public:
    bool Execute(const TPrintSetupRequest& request, TPrintSetupChoices& choices) override;
};

class TWidgetExportSetup : public IExportSetup {
public:
    bool Execute(const TExportSetupRequest& request, TExportSetupChoices& choices) override;
};

}  // namespace klv
