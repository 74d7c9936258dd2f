/*
 * Sets up an image control, publishes its source and layout settings, and streams the picture's
 * bytes as a separate binary value. Drawing is done elsewhere.
 */
#include "model/KlvImage.h"

#include "model/Kalvento.h"
#include "platform/core/Filer.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

const QStringList& KlvImageKindNames() {
    // The order must follow TKlvImageKind, since the names stand for its ordinals.
    static const QStringList names = {QStringLiteral("ikFile"), QStringLiteral("ikField"),
                                      QStringLiteral("ikPicture")};
    return names;
}

TKlvImage::TKlvImage(TComponent* owner) : TKlvControl(owner) {
    // The initial display name is a message text in the language that LanguageShift selects.
    SetDisplayName(GetString(LanguageShift(), msg::ImageName));
}

const TClassInfo& TKlvImage::StaticClassInfo() {
    using I = TKlvImage;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<I>(QStringLiteral("TKlvImage"), &TKlvControl::StaticClassInfo())
            .Enum("ImageKind", "TKlvImageKind", KlvImageKindNames(), &I::ImageKind, &I::SetImageKind)
                .Default(TKlvImageKind::ikFile)
            .String("FileName", &I::FileName, &I::SetFileName)
            .String("Expression", &I::Expression, &I::SetExpression)
            .Object("Picture", "TPicture", [](const I& i) { return &i.Picture(); })
            .Boolean("Stretch", &I::Stretch, &I::SetStretch).NoDefault()
            .Boolean("Center", &I::Center, &I::SetCenter).NoDefault()
            .Boolean("AspectRatio", &I::AspectRatio, &I::SetAspectRatio).NoDefault()
            .Build();
    // clang-format on
    return info;
}

void TKlvImage::DefineProperties(TFiler& filer) {
    // The base call comes first so that whatever TKlvControl defines for the stream is kept.
    TKlvControl::DefineProperties(filer);
    // One callback loads FPicture from bytes and the other saves it; the last argument is false
    // for an empty picture, which then has no data to store.
    filer.DefineBinaryProperty(
        QStringLiteral("PictureData"),
        [this](const QByteArray& bytes) { FPicture.LoadFromBytes(bytes); },
        [this] { return FPicture.SaveToBytes(); }, !FPicture.Empty());
}

}  // namespace klv
