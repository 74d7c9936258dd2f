#pragma once
// TKlvExportToWMF: the EMF filter saving its picture as a placeable Windows metafile (the
// 16-bit format, WmfWriter.h) although the pages were recorded as enhanced metafiles. A 16-bit
// file holds a surface of a few dozen pages only (coordinates scaled down at most four times):
// a larger one fails at StartExport.

#include "export/ExportToEMF.h"

namespace klv {

class TKlvExportToWMF : public TKlvExportToEMF {
public:
    explicit TKlvExportToWMF(TComponent* owner = nullptr);
    ~TKlvExportToWMF() override;
    KLV_CLASSINFO()

    void StartExport() override;
    void NewPage(int APage, int ABar) override;

protected:
    QString PictureFormat() const override { return QStringLiteral("WMF"); }
};

}  // namespace klv
