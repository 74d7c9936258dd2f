/*
 * Builds a tabbed settings window in code, loads a TReportSettings into its widgets and reads one
 * back. EditReportSettings drives it: it gathers printers and paper extents, calls SetSettings,
 * runs the dialog and passes Settings() to ApplyReportSettings, so a cancelled dialog leaves the
 * report as it was. In between the widgets hold the state, apart from FExtents, the size behind
 * each paper row, and FPicture, the chosen background. Lists, radio buttons and check boxes stand
 * for enum values by position, so their order of creation matters. The preview keeps no data of
 * its own and reads the widgets anew at each paint.
 */
#include "designer/ReportSettingsDialog.h"

#include "controls/ColorButton.h"
#include "controls/ColorsCombo.h"
#include "controls/DrawnPicture.h"
#include "controls/FontCombos.h"
#include "controls/GuardedCommand.h"
#include "dialogs/PictureEditor.h"
#include "model/Kalvento.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/Rect.h"
#include "platform/print/Printer.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace klv {

namespace {

// The paper list has one row per paper size in ordinal order, so the enum value doubles as the row
// number.
constexpr int kCustomPaperRow = int(TKlvPaperSize::psCustom);

// The band boxes in the order the Bands page shows them: (index in kSettingsFixedBands,
// include caption, sub-box caption).
struct TBandRow {
    // Index into cbInclude, cbNewPage and the Band arrays of TReportSettings. It differs from the
    // place on the page: the second row shown is band 3.
    int Band;
    int Include;
    int Sub;
};
// The rows may change places, but each index from 0 to 3 must occur once: BandsPage creates the
// boxes from this table, and SetSettings, Settings and UpdateEnabled use all four pairs.
const TBandRow kBandRows[] = {
    {0, msg::BandsPage + 1, msg::BandsPage + 2},  // report title, on new page
    {3, msg::BandsPage + 3, msg::BandsPage + 2},  // report summary, on new page
    {1, msg::BandsPage + 4, msg::BandsPage + 5},  // page header, on first page
    {2, msg::BandsPage + 6, msg::BandsPage + 7},  // page footer, on last page
};

// Captions of the frame sides by TKvFrameSide and of the margins by TMarginSide.
constexpr int kFrameSideCaption[] = {msg::SideLabel + 1, msg::SideLabel + 5, msg::SideLabel,
                                     msg::SideLabel + 4};
// The same four texts appear in both tables in different orders: margins run left, top, right,
// bottom, the frame sides above top, bottom, left, right. SideLabel + 2 and + 3 are absent because
// they caption the paper's width and height edits.
constexpr int kMarginCaption[] = {msg::SideLabel, msg::SideLabel + 1, msg::SideLabel + 4,
                                  msg::SideLabel + 5};
// The image types by TKvPicType.
constexpr int kImageTypeCaption[] = {msg::FormatNone,         msg::CenterImage,
                                     msg::StretchImage,       msg::BackgroundType + 1,
                                     msg::BackgroundType + 2, msg::BackgroundType + 3};
// The preview box by orientation (default, portrait, landscape), in its group box.
const QRect kPreviewShape[] = {{25, 16, 117, 107}, {40, 16, 90, 107}, {10, 16, 142, 107}};

// The validator restricts typing only; text put in with setText is not checked, so SetSettings can
// show whatever the settings contain. The pattern accepts an empty edit and sets no upper limit on
// the number.
QLineEdit* DigitsEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Used for the preview alone, since Settings() returns the texts as typed. toInt gives 0 for an
// empty edit and for a number beyond the int range, such as 99999999999.
int NumberIn(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

// The drawing order matters: the white rectangle starts at y 10, inside the grey one that runs
// from 6 to 12, so it must come last to show in front.
QPixmap PrinterPicture() {
    return DrawnPicture({18, 16}, [](QPainter& p) {
        p.drawRect(4, 1, 9, 5);
        p.setBrush(Qt::lightGray);
        p.drawRect(1, 6, 15, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 9, 5);
    });
}

// A sheet drawn upright, across or with both outlines for the default orientation.
QPixmap OrientationPicture(TKlvPrinterOrientation orientation) {
    return DrawnPicture({40, 40}, [orientation](QPainter& p) {
        const QRect upright(10, 4, 22, 31), across(4, 10, 31, 22);
        if (orientation != TKlvPrinterOrientation::spoLandscape) p.drawRect(upright);
        if (orientation != TKlvPrinterOrientation::spoPortrait) p.drawRect(across);
        p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("A"));
    });
}

// The page preview: margins and page frame of the settings the dialog holds.
class TPagePreview : public QWidget {
public:
    // The dialog is still under construction when it passes itself in, so the reference is only
    // stored here and first read when the widget paints.
    explicit TPagePreview(const TfrmReportSet& dialog, QWidget* parent)
        : QWidget(parent), FDialog(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Computed from the edits on each paint, so a change in the dialog needs no more than an
        // update() of this widget.
        const TPreviewMargins lines = FDialog.PreviewLines();
        // Default margins hide only the dotted lines. The frame below is still placed by the
        // numbers in the margin edits.
        if (!FDialog.cbDefaultMargins->isChecked()) {
            painter.setPen(QPen(Qt::green, 1, Qt::DotLine));
            for (int x : {lines.Left, lines.Right}) painter.drawLine(x, 0, x, height());
            for (int y : {lines.Top, lines.Bottom}) painter.drawLine(0, y, width(), y);
        }
        painter.setPen(QPen(ToQColor(FDialog.cbFrameColor->ColorValue()), 1));
        // In the order of cbFrameSide: top, bottom, left, right. The frame is painted after the
        // margins, so a ticked side covers the dotted line it shares its place with.
        const QLine sides[] = {{lines.Left, lines.Top, lines.Right, lines.Top},
                               {lines.Left, lines.Bottom, lines.Right, lines.Bottom},
                               {lines.Left, lines.Top, lines.Left, lines.Bottom},
                               {lines.Right, lines.Top, lines.Right, lines.Bottom}};
        for (int side = 0; side < 4; ++side)
            if (FDialog.cbFrameSide[side]->isChecked()) painter.drawLine(sides[side]);
    }

private:
    const TfrmReportSet& FDialog;
};

}  // namespace

