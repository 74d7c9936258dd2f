// Fuzz target of the enhanced-metafile reader: any bytes either load, enumerate, play onto a
// raster and convert to WMF, or raise EMetafileError. Nothing else may escape, crash or leak.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/WmfWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);  // fonts for text records; lives for the whole run
    // Deleted at exit like an application leaving main, so Qt releases fontconfig's configuration
    // (which the leak checker cannot trace through fontconfig's own pointers).
    std::atexit([] { delete QGuiApplication::instance(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TMetafile metafile;
    try {
        metafile.SetData(bytes);
    } catch (const klv::EMetafileError&) {
        return 0;
    }
    try {
        QImage image(64, 64, QImage::Format_RGB32);
        klv::TRasterCanvas canvas(&image);
        klv::PlayMetafile(canvas, metafile, {0, 0, 64, 64});
    } catch (const klv::EMetafileError&) {}
    try {
        klv::EmfToWmf(metafile.Data());
    } catch (const klv::EMetafileError&) {
    } catch (const klv::ERangeError&) {  // a frame too large for a Windows metafile
    }
    return 0;
}
