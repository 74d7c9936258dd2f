#include "model/PageInfo.h"

namespace klv {

void TPageInfo::SetPageWidth(int32_t value) {
    FPageWidth = value;
    FData.SetWidth(value);
}

void TPageInfo::SetPageHeight(int32_t value) {
    FPageHeight = value;
    FData.SetHeight(value);
}

}  // namespace klv
