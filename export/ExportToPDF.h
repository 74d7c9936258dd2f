#pragma once
// TKlvExportToPDF: the PDF filter. It takes the pieces the walker collected (texts, lines,
// pictures) in collection order, without sorting them or building a grid, and writes them at
// their own positions as a PDF 1.2 file: one PDF page per exported recorded page and bar, texts
// in the fonts of TKlvPDFFonts (each as wide as its recorded advances), lines as thin filled
// rectangles, pictures as image objects.
//
// Geometry: every exported recorded page and bar becomes a PDF page of its paper size, in the
// order the pages were walked (page by page, bars in order), as printing gives them. Recording
// units (pixels) become points by 72 / the recording's pixels per inch, written with up to two
// decimals; texts stand at their recorded reference point on their baseline, pictures at their
// recorded destination. PDF's y axis points up, so a point v units below its page's top stands
// at y = (page height - v) points per unit.
//
// The file is written in one pass (TPdfObjectWriter): objects are numbered as they are planned,
// the page content is buffered until the page closes so that its resources come first, and the
// fonts, pictures, information, page tree and cross-reference table follow the last page.
// Objects 1 (catalog), 2 (information) and 3 (page-tree root) are fixed.
//
// Memory: the destination is named only by SaveToFile, so the pages are written while they are
// walked into a body buffer (in memory up to a limit, then a private scratch file), and
// SaveToFile appends the end of the file and copies it into place. A walked page is written, and
// its pieces freed, once nothing can change it any more: a text may continue on the next page
// walked, so the page holding the last piece waits. What stays until the end is what the end needs:
// the fonts, the pictures, the page tree and the object offsets.

#include "export/ExportAttributes.h"
#include "export/PdfCompositeFonts.h"
#include "export/PdfFonts.h"
#include "export/PdfPlacement.h"

#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace klv {

class TPdfBodyBuffer;
class TPdfObjectWriter;

// Encoding of picture data. seFlate writes a zlib stream; the others write hexadecimal digits.
enum class TKlvECompression { seASCIIHex, seASCII85, seLZW, seDCT, seFlate };
// zlib level of seFlate: 1, 6, 9.
enum class TKlvECompressionMethod { cmFastest, cmNormal, cmMaxCompress };

const QStringList& KlvECompressionNames();
const QStringList& KlvECompressionMethodNames();

class TKlvExportToPDF : public TKlvExportAttributes {
public:
    // Pages per intermediate node of the page tree.
    static constexpr int MaxKids = 10;

    explicit TKlvExportToPDF(TComponent* owner = nullptr);
    ~TKlvExportToPDF() override;

    // Published: Compression (default seASCIIHex), CompressionMethod (default cmNormal),
    // UnicodeFonts (default true).
    KLV_CLASSINFO()

    TKlvECompression Compression() const { return FCompression; }
    void SetCompression(TKlvECompression value) { FCompression = value; }
    TKlvECompressionMethod CompressionMethod() const { return FCompressionMethod; }
    void SetCompressionMethod(TKlvECompressionMethod value) { FCompressionMethod = value; }
    // A text that the 8-bit code page of its font cannot hold is shown in a composite font
    // (TKlvPDFCompositeFonts) instead of losing its characters. Off, every text is written in
    // 8-bit codes of the ANSI code page, characters outside it as "?".
    bool UnicodeFonts() const { return FUnicodeFonts; }
    void SetUnicodeFonts(bool value) { FUnicodeFonts = value; }

    // Writes the collected pieces as one PDF file (replacing an existing one only once the new
    // file is complete), then discards them. Walked pages are mostly written already. Pieces are
    // not sorted and no grid is built; the destination name and the offsets are left as they are.
    // Failures (the file cannot be created or written) reach the caller.
    void SaveToFile(const QString& FileName) override;

    // The walk, which also keeps where each text and picture was recorded, and the end of each
    // walked page, which becomes a PDF page of its own.
    void StartExport() override;
    void EndExport() override;
    bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                         const TEmfRecord& EMFRecord, int nObj) override;
    void PageProcessed(const TMetafile& mf) override;

    // PDF pages of the last file written.
    int TotalPages() const { return intTotalPages; }

    // The local time written as the file's creation date; tests fix it.
    std::function<QDateTime()> CurrentDateTime = [] { return QDateTime::currentDateTime(); };