// All pages are built before any text or state is set: FillStringsFromRes writes to the rows of
// the paper and source lists, and UpdateEnabled touches widgets on two pages. The paper rows get
// their real sizes only when SetSettings stores the extents and fills the texts again.
TfrmReportSet::TfrmReportSet(const QStringList& printers, QWidget* parent)
    : QDialog(parent), FPrinters(printers) {
    setObjectName(QStringLiteral("TfrmReportSet"));
    FTexts.Add(this, msg::ReportSetCaption);
    auto* main = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    main->addWidget(pcPages, 1);
    const std::pair<QWidget* (TfrmReportSet::*)(), int> pages[] = {
        {&TfrmReportSet::CommonPage, msg::CommonPage},
        {&TfrmReportSet::BandsPage, msg::BandsPage},
        {&TfrmReportSet::PageSetupPage, msg::PageSetupPage},
        {&TfrmReportSet::OtherPage, msg::OtherPage}};
    // The pages come without a parent and the tab widget takes ownership. Each tab starts with an
    // empty caption; its index is registered in FTexts together with the message id, and the
    // caption comes with the next Fill.
    for (const auto& [build, caption] : pages)
        FTexts.AddTab(pcPages, pcPages->addTab((this->*build)(), {}), caption);
    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));
    FillStringsFromRes();
    UpdateEnabled();
}

// Message ids run parallel to the edits: DocumentProperty + 0 captions the author and + 4 the
// comments. A new order here also needs the same order in SetSettings and in the numbered reads of
// Settings.
QWidget* TfrmReportSet::CommonPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (int i = 0; i < 4; ++i) {
        edProperty[i] = new QLineEdit(page);
        auto* label = new QLabel(page);
        FTexts.Add(label, msg::DocumentProperty + i);
        form->addRow(label, edProperty[i]);
    }
    memComments = new QPlainTextEdit(page);
    auto* label = new QLabel(page);
    FTexts.Add(label, msg::DocumentProperty + 4);
    form->addRow(label, memComments);
    return page;
}

