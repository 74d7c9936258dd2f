#pragma once
// TKlvImage: a picture from a file, from a blob field named by an expression, or stored with
// the report (Picture, streamed as the binary value "PictureData").

#include "model/KlvControl.h"
#include "platform/gfx/Picture.h"

namespace klv {

enum class TKlvImageKind { ikFile, ikField, ikPicture };
const QStringList& KlvImageKindNames();

class TKlvImage : public TKlvControl {
public:
    explicit TKlvImage(TComponent* owner = nullptr);
    // Published: ImageKind (ikFile), FileName, Expression, Picture, Stretch, Center, AspectRatio
    // (false, always stored).
    KLV_CLASSINFO()
    void DefineProperties(TFiler& filer) override;

    TKlvImageKind ImageKind() const { return FImageKind; }
    void SetImageKind(TKlvImageKind value) { FImageKind = value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value) { FExpression = value; }
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& value) { FPicture.Assign(value); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; }
    bool Center() const { return FCenter; }
    void SetCenter(bool value) { FCenter = value; }
    bool AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(bool value) { FAspectRatio = value; }
    int Draw(TCanvas& canvas, TRect& rect, int bandHeight,
             unsigned flags) override;  // ImageDrawing.cpp

private:
    QString FExpression;
    TPicture FPicture;
    QString FFileName;
    TKlvImageKind FImageKind = TKlvImageKind::ikFile;
    bool FStretch = false;
    bool FAspectRatio = false;
    bool FCenter = false;
};

}  // namespace klv
