/*
 * Writes the recorded texts, lines and pictures as a PDF file. During the walk ExportEMFRecord
 * notes where each piece belongs, and PageProcessed turns the page into a sheet and writes the
 * sheets that can no longer change into a memory buffer. SaveToFile writes the remaining sheets,
 * then fonts, images, document information, page tree and cross-reference table, and copies the
 * buffer to the file. If no page was walked, the sheets are planned from the records instead.
 * Pieces are numbered through the whole file, and FPieceBase is the number of the first one still
 * held.
 */
#include "export/ExportToPDF.h"

#include "export/PdfBodyBuffer.h"
#include "export/PdfDeflateWorker.h"
#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIO.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Screen.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace klv {

namespace {

// Hexadecimal digits of picture data are written in lines of 78 (13 pixels).
constexpr qsizetype kHexLineLength = 78;

// zlib level of each TKlvECompressionMethod, in ordinal order.
constexpr int kFlateLevels[] = {1, 6, 9};

// A literal string operand of 8-bit codes, every backslash and parenthesis escaped. Bytes 0 to
// 127 are ASCII in every ANSI code page and no other character becomes one of them, so this
// equals the codes of the text's literal body (PdfLiteralBody, then ToAnsi).
void WriteLiteral(TPdfObjectWriter& w, QByteArrayView codes) {
    w.WriteByte('(');
    qsizetype from = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char c = codes[i];
        if (c != '\\' && c != '(' && c != ')') continue;
        w.WriteBytes(codes.sliced(from, i - from));
        w.WriteByte('\\');
        // The next run starts at the special character itself, so it is copied right after its
        // backslash: "a(b" is written as "a", "\" and "(b".
        from = i;
    }
    w.WriteBytes(codes.sliced(from));
    w.WriteByte(')');
}

// Copies a literal's characters (without its terminating zero) to out; returns their end.
template <size_t N>
char* Put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// The bitmap's pixels as rows of red, green, blue bytes, top row first.
QByteArray RgbRows(const TBitmap& bitmap) {
    const QImage& image = bitmap.Image();
    QByteArray rows;
    // The cast comes before the multiplication, so the size of a large picture is not computed in
    // int.
    rows.resize(qsizetype(image.width()) * image.height() * 3);
    char* out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb requires an image format of 32 bits per pixel.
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
    SetRecordKinds(
        {TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkLine, TKlvMFERecordKind::rkPicture});
}

TKlvExportToPDF::~TKlvExportToPDF() = default;

const TClassInfo& TKlvExportToPDF::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToPDF>(QStringLiteral("TKlvExportToPDF"), &TKlvExportAttributes::StaticClassInfo())
            .Enum(QStringLiteral("Compression"), QStringLiteral("TKlvECompression"), KlvECompressionNames(),
                  &TKlvExportToPDF::Compression, &TKlvExportToPDF::SetCompression)
            .Default(TKlvECompression::seASCIIHex)
            .Enum(QStringLiteral("CompressionMethod"), QStringLiteral("TKlvECompressionMethod"),
                  KlvECompressionMethodNames(), &TKlvExportToPDF::CompressionMethod,
                  &TKlvExportToPDF::SetCompressionMethod)
            .Default(TKlvECompressionMethod::cmNormal)
            .Boolean(QStringLiteral("UnicodeFonts"), &TKlvExportToPDF::UnicodeFonts, &TKlvExportToPDF::SetUnicodeFonts)
            .Default(true)
            .Build();
    // clang-format on
    return info;
}

int TKlvExportToPDF::ExportedPageCount() const {
    // Integer division: a total of 3000 with pages of 1000 gives 3. The result is at least 1, also
    // for a page height of zero, so PlanSheets always has a sheet to fill.
    return intPageHeight > 0 ? std::max(1, intTotalHeight / intPageHeight) : 1;
}

int TKlvExportToPDF::ExportedBarCount() const {
    return intPageWidth > 0 ? std::max(1, intTotalWidth / intPageWidth) : 1;
}

// Returns to the state before the first page. FWriter merely points at the object FBodyWriter
// owns, and that writer writes into FBody, so they are let go in this order.
void TKlvExportToPDF::ClearWalk() {
    FWriter = nullptr;
    FBodyWriter.reset();
    FBody.reset();
    FPageOpen = false;
    // The table entries refer to the file's fonts and own its pictures.
    tblImage.clear();
    tblFont.Clear();
    tblCompositeFont.Clear();
    FTextFont.reset();
    // Piece numbers restart at 0 with the next file, together with the sheets that refer to them.
    FPieceBase = 0;
    FPlacements.clear();
    FWalkedSheets.clear();
    FWalked = false;
    FSheetStart = 0;
}

