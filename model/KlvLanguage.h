#pragma once
// TKlvLanguage: the language of a component's texts, fixed or detected from the system locale.

#include "platform/core/TypeInfo.h"
#include "resources/Language.h"

namespace klv {

const QStringList& KlvLangIDNames();  // "lnEnglish" .. "lnDutch", in ordinal order

class TKlvLanguage : public TPersistent {
public:
    TKlvLanguage() = default;
    // Published: AutoDetect (default false), LanguageID (default lnEnglish).
    KLV_CLASSINFO()

    void Assign(const TPersistent& source) override;

    bool AutoDetect() const { return FAutoDetect; }
    void SetAutoDetect(bool value) { FAutoDetect = value; }
    TKlvLangID LanguageID() const { return FLanguageID; }
    void SetLanguageID(TKlvLangID value) { FLanguageID = value; }

    // True once GetLangID has detected a language; the language it detected last.
    bool AutoDetected() const { return FAutoDetected; }
    TKlvLangID LangIDByAutoDetect() const { return FLangIDByAutoDetect; }

    // LanguageID, or with AutoDetect the language of the system locale, detected afresh at every
    // call (see LangIDForLocale).
    TKlvLangID GetLangID();

private:
    bool FAutoDetect = false;
    TKlvLangID FLanguageID = TKlvLangID::lnEnglish;
    bool FAutoDetected = false;
    TKlvLangID FLangIDByAutoDetect = TKlvLangID::lnEnglish;
};

}  // namespace klv
