/*
 * Routes access to a page's drawing through its spill, if it has one, so the drawing is in memory
 * whenever a caller gets it.
 */
#include "model/PageInfo.h"

#include "model/PageSpill.h"

namespace klv {

TPageInfo::~TPageInfo() {
    // The spill lists pages by raw pointer, so this one must leave before it dies.
    if (FSpill) FSpill->Forget(*this);
}

const TMetafile& TPageInfo::Data() const {
    if (FSpill) FSpill->Use(*this);
    return FData;
}

void TPageInfo::SetSpill(TPageSpill* spill) {
    if (spill == FSpill) return;
    if (FSpill) {
        Data();  // back into memory before leaving the old spill
        FSpill->Forget(*this);
    }
    FSpill = spill;
    if (FSpill) FSpill->Use(*this);
}

void TPageInfo::SetPageWidth(int32_t value) {
    FPageWidth = value;
    FData.SetWidth(value);
}

void TPageInfo::SetPageHeight(int32_t value) {
    FPageHeight = value;
    FData.SetHeight(value);
}

}  // namespace klv
