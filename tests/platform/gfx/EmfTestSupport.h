#pragma once
// Helpers of the metafile tests: hand-made little-endian bytes, record walks, and a Qt GUI
// application for the tests that measure or draw text.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QGuiApplication>
#include <QtEndian>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace klv::test {

inline QByteArray Le32(std::initializer_list<int64_t> values) {
    QByteArray bytes;
    for (int64_t v : values) {
        char b[4];
        qToLittleEndian(static_cast<uint32_t>(v), b);
        bytes.append(b, 4);
    }
    return bytes;
}

inline void PatchU32(QByteArray& bytes, qsizetype at, uint32_t value) { qToLittleEndian(value, bytes.data() + at); }

inline uint32_t U32At(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<uint32_t>(bytes.constData() + at); }

inline std::vector<uint32_t> RecordTypes(const TMetafile& metafile) {
    std::vector<uint32_t> types;
    TReferenceDevice device;
    EnumerateMetafile(metafile, device, [&types](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
        types.push_back(r.Type());
        return true;
    });
    return types;
}

// Font measurement and raster drawing need the GUI platform (offscreen under test).
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance())
            FApp = new QGuiApplication(FArgc, FArgv);
    }
    void TearDown() override {
        delete FApp;
        FApp = nullptr;
    }

private:
    int FArgc = 1;
    char FName[16] = "gfx_tests";
    char* FArgv[2] = {FName, nullptr};
    QGuiApplication* FApp = nullptr;
};

}  // namespace klv::test