void TKlvExportToPDF::StartExport() {
    TKlvExportAttributes::StartExport();
    ClearWalk();
}

void TKlvExportToPDF::EndExport() {
    ClearWalk();
    TKlvExportAttributes::EndExport();
}

// The base class does the recording; this method finds out what it did by comparing the number of
// pieces and the length of the last text before and after the call. A new piece gets a placement
// of its own, while a run appended to the last text widens the placement that text already has.
bool TKlvExportToPDF::ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                                      const TEmfRecord& EMFRecord, int nObj) {
    const size_t before = KlvERecords.size();
    const qsizetype textBefore = before > 0 ? KlvERecords.back()->Text.size() : 0;
    const bool accepted = TKlvExportAttributes::ExportEMFRecord(DC, HandleTable, EMFRecord, nObj);
    const bool added = KlvERecords.size() > before;
    const bool continued = !added && before > 0 && KlvERecords.back()->Text.size() != textBefore;
    // A record that neither added a piece nor lengthened the last text has nothing to place.
    if (!added && !continued) return accepted;
    // A text piece holds what the walk read of the record: all of it, or after textBefore.
    const QStringView run = QStringView(KlvERecords.back()->Text).sliced(added ? 0 : textBefore);
    std::optional<TPdfPlacement> at = RecordedPlacement(EMFRecord, DC, FPlacementFont, run);
    if (at) {
        // Moves the placement from the page to the output surface, where the sheet's own origin is
        // kept as well.
        at->X += intOffsetX;
        at->Y += intOffsetY;
    }
    if (added) {
        // Keeps FPlacements parallel to KlvERecords: pieces recorded without reaching this point
        // are filled in as empty entries, for which PlacementOf falls back to the piece's corner.
        FPlacements.resize(before);
        FPlacements.push_back(at);
    } else if (at && before <= FPlacements.size() && FPlacements[before - 1]) {
        // A run that continues the last text: the text now ends where this run ends.
        TPdfPlacement& first = *FPlacements[before - 1];
        // With a text starting at 100 and a run at 150 that is 30 wide, the width becomes 150 + 30
        // - 100 = 80, including any gap between the two.
        first.Width = at->X + at->Width - first.X;
    }
    return accepted;
}

// Collects the pieces added since the previous page into a sheet with this page's offset, size and
// scale, then writes whatever is final.
void TKlvExportToPDF::PageProcessed(const TMetafile& mf) {
    TKlvExportAttributes::PageProcessed(mf);
    TSheet sheet{intOffsetX, intOffsetY, mf.Width(), mf.Height(), PdfPointsPerUnit(mf), {}};
    // A text continued from the page before stays with the page it began on.
    const size_t end = FPieceBase + KlvERecords.size();
    for (size_t i = FSheetStart; i < end; ++i) sheet.Pieces.push_back(i);
    FSheetStart = end;
    FWalkedSheets.push_back(std::move(sheet));
    FWalked = true;
    WriteWalkedSheets(false);
}

// Creates the buffer and its writer on first use and writes the start of the file, so an export
// that reaches no sheet allocates nothing.
TPdfObjectWriter& TKlvExportToPDF::Body() {
    if (!FWriter) {
        FBody = std::make_unique<TPdfBodyBuffer>();
        // Deflating the page streams beside the walk takes zlib off the report's own thread.
        FBodyWriter = std::make_unique<TPdfObjectWriter>(
            *FBody, StreamEncoding().Flate && TPdfDeflateWorker::Worthwhile());
        FWriter = FBodyWriter.get();
        StartJob();
    }
    return *FWriter;
}

void TKlvExportToPDF::WriteSheet(const TSheet& sheet) {
    // Called for its effect: StartPage and EndPage use FWriter, which is null until then.
    Body();
    // A page is closed when the next one begins; the last page stays open until EndJob closes it.
    if (FPageOpen) EndPage();
    // Copied into the member because the page methods read FSheet, and EndPage may run long after
    // the caller dropped its sheet.
    FSheet = sheet;
    StartPage();
    FPageOpen = true;
    for (size_t index : FSheet.Pieces) WritePiece(index);
}

