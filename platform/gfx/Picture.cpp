/*
 * Owns at most one graphic and chooses its class on loading by testing the leading bytes against a
 * shared, mutex-guarded table of formats. Copying and assigning clone the graphic, so two pictures
 * don't share one. Loading from a stream or file reads everything into memory and goes through
 * LoadFromBytes.
 */
#include "platform/gfx/Picture.h"

#include "platform/core/FileIO.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace klv {

namespace {

struct TFormat {
    QString ClassName;
    TPicture::TAcceptsFn Accepts;
    TPicture::TCreateFn Create;
};

// The size test comes first so that memcmp can't read past a short head: a one-byte input fails
// the "BM" test.
bool StartsWith(const QByteArray& head, const char* magic, qsizetype length) {
    return head.size() >= length && std::memcmp(head.constData(), magic, size_t(length)) == 0;
}

std::mutex& FormatsMutex() {
    static std::mutex m;
    return m;
}

// Built on first use, so formats can be registered during static initialisation elsewhere. Hold
// FormatsMutex while using the returned reference.
std::vector<TFormat>& Formats() {
    static std::vector<TFormat> formats{
        {QStringLiteral("TBitmap"),
         [](const QByteArray& head) {
             return StartsWith(head, "BM", 2) || StartsWith(head, "\x89PNG", 4) ||
                    StartsWith(head, "\xFF\xD8\xFF", 3) || StartsWith(head, "GIF8", 4);
         },
         [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); }},
    };
    return formats;
}

}  // namespace

// Appends after the built-in bitmap entry, and the first match wins, so a format added here never
// receives data starting with "BM".
void TPicture::RegisterFormat(const QString& className, TAcceptsFn accepts, TCreateFn create) {
    std::lock_guard lock(FormatsMutex());
    Formats().push_back({className, std::move(accepts), std::move(create)});
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TPicture::TPicture(const TPicture& other) : TPersistent() {
    if (other.FGraphic) FGraphic = other.FGraphic->Clone();
}

TPicture& TPicture::operator=(const TPicture& other) {
    if (this != &other) {
        FGraphic = other.FGraphic ? other.FGraphic->Clone() : nullptr;
        Changed();
    }
    return *this;
}

void TPicture::Assign(const TPersistent& source) {
    if (auto* picture = dynamic_cast<const TPicture*>(&source)) {
        *this = *picture;
    } else if (auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::Changed() {
    if (OnChange) OnChange(*this);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
    // The clone is complete before the old graphic is destroyed, so passing the graphic already
    // held works.
    FGraphic = graphic ? graphic->Clone() : nullptr;
    Changed();
}

TBitmap& TPicture::Bitmap() {
    // The cast also yields null for an empty picture, which therefore gets a new bitmap too. The
    // returned reference lasts until the graphic is next replaced or cleared.
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) FGraphic = std::make_unique<TBitmap>();
    return static_cast<TBitmap&>(*FGraphic);
}

void TPicture::LoadFromBytes(const QByteArray& bytes) {
    // Dropped before decoding, so a load that throws leaves the picture empty.
    FGraphic.reset();
    if (bytes.isEmpty()) {
        Changed();
        return;
    }
    // Copied out of the table so that creating and decoding the graphic run after the lock is
    // released.
    TCreateFn create;
    {
        std::lock_guard lock(FormatsMutex());
        // Accepts functions see at most 64 bytes, fewer for shorter input.
        const QByteArray head = bytes.left(64);
        for (const TFormat& format : Formats())
            if (format.Accepts(head)) {
                create = format.Create;
                break;
            }
    }
    // Unknown signatures still go to the bitmap reader: Qt recognises more formats by content.
    std::unique_ptr<TGraphic> graphic = create ? create() : std::make_unique<TBitmap>();
    graphic->LoadFromBytes(bytes);
    FGraphic = std::move(graphic);
    Changed();
}

void TPicture::LoadFromStream(QIODevice& stream) { LoadFromBytes(stream.readAll()); }

void TPicture::LoadFromFile(const QString& fileName) { LoadFromBytes(ReadWholeFile(fileName)); }

QByteArray TPicture::SaveToBytes() const {
    return FGraphic ? FGraphic->SaveToBytes() : QByteArray();
}

void TPicture::SaveToStream(QIODevice& stream) const {
    if (FGraphic) FGraphic->SaveToStream(stream);
}

void TPicture::SaveToFile(const QString& fileName) const {
    WriteFileAtomically(fileName, SaveToBytes());
}

}  // namespace klv
