#pragma once
// TKlvOutline / TKlvOutlines: navigation entries that generation records for bands with an
// outline text, listed by the preview.

#include "platform/core/Collection.h"
#include "platform/core/TypeInfo.h"

namespace klv {

class TKlvOutline : public TCollectionItem {
public:
    explicit TKlvOutline(TCollection* collection = nullptr) : TCollectionItem(collection) {}

    // Published: Text, PageNo, BarNo, Top.
    KLV_CLASSINFO()
    void Assign(const TPersistent& source) override;
    QString DisplayName() const override { return FText; }

    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    int PageNo() const { return FPageNo; }  // 0-based page within the bar
    void SetPageNo(int value) { FPageNo = value; }
    int BarNo() const { return FBarNo; }  // 0-based bar
    void SetBarNo(int value) { FBarNo = value; }
    int Top() const { return FTop; }  // y of the band on the page, screen pixels
    void SetTop(int value) { FTop = value; }

private:
    QString FText;
    int FPageNo = 0;
    int FBarNo = 0;
    int FTop = 0;
};

class TKlvOutlines : public TCollection {
public:
    // `owner`: the printable component holding the outlines (not owned).
    explicit TKlvOutlines(TPersistent* owner);
    QString ClassName() const override { return QStringLiteral("TKlvOutlines"); }

    TKlvOutline* Add() { return static_cast<TKlvOutline*>(TCollection::Add()); }
    TKlvOutline* Items(int index) const {
        return static_cast<TKlvOutline*>(TCollection::Items(index));
    }
};

}  // namespace klv
