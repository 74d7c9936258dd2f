#include "platform/core/FileIO.h"

#include "platform/core/Exception.h"

#include <sys/mman.h>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

namespace klv {

namespace {

// Raises E with the message about `fileName`, which the exception names as its File.
template <class E>
[[noreturn]] void FailOn(const QString& fileName, const QString& message) {
    E error(message);
    error.SetFile(fileName);
    throw error;
}

// Asks the kernel to back the whole 2 MiB blocks of a large buffer with huge pages: reading a
// file of hundreds of megabytes then takes a few hundred page faults instead of tens of thousands.
void AdviseHugePages(QByteArray& buffer) {
    constexpr uintptr_t kHuge = uintptr_t(1) << 21;
    const auto begin = reinterpret_cast<uintptr_t>(buffer.data());
    const uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (begin + uintptr_t(buffer.size())) & ~(kHuge - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        FailOn<EFOpenError>(
            fileName,
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    constexpr qint64 kLarge = qint64(8) << 20;
    const qint64 size = file.size();
    if (size < kLarge) return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    AdviseHugePages(bytes);
    const qint64 got = file.read(bytes.data(), size);
    if (got < 0)
        FailOn<EFOpenError>(
            fileName,
            QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    // The file may have changed size after it was taken.
    bytes.truncate(got);
    if (got == size) bytes += file.readAll();
    return bytes;
}

void OpenSaveFile(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        FailOn<EFCreateError>(file.fileName(), QStringLiteral("Cannot create file \"%1\". %2")
                                                   .arg(file.fileName(), file.errorString()));
}

void CommitSaveFile(QSaveFile& file) {
    // QSaveFile writes what it buffered while committing, and once the commit has failed its
    // error text no longer holds the system's reason ("Unknown error" for "File too large"):
    // write the buffer first and take the reason while it is still there.
    // A flush that wrote part of the buffer (up to a size limit) reports no reason either; the
    // next one, of the rest, fails with it.
    if (file.error() == QFileDevice::NoError && !file.flush()) file.flush();
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        FailOn<EWriteError>(
            file.fileName(),
            QStringLiteral("Cannot write file \"%1\". %2").arg(file.fileName(), reason));
    }
    if (!file.commit())
        FailOn<EWriteError>(file.fileName(), QStringLiteral("Cannot write file \"%1\". %2")
                                                 .arg(file.fileName(), file.errorString()));
}

std::unique_ptr<QTemporaryFile> OpenScratchFile(const QString& stem, const QString& purpose) {
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(stem + "-XXXXXX"));
    if (!file->open())
        throw EFCreateError(
            QStringLiteral("Cannot create the temporary file for %1 in %2: %3")
                .arg(purpose, QDir::toNativeSeparators(QDir::tempPath()), file->errorString()));
    return file;
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    OpenSaveFile(file);
    // A write that passes a limit writes what fits and reports no error; the next one fails
    // with the system's reason, which CommitSaveFile reports.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) break;
        done += written;
    }
    CommitSaveFile(file);
}

}  // namespace klv