// Writes waiting sheets in page order and then drops the pieces they used, which keeps memory
// bounded by the unwritten pages. With all false it stops at a sheet holding the newest piece.
void TKlvExportToPDF::WriteWalkedSheets(bool all) {
    const size_t end = FPieceBase + KlvERecords.size();
    while (!FWalkedSheets.empty()) {
        const TSheet& sheet = FWalkedSheets.front();
        // The last piece may still grow by a text run of the next page walked.
        if (!all && !sheet.Pieces.empty() && sheet.Pieces.back() + 1 == end) break;
        WriteSheet(sheet);
        FWalkedSheets.pop_front();
    }
    // A sheet left in the queue stopped the loop and therefore has pieces, so front() is valid.
    // With the queue empty, everything before FSheetStart has been written.
    const size_t firstKept =
        FWalkedSheets.empty() ? FSheetStart : FWalkedSheets.front().Pieces.front();
    // Turns a piece number into a count to erase: with FPieceBase 40 and firstKept 52, the first
    // 12 records go and the base becomes 52.
    const size_t done = firstKept - FPieceBase;
    KlvERecords.erase(KlvERecords.begin(), KlvERecords.begin() + std::ptrdiff_t(done));
    // FPlacements can be shorter than KlvERecords when the last pieces got no placement, hence the
    // limit.
    FPlacements.erase(FPlacements.begin(),
                      FPlacements.begin() + std::ptrdiff_t(std::min(done, FPlacements.size())));
    FPieceBase = firstKept;
}

// Cuts the output surface into page-sized sheets, used when no page was walked. Sheets are ordered
// page by page and by bar within a page, so page 1, bar 2 of 3 bars is sheet 1 * 3 + 2 = 5,
// counting from 0.
std::vector<TKlvExportToPDF::TSheet> TKlvExportToPDF::PlanSheets() const {
    const int pages = ExportedPageCount();
    const int bars = ExportedBarCount();
    // Points per pixel: 0.75 at 96 pixels per inch.
    const double scale = 72.0 / ScreenPixelsPerInch();
    std::vector<TSheet> sheets(size_t(pages) * size_t(bars));
    for (int p = 0; p < pages; ++p)
        for (int b = 0; b < bars; ++b)
            sheets[size_t(p) * size_t(bars) + size_t(b)] = {
                b * intPageWidth, p * intPageHeight, intPageWidth, intPageHeight, scale, {}};
    // Limits a coordinate to an existing sheet. With size 1000 and 3 sheets, 2500 gives 2, 3500 is
    // pulled back to 2, and a negative value gives 0.
    const auto cell = [](int32_t v, int32_t size, int count) {
        return size > 0 && v >= 0 ? std::min(v / size, count - 1) : 0;
    };
    for (size_t i = 0; i < KlvERecords.size(); ++i) {
        const TKlvMFERecord& piece = *KlvERecords[i];
        const int p = cell(piece.Top, intPageHeight, pages);
        const int b = cell(piece.Left, intPageWidth, bars);
        // The top left corner decides: a piece reaching across a page edge is still drawn on one
        // sheet.
        sheets[size_t(p) * size_t(bars) + size_t(b)].Pieces.push_back(i);
    }
    return sheets;
}

// Takes the number of a piece in the file, not its index in KlvERecords; the piece must not have
// been erased yet. Without a recorded placement the piece's top left corner is used, which
// WriteText treats as the top of the text rather than its baseline.
TPdfPlacement TKlvExportToPDF::PlacementOf(size_t index) const {
    const size_t at = index - FPieceBase;
    if (at < FPlacements.size() && FPlacements[at]) return *FPlacements[at];
    const TKlvMFERecord& piece = *KlvERecords[at];
    return {double(piece.Left), double(piece.Top), false};
}

void TKlvExportToPDF::SaveToFile(const QString& FileName) {
    // QSaveFile collects the output in a temporary file and replaces the target on commit, so an
    // exception on the way leaves an existing file untouched.
    QSaveFile file(FileName);
    OpenSaveFile(file);
    {
        // Whatever happens, the next file starts afresh.
        const auto release = qScopeGuard([this] {
            DiscardRecords();
            ClearWalk();
        });
        if (FWalked)
            WriteWalkedSheets(true);
        else
            for (const TSheet& sheet : PlanSheets()) WriteSheet(sheet);  // never empty
        EndJob();
        // What the writer still holds has to reach FBody before the body is copied.
        FWriter->Flush();
        FBody->CopyTo(file);
    }
    CommitSaveFile(file);
}

