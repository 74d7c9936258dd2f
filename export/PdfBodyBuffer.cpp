#include "export/PdfBodyBuffer.h"

#include "platform/core/Exception.h"
#include "platform/core/FileIO.h"

#include <QTemporaryFile>

namespace klv {

TPdfBodyBuffer::TPdfBodyBuffer(qint64 memoryLimit) : FMemoryLimit(memoryLimit) {
    QIODevice::open(QIODevice::WriteOnly);
    // Address space only: pages are taken as the bytes reach them, and the buffer never moves
    // (growing it step by step copied the whole body each time and touched new memory for it).
    FMemory.reserve(qsizetype(memoryLimit));
}

TPdfBodyBuffer::~TPdfBodyBuffer() = default;

qint64 TPdfBodyBuffer::writeData(const char* data, qint64 size) {
    if (!FFile && FMemory.size() + size > FMemoryLimit) {
        FFile = OpenScratchFile(QStringLiteral("kalvento-pdf"),
                                QStringLiteral("the PDF being written"));
        if (FFile->write(FMemory) != FMemory.size()) {
            setErrorString(FFile->errorString());
            return -1;
        }
        FMemory = QByteArray();
    }
    if (!FFile) {
        FMemory.append(data, size);
        return size;
    }
    const qint64 written = FFile->write(data, size);
    if (written < 0) setErrorString(FFile->errorString());
    return written;
}

void TPdfBodyBuffer::CopyTo(QIODevice& to) {
    if (!FFile) {
        to.write(FMemory);
        return;
    }
    const auto fail = [this] {
        throw EWriteError(
            QStringLiteral("Cannot read back the PDF being written: %1").arg(FFile->errorString()));
    };
    if (!FFile->flush() || !FFile->seek(0)) fail();
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 got = FFile->read(piece.data(), kPiece);
        if (got < 0) fail();
        if (got == 0) return;
        // A short write reports its reason on the commit of the file.
        if (to.write(piece.constData(), got) != got) return;
    }
}

}  // namespace klv
