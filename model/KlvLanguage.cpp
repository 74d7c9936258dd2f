/*
 * Publishes and copies the language setting, and settles which language applies, either the fixed
 * one or the one detected from the system.
 */
#include "model/KlvLanguage.h"

namespace klv {

const QStringList& KlvLangIDNames() {
    static const QStringList names{"lnEnglish", "lnRussian", "lnUkrainian", "lnGerman", "lnFrench",
                                   "lnSpanish", "lnSwedish", "lnCzech",     "lnDutch"};
    return names;
}

const TClassInfo& TKlvLanguage::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvLanguage>(QStringLiteral("TKlvLanguage"))
            .Boolean("AutoDetect", &TKlvLanguage::AutoDetect, &TKlvLanguage::SetAutoDetect).Default(false)
            .Enum("LanguageID", "TKlvLangID", KlvLangIDNames(), &TKlvLanguage::LanguageID,
                  &TKlvLanguage::SetLanguageID)
            .Default(TKlvLangID::lnEnglish)
            .Build();
    // clang-format on
    return info;
}

// The detection results are not copied, so the target keeps its own until its next detecting
// GetLangID call.
void TKlvLanguage::Assign(const TPersistent& source) {
    if (auto other = dynamic_cast<const TKlvLanguage*>(&source)) {
        FAutoDetect = other->FAutoDetect;
        FLanguageID = other->FLanguageID;
        return;
    }
    TPersistent::Assign(source);
}

TKlvLangID TKlvLanguage::GetLangID() {
    if (!FAutoDetect) return FLanguageID;
    // The result goes into its own field, so the chosen LanguageID survives and applies again once
    // AutoDetect is switched off.
    FLangIDByAutoDetect = SystemLangID();
    FAutoDetected = true;
    return FLangIDByAutoDetect;
}

}  // namespace klv