// Pieces that are no text cell, or whose bitmap is missing or empty, are passed over without
// output.
void TKlvExportToPDF::WritePiece(size_t index) {
    TKlvMFERecord& piece = PieceAt(index);
    switch (piece.Kind) {
    case TKlvMFERecordKind::rkText:
        if (piece.IsTextCell()) WriteText(piece, PlacementOf(index));
        break;
    case TKlvMFERecordKind::rkPicture:
        if (piece.Bitmap && !piece.Bitmap->Empty()) WritePicture(piece, PlacementOf(index));
        break;
    case TKlvMFERecordKind::rkLine: WriteLine(piece); break;
    default: break;  // rectangles and ellipses are not drawn
    }
}

// Writes the header and the catalog. Numbers 1 to 3 are fixed for catalog, document information
// and page tree root, so the catalog can name object 3 long before WritePageTree writes it.
void TKlvExportToPDF::StartJob() {
    tblFont.Clear();
    tblCompositeFont.Clear();
    FTextFont.reset();
    tblImage.clear();
    lstPages.clear();
    intTotalPages = 0;
    FWriter->WriteString("%PDF-1.2");
    // AddRef stands directly before an object's first line throughout, because the cross-reference
    // table must hold the offset at which the object starts.
    FWriter->AddRef(1);
    FWriter->WriteString("1 0 obj");
    FWriter->WriteString("<< /Type /Catalog ");
    FWriter->WriteString("/Pages 3 0 R >> ");
    FWriter->WriteString("endobj");
}

// Writes the page object and opens its resources object, whose contents follow in EndPage.
void TKlvExportToPDF::StartPage() {
    TPdfObjectWriter& w = *FWriter;
    // Pages hang in groups of up to MaxKids under intermediate nodes. The node's number is
    // reserved now, since the page names it as parent, but the node is written in WritePageTree,
    // when its kids are known.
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
    // Numbers for the content stream, its length, the procedure set and the resources are reserved
    // here, because the page object refers to objects that are written later.
    BodyObj = w.GetNextRefIndex();
    StreamObj = w.GetNextRefIndex();
    ProcObj = w.GetNextRefIndex();
    ResObj = w.GetNextRefIndex();
    w.WriteString("/MediaBox [0 0 " + PdfReal(Pt(FSheet.Width)) + ' ' + PdfReal(Pt(FSheet.Height)) +
                  "] ");
    w.WriteString("/Resources " + PdfRef(ResObj));
    w.WriteString("/Contents " + PdfRef(BodyObj) + " >> ");
    w.WriteString("endobj");
    w.AddRef(ResObj);
    w.WriteString(PdfObjLine(ResObj));
    // From here the drawing operators are collected in memory. They cannot go into the body yet:
    // the resources object is open, and its fonts and images are known only after the pieces are
    // written.
    w.SetMemStream(true);
}