QWidget* TfrmReportSet::BandsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    // Grid lines follow the table, array places follow row.Band, so code outside this page need
    // not know the display order.
    for (const TBandRow& row : kBandRows) {
        cbInclude[row.Band] = new QCheckBox(page);
        cbNewPage[row.Band] = new QCheckBox(page);
        FTexts.Add(cbInclude[row.Band], row.Include);
        FTexts.Add(cbNewPage[row.Band], row.Sub);
        grid->addWidget(cbInclude[row.Band], line, 0);
        grid->addWidget(cbNewPage[row.Band], line++, 1);
        // UpdateEnabled also reaches printer and margin widgets that a later page creates, so no
        // band box may be ticked in code before the constructor has built all pages.
        connect(cbInclude[row.Band], &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    }
    // After the loop `line` is 4, the first empty grid row; giving it the stretch keeps the boxes
    // together at the top.
    grid->setRowStretch(line, 1);
    return page;
}

QWidget* TfrmReportSet::PageSetupPage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* sub = new QTabWidget(page);
    layout->addWidget(sub, 1);
    // pbPreview is the last widget this page creates, hence the null test for signals that come
    // earlier. The connections keep copies of the lambda, which holds only `this`, so they outlive
    // this function.
    auto repaintPreview = [this] {
        if (pbPreview) pbPreview->update();
    };

    // Printer.
    auto* printer = new QWidget;
    auto* printerLayout = new QVBoxLayout(printer);
    rbDefaultPrinter = new QRadioButton(printer);
    rbSpecifiedPrinter = new QRadioButton(printer);
    FTexts.Add(rbDefaultPrinter, msg::PrinterPage + 1);
    FTexts.Add(rbSpecifiedPrinter, msg::PrinterPage + 2);
    lbPrinters = new QListWidget(printer);
    const QIcon printerIcon(PrinterPicture());
    for (const QString& name : FPrinters) new QListWidgetItem(printerIcon, name, lbPrinters);
    rbDefaultPrinter->setChecked(true);
    printerLayout->addWidget(rbDefaultPrinter);
    printerLayout->addWidget(rbSpecifiedPrinter);
    printerLayout->addWidget(lbPrinters, 1);
    // The two radio buttons share a parent and exclude each other, so this one's toggled signal
    // reports a switch in either direction.
    connect(rbSpecifiedPrinter, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    FTexts.AddTab(sub, sub->addTab(printer, {}), msg::PrinterPage);

    // Paper size.
    auto* paper = new QWidget;
    auto* paperLayout = new QGridLayout(paper);
    auto* paperLabel = new QLabel(paper);
    FTexts.Add(paperLabel, msg::PaperSizePage + 1);
    lbPaperSize = new QListWidget(paper);
    // Rows are created blank, one per paper size, and FillStringsFromRes writes name and extent
    // into them. The row number is later cast straight to TKlvPaperSize.
    for (int i = 0; i < KlvPaperSizeCount; ++i) new QListWidgetItem(lbPaperSize);
    paperLayout->addWidget(paperLabel, 0, 0, 1, 3);
    paperLayout->addWidget(lbPaperSize, 1, 0, 1, 3);
    edPaperWidth = DigitsEdit(paper);
    edPaperHeight = DigitsEdit(paper);
    int column = 0;
    for (const auto& [edit, caption] : {std::pair{edPaperWidth, msg::SideLabel + 2},
                                        std::pair{edPaperHeight, msg::SideLabel + 3}}) {
        auto* label = new QLabel(paper);
        FTexts.Add(label, caption);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(edit);
        paperLayout->addLayout(row, 2, column++);
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // The typed size stays: choosing the row this way copies no size into the edits.
            const QSignalBlocker quiet(lbPaperSize);
            lbPaperSize->setCurrentRow(kCustomPaperRow);
        });
        // Typing alone asks for no repaint. The preview follows when Enter is pressed or the edit
        // loses focus, so a 2 typed on the way to 2100 does not make the lines jump.
        connect(edit, &QLineEdit::editingFinished, this, repaintPreview);
    }
    auto* unit = new QLabel(paper);
    FTexts.Add(unit, msg::PageSetupPage + 2);
    paperLayout->addWidget(unit, 2, 2);
    auto* orientation = new QGroupBox(paper);
    FTexts.Add(orientation, msg::PaperSizePage + 2);
    auto* orientationLayout = new QHBoxLayout(orientation);
    auto* radios = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        rbOrientation[i] = new QRadioButton(orientation);
        FTexts.Add(rbOrientation[i], msg::PaperSizePage + 3 + i);
        radios->addWidget(rbOrientation[i]);
        // Changing the orientation toggles two buttons, one off and one on; reacting only to the
        // one switched on runs OrientationChosen once per change.
        connect(rbOrientation[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) OrientationChosen();
        });
    }
    imgOrientation = new QLabel(orientation);
    orientationLayout->addLayout(radios);
    orientationLayout->addWidget(imgOrientation);
    paperLayout->addWidget(orientation, 3, 0, 1, 3);
    connect(lbPaperSize, &QListWidget::currentRowChanged, this,
            [this](int row) { PaperChosen(row); });
    FTexts.AddTab(sub, sub->addTab(paper, {}), msg::PaperSizePage);

    // Paper source and duplex.
    auto* source = new QWidget;
    auto* sourceLayout = new QHBoxLayout(source);
    lbPaperSource = new QListWidget(source);
    for (int i = 0; i < KlvBinCount; ++i) new QListWidgetItem(lbPaperSource);
    sourceLayout->addWidget(lbPaperSource, 1);
    auto* duplex = new QGroupBox(source);
    FTexts.Add(duplex, msg::PaperSourcePage + 1);
    auto* duplexLayout = new QVBoxLayout(duplex);
    // By TKlvDuplex. The first entry borrows the caption of the first orientation button, as both
    // stand for the default.
    const int duplexCaption[] = {msg::PaperSizePage + 3, msg::PaperSourcePage + 2,
                                 msg::PaperSourcePage + 3, msg::PaperSourcePage + 4};
    for (int i = 0; i < 4; ++i) {
        rbDuplex[i] = new QRadioButton(duplex);
        FTexts.Add(rbDuplex[i], duplexCaption[i]);
        duplexLayout->addWidget(rbDuplex[i]);
    }
    sourceLayout->addWidget(duplex);
    FTexts.AddTab(sub, sub->addTab(source, {}), msg::PaperSourcePage);

    // Page frame.
    auto* frame = new QWidget;
    auto* frameLayout = new QGridLayout(frame);
    for (int side = 0; side < 4; ++side) {
        cbFrameSide[side] = new QCheckBox(frame);
        FTexts.Add(cbFrameSide[side], kFrameSideCaption[side]);
        frameLayout->addWidget(cbFrameSide[side], side, 0);
        // clicked reports user actions only, so ticking the boxes from SetSettings asks for no
        // repaint.
        connect(cbFrameSide[side], &QCheckBox::clicked, this, repaintPreview);
    }
    auto* frameColour = new QLabel(frame);
    FTexts.Add(frameColour, msg::PageFramePage + 1);
    cbFrameColor = new TKvColorsCombo(frame);
    cbFrameColor->OnChange = [repaintPreview](TKvColorsCombo*) { repaintPreview(); };
    frameLayout->addWidget(frameColour, 0, 1);
    frameLayout->addWidget(cbFrameColor, 1, 1);
    frameLayout->setRowStretch(4, 1);
    FTexts.AddTab(sub, sub->addTab(frame, {}), msg::PageFramePage);

    // Background.
    auto* background = new QWidget;
    auto* backgroundLayout = new QGridLayout(background);
    imgBackground = new QLabel(background);
    imgBackground->setFixedSize(100, 80);
    imgBackground->setFrameShape(QFrame::Box);
    btnPicture = new QPushButton(background);
    // Push buttons in a dialog are auto-default; with that switched off, Enter does not open the
    // picture editor.
    btnPicture->setAutoDefault(false);
    FTexts.Add(btnPicture, msg::PictureCaption);
    connect(btnPicture, &QPushButton::clicked, this, [this] { ChoosePicture(); });
    auto* backColour = new QLabel(background);
    FTexts.Add(backColour, msg::PageFramePage + 1);
    cbBackColor = new TKvColorsCombo(background);
    auto* typeLabel = new QLabel(background);
    FTexts.Add(typeLabel, msg::BackgroundType);
    cbImageType = new QComboBox(background);
    // Only the number of entries counts here, because FillStringsFromRes sets their texts. An
    // entry's position is its TKvPicType value.
    for (size_t i = 0; i < std::size(kImageTypeCaption); ++i) cbImageType->addItem(QString());
    backgroundLayout->addWidget(imgBackground, 0, 0, 2, 1);
    backgroundLayout->addWidget(btnPicture, 2, 0);
    backgroundLayout->addWidget(backColour, 0, 1);
    backgroundLayout->addWidget(cbBackColor, 1, 1);
    backgroundLayout->addWidget(typeLabel, 2, 1);
    backgroundLayout->addWidget(cbImageType, 3, 1);
    backgroundLayout->setRowStretch(4, 1);
    FTexts.AddTab(sub, sub->addTab(background, {}), msg::BackgroundPage);

    // Margins and preview beside the sub-pages.
    auto* side = new QVBoxLayout;
    cbDefaultMargins = new QCheckBox(page);
    FTexts.Add(cbDefaultMargins, msg::PageSetupPage + 1);
    connect(cbDefaultMargins, &QCheckBox::toggled, this, [this] {
        UpdateEnabled();
        pbPreview->update();
    });
    side->addWidget(cbDefaultMargins);
    auto* margins = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        edMargin[i] = DigitsEdit(page);
        auto* label = new QLabel(page);
        FTexts.Add(label, kMarginCaption[i]);
        margins->addWidget(label, i, 0);
        margins->addWidget(edMargin[i], i, 1);
        connect(edMargin[i], &QLineEdit::editingFinished, this, repaintPreview);
    }
    auto* marginUnit = new QLabel(page);
    FTexts.Add(marginUnit, msg::PageSetupPage + 2);
    margins->addWidget(marginUnit, 4, 0, 1, 2);
    side->addLayout(margins);
    auto* preview = new QGroupBox(page);
    FTexts.Add(preview, msg::PageSetupPage + 3);
    // Sized for the largest shape, so changing the orientation never moves the widgets around the
    // box. QRect::right() is left + width - 1: 10 + 142 - 1 = 151, plus 12 gives a width of 163.
    // In the same way 16 + 107 - 1 = 122, plus 10, gives a height of 132.
    preview->setFixedSize(kPreviewShape[2].right() + 12, kPreviewShape[0].bottom() + 10);
    // No layout manages the preview inside its group box. OrientationChosen sets its geometry from
    // kPreviewShape, for the first time when SetSettings loads the orientation.
    pbPreview = new TPagePreview(*this, preview);
    side->addWidget(preview);
    side->addStretch();
    layout->addLayout(side);
    return page;
}

