// Export of pages loaded from a prepared report: the bytes are loaded as a .qdx and, when they
// load, every registered filter exports all pages into a file on a memory-backed folder. Only
// klv exceptions may come out; nothing may crash, overflow or read out of bounds.
// Seeds: tests/data/model/*.qdx.

#include "export/Export.h"
#include "export/ExportTo.h"
#include "fuzz/GenerationHarness.h"
#include "model/PreparedReport.h"
#include "platform/core/ClassRegistry.h"

#include <QDir>
#include <QFile>

namespace {

QTemporaryDir* gDir = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    klv::fuzz::StartEngine(argc, argv);
    // /dev/shm when there is one: the files are written and dropped on every run.
    gDir = QDir(QStringLiteral("/dev/shm")).exists()
               ? new QTemporaryDir(QStringLiteral("/dev/shm/klv-fuzz-XXXXXX"))
               : new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TKvPrintBaseComponent component;
    component.SetAnimatedStatus(false);
    try {
        klv::LoadPreparedReportFromBytes(component, bytes, QStringLiteral("fuzz.qdx"));
    } catch (const klv::Exception&) {
        return 0;
    }
    if (component.PageCount() == 0) return 0;
    QStringList pages;
    for (int p = 1; p <= std::min(component.NumPages(), 8); ++p) pages.append(QString::number(p));
    for (const auto& entry : klv::KlvExports()) {
        const QString file =
            gDir->filePath(QStringLiteral("out.") + entry->FileExtension.toLower());
        try {
            klv::ExportTo(component, file, false, pages, &klv::FindClass(entry->ExportClassName));
        } catch (const klv::Exception&) {}
        QFile::remove(file);
    }
    return 0;
}
