/*
 * Builds one dialog window with a printer panel and an export panel, shows the panel its mode asks
 * for, and carries the user's answers back into a choices structure. Each Execute makes a fresh
 * dialog, sets LangShift, refills the texts, loads the lists and start values, runs it modally and
 * copies the widgets' contents out on acceptance. A cancel returns false and leaves the choices as
 * they came in. The printer and save dialogs are reached through replaceable function members, so
 * the window's own logic does not depend on them. The page-range group is shared by both modes.
 */
#include "preview/PrintSetupDialog.h"

#include "controls/DrawnPicture.h"
#include "platform/core/Format.h"
#include "platform/print/Printer.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace klv {

namespace {

// The 18 x 16 printer picture before every printer name.
QIcon PrinterIcon() {
    // Later shapes paint over earlier ones, so the order matters: the white sheet at the bottom
    // must come after the grey body. An outlined rectangle reaches one pixel past its size: the
    // body starts at column 1 with width 16 and ends at column 17, the last of 18.
    return QIcon(DrawnPicture(QSize(18, 16), [](QPainter& painter) {
        painter.drawRect(5, 1, 8, 5);
        painter.setBrush(QColor(128, 128, 128));
        painter.drawRect(1, 6, 16, 6);
        painter.setBrush(Qt::white);
        painter.drawRect(4, 10, 10, 5);
    }));
}

// "text|pattern|text|pattern" of the message tables as a Qt file-dialog filter.
QString QtFilter(const QString& pairs) {
    // Keeps the texts at even positions and drops the patterns, because Qt reads the pattern from
    // the parentheses inside the text. "PDF (*.pdf)|*.pdf|All (*.*)|*.*" becomes "PDF (*.pdf);;All
    // (*.*)". A last text without a pattern is left out.
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

// Works on a temporary QPrinter, and the result is an index into the list read at the start. It is
// -1 on cancel and also when the chosen name is not in that list, so the caller handles both
// alike.
int PrinterSetupDialog(int printerIndex) {
    QPrinter printer;
    const QStringList printers = Printer().Printers();
    // With no valid index the QPrinter keeps its default printer as the dialog's starting point.
    if (printerIndex >= 0 && printerIndex < printers.size())
        printer.setPrinterName(printers[printerIndex]);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return int(printers.indexOf(printer.printerName()));
}

}  // namespace

// Both searches give -1 when nothing is found, so one comparison covers all cases. In "a.b/REPORT"
// the dot is at 1 and the slash at 3, so the whole name is the stem; in "REPORT" both are -1 and
// the result is the same.
QString FileNameWithExtension(const QString& fileName, const QString& extension) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QLatin1Char('.') + extension;
}

// The font size is set in pixels so that the text keeps its size inside the 16-pixel picture at
// any screen resolution. Four characters are drawn at most: "HTML" appears whole, a longer
// extension is cut.
QIcon ExportFormatIcon(const QString& extension) {
    return QIcon(DrawnPicture(QSize(16, 16), [&extension](QPainter& painter) {
        painter.drawRect(2, 0, 12, 15);
        QFont font = painter.font();
        font.setPixelSize(6);
        painter.setFont(font);
        painter.drawText(QRect(2, 4, 13, 8), Qt::AlignCenter, extension.left(4));
    }));
}

