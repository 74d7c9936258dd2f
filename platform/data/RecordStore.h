#pragma once
// TRecordStore: the rows a dataset has read, packed into large chunks.
//
// Each row is one contiguous block of cells, each a kind byte and its payload (8-byte integer or
// float, or a 4-byte length and the bytes); readers locate the cells of a row once (LocateCells)
// and decode single cells from there, so rows carry no offset table. A row is built in place at
// the end of the last chunk and moves only when it outgrows the chunk. Text is kept
// as UTF-8 exactly as the source delivered it and converted only when a field is read, so a row
// costs about its own size and nothing is copied again after it is stored. Rows are never moved
// once written; chunk growth does not copy earlier rows.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace klv {

enum class TCellKind : uint8_t { Null, Integer, Float, Text, Blob };

// A view of one stored cell; Data stays valid until the store is cleared.
struct TCell {
    TCellKind Kind = TCellKind::Null;
    int64_t Integer = 0;
    double Float = 0;
    std::string_view Data;  // Text (UTF-8) and Blob bytes
};

class TRecordStore {
public:
    // Clears the store and fixes the number of cells of every row to come.
    void Reset(int columnCount);
    void Clear() { Reset(FColumnCount); }

    int ColumnCount() const { return FColumnCount; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    size_t ByteSize() const;  // bytes held by rows and their index

    // Building one row: BeginRow, exactly ColumnCount() Add calls, EndRow.
    void BeginRow();
    void AddNull();
    void AddInteger(int64_t value);
    void AddFloat(double value);
    void AddText(std::string_view utf8);
    void AddText(const QString& text);
    void AddBlob(std::string_view bytes);
    void EndRow();

    // Row and column must be in range (checked by the caller, the dataset).
    TCell Cell(int row, int column) const;
    // Start of each cell of `row`, ColumnCount() entries, for DecodeCell.
    void LocateCells(int row, std::vector<const char*>& cells) const;
    // Inline: it runs for every field read, and a call returning the cell through memory costs
    // more than the decoding.
    static TCell DecodeCell(const char* cell);
    // Changes whenever stored rows are dropped, so that located cells can be known stale.
    uint64_t Generation() const { return FGeneration; }

private:
    void AddCell(TCellKind kind, const void* payload, size_t size, bool withLength);
    char* Reserve(size_t bytes);  // room at the end of the row being built, in the last chunk

    int FColumnCount = 0;
    int FCellsAdded = 0;
    size_t FRowStart = 0;  // offset of the row being built in the last chunk
    std::vector<std::unique_ptr<char[]>> FChunks;
    size_t FChunkUsed = 0;           // bytes used in the last chunk
    size_t FChunkSize = 0;           // capacity of the last chunk
    size_t FChunkBytes = 0;          // capacity of all chunks
    std::vector<const char*> FRows;  // start of each row's block
    uint64_t FGeneration = 0;
    QByteArray FUtf8Scratch;  // reused by AddText(QString)
};

inline TCell TRecordStore::DecodeCell(const char* p) {
    TCell cell;
    cell.Kind = static_cast<TCellKind>(*p++);
    switch (cell.Kind) {
    case TCellKind::Null: break;
    case TCellKind::Integer: std::memcpy(&cell.Integer, p, sizeof cell.Integer); break;
    case TCellKind::Float: std::memcpy(&cell.Float, p, sizeof cell.Float); break;
    case TCellKind::Text:
    case TCellKind::Blob: {
        uint32_t length;
        std::memcpy(&length, p, sizeof length);
        cell.Data = std::string_view(p + sizeof length, length);
        break;
    }
    }
    return cell;
}

}  // namespace klv
