#include "platform/gfx/Graphic.h"

#include <QFile>
#include <QSaveFile>

namespace klv {

void TGraphic::LoadFromStream(QIODevice& stream) { LoadFromBytes(stream.readAll()); }

void TGraphic::SaveToStream(QIODevice& stream) const {
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("The picture could not be written: %1").arg(stream.errorString()));
}

QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

void TGraphic::LoadFromFile(const QString& fileName) { LoadFromBytes(ReadWholeFile(fileName)); }

void TGraphic::SaveToFile(const QString& fileName) const { WriteFileAtomically(fileName, SaveToBytes()); }

}  // namespace klv
