/*
 * Adds thumbnails, an outline list and text search to the page preview. The two strips are child
 * scroll areas at the left edge, deleted and built anew each time they are switched. PlaceStrips
 * then reserves their width as a viewport margin, and PreviewResize lays out the page in the space
 * that is left. Clicks on a caption or an outline entry go through the same page setter as any
 * other page change, which calls back PageChanged to move the bold mark. Search results become
 * highlight rectangles that the base class paints.
 */
#include "preview/Preview.h"

#include "controls/DrawnPicture.h"
#include "model/PrintBaseComponent.h"
#include "preview/FindDialog.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace klv {

namespace {

constexpr int kThumbWidth = 50;            // pixels
constexpr int kThumbHeight = 100;          // pixels
constexpr TColor kFoundColour = 0x00FFFF;  // yellow

// Asked anew on each call, because the width depends on the application's current style.
int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The 16 x 16 picture before every outline entry: a page with a bookmark.
QIcon OutlineIcon() {
    return QIcon(DrawnPicture(QSize(16, 16), [](QPainter& painter) {
        painter.drawRect(2, 1, 11, 13);
        painter.setBrush(Qt::red);
        painter.drawPolygon(
            QPolygon({QPoint(8, 1), QPoint(12, 1), QPoint(12, 8), QPoint(10, 6), QPoint(8, 8)}));
    }));
}

// A thumbnail's caption: clicking it shows its page in the preview.
class TThumbLabel : public QLabel {
public:
    TThumbLabel(int page, TKlvPreview* preview, QWidget* parent)
        : QLabel(QString::number(page), parent), FPage(page), FPreview(preview) {
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("color: white; background: rgb(96, 96, 96)"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // FPage counts from 1, as the caption shows it and as SetPageNumber expects it.
    void mousePressEvent(QMouseEvent*) override { FPreview->SetPageNumber(FPage); }

private:
    int FPage;
    TKlvPreview* FPreview;
};

}  // namespace

TKlvPreview::TKlvPreview(QWidget* parent) : TKlvPagePreview(parent) {}

TKlvPreview::~TKlvPreview() = default;

// A strip that does not exist counts as 0. With scroll bars of 16 pixels, the thumbnails take 16 +
// 50 + 10 = 76 and the outlines 16 + 160 = 176, together 252.
int TKlvPreview::LeftStripsWidth() const {
    return (FThumbContainer ? FThumbContainer->width() : 0) +
           (FOutlineContainer ? FOutlineContainer->width() : 0);
}

int TKlvPreview::GetLeftOffset() const { return GetOffset() + LeftStripsWidth(); }

void TKlvPreview::resizeEvent(QResizeEvent* event) {
    // The margin has to be in place before the base class positions the page beside the strips.
    PlaceStrips();
    TKlvPagePreview::resizeEvent(event);
}

// Places the strips side by side over the full height, thumbnails first. With no strip the margin
// returns to 0.
void TKlvPreview::PlaceStrips() {
    int left = 0;
    for (QScrollArea* strip : {FThumbContainer, FOutlineContainer}) {
        if (!strip) continue;
        strip->setGeometry(left, 0, strip->width(), height());
        left += strip->width();
    }
    setViewportMargins(left, 0, 0, 0);
}

// Calling this again with true rebuilds the strip for the current report and its present number of
// pages.
void TKlvPreview::SetShowThumbnails(bool value) {
    FShowThumbnails = value;
    delete FThumbContainer;
    FThumbContainer = nullptr;
    // The thumbnails and captions were deleted together with their container, so these pointers
    // must go before MarkThumbnail can use them.
    FThumbnails.clear();
    FThumbLabels.clear();
    if (value) CreateThumbnails();
    PlaceStrips();
    PreviewResize();
}

void TKlvPreview::CreateThumbnails() {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    FThumbContainer = new QScrollArea(this);
    FThumbContainer->setFixedWidth(ScrollBarWidth() + kThumbWidth + 10);
    FThumbContainer->setWidgetResizable(false);
    auto* strip = new QWidget;
    int top = 0;
    for (int i = 1; i <= report->NumPages(); ++i) {
        auto* thumb = new TKlvPagePreview(strip);
        thumb->setFrameShape(QFrame::NoFrame);
        thumb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        thumb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // This must come before SetPageNumber; otherwise each thumbnail would write its own page
        // into the report's intCurPage.
        thumb->SetMirrorsComponent(false);
        // The thumbnails are 5 pixels apart: the first is at y = 5, the second at 100 + 10 = 110,
        // the third at 215.
        thumb->setGeometry(5, top + 5 * i, kThumbWidth, kThumbHeight);
        top += kThumbHeight;
        thumb->SetReport(report);
        thumb->SetPageNumber(i);
        // The fitting zoom depends on the height of the shown page, so the page is chosen first.
        thumb->SetZoom(thumb->GetZoomFitToPage());
        auto* label = new TThumbLabel(i, this, thumb);
        label->setGeometry(0, kThumbHeight - label->sizeHint().height(), kThumbWidth,
                           label->sizeHint().height());
        FThumbnails.push_back(thumb);
        FThumbLabels.push_back(label);
    }
    // Leaves 5 pixels below the last thumbnail: three pages give 300 + 5 * 4 = 320, and the third
    // ends at 315.
    strip->resize(kThumbWidth + 10, top + 5 * (report->NumPages() + 1));
    FThumbContainer->setWidget(strip);
    MarkThumbnail(PageNumber(), true);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    FThumbContainer->show();
}

// Pages count from 1. Any other number gives nullptr, as does every number while there are no
// thumbnails.
TKlvPagePreview* TKlvPreview::Thumbnail(int page) const {
    return page >= 1 && page <= int(FThumbnails.size()) ? FThumbnails[size_t(page - 1)] : nullptr;
}

QLabel* TKlvPreview::ThumbnailLabel(int page) const {
    return page >= 1 && page <= int(FThumbLabels.size()) ? FThumbLabels[size_t(page - 1)] : nullptr;
}

void TKlvPreview::MarkThumbnail(int page, bool bold) {
    if (QLabel* label = ThumbnailLabel(page)) {
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
}

// The base class passes indices from 0, while captions are looked up from 1. Without thumbnails
// both calls do nothing.
void TKlvPreview::PageChanged(int oldPage, int newPage) {
    MarkThumbnail(oldPage + 1, false);
    MarkThumbnail(newPage + 1, true);
}

// Disabling also removes a visible strip; enabling does not bring it back, which takes a call of
// SetShowOutlines.
void TKlvPreview::SetEnableOutlines(bool value) {
    FEnableOutlines = value;
    if (!value) SetShowOutlines(false);
}

void TKlvPreview::SetShowOutlines(bool value) {
    // A request to show the strip counts as false while outlines are disabled.
    value = value && FEnableOutlines;
    FShowOutlines = value;
    delete FOutlineContainer;
    FOutlineContainer = nullptr;
    // The list belonged to the deleted container, so its pointer is cleared as well.
    FOutlineList = nullptr;
    if (value) CreateOutlines();
    PlaceStrips();
    PreviewResize();
}

void TKlvPreview::CreateOutlines() {
    TKvPrintBaseComponent* report = Report();
    if (!report) return;
    FOutlineContainer = new QScrollArea(this);
    FOutlineContainer->setFixedWidth(ScrollBarWidth() + 160);
    FOutlineContainer->setWidgetResizable(true);
    FOutlineList = new QListWidget;
    FOutlineList->setUniformItemSizes(true);
    FOutlineList->setIconSize(QSize(16, 16));
    const QIcon icon = OutlineIcon();
    const TKlvOutlines& outlines = report->Outlines();
    for (int i = 0; i < outlines.Count(); ++i) {
        auto* item = new QListWidgetItem(icon, outlines.Items(i)->Text(), FOutlineList);
        item->setSizeHint(QSize(0, 18));
        // The entry stores its index, not a pointer to the outline. A click looks the outline up
        // again and checks the range, in case the list has become shorter.
        item->setData(Qt::UserRole, i);
    }
    connect(FOutlineList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const TKlvOutlines& list = Report()->Outlines();
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && index < list.Count()) {
            // Outlines count pages and bars from 0, the setters from 1: page 4, bar 0 leads to
            // SetPageNumber(5) and SetBarNumber(1).
            SetPageNumber(list.Items(index)->PageNo() + 1);
            SetBarNumber(list.Items(index)->BarNo() + 1);
        }
        FOutlineList->clearSelection();
    });
    FOutlineContainer->setWidget(FOutlineList);
    FOutlineContainer->show();
}

// Created on first use and then kept, so the next search starts from the last inputs. The preview
// owns it as its parent.
TfrmKlvFind* TKlvPreview::FindDialog() {
    if (!dlgFind) dlgFind = new TfrmKlvFind(this);
    return dlgFind;
}

// Returns true when the dialog was accepted, whether or not anything was found. Cancelling still
// removes the earlier highlights.
bool TKlvPreview::FindText() {
    TfrmKlvFind* dialog = FindDialog();
    ClearHighlightRects();
    // Set before exec, because the dialog loads its texts as it is shown.
    dialog->LangShift = Report() ? Report()->GetLanguageShift() : 0;
    if (dialog->exec() != QDialog::Accepted) {
        PaintSurface()->update();
        return false;
    }
    FindTextOnShownPage(dialog->TextValue(), dialog->CaseSensitive(), dialog->Mode());
    return true;
}

// Replaces the highlights with the matches on the shown page. The rectangles are in page units, so
// they fit at any zoom without a new search. Without a page the old highlights are just removed.
void TKlvPreview::FindTextOnShownPage(const QString& text, bool caseSensitive, TFindMode mode) {
    ClearHighlightRects();
    if (const TPageInfo* page = ShownPage())
        for (const TRect& r : FindTextOnPage(page->Data(), text, caseSensitive, mode))
            AddHighlightRect() = TKlvPrevHighlightRect{r, kFoundColour};
    PaintSurface()->update();
}

}  // namespace klv
