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

#include "export/ExportAttributes.h"
#include "export/PdfCompositeFonts.h"
#include "export/PdfFonts.h"
#include "export/PdfPlacement.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace klv {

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
    // file is complete), then discards them. Pieces are not sorted and no grid is built; the
    // destination name and the offsets are left as they are. Failures (the file cannot be
    // created or written) reach the caller.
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
        const TBitmap* Bitmap = nullptr;  // owned by its piece
    };

    // StartJob, the pages with their pieces, EndJob.
    void WriteDocument();
    // The PDF pages: the walked pages in walk order; pieces placed by hand (no page walked) go
    // to the page and bar their top-left corner lies on, with empty pages kept.
    std::vector<TSheet> PlanSheets() const;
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
    void WritePicture(const TKlvMFERecord& piece, const TPdfPlacement& at);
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
    // The fill-colour operator of the last text's colour: most texts of a page share it.
    std::optional<std::pair<TColor, QByteArray>> FTextColor;

    TPdfObjectWriter* FWriter = nullptr;  // during SaveToFile
    TKlvPDFFonts tblFont;
    TKlvPDFCompositeFonts tblCompositeFont;
    std::vector<TImage> tblImage;
    std::vector<TPageNode> lstPages;
    int intTotalPages = 0;
    int StreamObj = 0, ProcObj = 0, BodyObj = 0, ResObj = 0;  // of the open page
    TSheet FSheet;                                            // the open page

    std::vector<std::optional<TPdfPlacement>> FPlacements;  // by piece index, offsets included
    std::vector<TSheet> FWalkedSheets;
    size_t FSheetStart = 0;  // first piece of the page being walked
};

}  // namespace klv
