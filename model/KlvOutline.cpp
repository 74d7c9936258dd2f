/*
 * Publishes the four values of an outline entry through type info and copies them between entries.
 * The list hands its base a factory for this entry type, which is what the unchecked casts in Add
 * and Items rely on.
 */
#include "model/KlvOutline.h"

namespace klv {

const TClassInfo& TKlvOutline::StaticClassInfo() {
    using O = TKlvOutline;
    // clang-format off
    static const TClassInfo info = TClassBuilder<O>(QStringLiteral("TKlvOutline"))
                                       .String("Text", &O::Text, &O::SetText)
                                       .Integer("PageNo", &O::PageNo, &O::SetPageNo)
                                       .Integer("BarNo", &O::BarNo, &O::SetBarNo)
                                       .Integer("Top", &O::Top, &O::SetTop)
                                       .Build();
    // clang-format on
    return info;
}

void TKlvOutline::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvOutline*>(&source);
    // A source of another class is passed to the base, and no field here changes.
    if (!other) return TPersistent::Assign(source);
    FText = other->FText;
    FPageNo = other->FPageNo;
    FBarNo = other->FBarNo;
    FTop = other->FTop;
}

TKlvOutlines::TKlvOutlines(TPersistent* owner)
    : TCollection(owner, TCollection::FactoryOf<TKlvOutline>()) {}

}  // namespace klv
