/*
 * Replays object and state records one at a time without drawing. Play looks up the record's role:
 * create, select and delete go through the caller's handle table, other records change the current
 * state directly. Selecting copies the font, pen or brush into the state, so clearing the table
 * slot later leaves the selection alone. Records must be played in file order, since a select
 * finds just what earlier records stored.
 */
#include "platform/gfx/ReferenceDevice.h"

#include "platform/gfx/EmfRecords.h"

namespace klv {

// A count of 0 still gives one slot, so entry 0 exists.
THandleTable::THandleTable(uint32_t count) : FObjects(count == 0 ? 1 : count) {}

const TEmfObject* THandleTable::Object(uint32_t index) const {
    if (index & kEmfStockObjectFlag) {
        const std::optional<TEmfObject> stock = StockObject(index & ~kEmfStockObjectFlag);
        if (!stock) return nullptr;
        // The next stock lookup overwrites this copy, so a caller must use or copy the object
        // before asking again.
        FStock = *stock;
        return &FStock;
    }
    if (index >= FObjects.size() || FObjects[index].Kind == TEmfObjectKind::okNone) return nullptr;
    return &FObjects[index];
}

// at() throws for an index outside the table instead of writing past it.
void THandleTable::Set(uint32_t index, const TEmfObject& object) { FObjects.at(index) = object; }

void THandleTable::Clear(uint32_t index) { FObjects.at(index) = TEmfObject(); }

TReferenceDevice::TReferenceDevice() { Reset(); }

void TReferenceDevice::Reset() {
    FSaved.clear();
    FState = TState();
    FState.Font = StockObject(static_cast<uint32_t>(TStockObject::SYSTEM_FONT))->Font;
    FState.Pen = StockObject(static_cast<uint32_t>(TStockObject::BLACK_PEN))->Pen;
    FState.Brush = StockObject(static_cast<uint32_t>(TStockObject::WHITE_BRUSH))->Brush;
}

void TReferenceDevice::Create(const TEmfRecord& r, THandleTable& table) {
    TEmfObject object;
    // A kind not followed here still fills its slot, so Object() finds it and Select ignores it.
    object.Kind = TEmfObjectKind::okOther;
    switch (static_cast<TEmfRecordType>(r.Type())) {
    case TEmfRecordType::EMR_CREATEPEN:
        object.Kind = TEmfObjectKind::okPen;
        object.Pen = ReadLogPen(r, 12);
        break;
    case TEmfRecordType::EMR_EXTCREATEPEN:
        object.Kind = TEmfObjectKind::okPen;
        // The pen starts at 28, not 12, because four bitmap offset and size fields follow the
        // index.
        object.Pen = ReadExtLogPen(r, 28);
        break;
    case TEmfRecordType::EMR_CREATEBRUSHINDIRECT:
        object.Kind = TEmfObjectKind::okBrush;
        object.Brush = ReadLogBrush(r, 12);
        break;
    case TEmfRecordType::EMR_CREATEMONOBRUSH:
    case TEmfRecordType::EMR_CREATEDIBPATTERNBRUSHPT:
        // Pattern brushes are followed as a solid black brush: the walkers need the object to
        // exist, not its pattern.
        object.Kind = TEmfObjectKind::okBrush;
        break;
    case TEmfRecordType::EMR_EXTCREATEFONTINDIRECTW:
        object.Kind = TEmfObjectKind::okFont;
        object.Font = ReadLogFont(r, 12);
        break;
    default: break;
    }
    table.Set(r.U32(8), object);
}

void TReferenceDevice::Select(const TEmfObject& object) {
    switch (object.Kind) {
    case TEmfObjectKind::okFont: FState.Font = object.Font; break;
    case TEmfObjectKind::okPen: FState.Pen = object.Pen; break;
    case TEmfObjectKind::okBrush: FState.Brush = object.Brush; break;
    case TEmfObjectKind::okNone:
    case TEmfObjectKind::okOther: break;
    }
}

void TReferenceDevice::Restore(int32_t level) {
    // Negative: relative to the latest save (-1 = the latest); positive: absolute depth.
    const int depth = SaveDepth();
    // With three saves, -1 gives target 2 and 1 gives target 0; level 0 gives -1 and is ignored.
    const int target = level < 0 ? depth + level : level - 1;
    if (target < 0 || target >= depth) return;
    FState = FSaved[static_cast<size_t>(target)];
    // Drops the restored entry along with the later ones, so the same save cannot be restored
    // twice.
    FSaved.resize(static_cast<size_t>(target));
}

void TReferenceDevice::Play(const TEmfRecord& r, THandleTable& table) {
    const TEmfRecordInfo* info = EmfRecordInfo(r.Type());
    if (!info) return;
    switch (info->Role) {
    case TEmfObjectRole::orCreate: Create(r, table); return;
    case TEmfObjectRole::orSelect:
        if (const TEmfObject* object = table.Object(r.U32(8))) Select(*object);
        return;
    case TEmfObjectRole::orDelete:
        // Stock objects have no slot, and Clear would throw on an index with the high bit set.
        if (!(r.U32(8) & kEmfStockObjectFlag)) table.Clear(r.U32(8));
        return;
    case TEmfObjectRole::orNone: break;
    }
    switch (static_cast<TEmfRecordType>(r.Type())) {
    case TEmfRecordType::EMR_SETTEXTCOLOR: FState.TextColor = r.U32(8); break;
    case TEmfRecordType::EMR_SETBKCOLOR: FState.BkColor = r.U32(8); break;
    case TEmfRecordType::EMR_SETBKMODE: FState.BkMode = r.U32(8); break;
    case TEmfRecordType::EMR_SETTEXTALIGN: FState.TextAlign = r.U32(8); break;
    case TEmfRecordType::EMR_MOVETOEX:
    case TEmfRecordType::EMR_LINETO: FState.Position = r.PointL(8); break;
    case TEmfRecordType::EMR_SAVEDC: FSaved.push_back(FState); break;
    case TEmfRecordType::EMR_RESTOREDC: Restore(r.I32(8)); break;
    default: break;
    }
}

}  // namespace klv