// Completes the resources object and then writes the collected content as the page's stream,
// followed by the procedure set. The memory stream is switched off first, so that these lines
// reach the body.
void TKlvExportToPDF::EndPage() {
    TPdfObjectWriter& w = *FWriter;
    w.SetMemStream(false);
    w.WriteString("<<");
    // Lists the fonts used so far in the file, not just on this page. Their names are table
    // indexes, so /F0 means the same font on every page that lists it.
    if (tblFont.Count() + tblCompositeFont.Count() > 0) {
        QByteArray fonts = "/Font << ";
        for (int i = 0; i < tblFont.Count(); ++i)
            fonts += "/F" + PdfInt(i) + ' ' + PdfRef(tblFont.GetFont(i)->RefIndex) + ' ';
        for (int i = 0; i < tblCompositeFont.Count(); ++i)
            fonts += "/U" + PdfInt(i) + ' ' + PdfRef(tblCompositeFont.RefIndex(i)) + ' ';
        w.WriteString(fonts + ">>");
    }
    if (!tblImage.empty()) {
        QByteArray images = "/XObject << ";
        // Image names count from 1, matching WritePicture, which takes the table's size after
        // adding its entry.
        for (size_t i = 0; i < tblImage.size(); ++i)
            images += "/Im" + PdfInt(i + 1) + ' ' + PdfRef(tblImage[i].Object) + ' ';
        w.WriteString(images + ">>");
    }
    w.WriteString("/ProcSet " + PdfRef(ProcObj));
    w.WriteString(">>");
    w.WriteString("endobj");

    w.AddRef(BodyObj);
    w.WriteString(PdfObjLine(BodyObj));
    const TPdfStreamEncoding encoding = StreamEncoding();
    // The length is given as a reference to a separate object, since the deflated size is not
    // known when the dictionary is written.
    w.WriteString("<< /Length " + PdfRef(StreamObj) +
                  (encoding.Flate ? " /Filter /FlateDecode >> " : " >> "));
    w.WriteString("stream");
    // WriteDeflatedStream also ends the stream and its object and supplies the length object,
    // which the other branch does itself.
    if (encoding.Flate) {
        // As for pictures, the length counts exactly the zlib stream.
        w.WriteDeflatedStream(w.TakeContent(), encoding.Level, StreamObj);
    } else {
        // The content's last line ends in CR LF; its LF is the end-of-line before "endstream"
        // and is not counted. An empty page has no content at all.
        const std::int64_t length = std::max<std::int64_t>(0, w.StreamSize() - 1);
        w.FlushContent();
        w.WriteString("endstream");
        w.WriteString("endobj");
        w.WriteIntegerObject(StreamObj, length);
    }

    w.AddRef(ProcObj);
    w.WriteString(PdfObjLine(ProcObj));
    w.WriteString(tblImage.empty() ? "[ /PDF /Text ] " : "[ /PDF /Text /ImageC ] ");
    w.WriteString("endobj");
}

TPdfStreamEncoding TKlvExportToPDF::StreamEncoding() const {
    // The level is filled in for every encoding but matters with Flate alone; cmNormal gives level
    // 6.
    return {FCompression == TKlvECompression::seFlate,
            kFlateLevels[static_cast<int>(FCompressionMethod)]};
}

// Remembers the last font, so a series of texts in one font is realized once. The reference is
// valid until a call with a different font replaces the entry; Entry -1 means the font is not in
// tblFont yet.
TKlvExportToPDF::TTextFont& TKlvExportToPDF::TextFontOf(const TFont& font) {
    if (!FTextFont || !FTextFont->Font.SameLogFont(font))
        FTextFont = TTextFont{font, TFontEngine::Instance().Realize(font), -1};
    return *FTextFont;
}