// Creates the widgets of both panels in either mode, so FillStringsFromRes and the public members
// can rely on every pointer. LangShift is still 0 when the texts are first filled here; whoever
// changes it afterwards must call FillStringsFromRes again.
TfrmPrintSetup::TfrmPrintSetup(TMode mode, QWidget* parent)
    : QDialog(parent), RunPrinterSetup(PrinterSetupDialog), FMode(mode) {
    RunSaveDialog = [this](const QString& title, const QString& fileName, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, fileName, filter);
    };
    pnlPrinter = new QWidget(this);
    cbPrinterName = new QComboBox(pnlPrinter);
    cbPrinterName->setIconSize(QSize(18, 16));
    btnPrinter = new QPushButton(pnlPrinter);
    lblCopies = new QLabel(pnlPrinter);
    edCopy = new QLineEdit(QStringLiteral("1"), pnlPrinter);
    // The pattern admits digits only, but also an empty text, so the copies text handed back can
    // be empty. It stays a string here and is not converted to a number.
    edCopy->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCopy));
    edCopy->setAlignment(Qt::AlignRight);
    cbCollate = new QCheckBox(pnlPrinter);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(cbPrinterName, 1);
    printerRow->addWidget(btnPrinter);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(lblCopies);
    copiesRow->addWidget(edCopy);
    copiesRow->addWidget(cbCollate);
    auto* printerLayout = new QVBoxLayout(pnlPrinter);
    printerLayout->addLayout(printerRow);
    printerLayout->addLayout(copiesRow);
    // The printer is switched before the list is touched. If SetPrinterIndex throws, the list
    // still shows the earlier choice; otherwise both end on the same index.
    connect(btnPrinter, &QPushButton::clicked, this, [this] {
        const int chosen = RunPrinterSetup(cbPrinterName->currentIndex());
        if (chosen < 0) return;
        try {
            Printer().SetPrinterIndex(chosen);
        } catch (const std::exception&) {
            // Not one of our printers: the list keeps its choice.
            return;
        }
        cbPrinterName->setCurrentIndex(chosen);
    });

    pnlExport = new QWidget(this);
    lblSaveAs = new QLabel(pnlExport);
    cbExportType = new QComboBox(pnlExport);
    lblFileName = new QLabel(pnlExport);
    edFileName = new QLineEdit(QStringLiteral("REPORT"), pnlExport);
    pnlFileName = new QToolButton(pnlExport);
    pnlFileName->setText(QStringLiteral("..."));
    cbSeparateFile = new QCheckBox(pnlExport);
    cbSeparateFile->setEnabled(false);  // until a format is chosen
    auto* exportLayout = new QFormLayout(pnlExport);
    exportLayout->addRow(lblSaveAs, cbExportType);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFileName, 1);
    fileRow->addWidget(pnlFileName);
    exportLayout->addRow(lblFileName, fileRow);
    exportLayout->addRow(cbSeparateFile);
    // Fires for a choice in the list and for a change made by code, unless signals are blocked, as
    // SetFormats and SelectFormat do. An index of -1 is ignored by SelectFormat.
    connect(cbExportType, &QComboBox::currentIndexChanged, this,
            [this](int index) { SelectFormat(index); });
    connect(pnlFileName, &QToolButton::clicked, this, [this] { PickFileName(); });

    gbPageRange = new QGroupBox(this);
    rbAll = new QRadioButton(gbPageRange);
    rbCurrent = new QRadioButton(gbPageRange);
    rbEven = new QRadioButton(gbPageRange);
    rbOdd = new QRadioButton(gbPageRange);
    rbRange = new QRadioButton(gbPageRange);
    edPages = new QLineEdit(gbPageRange);
    lblPrompt = new QLabel(gbPageRange);
    lblPrompt->setWordWrap(true);
    rbAll->setChecked(true);
    auto* rangeLayout = new QVBoxLayout(gbPageRange);
    for (QRadioButton* rb : {rbAll, rbCurrent, rbEven, rbOdd}) rangeLayout->addWidget(rb);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(rbRange);
    pagesRow->addWidget(edPages, 1);
    rangeLayout->addLayout(pagesRow);
    rangeLayout->addWidget(lblPrompt);
    // Lets eventFilter see the edit's mouse and focus events, which select the range button. The
    // connection below is the opposite direction: it listens to clicked, which setChecked does not
    // emit, so the two do not call each other in a loop.
    edPages->installEventFilter(this);
    connect(rbRange, &QRadioButton::clicked, this, [this] { edPages->setFocus(); });

    btnOk = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlPrinter);
    layout->addWidget(pnlExport);
    layout->addWidget(gbPageRange);
    layout->addLayout(buttons);
    // The unused panel is hidden, not removed; the layout then gives it no space.
    pnlPrinter->setVisible(mode == TMode::smPrint);
    pnlExport->setVisible(mode == TMode::smExport);
    FillStringsFromRes();
}

// Entering the pages field, by mouse or keyboard, implies the page-range choice. The event is
// passed on to the base class and not consumed, so the edit still places its cursor and takes the
// focus.
bool TfrmPrintSetup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edPages &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
        rbRange->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

// Can be called repeatedly: it only overwrites texts and leaves selections and entered values
// alone.
void TfrmPrintSetup::FillStringsFromRes() {
    auto text = [this](int n) { return GetString(LangShift, n); };
    setWindowTitle(
        text(FMode == TMode::smPrint ? msg::PrintSetupCaption : msg::ExportSetupCaption));
    btnPrinter->setText(text(msg::PropertyButton));
    lblCopies->setText(text(msg::Copies));
    cbCollate->setText(text(msg::Collate));
    gbPageRange->setTitle(text(msg::PageRange));
    // The order is tied to the message tables: the five captions have consecutive numbers from
    // PageRangeName, so rbAll takes +0 and rbRange +4. Reordering the array would put captions on
    // the wrong buttons.
    QRadioButton* const ranges[] = {rbAll, rbCurrent, rbEven, rbOdd, rbRange};
    for (int i = 0; i < 5; ++i) ranges[i]->setText(text(msg::PageRangeName + i));
    lblPrompt->setText(Format(text(msg::PageRangePrompt), {QStringLiteral("\n")}));
    lblSaveAs->setText(text(msg::SaveAs));
    lblFileName->setText(text(msg::File) + QLatin1Char(':'));
    cbSeparateFile->setText(text(msg::SeparateFiles));
    btnOk->setText(text(msg::Ok));
    btnCancel->setText(text(msg::Cancel));
}

// Replaces the whole list. An index of -1 leaves no printer selected, and Execute then reports -1
// as the printer index.
void TfrmPrintSetup::SetPrinters(const QStringList& printers, int index) {
    cbPrinterName->clear();
    const QIcon icon = PrinterIcon();
    for (const QString& name : printers) cbPrinterName->addItem(icon, name);
    cbPrinterName->setCurrentIndex(index);
}

