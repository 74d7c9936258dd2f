#pragma once
// TKvProperty: the document properties of a printable component (author, title, subject,
// keywords, comments), which exports write into their files' metadata.

#include "platform/core/Strings.h"
#include "platform/core/TypeInfo.h"

namespace klv {

class TKvProperty : public TPersistent {
public:
    TKvProperty() = default;
    TKvProperty(const TKvProperty&) = delete;
    TKvProperty& operator=(const TKvProperty&) = delete;

    // Published: Author, Title, Subject, Keywords (default empty), Comments.
    KLV_CLASSINFO()
    // Copies all five from another TKvProperty; other sources go to the default assignment.
    void Assign(const TPersistent& source) override;

    const QString& Author() const { return FAuthor; }
    void SetAuthor(const QString& value) { FAuthor = value; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& value) { FTitle = value; }
    const QString& Subject() const { return FSubject; }
    void SetSubject(const QString& value) { FSubject = value; }
    const QString& Keywords() const { return FKeywords; }
    void SetKeywords(const QString& value) { FKeywords = value; }
    TStringList& Comments() { return FComments; }
    const TStringList& Comments() const { return FComments; }
    void SetComments(const TStrings& value) { FComments.Assign(value); }

private:
    QString FAuthor;
    QString FTitle;
    QString FSubject;
    QString FKeywords;
    TStringList FComments;
};

}  // namespace klv
