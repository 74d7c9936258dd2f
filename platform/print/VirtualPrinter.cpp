/*
 * Prints into a PDF file through QPdfWriter. A job writes to a QSaveFile, so the target appears or
 * is replaced only when Finish commits; Abort cancels and leaves an earlier file as it was. The
 * page geometry comes from fixed margins on all four sides, and StartJob gives the writer the same
 * layout that PageLayout answers to callers.
 */
#include "platform/print/VirtualPrinter.h"

#include "platform/print/PrinterError.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace klv {

namespace {

class TPdfJob : public TPrintJob {
public:
    TPdfJob(const QString& fileName, const QPageLayout& layout, const QString& title)
        : FFile(fileName) {
        // Checked ahead of open so that the message gives the missing file name as the cause.
        if (FFile.fileName().isEmpty())
            throw EPrinter(QStringLiteral("The virtual printer has no output file name."));
        if (!FFile.open(QIODevice::WriteOnly))
            throw EPrinter(QStringLiteral("Cannot create the print file \"%1\": %2")
                               .arg(fileName, FFile.errorString()));
        FWriter = std::make_unique<QPdfWriter>(&FFile);
        FWriter->setResolution(TVirtualPrinter::kResolution);
        FWriter->setPageLayout(layout);
        FWriter->setTitle(title);
        FWriter->setCreator(QStringLiteral("Kalvento"));
    }

    QPagedPaintDevice& PaintDevice() override { return *FWriter; }

    void Finish() override {
        // The writer is destroyed before the commit, so nothing can write to the file once it is
        // being moved into place.
        FWriter.reset();
        if (!FFile.commit())
            throw EPrinter(QStringLiteral("Cannot write the print file \"%1\": %2")
                               .arg(FFile.fileName(), FFile.errorString()));
    }

    // The painter may still be active on the writer: only the file is dropped here, and the
    // writer's last output goes to the temporary file that QSaveFile then removes.
    void Abort() override { FFile.cancelWriting(); }

private:
    QSaveFile FFile;
    std::unique_ptr<QPdfWriter> FWriter;  // writes into FFile, so it goes first
};

}  // namespace

TVirtualPrinter::TVirtualPrinter(QString outputFile) : FOutputFile(std::move(outputFile)) {}

QString TVirtualPrinter::DeviceNameText() { return QStringLiteral("Kalvento Virtual Printer"); }

QString TVirtualPrinter::Name() const { return DeviceNameText(); }

QString TVirtualPrinter::Driver() const { return QStringLiteral("kalvento-pdf"); }

QString TVirtualPrinter::Port() const { return FOutputFile; }

TDeviceMode TVirtualPrinter::DefaultDeviceMode() const {
    return DeviceModeOf(QPageSize(QPageSize::A4), QPageLayout::Portrait);
}

QPageLayout TVirtualPrinter::PageLayout(const TDeviceMode& mode) const {
    // The strips are both the margins and the minimum margins, so the printable area is the paper
    // less kMarginPoints on each side.
    const QMarginsF strips(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    return QPageLayout(PageSizeOf(mode), OrientationOf(mode), strips, QPageLayout::Point, strips);
}

std::unique_ptr<TPrintJob> TVirtualPrinter::StartJob(const TDeviceMode& mode,
                                                     const QString& title) {
    return std::make_unique<TPdfJob>(FOutputFile, PageLayout(mode), title);
}

}  // namespace klv
