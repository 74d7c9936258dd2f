#pragma once
// TKlvExportToPDF: the PDF filter. It takes the pieces the walker collected (texts, lines,
// pictures) in collection order, without sorting them or building a grid, and writes them at
// their own positions as a PDF 1.2 file: one PDF page per exported recorded page, texts in the
// fonts of TKlvPDFFonts, lines as thin filled rectangles, pictures as image objects.
//
// Geometry: one recorded unit (screen pixel) is one PDF unit; a page is intTotalWidth wide (all
// bars side by side in single-file mode) and intPageHeight high. PDF's y axis points up, so a
// piece v units below its page's top stands at y = intPageHeight - v.
//
// The file is written in one pass (TPdfObjectWriter): objects are numbered as they are planned,
// the page content is buffered until the page closes so that its resources come first, and the
// fonts, pictures, information, page tree and cross-reference table follow the last page.
// Objects 1 (catalog), 2 (information) and 3 (page-tree root) are fixed.

#include "export/ExportAttributes.h"
#include "export/PdfFonts.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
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

    // Published: Compression (default seASCIIHex), CompressionMethod (default cmNormal).
    KLV_CLASSINFO()

    TKlvECompression Compression() const { return FCompression; }
    void SetCompression(TKlvECompression value) { FCompression = value; }
    TKlvECompressionMethod CompressionMethod() const { return FCompressionMethod; }
    void SetCompressionMethod(TKlvECompressionMethod value) { FCompressionMethod = value; }

    // Writes the collected pieces as one PDF file (replacing an existing one only once the new
    // file is complete), then discards them. Pieces are not sorted and no grid is built; the
    // destination name and the offsets are left as they are. Failures (the file cannot be
    // created or written) reach the caller.
    void SaveToFile(const QString& FileName) override;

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
    struct TImage {
        int Object = 0;
        const TBitmap* Bitmap = nullptr;  // owned by its piece
    };

    // StartJob, the pages with their pieces, EndJob.
    void WriteDocument();
    void StartJob();
    void StartPage();
    void EndPage();
    void EndJob();
    void WriteInfo();
    void WritePageTree();
    void WriteText(const TKlvMFERecord& piece);
    void WritePicture(const TKlvMFERecord& piece);
    void WriteLine(const TKlvMFERecord& piece);
    void WriteBitmap(int index, int object, const TBitmap& bitmap);
    // The pixel data of a picture stream; returns its /Length.
    std::int64_t WriteHexPixels(const TBitmap& bitmap);
    std::int64_t WriteFlatePixels(const TBitmap& bitmap);
    // PDF y of a piece's top: the page height less the top's distance below its page's top
    // (Top mod intPageHeight; a negative Top stands above the page).
    std::int64_t PageY(int top) const;
    // PDF pages the exported recorded pages make (at least one).
    int ExportedPageCount() const;

    TKlvECompression FCompression = TKlvECompression::seASCIIHex;
    TKlvECompressionMethod FCompressionMethod = TKlvECompressionMethod::cmNormal;

    TPdfObjectWriter* FWriter = nullptr;  // during SaveToFile
    TKlvPDFFonts tblFont;
    std::vector<TImage> tblImage;
    std::vector<TPageNode> lstPages;
    int intTotalPages = 0;
    int StreamObj = 0, ProcObj = 0, BodyObj = 0, ResObj = 0;  // of the open page
};

}  // namespace klv
