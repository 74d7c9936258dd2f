#pragma once
// TKlvExportToTIFF: the BMP filter writing its bitmap as an uncompressed TIFF image
// (TiffWriter.h) instead of a BMP file.

#include "export/ExportToBMP.h"

namespace klv {

class TKlvExportToTIFF : public TKlvExportToBMP {
public:
    explicit TKlvExportToTIFF(TComponent* owner = nullptr);
    ~TKlvExportToTIFF() override;
    KLV_CLASSINFO()

    // Writes the TIFF (replacing the file only once it is complete), then starts a fresh bitmap.
    void SaveToFile(const QString& FileName) override;

protected:
    QString PictureFormat() const override { return QStringLiteral("TIFF"); }
};

}  // namespace klv
