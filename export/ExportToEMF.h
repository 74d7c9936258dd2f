#pragma once
// TKlvExportToEMF: the enhanced-metafile filter, and the base of the other picture filters
// (WMF, BMP, TIFF). It does not walk records: each page's metafile is replayed whole onto one
// output picture. In single-file mode all exported pages go into one picture of the whole output
// surface (intTotalWidth x intTotalHeight), each at its offset (pages stacked downwards, bars
// side by side); in separate-page mode every SaveToFile writes one page-sized picture and starts
// the next. OnRecord still sees every record, but refusing one changes no picture.
//
// The output surface is checked at StartExport: an empty one, or one larger than the format
// holds, fails there with a clear error before any page is replayed.

#include "export/Export.h"
#include "platform/core/Exception.h"

#include <memory>

namespace klv {

class TMetafile;
class TMetafileCanvas;

class TKlvExportToEMF : public TKlvExport {
public:
    explicit TKlvExportToEMF(TComponent* owner = nullptr);
    ~TKlvExportToEMF() override;
    KLV_CLASSINFO()

    // The largest side of an output metafile, in pixels (what a metafile's frame reads back).
    static constexpr int64_t kMaxMetafileSide = int64_t(1) << 24;

    void StartExport() override;
    void EndExport() override;
    void NewPage(int APage, int ABar) override;
    void PageProcessed(const TMetafile& mf) override;
    // Ends the recording and, when NeedSaveMetafile, saves the metafile (replacing the file only
    // once it is complete); then records the next picture.
    void SaveToFile(const QString& FileName) override;

protected:
    // The format's name in error messages.
    virtual QString PictureFormat() const { return QStringLiteral("EMF"); }
    // Raises ERangeError when the output surface is empty or either side is above maxSide
    // pixels.
    void CheckSurface(int64_t maxSide) const;
    // The error for an output surface too large for one picture of this format.
    ERangeError SurfaceTooLarge() const;

    // Whether SaveToFile writes the metafile: true for EMF and WMF. The raster filters, which
    // never save it, record nothing into it either.
    bool NeedSaveMetafile = true;
    std::unique_ptr<TMetafile> Metafile;  // the output picture, from StartExport to EndExport

private:
    void OpenCanvas();

    std::unique_ptr<TMetafileCanvas> dcCanvas;  // recording onto Metafile
};

}  // namespace klv
