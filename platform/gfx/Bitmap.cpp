/*
 * Keeps a picture in one Format_RGB32 image and moves it between encoded bytes, device-independent
 * bitmaps and a drawing canvas. Loaded or assigned images pass through SetImage, which fixes the
 * format that the raw row copying in SetSize depends on. The canvas works through a pointer to
 * FImage, so it is dropped before the image is replaced. The limit on decoded pictures is one
 * setting shared by the whole process and is read at each load.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/gfx/DibPacker.h"
#include "platform/gfx/RasterCanvas.h"

#include <QBuffer>
#include <QImageReader>
#include <atomic>

namespace klv {

namespace {

// 268,435,456 pixels, which is 1 GiB at four bytes each. It bounds both SetSize and the
// configurable picture limit.
constexpr qint64 MaxPixels = qint64(1) << 28;
// Relaxed access is enough, since the number stands alone and no other data is published through
// it.
std::atomic<qint64> GMaxPicturePixels{kDefaultMaxPicturePixels};

// The product is taken in 64 bits because two sides of 100,000 would overflow an int. At the
// default limit 100,000 x 500 just passes and 100,000 x 501 does not.
bool PictureSizeAllowed(const QSize& size) {
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
           qint64(size.width()) * size.height() <= MaxPicturePixels();
}

// Qt's own limit on a decoded image, in megabytes: room for the largest allowed picture at four
// bytes a pixel, also for formats that state no size before decoding.
int AllocationLimitMB() { return int((MaxPicturePixels() * 4 + (1 << 20) - 1) >> 20); }

QImage WhiteImage(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    // Zero sizes have already returned, so a null image here can only mean that it could not be
    // created.
    if (image.isNull())
        throw EOutOfResources(
            QStringLiteral("Out of memory for a %1 x %2 bitmap.").arg(width).arg(height));
    image.fill(Qt::white);
    return image;
}

}  // namespace

qint64 MaxPicturePixels() { return GMaxPicturePixels.load(std::memory_order_relaxed); }

void SetMaxPicturePixels(qint64 pixels) {
    if (pixels < 1 || pixels > MaxPixels)
        throw ERangeError(
            QStringLiteral("The picture size limit %1 pixels is out of range.").arg(pixels));
    GMaxPicturePixels.store(pixels, std::memory_order_relaxed);
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const QImage& image) { SetImage(image); }

// copy() gives this bitmap pixels of its own, so drawing on one does not show in the other. The
// canvas is not taken over, being tied to the other's image.
TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(), FImage(other.FImage.copy()), FPixelFormat(other.FPixelFormat) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        DropCanvas();
        FImage = other.FImage.copy();
        FPixelFormat = other.FPixelFormat;
    }
    return *this;
}

// Defined here, where TRasterCanvas is a complete type, because unique_ptr needs that to delete
// it.
TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent& source) {
    if (auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        *this = *bitmap;
        return;
    }
    TGraphic::Assign(source);
}

// A reference obtained from Canvas() earlier is dangling after this; callers have to ask for it
// again.
void TBitmap::DropCanvas() { FCanvas.reset(); }

void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0 || qint64(width) * height > MaxPixels)
        throw ERangeError(QStringLiteral("Invalid bitmap size %1 x %2.").arg(width).arg(height));
    // An unchanged size keeps both the pixels and the canvas.
    if (width == Width() && height == Height()) return;
    DropCanvas();
    QImage resized = WhiteImage(width, height);
    // If either side is 0 the new image is null, and Width and Height then both read 0.
    if (!resized.isNull() && !FImage.isNull()) {
        const int w = std::min(width, FImage.width());
        const int h = std::min(height, FImage.height());
        // Going from 3 x 2 to 2 x 4 copies 2 rows of 2 pixels, 8 bytes each, and leaves the lower
        // two rows white.
        for (int y = 0; y < h; ++y)
            std::memcpy(resized.scanLine(y), FImage.constScanLine(y), size_t(w) * 4);
    }
    FImage = resized;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

void TBitmap::SetImage(const QImage& image) {
    DropCanvas();
    // convertToFormat may return an image sharing the caller's pixels when the format already
    // fits, hence the extra copy().
    FImage = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32).copy();
}

void TBitmap::LoadFromBytes(const QByteArray& bytes) {
    DropCanvas();
    // Cleared first, so a load that throws leaves an empty bitmap and not the previous picture.
    FImage = QImage();
    if (bytes.isEmpty()) throw EInvalidGraphic(QStringLiteral("The picture data is empty."));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The limit is rounded up to whole megabytes: 50,000,000 pixels take 200,000,000 bytes, about
    // 190.7 MB, which gives 191.
    reader.setAllocationLimit(AllocationLimitMB());
    const QSize size = reader.size();
    if (size.isValid() && !PictureSizeAllowed(size))
        throw EInvalidGraphic(
            QStringLiteral(
                "The picture is too large (%1 x %2 pixels; at most %3 pixels and %4 a side).")
                .arg(size.width())
                .arg(size.height())
                .arg(MaxPicturePixels())
                .arg(kMaxPictureSide));
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(
            QStringLiteral("The picture data is not a valid image: %1.").arg(reader.errorString()));
    SetImage(image);
}

QByteArray TBitmap::SaveToBytes() const {
    if (Empty()) return QByteArray();
    return BmpFileBytes(PackDib(FImage, BitCountOf(FPixelFormat)));
}

QImage TBitmap::Part(const TRect* src) const {
    const TRect whole = Bounds(0, 0, Width(), Height());
    const TRect part = src ? IntersectRect(*src, whole) : whole;
    // The whole bitmap comes back sharing FImage's pixels without a copy, which suits callers that
    // only read it to pack it.
    return part == whole ? FImage : FImage.copy(part.ToQRect());
}

TDib TBitmap::Dib24(const TRect* src) const { return PackDib(Part(src), 24); }

TDib TBitmap::CompactDib(const TRect* src) const { return PackDibLossless(Part(src)); }

TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TRasterCanvas>(&FImage);
    return *FCanvas;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    canvas.StretchBitmap(rect, *this, Bounds(0, 0, Width(), Height()));
}

}  // namespace klv