QWidget* TfrmReportSet::OtherPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* font = new QGroupBox(page);
    FTexts.Add(font, msg::OtherPage + 1);
    auto* fontLayout = new QHBoxLayout(font);
    cbFontName = new TKvFontNamesCombo(font);
    cbFontSize = new TKvFontSizesCombo(font);
    cbFontName->SetFontSizesCombo(cbFontSize);
    fontLayout->addWidget(cbFontName, 1);
    fontLayout->addWidget(cbFontSize);
    const char* styleText[] = {"B", "I", "U"};
    for (int i = 0; i < 3; ++i) {
        btnFontStyle[i] = new QToolButton(font);
        btnFontStyle[i]->setCheckable(true);
        btnFontStyle[i]->setText(QString::fromLatin1(styleText[i]));
        QFont look = btnFontStyle[i]->font();
        look.setBold(i == 0);
        look.setItalic(i == 1);
        look.setUnderline(i == 2);
        btnFontStyle[i]->setFont(look);
        fontLayout->addWidget(btnFontStyle[i]);
    }
    btnFontColor = new TColorButton(font);
    btnFontColor->SetColorType(TColorType::ctcText);
    btnFontColor->setFixedSize(TColorButton::kWidth, TColorButton::kHeight);
    fontLayout->addWidget(btnFontColor);
    layout->addWidget(font);

    // Builds one captioned group of digit edits. The edits do not exist yet, so the caller passes
    // the addresses of the member pointers and the loop stores each new edit through them. The
    // form is returned so that the caller can add further rows.
    auto numbers = [&](int caption, std::initializer_list<std::pair<QLineEdit**, int>> edits) {
        auto* group = new QGroupBox(page);
        FTexts.Add(group, caption);
        auto* form = new QFormLayout(group);
        for (const auto& [edit, label] : edits) {
            *edit = DigitsEdit(group);
            auto* text = new QLabel(group);
            FTexts.Add(text, label);
            form->addRow(text, *edit);
        }
        layout->addWidget(group);
        return form;
    };
    numbers(msg::OtherPage + 2, {{&edBarNumber, msg::OtherPage + 3},
                                 {&edColumnSpace, msg::OtherPage + 4},
                                 {&edColumnNumber, msg::OtherPage + 5}});
    QFormLayout* numbering = numbers(msg::PageNumbering, {{&edStartAt, msg::PageNumbering + 1},
                                                          {&edCountBy, msg::PageNumbering + 2}});
    cbTwoPass = new QCheckBox(page);
    FTexts.Add(cbTwoPass, msg::PageNumbering + 3);
    // The form returned for page numbering takes this box too, which moves it from the page into
    // that group.
    numbering->addRow(cbTwoPass);
    layout->addStretch();
    return page;
}

