/*
 * Moves a cursor over rows that are pulled from a source only as far as needed. Open has
 * InternalOpen set up the source, then First asks EnsureRow for row 0; EnsureRow calls FetchRow
 * until the wanted row is stored or the source ends. Moves to another row go through SetCursor,
 * which recomputes calculated fields and fires OnDataChange. FCurrent is the 0-based row, or -1
 * when there is none.
 */
#include "platform/data/DataSet.h"

#include <atomic>

namespace klv {

namespace {

// Sessions are numbered across all datasets, so that a bookmark of a destroyed dataset never
// matches a later dataset that happens to live at the same address.
std::atomic<uint64_t> NextSession{1};

[[noreturn]] void RecordNotFound() { throw EDatabaseError(QStringLiteral("Record not found")); }

}  // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() = default;

// InternalClose is virtual, so a derived destructor has to call this while its override still
// exists; ~TDataSet would be too late. The close handlers are dropped first so that they don't run
// on a half-destroyed object.
void TDataSet::CloseOnDestroy() noexcept {
    if (!FActive) return;
    BeforeClose = nullptr;
    AfterClose = nullptr;
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; the source is released by InternalClose regardless.
    }
}

void TDataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (FActive) return;
    if (BeforeOpen) BeforeOpen(*this);
    try {
        if (!KeepDataOnClose()) DestroyFields();
        InternalOpen();
        // Comes after InternalOpen because the column count is known only once CreateField has
        // counted the data fields.
        if (!KeepDataOnClose()) FRecords.Reset(FDataFieldCount);
        // Set before First, whose CheckActive would otherwise throw.
        FActive = true;
        FEndOfSource = false;
        FSession = NextSession.fetch_add(1);
        FCurrent = -1;
        First();
    } catch (...) {
        FActive = false;
        // Also runs when InternalOpen itself threw, so an override must cope with a source that is
        // only partly open.
        InternalClose();
        if (!KeepDataOnClose()) {
            DestroyFields();
            FRecords.Reset(0);
        }
        FCurrent = -1;
        FEof = FBof = true;
        throw;
    }
    if (AfterOpen) AfterOpen(*this);
}

void TDataSet::Close() {
    if (!FActive) return;
    if (BeforeClose) BeforeClose(*this);
    InternalClose();
    FActive = false;
    FCurrent = -1;
    FEof = FBof = true;
    if (!KeepDataOnClose()) {
        DestroyFields();
        FRecords.Reset(0);
    }
    if (AfterClose) AfterClose(*this);
}

