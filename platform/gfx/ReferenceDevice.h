#pragma once
// THandleTable and TReferenceDevice: the object side of record enumeration.
//
// The handle table holds the objects a metafile has created, by the index its records name
// (entry 0 stands for the metafile itself and stays empty). The reference device replays the
// object and state records (create, select, delete; colours, modes, alignment, pen position,
// save/restore) so that a reader can ask at any record which font, pen and brush are selected,
// without drawing anything.

#include "platform/gfx/EmfObjects.h"

#include <QPoint>
#include <cstdint>
#include <vector>

namespace klv {

class THandleTable {
public:
    explicit THandleTable(uint32_t count = 1);

    uint32_t Count() const { return static_cast<uint32_t>(FObjects.size()); }
    // The object at index, or a stock object when the high bit is set; nullptr for an empty
    // slot, an index outside the table, or an undefined stock number.
    const TEmfObject* Object(uint32_t index) const;
    // Index must be inside the table (the enumerator has checked it).
    void Set(uint32_t index, const TEmfObject& object);
    void Clear(uint32_t index);

private:
    std::vector<TEmfObject> FObjects;
    mutable TEmfObject FStock;  // storage for the stock object Object() last returned
};

// Background modes of the format.
constexpr uint32_t kBkModeTransparent = 1;
constexpr uint32_t kBkModeOpaque = 2;

class TReferenceDevice {
public:
    TReferenceDevice();

    // The state a device context starts with: stock black pen, white brush, system font,
    // black text on an opaque white background, left/top alignment, pen at (0, 0).
    void Reset();

    // Applies what the record does to the objects and the state; other records change nothing.
    // The record's framing and object index have been checked by the enumerator.
    void Play(const TEmfRecord& record, THandleTable& table);

    const TLogFont& Font() const { return FState.Font; }  // the selected font, as a LOGFONT
    const TLogPen& Pen() const { return FState.Pen; }
    const TLogBrush& Brush() const { return FState.Brush; }
    uint32_t TextColor() const { return FState.TextColor; }  // COLORREF
    uint32_t BkColor() const { return FState.BkColor; }
    uint32_t BkMode() const { return FState.BkMode; }
    uint32_t TextAlign() const { return FState.TextAlign; }
    QPoint Position() const { return FState.Position; }
    int SaveDepth() const { return static_cast<int>(FSaved.size()); }

private:
    struct TState {
        TLogFont Font;
        TLogPen Pen;
        TLogBrush Brush;
        uint32_t TextColor = 0;
        uint32_t BkColor = 0xFFFFFF;
        uint32_t BkMode = kBkModeOpaque;
        uint32_t TextAlign = 0;
        QPoint Position;
    };

    void Create(const TEmfRecord& record, THandleTable& table);
    void Select(const TEmfObject& object);
    void Restore(int32_t relative);

    TState FState;
    std::vector<TState> FSaved;
};

}  // namespace klv
