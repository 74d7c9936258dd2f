#pragma once
// TKlvPreview: the page preview with a strip of page thumbnails and a list of the report's
// outline entries at its left, and a text search on the shown page.
//
// Thumbnails are live page previews of their own pages (they never move the component's current
// page); the thumbnail of the shown page has a bold caption. Outlines can be shown only while
// EnableOutlines is set; clicking an entry shows its page and bar.

#include "preview/PagePreview.h"
#include "preview/TextSearch.h"

class QListWidget;
class QLabel;

namespace klv {

class TfrmKlvFind;

class TKlvPreview : public TKlvPagePreview {
    Q_OBJECT

public:
    explicit TKlvPreview(QWidget* parent = nullptr);
    ~TKlvPreview() override;

    bool ShowThumbnails() const { return FShowThumbnails; }
    void SetShowThumbnails(bool value);
    bool EnableOutlines() const { return FEnableOutlines; }
    void SetEnableOutlines(bool value);
    bool ShowOutlines() const { return FShowOutlines; }
    void SetShowOutlines(bool value);

    // Asks for the text in the find dialog and highlights, in yellow, the text records of the
    // shown page that match. False when the dialog was cancelled (the old highlights are gone
    // either way).
    bool FindText();
    // The search of FindText with the dialog's answers given.
    void FindTextOnShownPage(const QString& text, bool caseSensitive, TFindMode mode);
    // The find dialog, made on first use and kept for the next search.
    TfrmKlvFind* FindDialog();

    int GetOffset() const override { return 20; }
    int GetLeftOffset() const override;

    QScrollArea* ThumbContainer() const { return FThumbContainer; }
    QListWidget* OutlineList() const { return FOutlineList; }
    // The thumbnail of 1-based page i, nullptr when the strip is not shown.
    TKlvPagePreview* Thumbnail(int page) const;
    QLabel* ThumbnailLabel(int page) const;

protected:
    void PageChanged(int oldPage, int newPage) override;
    int LeftStripsWidth() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateThumbnails();
    void CreateOutlines();
    void PlaceStrips();
    void MarkThumbnail(int page, bool bold);

    QScrollArea* FThumbContainer = nullptr;
    std::vector<TKlvPagePreview*> FThumbnails;
    std::vector<QLabel*> FThumbLabels;
    QScrollArea* FOutlineContainer = nullptr;
    QListWidget* FOutlineList = nullptr;
    TfrmKlvFind* dlgFind = nullptr;
    bool FShowThumbnails = false;
    bool FEnableOutlines = false;
    bool FShowOutlines = false;
};

}  // namespace klv
