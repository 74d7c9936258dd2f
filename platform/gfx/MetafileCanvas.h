#pragma once
// TMetafileCanvas: the recording implementation of the TCanvas contract. Every drawing call
// becomes enhanced-metafile records in device units of the reference device; destroying the
// canvas ends the recording and stores the file in the metafile.
//
// State is written lazily: before a drawing record the canvas writes only what differs from what
// the file has already set (colours, modes, alignment, fill mode) and selects the font, pen and
// brush the call needs. Fonts, pens and brushes are created once per distinct value and
// re-selected afterwards; clear pens and brushes select the stock null objects. When more than
// kMaxObjectsPerKind of one kind are live, the least recently created that is not selected is
// deleted (only outside SaveDC levels, where a restore could select it again).
//
// Bitmaps drawn scaled are stored in the fewest bits that keep every pixel (a palette of their
// own colours); copies stay 24-bit, where a player may colour a one-bit bitmap itself.
//
// Text is recorded as EXTTEXTOUTW with one advance per UTF-16 unit, the advances our layout
// chose, so any player places each glyph where we measured it.

#include "platform/gfx/Canvas.h"
#include "platform/gfx/DeviceCaps.h"
#include "platform/gfx/EmfWriter.h"

#include <QString>
#include <vector>

namespace klv {

class TMetafile;

class TMetafileCanvas : public TCanvas {
public:
    static constexpr int kMaxObjectsPerKind = 64;

    // Records into `metafile`, whose Width and Height (when set) give the frame; a null
    // reference device means the screen at ScreenPixelsPerInch(). The header's description is
    // "creator\0description\0\0".
    TMetafileCanvas(TMetafile& metafile, const TDeviceCaps* referenceDevice, const QString& creator,
                    const QString& description);
    ~TMetafileCanvas() override;

    int RecordCount() const { return FWriter.RecordCount(); }

    void IntersectClipRect(const TRect& rect) override;
    int SaveDC() override;
    bool RestoreDC(int level) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(std::span<const TPoint> points) override;
    void Polygon(std::span<const TPoint> points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, const QString& text,
                    std::span<const int> dx) override;
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) override;
    void PaintPath(const QPainterPath& path, bool fill, bool stroke) override;
    void StretchBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& src) override;

private:
    // What the file has set so far (the device context a player would have).
    struct TFileState {
        uint32_t Font;
        uint32_t Pen;
        uint32_t Brush;
        uint32_t TextColor = 0;
        uint32_t BkColor = 0xFFFFFF;
        uint32_t BkMode = 2;  // OPAQUE
        uint32_t TextAlign = 0;
        uint32_t PolyFillMode = 1;  // ALTERNATE
    };
    template <class Key>
    struct TCacheEntry {
        Key Value;
        uint32_t Handle;
    };

    void SyncPen();
    void SyncBrush();
    void SyncFont();
    void SyncText();
    void SyncBackground();
    void SyncPolyFillMode(uint32_t mode);
    void Select(uint32_t& current, uint32_t handle);
    template <class Key, class CreateFn>
    uint32_t Realize(std::vector<TCacheEntry<Key>>& cache, const Key& value, uint32_t selected,
                     CreateFn create);
    TRect PenBounds(const TRect& area) const;
    TRect TextBounds(int x, int y, int width) const;
    void Box(TEmfRecordType type, int x1, int y1, int x2, int y2);
    void DeleteObjects();

    TMetafile& FMetafile;
    TEmfWriter FWriter;
    TFileState FFile;
    std::vector<TFileState> FFileSaved;
    std::vector<TCacheEntry<TLogFont>> FFonts;
    uint64_t FSyncedFontSerial = 0;  // FontSerial() when the file's font was last synced; 0: none
    std::vector<TCacheEntry<TLogPen>> FPens;
    std::vector<TCacheEntry<TLogBrush>> FBrushes;
};

}  // namespace klv