// Writes one text as a complete text object. The text is encoded first, either as 8-bit codes or
// as runs of composite fonts, because its natural width is needed for the character spacing that
// precedes it.
void TKlvExportToPDF::WriteText(const TKlvMFERecord& piece, const TPdfPlacement& at) {
    TPdfObjectWriter& w = *FWriter;
    const TFont& font = piece.Font;
    TTextFont& shownIn = TextFontOf(font);
    // The size is the font's em as the page recorded it; a text placed by its top sits the
    // font engine's ascent higher than its baseline.
    const double size = Pt(shownIn.Instance->EmPixels());
    const double baseline = at.Baseline ? at.Y : at.Y + shownIn.Instance->TextMetric().tmAscent;
    // ASCII, which most texts are, shows in every entry and is its own code in every code page.
    const bool ascii = std::all_of(piece.Text.begin(), piece.Text.end(),
                                   [](QChar c) { return c.unicode() < 128; });
    // Composite fonts are used for texts that 8-bit codes would not show exactly. With
    // FUnicodeFonts off, every text goes through the ANSI code page.
    const bool composite = FUnicodeFonts && !ascii && !TKlvPDFFonts::ShowsExactly(font, piece.Text);
    std::vector<TKlvPDFCompositeFonts::TRun> runs;  // composite only
    QVarLengthArray<char, 256> codes;               // 8-bit only
    std::optional<double> natural;                  // thousandths of the size
    int glyphs = 0;
    if (composite) {
        runs = tblCompositeFont.Encode(w, font, piece.Text, StreamEncoding().Flate);
        if (runs.empty()) return;  // control characters only: nothing to show
        natural = 0;
        for (const TKlvPDFCompositeFonts::TRun& run : runs) {
            *natural += run.Width;
            glyphs += run.Glyphs;
        }
    } else {
        if (ascii) {
            codes.resize(piece.Text.size());
            std::transform(piece.Text.begin(), piece.Text.end(), codes.begin(),
                           [](QChar c) { return char(c.unicode()); });
        } else {
            const QByteArray ansi = ToAnsi(piece.Text);
            codes.append(ansi.constData(), ansi.size());
        }
        // Entered on first 8-bit use, so a font that appears in composite texts alone takes no
        // place in tblFont.
        if (shownIn.Entry < 0) shownIn.Entry = tblFont.FontFromTable(w, font);
        natural = tblFont.TextWidth(shownIn.Entry, {codes.constData(), codes.size()});
        glyphs = int(codes.size());
    }
    // The page recorded whole-pixel advances: the character spacing makes the text as wide as
    // it was recorded, which the PDF font's own widths miss by up to half a pixel a character.
    double spacing = 0;
    // Spreads the difference over the glyphs: a recorded width of 50 points, a natural width of
    // 4800 thousandths and size 10 make 48 points, so 4 glyphs get 0.5 each. Without a recorded
    // width or known font widths the spacing stays 0. A negative result draws the glyphs closer
    // together.
    if (natural && at.Width > 0) spacing = (Pt(at.Width) - *natural * size / 1000) / double(glyphs);
    // This runs for every text of every page: what the last text set is reused, and the numbers
    // go into one line buffer.
    w.WriteBytes(TextOpening(font.Color(), composite ? 'U' : 'F',
                             composite ? runs.front().Font : shownIn.Entry, size));
    // Room for three numbers and the fixed characters between them: 5 for " Tc" with its line end,
    // 1 blank and 4 for " Td ", 10 of the 16 spare bytes.
    char numbers[3 * kPdfRealMaxSize + 16];
    char* out = WritePdfReal(numbers, spacing);
    out = Put(out, " Tc\r\n");
    out = WritePdfReal(out, PageX(at.X));
    *out++ = ' ';
    out = WritePdfReal(out, PageY(baseline));
    out = Put(out, " Td ");
    w.WriteBytes(QByteArrayView(numbers, out - numbers));
    if (composite)
        w.WriteBytes(runs.front().Operand);
    else
        WriteLiteral(w, {codes.constData(), codes.size()});
    w.WriteBytes(" Tj ");
    w.EndLine();
    // Starts at the second run, and empty runs in the 8-bit case skip the loop. No new position is
    // needed, because showing a text moves the current point to its end.
    for (size_t k = 1; k < runs.size(); ++k) {
        w.WriteByte('/');
        w.WriteByte('U');
        w.WriteInt(runs[k].Font);
        w.WriteByte(' ');
        w.WriteReal(size);
        w.WriteBytes(" Tf");
        w.EndLine();
        w.WriteBytes(runs[k].Operand);
        w.WriteBytes(" Tj");
        w.EndLine();
    }
    // Built once and reused, since it does not depend on the text.
    static const QByteArray kClosing = PdfColorOperator(clBlack, true) + "\r\nET\r\n";
    w.WriteBytes(kClosing);
}

// Returns the lines that begin a text object and set colour, font, size and line spacing, rebuilt
// when one of the four arguments differs from the last call. For entry 3 of kind F at size 10 the
// font line is "/F3 10 Tf" and the spacing line "12 TL". The reference holds until the next call.
const QByteArray& TKlvExportToPDF::TextOpening(TColor color, char kind, int entry, double size) {
    TTextOpening& o = FTextOpening ? *FTextOpening : FTextOpening.emplace();
    if (o.Lines.isEmpty() || o.Color != color || o.Kind != kind || o.Entry != entry ||
        o.Size != size) {
        o = {color, kind, entry, size, {}};
        o.Lines = "BT\r\n" + PdfColorOperator(color, false) + "\r\n/" + kind + PdfInt(entry) + ' ' +
                  PdfReal(size) + " Tf\r\n" + PdfReal(size + 2) + " TL\r\n";
    }
    return o.Lines;
}

void TKlvExportToPDF::WritePicture(TKlvMFERecord& piece, const TPdfPlacement& at) {
    TPdfObjectWriter& w = *FWriter;
    const int width = piece.Bitmap->Width();
    const int h = piece.Bitmap->Height();
    // The bitmap moves out of the piece into tblImage, because its pixels are written in EndJob.
    // Width and height are read before this, as piece.Bitmap is null afterwards.
    tblImage.push_back({w.GetNextRefIndex(), std::move(piece.Bitmap)});
    w.WriteString("q");
    // An image fills the unit square, which this matrix scales to the picture's size. PDF measures
    // upwards from the lower left corner, so the bottom edge, at.Y + h, is the position given. The
    // surrounding q and Q confine the matrix to this picture.
    w.WriteString(PdfReal(Pt(width)) + " 0 0 " + PdfReal(Pt(h)) + ' ' + PdfReal(PageX(at.X)) + ' ' +
                  PdfReal(PageY(at.Y + h)) + " cm");
    w.WriteString("/Im" + PdfInt(std::int64_t(tblImage.size())) + " Do");
    w.WriteString("Q");
}