// Changes texts only, so it can be called again without losing the chosen rows. LangShift and
// FExtents must be set beforehand: a row with an extent of 2100 by 2970 ends in "(2100 x 2970)",
// in units of 0.1 mm.
void TfrmReportSet::FillStringsFromRes() {
    FTexts.Fill(LangShift);
    for (int i = 0; i < KlvPaperSizeCount; ++i) {
        const TKlvPaperMetrics& extent = FExtents[i];
        lbPaperSize->item(i)->setText(QStringLiteral("%1  (%2 x %3)")
                                          .arg(GetString(LangShift, msg::PaperSizeName + i))
                                          .arg(extent.Width)
                                          .arg(extent.Height));
    }
    for (int i = 0; i < KlvBinCount; ++i)
        lbPaperSource->item(i)->setText(GetString(LangShift, msg::BinName + i));
    for (int i = 0; i < cbImageType->count(); ++i)
        cbImageType->setItemText(i, GetString(LangShift, kImageTypeCaption[i]));
}

void TfrmReportSet::SetSettings(const TReportSettings& s,
                                const std::array<TKlvPaperMetrics, KlvPaperSizeCount>& extents) {
    // The extents go in first, because FillStringsFromRes prints them in the paper rows and
    // choosing a paper row below copies them into the size edits.
    FExtents = extents;
    FillStringsFromRes();
    const QString properties[] = {s.Author, s.Title, s.Subject, s.Keywords};
    for (int i = 0; i < 4; ++i) edProperty[i]->setText(properties[i]);
    memComments->setPlainText(s.Comments);
    for (int i = 0; i < 4; ++i) {
        cbInclude[i]->setChecked(s.BandIncluded[i]);
        cbNewPage[i]->setChecked(s.BandNewPage[i]);
    }
    cbFontName->SetFontName(s.FontName);
    cbFontSize->setEditText(s.FontSize);
    const bool styles[] = {s.Bold, s.Italic, s.Underline};
    for (int i = 0; i < 3; ++i) btnFontStyle[i]->setChecked(styles[i]);
    btnFontColor->SetColor(s.FontColor);
    // indexOf gives -1 for a name that is not in the list, so such settings show the default
    // printer with no row chosen, just as when no printer is specified.
    const int printer = s.SpecifiedPrinter ? int(FPrinters.indexOf(s.PrinterName)) : -1;
    (printer >= 0 ? rbSpecifiedPrinter : rbDefaultPrinter)->setChecked(true);
    lbPrinters->setCurrentRow(printer);
    cbDefaultMargins->setChecked(s.DefaultMargins);
    for (int i = 0; i < 4; ++i) edMargin[i]->setText(s.Margins[i]);
    rbOrientation[int(s.Orientation)]->setChecked(true);
    OrientationChosen();
    // The row comes before the sizes. Selecting it runs PaperChosen, which overwrites both edits
    // with the row's extent; the two lines below then put the stored texts back. In the other
    // order a stored custom size would give way to the value in FExtents.
    lbPaperSize->setCurrentRow(int(s.PaperSize));
    edPaperWidth->setText(s.PaperWidth);
    edPaperHeight->setText(s.PaperHeight);
    lbPaperSource->setCurrentRow(int(s.OutputBin));
    rbDuplex[int(s.Duplex)]->setChecked(true);
    for (int side = 0; side < 4; ++side)
        cbFrameSide[side]->setChecked(s.FrameSides.Contains(TKvFrameSide(side)));
    cbFrameColor->SetColorValue(s.FrameColor);
    cbBackColor->SetColorValue(s.BackColor);
    cbImageType->setCurrentIndex(int(s.PicType));
    FPicture = s.Picture;
    ShowBackground();
    edBarNumber->setText(s.BarNumber);
    edColumnSpace->setText(s.ColumnSpace);
    edColumnNumber->setText(s.ColumnNumber);
    edStartAt->setText(s.PageNoStartAt);
    edCountBy->setText(s.PageNoCountBy);
    cbTwoPass->setChecked(s.TwoPass);
    // The boxes signal only when their state changes, so this call settles the enabled states also
    // where the loaded value equals the old one.
    UpdateEnabled();
}

