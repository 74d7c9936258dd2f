#include "export/ExportToPDF.h"

#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIO.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <zlib.h>

namespace klv {

namespace {

// Hexadecimal digits of picture data are written in lines of 78 (13 pixels).
constexpr qsizetype kHexLineLength = 78;

// zlib level of each TKlvECompressionMethod, in ordinal order.
constexpr int kFlateLevels[] = {1, 6, 9};

// The bitmap's pixels as rows of red, green, blue bytes, top row first.
QByteArray RgbRows(const TBitmap& bitmap) {
    const QImage& image = bitmap.Image();
    QByteArray rows;
    rows.resize(qsizetype(image.width()) * image.height() * 3);
    char* out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            *out++ = char(qRed(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qBlue(line[x]));
        }
    }
    return rows;
}

}  // namespace

const QStringList& KlvECompressionNames() {
    static const QStringList names{"seASCIIHex", "seASCII85", "seLZW", "seDCT", "seFlate"};
    return names;
}

const QStringList& KlvECompressionMethodNames() {
    static const QStringList names{"cmFastest", "cmNormal", "cmMaxCompress"};
    return names;
}

TKlvExportToPDF::TKlvExportToPDF(TComponent* owner) : TKlvExportAttributes(owner) {
    SetRecordKinds({TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkLine, TKlvMFERecordKind::rkPicture});
}

TKlvExportToPDF::~TKlvExportToPDF() = default;

const TClassInfo& TKlvExportToPDF::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TKlvExportToPDF>(QStringLiteral("TKlvExportToPDF"), &TKlvExportAttributes::StaticClassInfo())
            .Enum(QStringLiteral("Compression"), QStringLiteral("TKlvECompression"), KlvECompressionNames(),
                  &TKlvExportToPDF::Compression, &TKlvExportToPDF::SetCompression)
            .Default(TKlvECompression::seASCIIHex)
            .Enum(QStringLiteral("CompressionMethod"), QStringLiteral("TKlvECompressionMethod"),
                  KlvECompressionMethodNames(), &TKlvExportToPDF::CompressionMethod,
                  &TKlvExportToPDF::SetCompressionMethod)
            .Default(TKlvECompressionMethod::cmNormal)
            .Build();
    return info;
}

std::int64_t TKlvExportToPDF::PageY(int top) const {
    return std::int64_t(intPageHeight) - (intPageHeight > 0 ? top % intPageHeight : top);
}

int TKlvExportToPDF::ExportedPageCount() const {
    return intPageHeight > 0 ? std::max(1, intTotalHeight / intPageHeight) : 1;
}

void TKlvExportToPDF::SaveToFile(const QString& FileName) {
    QSaveFile file(FileName);
    OpenSaveFile(file);
    {
        TPdfObjectWriter writer(file);
        FWriter = &writer;
        // The table entries point at the pieces' bitmaps and fonts; none outlives the file.
        const auto release = qScopeGuard([this] {
            FWriter = nullptr;
            tblImage.clear();
            tblFont.Clear();
        });
        WriteDocument();
        writer.Flush();
    }
    CommitSaveFile(file);
    DiscardRecords();
}

void TKlvExportToPDF::WriteDocument() {
    StartJob();
    StartPage();
    const int pageCount = ExportedPageCount();
    for (const auto& piece : KlvERecords) {
        const bool isText = piece->Kind == TKlvMFERecordKind::rkText;
        const bool isLine = piece->Kind == TKlvMFERecordKind::rkLine;
        const bool isPicture = piece->Kind == TKlvMFERecordKind::rkPicture;
        if ((isText && !piece->IsTextCell()) || (isPicture && (!piece->Bitmap || piece->Bitmap->Empty())) ||
            (!isText && !isLine && !isPicture))
            continue;
        // The piece belongs to the page its top lies on; pages that yield no piece still get
        // their (empty) PDF page.
        if (intPageHeight > 0 && piece->Top >= 0) {
            const int page = std::min(piece->Top / intPageHeight, pageCount - 1);
            while (intTotalPages <= page) {
                EndPage();
                StartPage();
            }
        }
        if (isText)
            WriteText(*piece);
        else if (isPicture)
            WritePicture(*piece);
        else
            WriteLine(*piece);
    }
    while (intTotalPages < pageCount) {
        EndPage();
        StartPage();
    }
    EndJob();
}

