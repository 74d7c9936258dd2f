#pragma once
// TKlvExportToBMP: the Windows bitmap filter, and the base of the TIFF filter. Each page's
// metafile is drawn onto an output bitmap (TBitmap, 32 bits in memory) at its offset and size;
// SaveToFile writes the bitmap in the chosen depth and starts a fresh one for the next page.
//
// The depth written: PixelFormat, or 1 bit when Monochrome is set and PixelFormat is pfDevice;
// pfDevice otherwise writes 24 bits. HandleType, Transparent, TransparentColor and
// TransparentMode are kept and published as the platform's bitmap has them, but a saved bitmap
// has neither a handle type nor transparency, so they change no file.
//
// The bitmap holds at most 2^28 pixels: a larger output surface (a long report into one file)
// fails at StartExport with an error that says so.

#include "export/ExportToEMF.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"

#include <QStringList>
#include <memory>

namespace klv {

enum class TBitmapHandleType { bmDIB, bmDDB };
enum class TTransparentMode { tmAuto, tmFixed };

const QStringList& BitmapHandleTypeNames();
const QStringList& TransparentModeNames();
const QStringList& PixelFormatNames();

class TKlvExportToBMP : public TKlvExportToEMF {
public:
    explicit TKlvExportToBMP(TComponent* owner = nullptr);
    ~TKlvExportToBMP() override;

    // Published: HandleType (bmDIB), Monochrome (false), PixelFormat (pfDevice), Transparent
    // (false), TransparentColor (clDefault), TransparentMode (tmAuto).
    KLV_CLASSINFO()

    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType value) { FHandleType = value; }
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value) { FMonochrome = value; }
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value) { FPixelFormat = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor value) { FTransparentColor = value; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value) { FTransparentMode = value; }

    void StartExport() override;
    void EndExport() override;
    void PageProcessed(const TMetafile& mf) override;
    // Writes the bitmap when NeedSaveBitmap (replacing the file only once it is complete), then
    // starts a fresh bitmap.
    void SaveToFile(const QString& FileName) override;

protected:
    QString PictureFormat() const override { return QStringLiteral("BMP"); }

    // Whether SaveToFile writes the bitmap as a BMP file: true for BMP, false for TIFF.
    bool NeedSaveBitmap = true;
    std::unique_ptr<TBitmap> BitmapCanvas;  // the output picture, from StartExport to EndExport

private:
    void NewBitmap();

    TBitmapHandleType FHandleType = TBitmapHandleType::bmDIB;
    bool FMonochrome = false;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    bool FTransparent = false;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
};

}  // namespace klv