// Draws the line piece as a filled and outlined rectangle, with the font colour as fill and the
// background colour as outline. Colours set here are put back afterwards, to black fill and white
// outline.
void TKlvExportToPDF::WriteLine(const TKlvMFERecord& piece) {
    TPdfObjectWriter& w = *FWriter;
    const bool fill = ColorToRGB(piece.Font.Color()) != ColorToRGB(clBlack);
    const bool stroke = ColorToRGB(piece.BackColor) != ColorToRGB(clWhite);
    if (fill) w.WriteString(PdfColorOperator(piece.Font.Color(), false));
    if (stroke) w.WriteString(PdfColorOperator(piece.BackColor, true));
    w.WriteReal(PageX(piece.Left));
    w.WriteByte(' ');
    w.WriteReal(PageY(piece.Top));
    w.WriteByte(' ');
    // One pixel less than recorded: a piece 101 pixels wide spans 100, and one that is 1 pixel
    // wide becomes a rectangle of zero width.
    w.WriteReal(Pt(double(piece.Width) - 1));
    w.WriteByte(' ');
    w.WriteReal(Pt(double(piece.Height) - 1));
    w.WriteBytes(" re");
    w.EndLine();
    w.WriteString("B");
    if (stroke) w.WriteString(PdfColorOperator(clWhite, true));
    if (fill) w.WriteString(PdfColorOperator(clBlack, false));
}

// Returns the number of bytes for the stream's length, counting the line ends inside the data and
// the closing '>'.
std::int64_t TKlvExportToPDF::WriteHexPixels(const TBitmap& bitmap) {
    // Lines of 13 pixels (78 digits) across row ends, the last one shorter and closed by '>'.
    // Each chunk of whole lines is written into a buffer sized for it, as one piece.
    constexpr qsizetype kPixelsPerLine = kHexLineLength / 6;
    constexpr qsizetype kLinesPerChunk = 1024;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const QImage& image = bitmap.Image();
    // 1024 lines of 78 digits and a line end of 2 make 81920 bytes. The size must stay a whole
    // multiple of a full line, because the buffer is tested for being full only at line ends.
    QByteArray chunk(kLinesPerChunk * (kHexLineLength + 2), Qt::Uninitialized);
    char* out = chunk.data();
    qsizetype inLine = 0;
    std::int64_t length = 0;
    auto flush = [&] {
        const QByteArrayView done(chunk.constData(), out - chunk.constData());
        FWriter->WriteBytes(done);
        length += done.size();
        out = chunk.data();
    };
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The high half of the byte comes first: 200 gives 12 and 8, written as "C8".
            for (int byte : {qRed(row[x]), qGreen(row[x]), qBlue(row[x])}) {
                *out++ = kDigits[byte >> 4];
                *out++ = kDigits[byte & 15];
            }
            if (++inLine == kPixelsPerLine) {
                *out++ = '\r';
                *out++ = '\n';
                inLine = 0;
                if (out == chunk.constData() + chunk.size()) flush();
            }
        }
    }
    *out++ = '>';
    const QByteArrayView last(chunk.constData(), out - chunk.constData());
    FWriter->WriteString(last);
    return length + last.size();
}

// Writes one image under the number WritePicture reserved, which pages already refer to. The name
// /Im with index + 1 has to agree with the one used there.
void TKlvExportToPDF::WriteBitmap(int index, int object, const TBitmap& bitmap) {
    TPdfObjectWriter& w = *FWriter;
    const TPdfStreamEncoding encoding = StreamEncoding();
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
    w.WriteString(encoding.Flate ? "/Filter /FlateDecode " : "/Filter /ASCIIHexDecode ");
    w.WriteString("/Length " + PdfRef(lengthObject) + " >> ");
    w.WriteString("stream");
    // The deflated stream is made from raw RGB bytes, with no hexadecimal step, and the call also
    // writes the length object.
    if (encoding.Flate) {
        w.WriteDeflatedStream(RgbRows(bitmap), encoding.Level, lengthObject);
        return;
    }
    const std::int64_t length = WriteHexPixels(bitmap);
    w.WriteString("endstream");
    w.WriteString("endobj");
    w.WriteIntegerObject(lengthObject, length);
}