void TKlvExportToPDF::StartJob() {
    tblFont.Clear();
    tblImage.clear();
    lstPages.clear();
    intTotalPages = 0;
    FWriter->WriteString("%PDF-1.2");
    FWriter->AddRef(1);
    FWriter->WriteString("1 0 obj");
    FWriter->WriteString("<< /Type /Catalog ");
    FWriter->WriteString("/Pages 3 0 R >> ");
    FWriter->WriteString("endobj");
}

void TKlvExportToPDF::StartPage() {
    TPdfObjectWriter& w = *FWriter;
    if (intTotalPages % MaxKids == 0) lstPages.push_back({w.GetNextRefIndex(), {}, 0});
    ++intTotalPages;
    const int page = w.GetNextRefIndex();
    TPageNode& node = lstPages.back();
    node.Kids += PdfRef(page) + ' ';
    ++node.Count;
    w.AddRef(page);
    w.WriteString(PdfObjLine(page));
    w.WriteString("<< /Type /Page ");
    w.WriteString("/Parent " + PdfRef(node.Object) + ' ');
    BodyObj = w.GetNextRefIndex();
    StreamObj = w.GetNextRefIndex();
    ProcObj = w.GetNextRefIndex();
    ResObj = w.GetNextRefIndex();
    w.WriteString("/MediaBox [0 0 " + PdfInt(intTotalWidth) + ' ' + PdfInt(intPageHeight) + "] ");
    w.WriteString("/Resources " + PdfRef(ResObj));
    w.WriteString("/Contents " + PdfRef(BodyObj) + " >> ");
    w.WriteString("endobj");
    w.AddRef(ResObj);
    w.WriteString(PdfObjLine(ResObj));
    w.SetMemStream(true);
}

void TKlvExportToPDF::EndPage() {
    TPdfObjectWriter& w = *FWriter;
    w.SetMemStream(false);
    w.WriteString("<<");
    if (tblFont.Count() > 0) {
        QByteArray fonts = "/Font << ";
        for (int i = 0; i < tblFont.Count(); ++i) fonts += "/F" + PdfInt(i) + ' ' + PdfRef(tblFont.GetFont(i)->RefIndex) + ' ';
        w.WriteString(fonts + ">>");
    }
    if (!tblImage.empty()) {
        QByteArray images = "/XObject << ";
        for (size_t i = 0; i < tblImage.size(); ++i) images += "/Im" + PdfInt(i + 1) + ' ' + PdfRef(tblImage[i].Object) + ' ';
        w.WriteString(images + ">>");
    }
    w.WriteString("/ProcSet " + PdfRef(ProcObj));
    w.WriteString(">>");
    w.WriteString("endobj");

    w.AddRef(BodyObj);
    w.WriteString(PdfObjLine(BodyObj));
    w.WriteString("<< /Length " + PdfRef(StreamObj) + " >> ");
    w.WriteString("stream");
    // The content's last line ends in CR LF; its LF is the end-of-line before "endstream" and
    // is not counted. An empty page has no content at all.
    const std::int64_t length = std::max<std::int64_t>(0, w.StreamSize() - 1);
    w.FlushContent();
    w.WriteString("endstream");
    w.WriteString("endobj");

    w.WriteIntegerObject(StreamObj, length);

    w.AddRef(ProcObj);
    w.WriteString(PdfObjLine(ProcObj));
    w.WriteString(tblImage.empty() ? "[ /PDF /Text ] " : "[ /PDF /Text /ImageC ] ");
    w.WriteString("endobj");
}

