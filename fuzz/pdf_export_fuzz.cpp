// Fuzz target of the PDF filter: any metafile bytes either fail to load or are walked and
// written as a PDF file (the enumeration may raise EMetafileError once its good records are
// handed over). Hostile positions, sizes, texts and pictures must never crash the writer.

#include "export/ExportToPDF.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileError.h"
#include "platform/gfx/ReferenceDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    // Created first so that its destructor would run last; the exit handler ends the process
    // before static destruction (Qt's font engines must not outlive Qt's statics).
    klv::TFontEngine::Instance();
    std::atexit([] { std::_Exit(0); });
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
    static const QString file = QDir::temp().filePath(
        QStringLiteral("klv_pdf_fuzz_%1.pdf").arg(QCoreApplication::applicationPid()));
    klv::TKlvExportToPDF pdf;
    pdf.SetCompression(size % 2 ? klv::TKlvECompression::seFlate
                                : klv::TKlvECompression::seASCIIHex);
    pdf.intPageWidth = pdf.intTotalWidth = metafile.Width();
    pdf.intPageHeight = pdf.intTotalHeight = metafile.Height();
    klv::TReferenceDevice device;
    pdf.StartExport();
    pdf.NewPage(0, 0);
    try {
        klv::EnumerateIntoFilter(metafile, device, pdf);
    } catch (const klv::EMetafileError&) {}
    pdf.PageProcessed(metafile);
    pdf.SaveToFile(file);
    pdf.EndExport();
    return 0;
}