TReportSettings TfrmReportSet::Settings() const {
    TReportSettings s;
    s.Author = edProperty[0]->text();
    s.Title = edProperty[1]->text();
    s.Subject = edProperty[2]->text();
    s.Keywords = edProperty[3]->text();
    s.Comments = memComments->toPlainText();
    for (int i = 0; i < 4; ++i) {
        s.BandIncluded[i] = cbInclude[i]->isChecked();
        s.BandNewPage[i] = cbNewPage[i]->isChecked();
    }
    s.FontName = cbFontName->FontName();
    s.FontSize = cbFontSize->currentText();
    s.Bold = btnFontStyle[0]->isChecked();
    s.Italic = btnFontStyle[1]->isChecked();
    s.Underline = btnFontStyle[2]->isChecked();
    s.FontColor = btnFontColor->Color();
    // "Use specified printer" without a chosen row counts as the default printer. The row test
    // also ensures that currentItem() exists in the next line.
    s.SpecifiedPrinter = rbSpecifiedPrinter->isChecked() && lbPrinters->currentRow() >= 0;
    if (s.SpecifiedPrinter) s.PrinterName = lbPrinters->currentItem()->text();
    s.DefaultMargins = cbDefaultMargins->isChecked();
    for (int i = 0; i < 4; ++i) s.Margins[i] = edMargin[i]->text();
    // Should no button be on, the struct keeps its initial spoDefault; the duplex loop below
    // leaves sdDefault in the same way.
    for (int i = 0; i < 3; ++i)
        if (rbOrientation[i]->isChecked()) s.Orientation = TKlvPrinterOrientation(i);
    // currentRow() is -1 when nothing is chosen. max turns that into 0, the first row, before the
    // cast; paper source and image type are treated alike.
    s.PaperSize = TKlvPaperSize(std::max(0, lbPaperSize->currentRow()));
    s.PaperWidth = edPaperWidth->text();
    s.PaperHeight = edPaperHeight->text();
    s.OutputBin = TKlvBin(std::max(0, lbPaperSource->currentRow()));
    for (int i = 0; i < 4; ++i)
        if (rbDuplex[i]->isChecked()) s.Duplex = TKlvDuplex(i);
    for (int side = 0; side < 4; ++side)
        if (cbFrameSide[side]->isChecked()) s.FrameSides.Include(TKvFrameSide(side));
    s.FrameColor = cbFrameColor->ColorValue();
    s.BackColor = cbBackColor->ColorValue();
    s.PicType = TKvPicType(std::max(0, cbImageType->currentIndex()));
    s.Picture = FPicture;
    s.BarNumber = edBarNumber->text();
    s.ColumnSpace = edColumnSpace->text();
    s.ColumnNumber = edColumnNumber->text();
    s.PageNoStartAt = edStartAt->text();
    s.PageNoCountBy = edCountBy->text();
    s.TwoPass = cbTwoPass->isChecked();
    return s;
}

