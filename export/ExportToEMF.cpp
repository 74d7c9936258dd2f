/*
 * Replays each page's metafile onto one output picture as large as the whole output surface.
 * StartExport checks that surface, creates Metafile and opens dcCanvas on it; PageProcessed then
 * draws each page at the current offset. SaveToFile closes the canvas, writes the picture and
 * opens a canvas for the next one, and EndExport releases both. With NeedSaveMetafile false there
 * is no canvas, so drawing and saving are skipped.
 */
#include "export/ExportToEMF.h"

#include "model/PrintBaseComponent.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

namespace klv {

TKlvExportToEMF::TKlvExportToEMF(TComponent* owner) : TKlvExport(owner) {}

TKlvExportToEMF::~TKlvExportToEMF() = default;

const TClassInfo& TKlvExportToEMF::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToEMF>(QStringLiteral("TKlvExportToEMF"), &TKlvExport::StaticClassInfo()).Build();
    // clang-format on
    return info;
}

void TKlvExportToEMF::CheckSurface(int64_t maxSide) const {
    const int64_t width = intTotalWidth, height = intTotalHeight;
    if (width <= 0 || height <= 0)
        throw ERangeError(
            QStringLiteral("There is no %1 picture to write: the output surface is %2 x %3 pixels.")
                .arg(PictureFormat())
                .arg(width)
                .arg(height));
    // A side of exactly maxSide still passes.
    if (width > maxSide || height > maxSide) throw SurfaceTooLarge();
}

ERangeError TKlvExportToEMF::SurfaceTooLarge() const {
    return ERangeError(
        QStringLiteral(
            "The output surface of %1 x %2 pixels is too large for one %3 picture. Export "
            "fewer pages into one file, or each page into a file of its own.")
            .arg(intTotalWidth)
            .arg(intTotalHeight)
            .arg(PictureFormat()));
}

void TKlvExportToEMF::OpenCanvas() {
    if (NeedSaveMetafile)
        dcCanvas = std::make_unique<TMetafileCanvas>(
            *Metafile, nullptr, QString::fromLatin1(KlvMetafileCreator), Properties().Title());
}

void TKlvExportToEMF::StartExport() {
    TKlvExport::StartExport();
    // Checked before the metafile is created, so an unusable surface throws before there is a
    // picture to draw on.
    if (NeedSaveMetafile) CheckSurface(kMaxMetafileSide);
    Metafile = std::make_unique<TMetafile>();
    Metafile->SetWidth(intTotalWidth);
    Metafile->SetHeight(intTotalHeight);
    OpenCanvas();
}

void TKlvExportToEMF::NewPage(int APage, int ABar) {
    TKlvExport::NewPage(APage, ABar);
    if (Metafile) Metafile->SetEnhanced(true);
}

void TKlvExportToEMF::PageProcessed(const TMetafile& mf) {
    TKlvExport::PageProcessed(mf);
    // No canvas means the metafile is not wanted, and the page is left undrawn.
    if (dcCanvas)
        dcCanvas->StretchDraw(Bounds(intOffsetX, intOffsetY, mf.Width(), mf.Height()), mf);
}

void TKlvExportToEMF::SaveToFile(const QString& FileName) {
    TKlvExport::SaveToFile(FileName);
    dcCanvas.reset();  // ends the recording into Metafile
    if (NeedSaveMetafile && Metafile) Metafile->SaveToFile(FileName);
    // No new TMetafile is made: the next picture is recorded onto the same object.
    OpenCanvas();
}

void TKlvExportToEMF::EndExport() {
    // The canvas was built on *Metafile, so it has to end before the metafile is destroyed.
    dcCanvas.reset();
    Metafile.reset();
    TKlvExport::EndExport();
}

}  // namespace klv
