// The settings store file: the bytes are written as the INI file of a key, which is then opened
// and every value read back in each form (text, integer, Boolean, binary). It must return,
// never crash. Each run uses a file of its own: QSettings keeps the files it has read.
// Seeds: a few hand-written INI files.

#include "platform/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* root = new QTemporaryDir;
    static int run = 0;
    const QString name = QStringLiteral("Store%1").arg(++run);
    const QString keyPath =
        QStringLiteral("\\SOFTWARE\\Fuzz\\") + name + QStringLiteral("\\Designer");
    try {
        QString fileName;
        {
            const klv::TSettings probe(keyPath, root->path());
            fileName = probe.FileName();
        }
        QDir().mkpath(QFileInfo(fileName).path());
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        file.close();
        const klv::TSettings settings(keyPath, root->path());
        for (const QString& value : settings.ValueNames()) {
            (void)settings.ValueExists(value);
            (void)settings.ReadString(value);
            (void)settings.ReadInteger(value, 7);
            (void)settings.ReadBool(value, true);
            (void)settings.ReadBinary(value);
        }
        QFile::remove(fileName);
    } catch (const klv::Exception&) {}
    return 0;
}