void TKlvExportToPDF::WriteText(const TKlvMFERecord& piece) {
    TPdfObjectWriter& w = *FWriter;
    const TFont& font = piece.Font;
    // A font given by its cell height has a negative point size; PDF would mirror the glyphs.
    const int size = std::abs(font.Size());
    w.WriteString("BT");
    w.WriteString(PdfColorOperator(font.Color(), false));
    const int index = tblFont.FontFromTable(w, font);
    w.WriteString("/F" + PdfInt(index) + ' ' + PdfInt(size) + " Tf");
    w.WriteString(PdfInt(size + 2) + " TL");
    w.WriteString(PdfInt(std::int64_t(piece.Left) + 10) + ' ' + PdfInt(PageY(piece.Top) - 10) + " Td (" +
                  ToAnsi(PdfLiteralBody(piece.Text)) + ") Tj ");
    w.WriteString(PdfColorOperator(clBlack, true));
    w.WriteString("ET");
}

void TKlvExportToPDF::WritePicture(const TKlvMFERecord& piece) {
    TPdfObjectWriter& w = *FWriter;
    const TBitmap& bitmap = *piece.Bitmap;
    tblImage.push_back({w.GetNextRefIndex(), &bitmap});
    const int h = bitmap.Height();
    w.WriteString("q");
    w.WriteString(PdfInt(bitmap.Width()) + " 0 0 " + PdfInt(h) + ' ' + PdfInt(std::int64_t(piece.Left) + 10) + ' ' +
                  PdfInt(PageY(piece.Top) - h) + " cm");
    w.WriteString("/Im" + PdfInt(std::int64_t(tblImage.size())) + " Do");
    w.WriteString("Q");
}

void TKlvExportToPDF::WriteLine(const TKlvMFERecord& piece) {
    TPdfObjectWriter& w = *FWriter;
    const bool fill = ColorToRGB(piece.Font.Color()) != ColorToRGB(clBlack);
    const bool stroke = ColorToRGB(piece.BackColor) != ColorToRGB(clWhite);
    if (fill) w.WriteString(PdfColorOperator(piece.Font.Color(), false));
    if (stroke) w.WriteString(PdfColorOperator(piece.BackColor, true));
    w.WriteString(PdfInt(piece.Left) + ' ' + PdfInt(PageY(piece.Top)) + ' ' +
                  PdfInt(std::int64_t(piece.Width) - 1) + ' ' + PdfInt(std::int64_t(piece.Height) - 1) + " re");
    w.WriteString("B");
    if (stroke) w.WriteString(PdfColorOperator(clWhite, true));
    if (fill) w.WriteString(PdfColorOperator(clBlack, false));
}

std::int64_t TKlvExportToPDF::WriteHexPixels(const TBitmap& bitmap) {
    const QImage& image = bitmap.Image();
    std::int64_t length = 0;
    QByteArray line;
    line.reserve(kHexLineLength + 8);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto put = [&](int byte) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 15];
    };
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            put(qRed(row[x]));
            put(qGreen(row[x]));
            put(qBlue(row[x]));
            if (line.size() >= kHexLineLength) {
                FWriter->WriteString(line);
                length += line.size() + 2;
                line.clear();
            }
        }
    }
    line += '>';
    FWriter->WriteString(line);
    return length + line.size();
}

std::int64_t TKlvExportToPDF::WriteFlatePixels(const TBitmap& bitmap) {
    const QByteArray rows = RgbRows(bitmap);
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.constData()),
                             uLong(rows.size()), kFlateLevels[static_cast<int>(FCompressionMethod)]);
    if (rc != Z_OK) throw EOutOfResources(QStringLiteral("Cannot compress a picture of the PDF file (zlib error %1)").arg(rc));
    packed.truncate(qsizetype(size));
    FWriter->WriteString(packed);
    return std::int64_t(size);
}

