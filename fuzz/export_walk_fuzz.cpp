// Fuzz target of the export walker: any metafile that loads is walked with every piece kind,
// built into a grid and written as CSV and text, or fails with EMetafileError. Nothing else may
// escape, crash or read outside a record.

#include "export/ExportToCSV.h"
#include "export/ExportToText.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <type_traits>

namespace {

QTemporaryDir* gDir = nullptr;

template <class Filter>
void Export(const klv::TMetafile& mf, const char* name, klv::TKlvMFERecordKinds kinds = {}) {
    Filter filter;
    if constexpr (std::is_base_of_v<klv::TKlvExportAttributes, Filter>)
        filter.SetRecordKinds(kinds);
    try {
        filter.SaveMetafileToFile(&mf, gDir->filePath(QString::fromLatin1(name)));
    } catch (const klv::EMetafileError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    klv::TFontEngine::Instance();  // see emf_enumerate_fuzz.cpp: ends before Qt's statics go
    gDir = new QTemporaryDir;
    std::atexit([] { std::_Exit(0); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TMetafile mf;
    try {
        mf.SetData(bytes);
    } catch (const klv::EMetafileError&) {
        return 0;
    }
    using K = klv::TKlvMFERecordKind;
    Export<klv::TKlvExportToCSV>(
        mf, "walk.csv", {K::rkText, K::rkLine, K::rkRectangle, K::rkEllipse, K::rkPicture});
    Export<klv::TKlvExportToText>(mf, "walk.txt");
    return 0;
}
