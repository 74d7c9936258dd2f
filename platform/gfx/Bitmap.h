#pragma once
// TBitmap: a raster picture held as a 32-bit QImage (alpha ignored, like a device bitmap).
// Reads BMP, PNG, JPEG and GIF (the first frame); writes BMP in the chosen PixelFormat. Gives the
// pixels as a 24-bit device-independent bitmap (BITMAPINFOHEADER + bottom-up rows padded to four
// bytes) for metafile records and exporters. Canvas() draws on the bitmap's pixels.

#include "platform/gfx/Graphic.h"

#include <QImage>
#include <memory>

namespace klv {

class TRasterCanvas;

enum class TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

// A packed device-independent bitmap: Info is the 40-byte BITMAPINFOHEADER followed by the
// colour table (none for 24 bits), Bits the bottom-up rows, each padded to a multiple of 4 bytes.
struct TDib {
    QByteArray Info;
    QByteArray Bits;
    int Width = 0;
    int Height = 0;
};

// The largest picture LoadFromBytes decodes, in pixels: a setting, 50 megapixels by default (a
// full A3 page scanned at 600 dpi is 70 million; pictures in reports are far smaller). Any side
// longer than kMaxPictureSide is refused too. A stored picture states its size in a few bytes, so
// this is what bounds the memory and time a small file can cost.
constexpr qint64 kDefaultMaxPicturePixels = 50'000'000;
constexpr int kMaxPictureSide = 100000;
qint64 MaxPicturePixels();
void SetMaxPicturePixels(qint64 pixels);  // ERangeError below one pixel or above 2^28

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);  // white
    explicit TBitmap(const QImage& image);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    void Assign(const TPersistent& source) override;
    QString ClassName() const override { return QStringLiteral("TBitmap"); }

    bool Empty() const override { return FImage.isNull(); }
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Resizes keeping the pixels that remain; new pixels are white. ERangeError for negative sizes
    // or more than 2^28 pixels.
    void SetSize(int width, int height);
    std::unique_ptr<TGraphic> Clone() const override;

    // The format SaveToBytes writes: pf1bit (black and white), pf4bit (the 16 standard colours),
    // pf8bit (a 6x6x6 colour cube plus greys), pf15bit (5-5-5), pf16bit (5-6-5 with bit fields),
    // pf24bit, pf32bit; pfDevice and pfCustom write 24 bits.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format) { FPixelFormat = format; }

    // Any format Qt reads: BMP, PNG, JPEG, GIF. EInvalidGraphic for a picture whose stated size is
    // beyond MaxPicturePixels or kMaxPictureSide, before any pixel is decoded.
    void LoadFromBytes(const QByteArray& bytes) override;
    QByteArray SaveToBytes() const override;  // a BMP file

    // The pixels, Format_RGB32; changes through Canvas() show up here. A QImage copied from it
    // while the canvas exists shares its memory and sees later drawing: use Image().copy().
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& image);  // converted to Format_RGB32

    // The 24-bit DIB of src (default: the whole bitmap), clipped to the bitmap.
    TDib Dib24(const TRect* src = nullptr) const;
    // The same pixels in the smallest DIB that keeps them all (see PackDibLossless): what a
    // metafile stores, since a picture repeated on every page is paid for on every page.
    TDib CompactDib(const TRect* src = nullptr) const;

    // A canvas drawing on this bitmap's pixels, created on first use; valid until the bitmap is
    // resized, reloaded or destroyed.
    TCanvas& Canvas();

    void Draw(TCanvas& canvas, const TRect& rect) const override;

private:
    void DropCanvas();
    QImage Part(const TRect* src) const;  // src clipped to the bitmap; the whole one by default

    QImage FImage;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    std::unique_ptr<TRasterCanvas> FCanvas;
};

}  // namespace klv
