#pragma once
// TGraphic: the common base of pictures a canvas can draw (bitmaps, metafiles). A value object:
// copied with Assign or Clone. Readers of outside data raise EInvalidGraphic with a message naming
// the format and the fault, and leave the graphic empty; they never crash on corrupt input.

#include "platform/core/Component.h"
#include "platform/gfx/Rect.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace klv {

class TCanvas;

KLV_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

class TGraphic : public TPersistent {
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;  // pixels (a metafile: its reference width in screen pixels)
    virtual int Height() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // The whole content of a stream or byte array is one picture of this class.
    virtual void LoadFromBytes(const QByteArray& bytes) = 0;
    virtual QByteArray SaveToBytes() const = 0;
    void LoadFromStream(QIODevice& stream);          // reads to the end of the stream
    void SaveToStream(QIODevice& stream) const;      // EWriteError when the stream refuses
    void LoadFromFile(const QString& fileName);      // EFOpenError when it cannot be read
    void SaveToFile(const QString& fileName) const;  // temporary file renamed into place

    // Draws the graphic scaled into rect; TCanvas::StretchDraw calls this.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
};

}  // namespace klv