void TKlvExportToPDF::WriteBitmap(int index, int object, const TBitmap& bitmap) {
    TPdfObjectWriter& w = *FWriter;
    const bool flate = FCompression == TKlvECompression::seFlate;
    const int lengthObject = w.GetNextRefIndex();
    w.AddRef(object);
    w.WriteString(PdfObjLine(object));
    w.WriteString("<< ");
    w.WriteString("/Type /XObject");
    w.WriteString("/Subtype /Image");
    w.WriteString("/Name /Im" + PdfInt(index + 1));
    w.WriteString("/Width " + PdfInt(bitmap.Width()));
    w.WriteString("/Height " + PdfInt(bitmap.Height()));
    w.WriteString("/BitsPerComponent 8");
    w.WriteString("/ColorSpace /DeviceRGB");
    // Only Flate has an encoder besides hexadecimal; the other encodings write hexadecimal.
    w.WriteString(flate ? "/Filter /FlateDecode " : "/Filter /ASCIIHexDecode ");
    w.WriteString("/Length " + PdfRef(lengthObject) + " >> ");
    w.WriteString("stream");
    const std::int64_t length = flate ? WriteFlatePixels(bitmap) : WriteHexPixels(bitmap);
    w.WriteString("endstream");
    w.WriteString("endobj");
    w.WriteIntegerObject(lengthObject, length);
}

void TKlvExportToPDF::WriteInfo() {
    const TKvProperty& p = Properties();
    FWriter->AddRef(2);
    FWriter->WriteString("2 0 obj");
    auto literal = [](const QString& text) { return ToAnsi(PdfLiteralBody(text)); };
    FWriter->WriteString("<< /Creator (" + literal(ProductKey()) + ")");
    FWriter->WriteString("/CreationDate (D:" + CurrentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    FWriter->WriteString("/Title (" + literal(p.Title()) + ")");
    FWriter->WriteString("/Author (" + literal(p.Author()) + ")");
    FWriter->WriteString("/Producer (Dulcarin Kalvento)");
    FWriter->WriteString("/Keywords (" + literal(p.Keywords()) + ")");
    FWriter->WriteString("/Subject (" + literal(p.Subject()) + ") >>");
    FWriter->WriteString("endobj");
}

void TKlvExportToPDF::WritePageTree() {
    TPdfObjectWriter& w = *FWriter;
    w.AddRef(3);
    w.WriteString("3 0 obj");
    w.WriteString("<< /Type /Pages ");
    QByteArray kids = "/Kids [ ";
    for (const TPageNode& node : lstPages) kids += PdfRef(node.Object) + ' ';
    w.WriteString(kids + " ] ");
    w.WriteString("/Count " + PdfInt(intTotalPages) + " >> ");
    w.WriteString("endobj");
    for (const TPageNode& node : lstPages) {
        w.AddRef(node.Object);
        w.WriteString(PdfObjLine(node.Object));
        w.WriteString("<< /Type /Pages ");
        w.WriteString("/Kids [ " + node.Kids.chopped(1) + " ] ");
        w.WriteString("/Count " + PdfInt(node.Count) + ' ');
        w.WriteString("/Parent 3 0 R >> ");
        w.WriteString("endobj");
    }
}

void TKlvExportToPDF::EndJob() {
    EndPage();
    tblFont.WriteFonts(*FWriter);
    for (size_t i = 0; i < tblImage.size(); ++i) WriteBitmap(int(i), tblImage[i].Object, *tblImage[i].Bitmap);
    WriteInfo();
    WritePageTree();
    const std::int64_t xref = FWriter->FilePos();
    FWriter->WriteCrossRef();
    FWriter->WriteString("trailer");
    FWriter->WriteString("<< /Root 1 0 R ");
    FWriter->WriteString("/Info 2 0 R ");
    FWriter->WriteString("/Size " + PdfInt(std::int64_t(FWriter->CrossRef().size()) + 1) + " >> ");
    FWriter->WriteString("startxref");
    FWriter->WriteString(PdfInt(xref));
    FWriter->WriteString("%%EOF");
}

}  // namespace klv