// The box size comes from the widget, so the same numbers give other lines after the orientation
// has changed its shape. Paper width and height are passed as typed and are not swapped for
// landscape. An empty size edit counts as 0, for which PreviewMargins puts both lines of that
// direction at 0.
TPreviewMargins TfrmReportSet::PreviewLines() const {
    return PreviewMargins(pbPreview->width(), pbPreview->height(), NumberIn(edPaperWidth),
                          NumberIn(edPaperHeight),
                          {NumberIn(edMargin[msLeft]), NumberIn(edMargin[msTop]),
                           NumberIn(edMargin[msRight]), NumberIn(edMargin[msBottom])});
}

// Runs on each change of the current row, from the user or from SetSettings. The range test comes
// first because the list reports -1 when it has no current row, and FExtents is indexed by the
// row.
void TfrmReportSet::PaperChosen(int row) {
    if (row < 0 || row >= KlvPaperSizeCount) return;
    // setText does not count as typing, so the list keeps the chosen row.
    edPaperWidth->setText(QString::number(FExtents[row].Width));
    edPaperHeight->setText(QString::number(FExtents[row].Height));
    pbPreview->update();
}

// Applies the chosen button to the picture and the preview's shape. The new geometry alters the
// width and height that PreviewLines reads, so the lines move although no number was edited.
void TfrmReportSet::OrientationChosen() {
    int chosen = 0;
    for (int i = 0; i < 3; ++i)
        if (rbOrientation[i]->isChecked()) chosen = i;
    imgOrientation->setPixmap(OrientationPicture(TKlvPrinterOrientation(chosen)));
    pbPreview->setGeometry(kPreviewShape[chosen]);
    pbPreview->update();
}