private:
    struct TPageNode {
        int Object = 0;
        QByteArray Kids;  // "p 0 R " per page
        int Count = 0;
    };
    // One PDF page: a walked page and bar, with the pieces it yielded.
    struct TSheet {
        int32_t OffsetX = 0, OffsetY = 0;  // of its pieces on the output surface
        int32_t Width = 0, Height = 0;     // of its recorded page
        double Scale = 0.75;               // points per recording unit
        std::vector<size_t> Pieces;        // indexes into KlvERecords
    };
    struct TImage {
        int Object = 0;
        std::unique_ptr<TBitmap> Bitmap;  // taken from its piece, written after the last page
    };

    // The private file the pages are written into, opened with StartJob on first use.
    TPdfObjectWriter& Body();
    // Closes the open page (if any), opens the sheet's page and writes its pieces.
    void WriteSheet(const TSheet& sheet);
    // The walked pages not yet written, in walk order: all of them, or (`all` false) those that
    // come before the page holding the last piece. Frees the pieces of the pages written.
    void WriteWalkedSheets(bool all);
    // The PDF pages of pieces placed by hand (no page walked): each piece goes to the page and
    // bar its top-left corner lies on, with empty pages kept.
    std::vector<TSheet> PlanSheets() const;
    TKlvMFERecord& PieceAt(size_t index) { return *KlvERecords[index - FPieceBase]; }
    void WritePiece(size_t index);
    // Where the piece stands: as recorded, or for a piece placed by hand its top-left corner.
    TPdfPlacement PlacementOf(size_t index) const;
    // A length in recording units, in points.
    double Pt(double units) const { return units * FSheet.Scale; }
    // PDF x and y in points of a point of the output surface on the open page.
    double PageX(double x) const { return Pt(x - FSheet.OffsetX); }
    double PageY(double y) const { return Pt(FSheet.Height - (y - FSheet.OffsetY)); }
    void ClearWalk();
    void StartJob();
    void StartPage();
    void EndPage();
    void EndJob();
    void WriteInfo();
    void WritePageTree();
    void WriteText(const TKlvMFERecord& piece, const TPdfPlacement& at);
    // Page streams, pictures and font programs: Flate at the chosen level with seFlate, else
    // hexadecimal (page streams then as they stand).
    TPdfStreamEncoding StreamEncoding() const;
    // Takes the piece's bitmap, written with the other pictures after the last page.
    void WritePicture(TKlvMFERecord& piece, const TPdfPlacement& at);
    void WriteLine(const TKlvMFERecord& piece);
    void WriteBitmap(int index, int object, const TBitmap& bitmap);
    // The pixel data of a picture stream; returns its /Length.
    std::int64_t WriteHexPixels(const TBitmap& bitmap);
    // Pages and bars the hand-placed pieces may lie on (at least one each).
    int ExportedPageCount() const;
    int ExportedBarCount() const;

    TKlvECompression FCompression = TKlvECompression::seASCIIHex;
    TKlvECompressionMethod FCompressionMethod = TKlvECompressionMethod::cmNormal;
    bool FUnicodeFonts = true;
    // The lines that open the last text (BT, fill colour, font and size, leading): most texts
    // of a page share them, so they are formatted again only when one of them changes.
    struct TTextOpening {
        TColor Color = clBlack;
        char Kind = 'F';  // F: 8-bit entry, U: composite font
        int Entry = 0;
        double Size = 0;
        QByteArray Lines;
    };
    const QByteArray& TextOpening(TColor color, char kind, int entry, double size);
    std::optional<TTextOpening> FTextOpening;
    // The font of the last text and what its texts share: most texts are in the font of the
    // text before. Entries of the file's font table stay until the file is done, so an entry
    // found once stays right; fonts that select the same glyphs share it.
    struct TTextFont {
        TFont Font;  // compared by SameLogFont
        std::shared_ptr<const TFontInstance> Instance;
        int Entry = -1;  // its 8-bit entry in tblFont, once a text needed it
    };
    TTextFont& TextFontOf(const TFont& font);
    std::optional<TTextFont> FTextFont;  // reset with the font table

    std::unique_ptr<TPdfBodyBuffer> FBody;  // the file being written, without its destination
    std::unique_ptr<TPdfObjectWriter> FBodyWriter;
    TPdfObjectWriter* FWriter = nullptr;  // FBodyWriter while the file is written
    bool FPageOpen = false;               // StartPage ran and its EndPage did not
    TKlvPDFFonts tblFont;
    TKlvPDFCompositeFonts tblCompositeFont;
    std::vector<TImage> tblImage;
    std::vector<TPageNode> lstPages;
    int intTotalPages = 0;
    int StreamObj = 0, ProcObj = 0, BodyObj = 0, ResObj = 0;  // of the open page
    TSheet FSheet;                                            // the open page

    // Pieces are numbered from the first collected since StartExport; those of written pages are
    // freed, so KlvERecords[0] (and FPlacements[0]) is piece FPieceBase.
    size_t FPieceBase = 0;
    std::vector<std::optional<TPdfPlacement>> FPlacements;  // by piece, offsets included
    std::deque<TSheet> FWalkedSheets;                       // walked, not yet written
    TPlacementFont FPlacementFont;
    bool FWalked = false;    // a page was walked since the last file
    size_t FSheetStart = 0;  // first piece of the page being walked
};

}  // namespace klv