void TDataSet::CheckActive() const {
    if (!FActive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const {
    if (FActive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

bool TDataSet::FetchRow(TRecordStore&) { return false; }

bool TDataSet::EnsureRow(int row) {
    while (FRecords.RowCount() <= row && !FEndOfSource) {
        const int before = FRecords.RowCount();
        bool more = false;
        try {
            more = FetchRow(FRecords);
        } catch (...) {
            // The rows read so far stay; the source is not asked again after its error.
            FEndOfSource = true;
            throw;
        }
        // A FetchRow that returns true without adding a row counts as the end; otherwise this loop
        // would never finish.
        if (!more || FRecords.RowCount() == before) FEndOfSource = true;
    }
    return row < FRecords.RowCount();
}

void TDataSet::FetchAll() {
    while (!FEndOfSource) EnsureRow(FRecords.RowCount());
}

void TDataSet::SetCursor(int row) {
    FCurrent = row;
    RecordChanged();
}

const char* TDataSet::CurrentCell(int column) const {
    // Cell addresses are located once per row and reused for its other columns. The generation is
    // compared too, since the same row number may stand for different storage later.
    if (FLocatedRow != FCurrent || FLocatedGeneration != FRecords.Generation()) {
        FRecords.LocateCells(FCurrent, FLocatedCells);
        FLocatedRow = FCurrent;
        FLocatedGeneration = FRecords.Generation();
    }
    return FLocatedCells[static_cast<size_t>(column)];
}

void TDataSet::RecordChanged() {
    if (OnCalcFields && FDataFieldCount < FFields.Count()) {
        // Cleared first, so a field the handler leaves unset reads as empty instead of showing the
        // previous record's value.
        for (const auto& field : FFields)
            if (field->IsCalculated()) field->FCalcValue = Variant();
        if (FCurrent >= 0) {
            FInCalcFields = true;
            try {
                OnCalcFields(*this);
            } catch (...) {
                FInCalcFields = false;
                throw;
            }
            FInCalcFields = false;
        }
    }
    if (OnDataChange && !ControlsDisabled()) OnDataChange(*this);
}

void TDataSet::First() {
    CheckActive();
    const bool any = EnsureRow(0);
    FBof = true;
    FEof = !any;
    SetCursor(any ? 0 : -1);
}

void TDataSet::Last() {
    CheckActive();
    FetchAll();
    const int count = FRecords.RowCount();
    FEof = true;
    FBof = count == 0;
    SetCursor(count - 1);
}

// Returns the distance really moved. With 5 rows and FCurrent 3, MoveBy(4) aims at row 7, stops at
// row 4, sets FEof and returns 1. An empty dataset has both flags set, so it returns 0 either way.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    if ((distance > 0 && FEof) || (distance < 0 && FBof) || distance == 0) return 0;
    FBof = FEof = false;
    const int from = FCurrent;
    int to = from;
    if (distance > 0) {
        // Computed in 64 bits, as a large distance could overflow int.
        const int64_t target = static_cast<int64_t>(from) + distance;
        if (target <= INT32_MAX && EnsureRow(static_cast<int>(target))) {
            to = static_cast<int>(target);
        } else {
            FetchAll();
            to = FRecords.RowCount() - 1;
            FEof = true;
        }
    } else {
        const int64_t target = static_cast<int64_t>(from) + distance;
        if (target >= 0) {
            to = static_cast<int>(target);
        } else {
            to = 0;
            FBof = true;
        }
    }
    // Next on the last row only sets FEof: the record is the same, so OnDataChange doesn't fire.
    if (to != from) SetCursor(to);
    return to - from;
}

void TDataSet::Next() { MoveBy(1); }

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::RecNo() const { return FActive ? FCurrent + 1 : 0; }

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    if (recNo < 1 || !EnsureRow(recNo - 1)) RecordNotFound();
    FBof = FEof = false;
    if (recNo - 1 != FCurrent) SetCursor(recNo - 1);
}

// Reads the source to its end to count, which can be slow on a large one; the cursor stays put.
int TDataSet::RecordCount() {
    if (!FActive) return 0;
    FetchAll();
    return FRecords.RowCount();
}

bool TDataSet::IsEmpty() { return !FActive || !EnsureRow(0); }

TBookmark TDataSet::GetBookmark() const {
    if (!FActive || FCurrent < 0) return TBookmark();
    return TBookmark{this, FSession, FCurrent};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    return FActive && bookmark.DataSet == this && bookmark.Session == FSession &&
           bookmark.Row >= 0 && bookmark.Row < FRecords.RowCount();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckActive();
    if (!BookmarkValid(bookmark)) RecordNotFound();
    FBof = FEof = false;
    if (bookmark.Row != FCurrent) SetCursor(bookmark.Row);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    // A null bookmark sorts before a real one, and two nulls are equal.
    if (a.IsNull() || b.IsNull())
        return static_cast<int>(!a.IsNull()) - static_cast<int>(!b.IsNull());
    return (a.Row > b.Row) - (a.Row < b.Row);
}

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
    if (FDisableCount == 0) return;
    // Calls nest: only the one that brings the count back to 0 notifies, once for all changes made
    // meanwhile.
    if (--FDisableCount == 0 && OnDataChange) OnDataChange(*this);
}

QStringList TDataSet::FieldNames() const {
    QStringList names;
    for (const auto& field : FFields) names.append(field->FieldName());
    return names;
}

TField& TDataSet::CreateField(const QString& fieldName, TFieldType dataType, int size,
                              TFieldKind kind) {
    // Joins often return the same column name twice; later ones get a suffix so that every
    // field stays reachable by name.
    QString name = fieldName;
    // Three columns named ID become ID, ID_1 and ID_2.
    for (int n = 1; FFields.FindField(name); ++n)
        name = fieldName + QLatin1Char('_') + QString::number(n);
    // Only data fields take a number, matching their column in the record store; other kinds get
    // -1.
    const int fieldNo = kind == TFieldKind::fkData ? FDataFieldCount++ : -1;
    return FFields.Add(std::make_unique<TField>(*this, name, dataType, size, kind, fieldNo));
}

void TDataSet::DestroyFields() {
    FFields.Clear();
    FDataFieldCount = 0;
}

void TDataSet::RowsReplaced() {
    // A new session number makes bookmarks taken on the old rows invalid, even where their row
    // number still exists.
    FSession = NextSession.fetch_add(1);
    if (FActive) First();
}

void TDataSet::CursorToNewRow() {
    if (!FActive) return;
    FBof = FEof = false;
    SetCursor(FRecords.RowCount() - 1);
}

}  // namespace klv
