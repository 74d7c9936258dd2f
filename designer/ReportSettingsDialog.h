#pragma once
// TfrmReportSet: the report settings dialog. Pages: Common (document properties), Bands (the
// fixed bands), Page Setup (printer, paper size, paper source, page frame, background, margins
// and a page preview) and Other (default font, bars and columns, page numbering, two passes).
// It edits a TReportSettings (ReportSettings.h); EditReportSettings writes it back on OK.

#include "designer/ReportSettings.h"
#include "dialogs/DialogTexts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace klv {

class TColorButton;
class TKalvento;
class TKvColorsCombo;
class TKvFontNamesCombo;
class TKvFontSizesCombo;

class TfrmReportSet : public QDialog {
public:
    // `printers`: the installed printers the printer list offers.
    explicit TfrmReportSet(const QStringList& printers, QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();
    // Shows `settings`; the paper list shows `paperExtents` (0.1 mm, by TKlvPaperSize).
    void SetSettings(const TReportSettings& settings,
                     const std::array<TKlvPaperMetrics, KlvPaperSizeCount>& paperExtents);
    TReportSettings Settings() const;

    // The margin lines and frame sides of the preview, in preview-box pixels.
    TPreviewMargins PreviewLines() const;

    QTabWidget* pcPages = nullptr;
    QLineEdit* edProperty[4] = {};  // author, title, subject, keywords
    QPlainTextEdit* memComments = nullptr;
    // By kSettingsFixedBands.
    QCheckBox* cbInclude[4] = {};
    QCheckBox* cbNewPage[4] = {};
    QRadioButton* rbDefaultPrinter = nullptr;
    QRadioButton* rbSpecifiedPrinter = nullptr;
    QListWidget* lbPrinters = nullptr;
    QListWidget* lbPaperSize = nullptr;
    QLineEdit* edPaperWidth = nullptr;
    QLineEdit* edPaperHeight = nullptr;
    QRadioButton* rbOrientation[3] = {};  // by TKlvPrinterOrientation
    QLabel* imgOrientation = nullptr;
    QListWidget* lbPaperSource = nullptr;
    QRadioButton* rbDuplex[4] = {};  // by TKlvDuplex
    QCheckBox* cbFrameSide[4] = {};  // by TKvFrameSide
    TKvColorsCombo* cbFrameColor = nullptr;
    QLabel* imgBackground = nullptr;
    QPushButton* btnPicture = nullptr;
    TKvColorsCombo* cbBackColor = nullptr;
    QComboBox* cbImageType = nullptr;  // by TKvPicType
    QCheckBox* cbDefaultMargins = nullptr;
    QLineEdit* edMargin[4] = {};  // by TMarginSide
    QWidget* pbPreview = nullptr;
    TKvFontNamesCombo* cbFontName = nullptr;
    TKvFontSizesCombo* cbFontSize = nullptr;
    QToolButton* btnFontStyle[3] = {};  // bold, italic, underline
    TColorButton* btnFontColor = nullptr;
    QLineEdit* edBarNumber = nullptr;
    QLineEdit* edColumnSpace = nullptr;
    QLineEdit* edColumnNumber = nullptr;
    QLineEdit* edStartAt = nullptr;
    QLineEdit* edCountBy = nullptr;
    QCheckBox* cbTwoPass = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QWidget* CommonPage();
    QWidget* BandsPage();
    QWidget* PageSetupPage();
    QWidget* OtherPage();
    void PaperChosen(int row);
    void OrientationChosen();
    void UpdateEnabled();
    void ShowBackground();
    void ChoosePicture();

    TDialogTexts FTexts;
    QStringList FPrinters;
    std::array<TKlvPaperMetrics, KlvPaperSizeCount> FExtents{};
    TPicture FPicture;  // the dialog's copy; the report's picture changes only on OK
};

// Shows the dialog on `report` and applies the settings on OK; true then. `layoutChanged`, when
// given, says whether the bands must be laid out again (otherwise repainting them is enough).
bool EditReportSettings(TKalvento& report, QWidget* parent, bool* layoutChanged = nullptr);

}  // namespace klv
