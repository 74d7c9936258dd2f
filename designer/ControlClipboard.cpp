/*
 * Copies selected controls as byte streams and creates controls from them again. Copy turns each
 * selected control into a stream, keeps the streams in FStreams and puts them packed on the system
 * clipboard; Paste refreshes FStreams from there if it holds the same format, then rebuilds a
 * control from each stream. ControlStream and PasteControlStream, like PackStreams and
 * UnpackStreams, are pairs that must change together, since data may come from another process.
 */
#include "designer/ControlClipboard.h"

#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "platform/core/ByteCursor.h"
#include "platform/core/StreamReader.h"
#include "platform/core/StreamWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

namespace klv {

namespace {

template <typename T>
void AppendLE(QByteArray& out, T value) {
    // Converts first, so the bytes are the same on hosts of either byte order.
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Sets the report's InternalLoading while a stored control is read into it.
class TLoadingScope {
public:
    explicit TLoadingScope(TKalvento* report) : FReport(report) {
        if (FReport) FReport->InternalLoading = true;
    }
    ~TLoadingScope() {
        if (FReport) FReport->InternalLoading = false;
    }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    TKalvento* FReport;
};

}  // namespace

QByteArray ControlStream(const TKlvControl& control) {
    const QString name = control.ClassName();
    QByteArray out;
    // A class name of 7 characters takes 2 + 14 = 16 bytes before the component data.
    AppendLE<uint16_t>(out, uint16_t(name.size()));
    for (QChar c : name) AppendLE<uint16_t>(out, c.unicode());
    TWriter::WriteComponent(out, control);
    return out;
}

TKlvControl* PasteControlStream(const QByteArray& stream, TKlvBand& band) {
    TByteCursor cursor(stream, QStringLiteral("clipboard control"));
    const int count = cursor.ReadU16();
    QString name;
    for (int i = 0; i < count; ++i) name.append(QChar(cursor.ReadU16()));
    const TClassInfo* controlClass = TKlvBand::GetClassByName(name);
    // Checked before AddElement, so an unknown class leaves the band unchanged.
    if (!controlClass) return nullptr;
    TKlvControl* control = band.Object(band.AddElement(*controlClass));
    if (!control) return nullptr;
    // Taken before reading, since the stored properties may overwrite it; put back at the end.
    const QString freshName = control->DisplayName();
    try {
        // Lives inside the try block, so the loading flag is cleared before the control is deleted
        // or given its name.
        TLoadingScope loading(band.Kalvento());
        TReadOptions options;
        options.ApplyNames = false;
        TReader::ReadComponentInto(cursor, *control, options);
    } catch (...) {
        delete control;
        throw;
    }
    control->SetDisplayName(freshName);
    return control;
}

QByteArray PackStreams(const std::vector<QByteArray>& streams) {
    QByteArray out;
    AppendLE<uint32_t>(out, uint32_t(streams.size()));
    for (const QByteArray& stream : streams) {
        // Two streams of 30 and 50 bytes give 4 + (4 + 30) + (4 + 50) = 92 bytes.
        AppendLE<uint32_t>(out, uint32_t(stream.size()));
        out.append(stream);
    }
    return out;
}

std::vector<QByteArray> UnpackStreams(const QByteArray& payload) {
    TByteCursor cursor(payload, QStringLiteral("clipboard"));
    const uint32_t count = cursor.ReadU32();
    std::vector<QByteArray> streams;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t size = cursor.ReadU32();
        streams.emplace_back(cursor.ReadBytes(size).toByteArray());
    }
    return streams;
}

TControlClipboard& TControlClipboard::Instance() {
    static TControlClipboard clipboard;
    return clipboard;
}

void TControlClipboard::Copy(const std::vector<TKlvBand*>& bands) {
    FStreams.clear();
    for (const TKlvBand* band : bands)
        for (const TKlvControl* control : band->Objects())
            if (control->Selected()) FStreams.push_back(ControlStream(*control));
    // Without a system clipboard the streams are still in FStreams, where Paste finds them.
    if (auto* system = QGuiApplication::clipboard()) {
        auto* data = new QMimeData;
        data->setData(kControlsMimeType, PackStreams(FStreams));
        system->setMimeData(data);
    }
}

std::vector<TKlvControl*> TControlClipboard::Paste(TKlvBand& band) {
    // Another designer window of the process (or another process) may have copied since.
    if (auto* system = QGuiApplication::clipboard())
        if (const QMimeData* data = system->mimeData(); data && data->hasFormat(kControlsMimeType))
            FStreams = UnpackStreams(data->data(kControlsMimeType));
    std::vector<TKlvControl*> pasted;
    if (FStreams.empty()) return pasted;
    // Unselects once before the loop, so the pasted controls can end up selected together.
    if (TKalvento* report = band.Kalvento()) report->SelectElements(TKlvSelectMode::kvUnSelect);
    // A stream of an unknown class yields nullptr and is skipped; the others are still pasted.
    for (const QByteArray& stream : FStreams)
        if (TKlvControl* control = PasteControlStream(stream, band)) {
            control->SetSelected(true);
            pasted.push_back(control);
        }
    return pasted;
}

void TControlClipboard::Clear() { FStreams.clear(); }

bool TControlClipboard::IsEmpty() const {
    if (auto* system = QGuiApplication::clipboard())
        if (const QMimeData* data = system->mimeData(); data && data->hasFormat(kControlsMimeType))
            return false;
    // Other content on the system clipboard, such as text, does not count; then the process's own
    // list decides.
    return FStreams.empty();
}

}  // namespace klv