// Writes object 2, the document information, from the report's properties.
void TKlvExportToPDF::WriteInfo() {
    const TKvProperty& p = Properties();
    FWriter->AddRef(2);
    FWriter->WriteString("2 0 obj");
    // A text the ANSI code page cannot hold is, with UnicodeFonts, a UTF-16 string instead.
    auto string = [this](const QString& text) -> QByteArray {
        // Converting to ANSI and back shows whether anything is lost. If nothing is, or
        // FUnicodeFonts is off, the text is written as an escaped literal.
        if (!FUnicodeFonts || FromAnsi(ToAnsi(text)) == text)
            return '(' + ToAnsi(PdfLiteralBody(text)) + ')';
        // FE FF marks big-endian UTF-16, so the high byte of each unit goes first: the character
        // U+0416 gives the bytes FE FF 04 16.
        QByteArray utf16 = "\xFE\xFF";
        for (QChar c : text) utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return '<' + PdfHex(utf16) + '>';
    };
    FWriter->WriteString("<< /Creator " + string(ProductKey()));
    FWriter->WriteString("/CreationDate (D:" +
                         CurrentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                         ")");
    FWriter->WriteString("/Title " + string(p.Title()));
    FWriter->WriteString("/Author " + string(p.Author()));
    FWriter->WriteString("/Producer (Dulcarin Kalvento)");
    FWriter->WriteString("/Keywords " + string(p.Keywords()));
    FWriter->WriteString("/Subject " + string(p.Subject()) + " >>");
    FWriter->WriteString("endobj");
}

// Writes a tree of two levels: object 3 lists the intermediate nodes, and each node lists its
// pages. It has to follow the last StartPage, which may still add a page or a node.
void TKlvExportToPDF::WritePageTree() {
    TPdfObjectWriter& w = *FWriter;
    w.AddRef(3);
    w.WriteString("3 0 obj");
    w.WriteString("<< /Type /Pages ");
    QByteArray kids = "/Kids [ ";
    for (const TPageNode& node : lstPages) kids += PdfRef(node.Object) + ' ';
    w.WriteString(kids + " ] ");
    // The root counts the pages below it, not the nodes it lists.
    w.WriteString("/Count " + PdfInt(intTotalPages) + " >> ");
    w.WriteString("endobj");
    for (const TPageNode& node : lstPages) {
        w.AddRef(node.Object);
        w.WriteString(PdfObjLine(node.Object));
        w.WriteString("<< /Type /Pages ");
        // The node's kids follow the blank that ends its own number's column: two blanks open
        // the list.
        w.WriteString("/Kids [  " + node.Kids.chopped(1) + " ] ");
        w.WriteString("/Count " + PdfInt(node.Count) + ' ');
        w.WriteString("/Parent 3 0 R >> ");
        w.WriteString("endobj");
    }
}

// Completes the file. The last page is closed first, which needs at least one sheet to have been
// written. Fonts and images follow, since their tables are filled while pages are written, and the
// cross-reference table comes after all objects because it lists their offsets.
void TKlvExportToPDF::EndJob() {
    EndPage();
    tblFont.WriteFonts(*FWriter);
    tblCompositeFont.WriteFonts(*FWriter, StreamEncoding());
    for (size_t i = 0; i < tblImage.size(); ++i)
        WriteBitmap(int(i), tblImage[i].Object, *tblImage[i].Bitmap);
    WriteInfo();
    WritePageTree();
    // Taken before the table is written, since startxref must give the offset where the table
    // begins.
    const std::int64_t xref = FWriter->FilePos();
    FWriter->WriteCrossRef();
    FWriter->WriteString("trailer");
    FWriter->WriteString("<< /Root 1 0 R ");
    FWriter->WriteString("/Info 2 0 R ");
    // The size also counts the reserved object 0, so 20 listed objects give 21.
    FWriter->WriteString("/Size " + PdfInt(std::int64_t(FWriter->CrossRef().size()) + 1) + " >> ");
    FWriter->WriteString("startxref");
    FWriter->WriteString(PdfInt(xref));
    FWriter->WriteString("%%EOF");
}

}  // namespace klv