// Derives the states from the boxes alone, so it may run repeatedly and in any order with other
// changes once all pages exist. Disabled widgets keep their contents: margins typed before
// "default margins" was ticked are still returned by Settings().
void TfrmReportSet::UpdateEnabled() {
    lbPrinters->setEnabled(rbSpecifiedPrinter->isChecked());
    for (int i = 0; i < 4; ++i) {
        cbNewPage[i]->setEnabled(cbInclude[i]->isChecked());
        edMargin[i]->setEnabled(!cbDefaultMargins->isChecked());
    }
}

// Redraws the thumbnail from FPicture. The image starts white, so an empty picture shows a blank
// box instead of the previous one. In the label's fixed 100 x 80 pixels the graphic is given the
// rectangle from (1, 1) to (99, 79).
void TfrmReportSet::ShowBackground() {
    QImage image(imgBackground->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (const TGraphic* graphic = FPicture.Graphic()) {
        TRasterCanvas canvas(&image);
        graphic->Draw(canvas, TRect{1, 1, image.width() - 1, image.height() - 1});
    }
    imgBackground->setPixmap(QPixmap::fromImage(image));
}

// The editor works on FPicture, the dialog's own copy, and the thumbnail is redrawn only when it
// reports a change. The report gets the picture through Settings() after OK.
void TfrmReportSet::ChoosePicture() {
    RunGuarded([this] {
        if (KlvChangePicture(LangShift, FPicture, this)) ShowBackground();
    });
}

bool EditReportSettings(TKalvento& report, QWidget* parent, bool* layoutChanged) {
    // One list serves both the dialog and ReadReportSettings, so a printer name chosen while
    // reading is found again among the dialog's rows.
    const QStringList printers = Printer().Printers();
    std::array<TKlvPaperMetrics, KlvPaperSizeCount> extents{};
    for (int i = 0; i < KlvPaperSizeCount; ++i)
        extents[i] = SettingsPaperExtent(report, TKlvPaperSize(i));
    TfrmReportSet dialog(printers, parent);
    // Must precede SetSettings, which fills all texts in this language.
    dialog.LangShift = report.GetLanguageShift();
    dialog.SetSettings(ReadReportSettings(report, printers), extents);
    // On cancel the function returns before *layoutChanged is written, so a caller may read that
    // flag only after a result of true.
    if (dialog.exec() != QDialog::Accepted) return false;
    const bool changed = ApplyReportSettings(report, dialog.Settings());
    if (layoutChanged) *layoutChanged = changed;
    return true;
}

}  // namespace klv
