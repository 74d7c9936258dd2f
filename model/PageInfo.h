#pragma once
// TPageInfo: one generated page of the page store: its size, its place (page within its bar, and
// the bar), its four margins and its recorded drawing.

#include "platform/gfx/Metafile.h"

#include <cstdint>
#include <list>

namespace klv {

class TPageSpill;

class TPageInfo {
public:
    TPageInfo() = default;
    ~TPageInfo();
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

    // The recorded drawing; a page of a store with a memory budget reads it back from the
    // store's file first when it was moved out.
    TMetafile& Data() { return const_cast<TMetafile&>(std::as_const(*this).Data()); }
    const TMetafile& Data() const;

    // Makes the drawing subject to `spill`'s budget (nullptr: always in memory).
    void SetSpill(TPageSpill* spill);

private:
    friend class TPageSpill;
    // Where the drawing stands in the spill file and what it was when written there.
    struct TSpilled {
        int64_t Offset = -1;  // -1: never written
        qsizetype Size = 0;
        size_t Hash = 0;
        bool InFile = false;  // moved out: FData holds nothing meanwhile
    };

    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    mutable TMetafile FData;
    TPageSpill* FSpill = nullptr;
    mutable TSpilled FSpilled;
    mutable qsizetype FCountedSize = 0;  // the size the spill counts as resident
    mutable bool FInRecent = false;
    mutable std::list<const TPageInfo*>::iterator FRecent;
};

}  // namespace klv
