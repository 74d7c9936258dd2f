#pragma once
// Helpers of the PDF tests: a PDF filter whose pieces are placed by hand, and readers of the
// written file (objects by number, stream bytes as the /Length says).

#include "export/ExportToPDF.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/ReferenceDevice.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace klv::test {

// A PDF filter with pages of 200 x 100 units and a fixed creation date; pieces go straight
// into the collected list.
class TPdfUnderTest : public TKlvExportToPDF {
public:
    explicit TPdfUnderTest(int pages = 1, int width = 200, int height = 100) {
        intPageWidth = intTotalWidth = width;
        intPageHeight = height;
        intTotalHeight = height * pages;
        CurrentDateTime = [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); };
        StartExport();
    }
    ~TPdfUnderTest() override { EndExport(); }

    TKlvMFERecord& Add(TKlvMFERecordKind kind, int left, int top, int width = 0, int height = 0) {
        auto piece = std::make_unique<TKlvMFERecord>();
        piece->Kind = kind;
        piece->Left = left;
        piece->Top = top;
        piece->Width = width;
        piece->Height = height;
        piece->BackColor = clWhite;
        KlvERecords.push_back(std::move(piece));
        return *KlvERecords.back();
    }
    TKlvMFERecord& Text(int left, int top, const QString& text,
                        const QString& face = QStringLiteral("Arial")) {
        TKlvMFERecord& piece = Add(TKlvMFERecordKind::rkText, left, top, 40, 12);
        piece.Text = text;
        piece.Font.SetName(face);
        piece.Font.SetSize(10);
        piece.Font.SetCharset(ANSI_CHARSET);
        piece.Font.SetColor(clBlack);
        return piece;
    }
    TKlvMFERecord& Picture(int left, int top, const QImage& image) {
        TKlvMFERecord& piece =
            Add(TKlvMFERecordKind::rkPicture, left, top, image.width(), image.height());
        piece.Bitmap = std::make_unique<TBitmap>(image);
        return piece;
    }
    // Writes the file and returns its bytes.
    QByteArray Write() {
        const QString path = FDir.filePath(QStringLiteral("out.pdf"));
        SaveToFile(path);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QString Path() const { return FDir.filePath(QStringLiteral("out.pdf")); }

private:
    QTemporaryDir FDir;
};

// Exports recorded pages of one size into one file as the export driver does: the pages stack
// from the top of the output surface, each walked with its own offset.
inline void ExportPages(TKlvExportToPDF& pdf, const std::vector<TMetafile>& pages,
                        const QString& fileName) {
    const int width = pages.empty() ? 0 : pages.front().Width();
    const int height = pages.empty() ? 0 : pages.front().Height();
    pdf.intPageWidth = pdf.intTotalWidth = width;
    pdf.intPageHeight = height;
    pdf.intTotalHeight = height * int(pages.size());
    TReferenceDevice device;
    pdf.StartExport();
    for (size_t k = 0; k < pages.size(); ++k) {
        pdf.NewPage(int(k), 0);
        pdf.intOffsetX = 0;
        pdf.intOffsetY = int(k) * height;
        EnumerateIntoFilter(pages[k], device, pdf);
        pdf.PageProcessed(pages[k]);
    }
    pdf.SaveToFile(fileName);
    pdf.EndExport();
}

// The text of object `n` ("n 0 obj" up to and including its "endobj"), empty when missing.
inline QByteArray PdfObject(const QByteArray& pdf, int n) {
    const QByteArray head = "\r\n" + QByteArray::number(n) + " 0 obj\r\n";
    const qsizetype at = pdf.indexOf(head);
    if (at < 0) return {};
    const qsizetype end = pdf.indexOf("endobj\r\n", at + head.size());
    return pdf.mid(at + 2, end + 8 - at - 2);
}

// Offsets of the cross-reference entries, by object number (entry 0: the free entry).
inline std::vector<qint64> XrefOffsets(const QByteArray& pdf) {
    std::vector<qint64> offsets;
    const qsizetype at = pdf.lastIndexOf("\r\nxref\r\n");
    if (at < 0) return offsets;
    const QList<QByteArray> lines = pdf.mid(at + 8).split('\n');
    const int count = lines.value(0).trimmed().split(' ').value(1).toInt();
    for (int i = 1; i <= count; ++i) offsets.push_back(lines.value(i).left(10).toLongLong());
    return offsets;
}

}  // namespace klv::test
