#include "platform/core/FileIO.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QSaveFile>

namespace klv {

namespace {

// Raises E with the message about `fileName`, which the exception names as its File.
template <class E>
[[noreturn]] void FailOn(const QString& fileName, const QString& message) {
    E error(message);
    error.SetFile(fileName);
    throw error;
}

}  // namespace

QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        FailOn<EFOpenError>(fileName, QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

void OpenSaveFile(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        FailOn<EFCreateError>(file.fileName(),
                              QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

void CommitSaveFile(QSaveFile& file) {
    if (!file.commit())
        FailOn<EWriteError>(file.fileName(),
                            QStringLiteral("Cannot write file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    OpenSaveFile(file);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        FailOn<EWriteError>(fileName, QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
    }
    CommitSaveFile(file);
}

}  // namespace klv
