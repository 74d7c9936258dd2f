/*
 * Wraps QSaveFile so that failures become exceptions carrying the file name and Qt's reason.
 * Callers that write in portions open, write and commit themselves; WriteExportFile does all
 * three.
 */
#include "export/ExportFile.h"

#include "platform/core/Exception.h"

namespace klv {

void OpenExportFile(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

void CommitExportFile(QSaveFile& file) {
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

void WriteExportFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    OpenExportFile(file);
    if (file.write(bytes) != bytes.size()) {
        // Read first, because cancelWriting sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
    }
    CommitExportFile(file);
}

}  // namespace klv
