#pragma once
// TPicture: holds one graphic of any registered class (bitmap, metafile) and picks the class by
// the content of what it loads, not by the file name. A value object: Assign copies the graphic.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphic.h"

#include <functional>
#include <memory>

namespace klv {

class TPicture : public TPersistent {
public:
    TPicture();
    TPicture(const TPicture& other);
    TPicture& operator=(const TPicture& other);
    ~TPicture() override;

    void Assign(const TPersistent& source) override;  // a TPicture, any TGraphic, or nothing else
    QString ClassName() const override { return QStringLiteral("TPicture"); }

    // The graphic held, nullptr when empty. SetGraphic copies (nullptr clears).
    const TGraphic* Graphic() const { return FGraphic.get(); }
    TGraphic* Graphic() { return FGraphic.get(); }
    void SetGraphic(const TGraphic* graphic);
    // The held bitmap; when the picture holds something else it is replaced by an empty bitmap.
    TBitmap& Bitmap();

    bool Empty() const { return !FGraphic || FGraphic->Empty(); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    void Clear() { FGraphic.reset(); }

    // Loading replaces the content. Unknown or corrupt data raises EInvalidGraphic and leaves the
    // picture empty. Empty input gives an empty picture without error (an empty blob field).
    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromStream(QIODevice& stream);
    void LoadFromFile(const QString& fileName);
    // Saving an empty picture writes nothing (an empty file).
    QByteArray SaveToBytes() const;
    void SaveToStream(QIODevice& stream) const;
    void SaveToFile(const QString& fileName) const;

    // Graphic classes known to LoadFromBytes, tried in registration order (bitmaps are built in).
    // `accepts` looks at the first bytes of the data.
    using TAcceptsFn = std::function<bool(const QByteArray& head)>;
    using TCreateFn = std::function<std::unique_ptr<TGraphic>()>;
    static void RegisterFormat(const QString& className, TAcceptsFn accepts, TCreateFn create);

    std::function<void(TPicture& sender)> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace klv
