#pragma once
// TPageInfo: one generated page of the page store: its size, its place (page within its bar, and
// the bar), its four margins and its recorded drawing.

#include "platform/gfx/Metafile.h"

#include <cstdint>

namespace klv {

class TPageInfo {
public:
    TPageInfo() = default;
    TPageInfo(const TPageInfo&) = delete;
    TPageInfo& operator=(const TPageInfo&) = delete;

    int32_t PageWidth() const { return FPageWidth; }  // screen pixels
    void SetPageWidth(int32_t value);                 // also sets Data's width
    int32_t PageHeight() const { return FPageHeight; }
    void SetPageHeight(int32_t value);  // also sets Data's height

    int32_t intNumPage = 0;  // 0-based page index within its bar
    int32_t intNumBar = 0;   // 0-based bar index
    // Margins, screen pixels: distances from the left, right, top and bottom edge.
    int32_t OffsetLeft = 0;
    int32_t OffsetRight = 0;
    int32_t OffsetTop = 0;
    int32_t OffsetBottom = 0;

    TMetafile& Data() { return FData; }
    const TMetafile& Data() const { return FData; }

private:
    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    TMetafile FData;
};

}  // namespace klv
