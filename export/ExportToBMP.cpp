/*
 * Collects the pages of an export on one bitmap in memory and writes it as a file. StartExport
 * allocates the bitmap from the total size, PageProcessed draws a page's metafile at the current
 * offset, SaveToFile writes the picture and whitens it for reuse, and EndExport frees it. Each of
 * these steps also calls its TKlvExportToEMF counterpart, and drawing and saving skip the bitmap
 * when there is none.
 */
#include "export/ExportToBMP.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Metafile.h"

namespace klv {

// The texts stand in the order of the enumerators, bmDIB then bmDDB; keep both lists in step when
// adding a value.
const QStringList& BitmapHandleTypeNames() {
    static const QStringList names{QStringLiteral("bmDIB"), QStringLiteral("bmDDB")};
    return names;
}

const QStringList& TransparentModeNames() {
    static const QStringList names{QStringLiteral("tmAuto"), QStringLiteral("tmFixed")};
    return names;
}

const QStringList& PixelFormatNames() {
    static const QStringList names{
        QStringLiteral("pfDevice"), QStringLiteral("pf1bit"),  QStringLiteral("pf4bit"),
        QStringLiteral("pf8bit"),   QStringLiteral("pf15bit"), QStringLiteral("pf16bit"),
        QStringLiteral("pf24bit"),  QStringLiteral("pf32bit"), QStringLiteral("pfCustom")};
    return names;
}

TKlvExportToBMP::TKlvExportToBMP(TComponent* owner) : TKlvExportToEMF(owner) {
    NeedSaveMetafile = false;
}

TKlvExportToBMP::~TKlvExportToBMP() = default;

const TClassInfo& TKlvExportToBMP::StaticClassInfo() {
    using B = TKlvExportToBMP;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<B>(QStringLiteral("TKlvExportToBMP"), &TKlvExportToEMF::StaticClassInfo())
            .Enum(QStringLiteral("HandleType"), QStringLiteral("TBitmapHandleType"), BitmapHandleTypeNames(),
                  &B::HandleType, &B::SetHandleType)
            .Default(TBitmapHandleType::bmDIB)
            .Boolean(QStringLiteral("Monochrome"), &B::Monochrome, &B::SetMonochrome)
            .Default(false)
            .Enum(QStringLiteral("PixelFormat"), QStringLiteral("TPixelFormat"), PixelFormatNames(), &B::PixelFormat,
                  &B::SetPixelFormat)
            .Default(TPixelFormat::pfDevice)
            .Boolean(QStringLiteral("Transparent"), &B::Transparent, &B::SetTransparent)
            .Default(false)
            .Integer(QStringLiteral("TransparentColor"), &B::TransparentColor, &B::SetTransparentColor)
            .Type(QStringLiteral("TColor"))
            .Default(clDefault)
            .Enum(QStringLiteral("TransparentMode"), QStringLiteral("TTransparentMode"), TransparentModeNames(),
                  &B::TransparentMode, &B::SetTransparentMode)
            .Default(TTransparentMode::tmAuto)
            .Build();
    // clang-format on
    return info;
}

void TKlvExportToBMP::NewBitmap() {
    // Prepared in a local and moved into BitmapCanvas at the end, so a failure on the way leaves
    // the member unchanged.
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->SetSize(intTotalWidth, intTotalHeight);
    } catch (const ERangeError&) {
        throw SurfaceTooLarge();  // more pixels than a bitmap holds
    }
    // An explicit depth wins: Monochrome with pf8bit stays pf8bit, and only with pfDevice does it
    // become pf1bit.
    const bool monochrome = FMonochrome && FPixelFormat == TPixelFormat::pfDevice;
    bitmap->SetPixelFormat(monochrome ? TPixelFormat::pf1bit : FPixelFormat);
    BitmapCanvas = std::move(bitmap);
}

void TKlvExportToBMP::StartExport() {
    TKlvExportToEMF::StartExport();
    // Comes before NewBitmap, so a surface refused here costs no bitmap memory.
    CheckSurface(kMaxMetafileSide);
    NewBitmap();
}

void TKlvExportToBMP::PageProcessed(const TMetafile& mf) {
    TKlvExportToEMF::PageProcessed(mf);
    // In a single file the offsets differ from page to page, so the pages gather side by side and
    // below each other on the same bitmap.
    if (BitmapCanvas) BitmapCanvas->Canvas().Draw(intOffsetX, intOffsetY, mf);
}

void TKlvExportToBMP::SaveToFile(const QString& FileName) {
    TKlvExportToEMF::SaveToFile(FileName);
    if (!BitmapCanvas) return;
    if (NeedSaveBitmap) BitmapCanvas->SaveToFile(FileName);
    // The next page starts on white paper: a fresh bitmap, made by clearing this one.
    TCanvas& canvas = BitmapCanvas->Canvas();
    // Pages are drawn through this same canvas, so the brush is set anew each time. Without the
    // fill, page 1 would still show around and beneath page 2 when each page has its own file. It
    // also runs when NeedSaveBitmap is false.
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Bounds(0, 0, BitmapCanvas->Width(), BitmapCanvas->Height()));
}

void TKlvExportToBMP::EndExport() {
    // Released before the base class ends, the reverse of the order in StartExport.
    BitmapCanvas.reset();
    TKlvExportToEMF::EndExport();
}

}  // namespace klv