// Signals are blocked because filling an empty combo box selects its first item by itself. Without
// the blocker that would run SelectFormat, enabling the separate-file box and changing the file
// name's extension before the user has chosen anything.
void TfrmPrintSetup::SetFormats(const std::vector<TExportFormat>& formats) {
    FFormats = formats;
    const QSignalBlocker blocker(cbExportType);
    cbExportType->clear();
    for (const TExportFormat& format : formats)
        cbExportType->addItem(ExportFormatIcon(format.Extension), format.Name);
    cbExportType->setCurrentIndex(formats.empty() ? -1 : 0);
}

// Reached from the list's signal, where the index is already current, or directly from code, where
// the list must follow. The blocker in the second case keeps setCurrentIndex from calling this
// method again. An index outside FFormats changes nothing.
void TfrmPrintSetup::SelectFormat(int index) {
    if (index < 0 || index >= int(FFormats.size())) return;
    if (cbExportType->currentIndex() != index) {
        const QSignalBlocker blocker(cbExportType);
        cbExportType->setCurrentIndex(index);
    }
    cbSeparateFile->setEnabled(true);
    edFileName->setText(
        FileNameWithExtension(edFileName->text(), FFormats[size_t(index)].Extension));
}

// Needs a selected format and otherwise shows no dialog. For a format with name and extension
// "PDF" the filter starts "PDF (*.pdf)|*.pdf|", followed by the all-files entry; QtFilter then
// turns it into Qt's form. The chosen name is taken as returned, without adding an extension, and
// an empty answer keeps the old one.
void TfrmPrintSetup::PickFileName() {
    const int index = cbExportType->currentIndex();
    if (index < 0 || index >= int(FFormats.size())) return;
    const TExportFormat& format = FFormats[size_t(index)];
    const QString pattern = QStringLiteral("*.") + format.Extension.toLower();
    const QString filter = format.Name + QStringLiteral(" (") + pattern + QStringLiteral(")|") +
                           pattern + QLatin1Char('|') + GetString(LangShift, msg::AllFilesFilter);
    const QString chosen = RunSaveDialog(GetString(LangShift, msg::SavePageTitle),
                                         edFileName->text(), QtFilter(filter));
    if (!chosen.isEmpty()) edFileName->setText(chosen);
}

// Radio buttons with the same parent exclude each other, so at most one entry of the table
// matches. The pages text is copied for every kind, not just prPages, and is not parsed here.
TPageRangeChoice TfrmPrintSetup::RangeChoice() const {
    TPageRangeChoice choice;
    const std::pair<QRadioButton*, TPageRangeKind> kinds[] = {
        {rbAll, TPageRangeKind::prAll},
        {rbCurrent, TPageRangeKind::prCurrent},
        {rbEven, TPageRangeKind::prEven},
        {rbOdd, TPageRangeKind::prOdd},
        {rbRange, TPageRangeKind::prPages}};
    for (const auto& [button, kind] : kinds)
        if (button->isChecked()) choice.Kind = kind;
    choice.Pages = edPages->text();
    return choice;
}

// The current printer is noted before the dialog runs, since the "Property..." button switches it
// at once and not on OK. If it cannot be read, current stays -1 and a cancel has nothing to
// restore.
bool TWidgetPrintSetup::Execute(const TPrintSetupRequest& request, TPrintSetupChoices& choices) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smPrint);
    dialog.LangShift = request.LangShift;
    dialog.FillStringsFromRes();
    dialog.SetPrinters(request.Printers, request.PrinterIndex);
    dialog.edCopy->setText(choices.CopiesText);
    dialog.cbCollate->setChecked(choices.Collate);
    int current = -1;
    try {
        current = Printer().PrinterIndex();
    } catch (const std::exception&) {}
    if (dialog.exec() != QDialog::Accepted) {
        // "Property..." may have made another printer current: a cancel takes that back.
        try {
            if (current >= 0 && Printer().PrinterIndex() != current)
                Printer().SetPrinterIndex(current);
        } catch (const std::exception&) {}
        return false;
    }
    // Taken from the list, so it counts in the order of request.Printers.
    choices.PrinterIndex = dialog.cbPrinterName->currentIndex();
    choices.CopiesText = dialog.edCopy->text();
    choices.Collate = dialog.cbCollate->isChecked();
    choices.Range = dialog.RangeChoice();
    return true;
}

bool TWidgetExportSetup::Execute(const TExportSetupRequest& request, TExportSetupChoices& choices) {
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smExport);
    dialog.LangShift = request.LangShift;
    dialog.FillStringsFromRes();
    dialog.SetFormats(request.Formats);
    dialog.edFileName->setText(request.FileName);
    if (dialog.exec() != QDialog::Accepted) return false;
    // An empty format list has the current index -1, which is reported as 0, the entry of the
    // prepared report.
    choices.FormatIndex = std::max(0, dialog.cbExportType->currentIndex());
    choices.FileName = dialog.edFileName->text();
    choices.SeparateFiles = dialog.cbSeparateFile->isChecked();
    choices.Range = dialog.RangeChoice();
    return true;
}

}  // namespace klv
