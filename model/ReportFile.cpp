#include "model/ReportFile.h"

#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvPrinter.h"
#include "platform/core/FileIO.h"
#include "platform/core/StreamReader.h"
#include "platform/core/StreamWriter.h"
#include "platform/data/DataSet.h"
#include "platform/print/Printer.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QtEndian>

namespace klv {

namespace {

constexpr int kBannerMessages[] = {msg::Banner, msg::BannerVersion, msg::BannerDescription};

// Reading a report file applies none of the stored component names (see TKalvento).
// References to datasets outside the report (the report's and its bands') resolve through the
// data manager the report has while it is loaded: by the stored name, or by its last part when
// the name also carries the owner of the dataset that was saved.
TReadOptions ReportReadOptions(const TKlvDataManager* manager) {
    TReadOptions options;
    options.ApplyNames = false;
    if (manager)
        options.FindGlobalComponent = [manager](const QString& name) -> TComponent* {
            return manager->FindDataset(name.section(u'.', -1));
        };
    return options;
}

// The stored page settings give way to what the stored printer (by name, else by index) really
// has; that printer is current only while its settings are read. The definition is loaded by
// then, so a printer that cannot be asked (none installed, a queue gone) leaves the stored
// values instead of failing the load after the fact.
void ReadPrinterSettingsBack(TKlvPrinter& settings) {
    TPrinter& printer = Printer();
    if (printer.Printers().isEmpty()) return;
    const int previous = printer.PrinterIndex();
    int chosen = printer.Printers().indexOf(settings.PrinterName());
    if (chosen < 0 && settings.PrinterIndex() < printer.Printers().size())
        chosen = settings.PrinterIndex();
    try {
        if (chosen >= 0) printer.SetPrinterIndex(chosen);
        settings.GetPrinterSettings();
        if (settings.PageWidthPixels() == 0 || settings.PageHeightPixels() == 0)
            settings.SetPaperSize(settings.PaperSize());
        if (printer.PrinterIndex() != previous && previous >= 0) printer.SetPrinterIndex(previous);
    } catch (const Exception&) {}
}

}  // namespace

void WriteTextField(QByteArray& out, const QString& text) {
    const auto byteCount = static_cast<uint32_t>(text.size() * 2);
    char count[4];
    qToLittleEndian(byteCount, count);
    out.append(count, 4);
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        out.append(static_cast<char>(unit & 0xFF));
        out.append(static_cast<char>(unit >> 8));
    }
}

QString ReadTextField(TByteCursor& cursor, const QString& field) {
    const qsizetype start = cursor.Offset();
    const uint32_t count = cursor.ReadU32();
    if (count > static_cast<uint64_t>(cursor.Remaining()))
        cursor.FailAt(QStringLiteral("Text field %1 holds %2 bytes but only %3 remain")
                          .arg(field)
                          .arg(count)
                          .arg(cursor.Remaining()),
                      start);
    const QByteArrayView bytes = cursor.ReadBytes(count);
    QString text(static_cast<qsizetype>(count / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8)));
    return text;
}

QString ReportBanner() {
    QStringList parts;
    for (int n : kBannerMessages) parts.append(GetString(0, n));
    return parts.join(QLatin1Char(' '));
}

QByteArray ReadStreamBytes(QIODevice& stream) {
    if (!stream.isReadable()) throw EReadError(QStringLiteral("The stream cannot be read"));
    return stream.readAll();
}

void WriteStreamBytes(QIODevice& stream, const QByteArray& bytes) {
    if (stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error: %1").arg(stream.errorString()));
}

// --- TKalvento file operations
// --------------------------------------------------------------------

QByteArray TKalvento::SaveReportToBytes() const {
    QByteArray out;
    WriteTextField(out, ReportBanner());
    TWriter::WriteComponentResource(out, *this);
    return out;
}

void TKalvento::SaveReportToStream(QIODevice& stream) const {
    WriteStreamBytes(stream, SaveReportToBytes());
}

void TKalvento::SaveReport(const QString& fileName) {
    SetFileName(fileName);
    WriteFileAtomically(fileName, SaveReportToBytes());
}

void TKalvento::LoadReportFromBytes(const QByteArray& bytes, const QString& what,
                                    bool readPrinterBack) {
    TByteCursor cursor(bytes, what);
    InternalLoading = true;
    try {
        ReadTextField(cursor, QStringLiteral("banner"));
        TByteCursor after = cursor;
        TReader::ResourceData(after);
        if (!after.AtEnd())
            after.Fail(QStringLiteral("%1 bytes after the end of the report definition")
                           .arg(after.Remaining()));
        TReader::ReadComponentResourceInto(cursor, *this, ReportReadOptions(FDataManager));
    } catch (...) {
        InternalLoading = false;
        throw;
    }
    InternalLoading = false;
    if (readPrinterBack) ReadPrinterSettingsBack(PrinterSetting());
}

void TKalvento::LoadReportFromStream(QIODevice& stream) {
    LoadReportFromBytes(ReadStreamBytes(stream));
}

void TKalvento::LoadReport(const QString& fileName) {
    SetFileName(fileName);
    LoadReportFromBytes(ReadWholeFile(fileName), fileName);
    // The file holds the name it was saved under; a copied or renamed file must not send the
    // next save back to the original.
    SetFileName(fileName);
}

}  // namespace klv
