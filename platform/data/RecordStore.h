#pragma once
// TRecordStore: the rows a dataset has read, packed into large chunks.
//
// Each row is one contiguous block of cells, each a tag byte and its payload in the fewest bytes
// that hold the value exactly: an integer in 1, 4 or 8 bytes, a float in 8 or, when it is a whole
// number within 32 bits, 4, a text or blob with a 1- or 4-byte length; readers see only the
// value (TCell). Readers locate the cells of a row once (LocateCells) and decode single cells
// from there, so rows carry no offset table. A row is built in place at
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
    // How a cell is laid out; each tag's payload size is fixed but for the bytes of texts and
    // blobs, which follow their length.
    enum class TTag : uint8_t {
        Null,
        Int8,
        Int32,
        Int64,
        Float32,
        Float64,
        Text8,
        Text32,
        Blob8,
        Blob32
    };
    template <typename T>
    static T Load(const char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    static size_t CellSize(const char* cell);
    void AddCell(TTag tag, const void* payload, size_t size);
    void AddBytes(TTag shortTag, TTag longTag, std::string_view bytes);
    char* Reserve(size_t bytes);  // room at the end of the row being built, in the last chunk
    void Grow(size_t bytes);      // a new last chunk with that room, the row being built moved in

    int FColumnCount = 0;
    int FCellsAdded = 0;
    size_t FRowStart = 0;  // offset of the row being built in the last chunk
    std::vector<std::unique_ptr<char[]>> FChunks;
    char* FChunk = nullptr;          // the last chunk
    size_t FChunkUsed = 0;           // bytes used in the last chunk
    size_t FChunkSize = 0;           // capacity of the last chunk
    size_t FChunkBytes = 0;          // capacity of all chunks
    std::vector<const char*> FRows;  // start of each row's block
    uint64_t FGeneration = 0;
    QByteArray FUtf8Scratch;  // reused by AddText(QString)
};

inline TCell TRecordStore::DecodeCell(const char* p) {
    TCell cell;
    const auto tag = static_cast<TTag>(*p++);
    switch (tag) {
    case TTag::Null: break;
    case TTag::Int8:
        cell.Kind = TCellKind::Integer;
        cell.Integer = Load<int8_t>(p);
        break;
    case TTag::Int32:
        cell.Kind = TCellKind::Integer;
        cell.Integer = Load<int32_t>(p);
        break;
    case TTag::Int64:
        cell.Kind = TCellKind::Integer;
        cell.Integer = Load<int64_t>(p);
        break;
    case TTag::Float32:  // a whole number, exact as a double
        cell.Kind = TCellKind::Float;
        cell.Float = static_cast<double>(Load<int32_t>(p));
        break;
    case TTag::Float64:
        cell.Kind = TCellKind::Float;
        cell.Float = Load<double>(p);
        break;
    case TTag::Text8:
    case TTag::Blob8:
        cell.Kind = tag == TTag::Text8 ? TCellKind::Text : TCellKind::Blob;
        cell.Data = std::string_view(p + 1, Load<uint8_t>(p));
        break;
    case TTag::Text32:
    case TTag::Blob32:
        cell.Kind = tag == TTag::Text32 ? TCellKind::Text : TCellKind::Blob;
        cell.Data = std::string_view(p + 4, Load<uint32_t>(p));
        break;
    }
    return cell;
}

}  // namespace klv
