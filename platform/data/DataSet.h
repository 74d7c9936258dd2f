#pragma once
// TDataSet: a component that holds the records of a source and a cursor over them.
//
// Navigation lives here once; a backend only opens its source, creates its fields, hands over
// rows one at a time and closes. Rows are read lazily, when the cursor first needs them, and are
// kept, so that Prior, First and bookmarks work on sources that can only be read forward.
//
// Cursor rules: after Open and First the cursor is on the first record with Bof true; Next on
// the last record sets Eof and stays; Prior on the first record sets Bof and stays; an empty
// dataset has Eof and Bof both true. Operations that need an open dataset raise EDatabaseError
// "Cannot perform this operation on a closed dataset".

#include "platform/core/Component.h"
#include "platform/data/Field.h"
#include "platform/data/RecordStore.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace klv {

// Identifies a record of one open session of one dataset. A value: copying is free, and
// FreeBookmark only clears it. It stops being valid when its dataset closes.
struct TBookmark {
    const TDataSet* DataSet = nullptr;
    uint64_t Session = 0;
    int Row = -1;
    bool IsNull() const { return DataSet == nullptr; }
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    bool Active() const { return FActive; }
    void SetActive(bool active);
    // On failure the dataset stays closed and the backend's error propagates.
    void Open();
    void Close();

    void First();
    void Next();
    void Prior();
    void Last();  // reads every remaining row
    // Moves by `distance` records (negative: backwards) and returns how far it moved.
    int MoveBy(int distance);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // 1-based number of the current record; 0 when closed or empty.
    int RecNo() const;
    void SetRecNo(int recNo);  // EDatabaseError "Record not found" outside 1..RecordCount
    // Reads every remaining row of the source to count them; 0 when closed.
    int RecordCount();
    bool IsEmpty();

    TBookmark GetBookmark() const;  // a null bookmark when there is no current record
    void GotoBookmark(const TBookmark& bookmark);  // EDatabaseError "Record not found" if invalid
    void FreeBookmark(TBookmark& bookmark) const { bookmark = TBookmark(); }
    bool BookmarkValid(const TBookmark& bookmark) const;
    // < 0, 0, > 0 as a lies before, at or after b; null bookmarks sort first.
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // Nested: visual controls refresh only after the outermost EnableControls. An unmatched
    // EnableControls is ignored.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    const TFields& Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    TField* FieldByName(const QString& name) const { return FFields.FieldByName(name); }
    TField* FindField(const QString& name) const { return FFields.FindField(name); }
    QStringList FieldNames() const;

    // Events receive the dataset as sender.
    std::function<void(TDataSet&)> BeforeOpen;
    std::function<void(TDataSet&)> AfterOpen;
    std::function<void(TDataSet&)> BeforeClose;
    std::function<void(TDataSet&)> AfterClose;
    // Sets the calculated fields of the current record; runs each time the cursor reaches one.
    std::function<void(TDataSet&)> OnCalcFields;
    // Runs when the outermost EnableControls re-enables the controls, and after navigation
    // while controls are enabled: the hook for data-aware views.
    std::function<void(TDataSet&)> OnDataChange;

protected:
    // Backend protocol. InternalOpen connects to the source and creates the fields (CreateField)
    // and, when the rows are not already in Records(), resets it to the data column count.
    virtual void InternalOpen() = 0;
    // Appends the next row of the source to `store` and returns true, or returns false at the
    // end. Called only while open, for as long as it returned true. The default: no more rows.
    virtual bool FetchRow(TRecordStore& store);
    // Releases the source; must not throw. The base then frees the fields and rows, unless
    // KeepDataOnClose.
    virtual void InternalClose() = 0;
    // True for backends whose fields are defined in code and whose rows live in Records() while
    // the dataset is closed (the memory dataset). Otherwise the base resets Records() to the data
    // column count after InternalOpen and frees fields and rows after InternalClose.
    virtual bool KeepDataOnClose() const { return false; }

    // Creates a field; data fields get consecutive column numbers in creation order.
    TField& CreateField(const QString& fieldName, TFieldType dataType, int size = 0,
                        TFieldKind kind = TFieldKind::fkData);
    void DestroyFields();
    int DataFieldCount() const { return FDataFieldCount; }
    TRecordStore& Records() { return FRecords; }
    const TRecordStore& Records() const { return FRecords; }
    void CheckActive() const;
    void CheckInactive()
        const;  // EDatabaseError "Cannot perform this operation on an open dataset"
    // After a backend appended a row while open: moves the cursor onto it.
    void CursorToNewRow();
    // After a backend replaced its rows: earlier bookmarks become invalid; when open, the
    // cursor goes to the first record.
    void RowsReplaced();
    // Must be called by the destructor of every backend, while its overrides still exist.
    void CloseOnDestroy() noexcept;

private:
    friend class TField;
    bool EnsureRow(int row);  // fetches up to `row`; false when the source has fewer rows
    void FetchAll();
    void SetCursor(int row);
    void RecordChanged();
    // Start of the current record's cell of data column `column`; the record must exist.
    const char* CurrentCell(int column) const;

    TFields FFields;
    TRecordStore FRecords;
    int FDataFieldCount = 0;
    bool FActive = false;
    bool FEndOfSource = false;
    bool FEof = true;
    bool FBof = true;
    bool FInCalcFields = false;
    int FCurrent = -1;      // 0-based row of the cursor; -1 when there is none
    uint64_t FSession = 0;  // counts opens; bookmarks of earlier sessions are invalid
    int FDisableCount = 0;
    // The located cells of the current record, valid for row FLocatedRow of store generation
    // FLocatedGeneration.
    mutable std::vector<const char*> FLocatedCells;
    mutable int FLocatedRow = -1;
    mutable uint64_t FLocatedGeneration = 0;
};

}  // namespace klv
