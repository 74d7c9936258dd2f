/*
 * Sets up the rich text control: its initial display name, its published settings and the
 * streaming of its stored document, which travels as a binary value beside the published
 * properties.
 */
#include "model/KvRichText.h"

#include "model/Kalvento.h"
#include "platform/core/Filer.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

TKvRichText::TKvRichText(TComponent* owner) : TKlvControl(owner) {
    SetDisplayName(GetString(LanguageShift(), msg::RichTextName));
}

const TClassInfo& TKvRichText::StaticClassInfo() {
    using R = TKvRichText;
    // clang-format off
    static const TClassInfo info = TClassBuilder<R>(QStringLiteral("TKvRichText"), &TKlvControl::StaticClassInfo())
                                       .String("FileName", &R::FileName, &R::SetFileName)
                                       .Boolean("Stretch", &R::Stretch, &R::SetStretch).NoDefault()
                                       .String("Expression", &R::Expression, &R::SetExpression)
                                       .Build();
    // clang-format on
    return info;
}

// The inherited values are defined first, then the document bytes with a reader, a writer and a
// flag telling whether there is data. For an empty document the flag is false.
void TKvRichText::DefineProperties(TFiler& filer) {
    TKlvControl::DefineProperties(filer);
    filer.DefineBinaryProperty(
        QStringLiteral("RichText"), [this](const QByteArray& bytes) { FRichText = bytes; },
        [this] { return FRichText; }, !FRichText.isEmpty());
}

}  // namespace klv
