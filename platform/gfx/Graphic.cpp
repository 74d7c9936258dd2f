/*
 * Routes stream and file loading and saving through LoadFromBytes and SaveToBytes, so a picture
 * class supplies just the conversion.
 */
#include "platform/gfx/Graphic.h"

#include "platform/core/FileIO.h"

namespace klv {

void TGraphic::LoadFromStream(QIODevice& stream) { LoadFromBytes(stream.readAll()); }

void TGraphic::SaveToStream(QIODevice& stream) const {
    const QByteArray bytes = SaveToBytes();
    // A partial write counts as a failure, as does an error result.
    if (stream.write(bytes) != bytes.size())
        throw EWriteError(
            QStringLiteral("The picture could not be written: %1").arg(stream.errorString()));
}

void TGraphic::LoadFromFile(const QString& fileName) { LoadFromBytes(ReadWholeFile(fileName)); }

void TGraphic::SaveToFile(const QString& fileName) const {
    WriteFileAtomically(fileName, SaveToBytes());
}

}  // namespace klv
