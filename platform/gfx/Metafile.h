#pragma once
// TMetafile: an enhanced metafile held as its file bytes ([MS-EMF], little-endian). A recording
// canvas (TMetafileCanvas) fills it; players and exporters enumerate its records. A value object
// like every TGraphic: copies share nothing.
//
// Width and Height are in pixels of the device the metafile was recorded against (screen pixels
// for recordings without a reference device); MMWidth and MMHeight are the same size in 0.01 mm,
// as the header's frame stores it. Setting the size before recording fixes the frame of the
// next recording; a loaded or recorded file reports the size of its own frame.

#include "platform/gfx/DeviceCaps.h"
#include "platform/gfx/EmfHeader.h"
#include "platform/gfx/Graphic.h"

#include <QByteArray>
#include <QString>

namespace klv {

class TMetafile : public TGraphic {
public:
    TMetafile();

    void Assign(const TPersistent& source) override;
    QString ClassName() const override { return QStringLiteral("TMetafile"); }
    std::unique_ptr<TGraphic> Clone() const override;

    // True when nothing has been recorded or loaded.
    bool Empty() const override { return FData.isEmpty(); }
    void Clear();

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int pixels) { FWidth = pixels; }
    void SetHeight(int pixels) { FHeight = pixels; }
    int MMWidth() const;   // 0.01 mm
    int MMHeight() const;  // 0.01 mm

    // False makes SaveToBytes (and so SaveToFile) write a placeable Windows metafile instead.
    bool Enhanced() const { return FEnhanced; }
    void SetEnhanced(bool enhanced) { FEnhanced = enhanced; }

    // The two parts of the header's description; empty for an empty metafile.
    QString CreatedBy() const { return FHeader.Creator; }
    QString Description() const { return FHeader.Description; }
    const TEmfHeader& Header() const { return FHeader; }
    // The device that converts between pixels and 0.01 mm: the header's for a recorded or
    // loaded file, the screen's otherwise.
    const TDeviceCaps& Device() const { return FDevice; }
    void SetDevice(const TDeviceCaps& device) { FDevice = device; }

    // The enhanced-metafile bytes (empty when Empty()).
    const QByteArray& Data() const { return FData; }
    // Takes `emf` after checking every record: EMetafileError on a malformed file, and this
    // metafile is left unchanged then. Empty bytes clear the metafile.
    void SetData(QByteArray emf);

    // LoadFromBytes is SetData raising EInvalidGraphic (with the same message) as every graphic
    // reader does; LoadFromFile and SaveToFile of TGraphic go through these two.
    void LoadFromBytes(const QByteArray& bytes) override;
    // EMF, or placeable WMF when !Enhanced(). An empty metafile gives a valid file of the
    // metafile's size with no drawing.
    QByteArray SaveToBytes() const override;

    // Plays the records scaled into rect (TCanvas::StretchDraw comes here).
    void Draw(TCanvas& canvas, const TRect& rect) const override;

private:
    friend class TMetafileCanvas;
    // A recording's bytes, written by our own writer and so not checked again.
    void Adopt(QByteArray emf);

    QByteArray FData;
    TEmfHeader FHeader;
    TDeviceCaps FDevice;
    int FWidth = 0;
    int FHeight = 0;
    bool FEnhanced = true;
};

}  // namespace klv
