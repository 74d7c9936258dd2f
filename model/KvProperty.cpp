/*
 * Publishes the descriptive properties of a document and copies them from one object to another;
 * Comments is published as an object, the other four as plain strings.
 */
#include "model/KvProperty.h"

namespace klv {

const TClassInfo& TKvProperty::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKvProperty>(QStringLiteral("TKvProperty"))
            .String("Author", &TKvProperty::Author, &TKvProperty::SetAuthor)
            .String("Title", &TKvProperty::Title, &TKvProperty::SetTitle)
            .String("Subject", &TKvProperty::Subject, &TKvProperty::SetSubject)
            .String("Keywords", &TKvProperty::Keywords, &TKvProperty::SetKeywords)
            .Object("Comments", "TStrings", [](const TKvProperty& p) { return &p.Comments(); })
            .Build();
    // clang-format on
    return info;
}

// The comments are copied into this object's own list, so references obtained earlier from
// Comments() stay valid and the two objects share no list.
void TKvProperty::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKvProperty*>(&source);
    if (!other) return TPersistent::Assign(source);
    FAuthor = other->FAuthor;
    FTitle = other->FTitle;
    FSubject = other->FSubject;
    FKeywords = other->FKeywords;
    FComments.Assign(other->FComments);
}

}  // namespace klv
