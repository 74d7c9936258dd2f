#include "export/ExportToWMF.h"

#include "platform/gfx/Metafile.h"
#include "platform/gfx/WmfWriter.h"

#include <algorithm>

namespace klv {

TKlvExportToWMF::TKlvExportToWMF(TComponent* owner) : TKlvExportToEMF(owner) {}

TKlvExportToWMF::~TKlvExportToWMF() = default;

const TClassInfo& TKlvExportToWMF::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToWMF>(QStringLiteral("TKlvExportToWMF"), &TKlvExportToEMF::StaticClassInfo()).Build();
    // clang-format on
    return info;
}

void TKlvExportToWMF::StartExport() {
    TKlvExportToEMF::StartExport();
    // The conversion would refuse the surface when the file is saved; asking now spares
    // replaying every page first.
    try {
        WmfUnitsPerInch(std::max(intTotalWidth, intTotalHeight), Metafile->Device().LogPixelsX);
    } catch (const ERangeError&) {
        throw SurfaceTooLarge();
    }
}

void TKlvExportToWMF::NewPage(int APage, int ABar) {
    TKlvExportToEMF::NewPage(APage, ABar);
    if (Metafile) Metafile->SetEnhanced(false);
}

}  // namespace klv
