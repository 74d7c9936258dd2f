/*
 * Saves the bitmap the BMP filter has drawn as TIFF; the write must precede the base SaveToFile,
 * which starts a fresh bitmap.
 */
#include "export/ExportToTIFF.h"

#include "export/TiffWriter.h"

namespace klv {

TKlvExportToTIFF::TKlvExportToTIFF(TComponent* owner) : TKlvExportToBMP(owner) {
    NeedSaveBitmap = false;
}

TKlvExportToTIFF::~TKlvExportToTIFF() = default;

const TClassInfo& TKlvExportToTIFF::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToTIFF>(QStringLiteral("TKlvExportToTIFF"), &TKlvExportToBMP::StaticClassInfo())
            .Build();
    // clang-format on
    return info;
}

void TKlvExportToTIFF::SaveToFile(const QString& FileName) {
    // Without a bitmap no TIFF is written, yet the base call still runs.
    if (BitmapCanvas) BMP2TIFFFile(FileName, *BitmapCanvas);
    TKlvExportToBMP::SaveToFile(FileName);
}

}  // namespace klv
