#include "platform/data/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace klv {

namespace {

// Rows are packed into chunks of at least this size; a larger row gets a chunk of its own.
constexpr size_t MinChunkSize = size_t(1) << 20;

}  // namespace

size_t TRecordStore::CellSize(const char* cell) {
    switch (static_cast<TTag>(*cell)) {
    case TTag::Null: break;
    case TTag::Int8: return 2;
    case TTag::Int32:
    case TTag::Float32: return 5;
    case TTag::Int64:
    case TTag::Float64: return 9;
    case TTag::Text8:
    case TTag::Blob8: return 2 + Load<uint8_t>(cell + 1);
    case TTag::Text32:
    case TTag::Blob32: return 5 + Load<uint32_t>(cell + 1);
    }
    return 1;
}

void TRecordStore::Reset(int columnCount) {
    FColumnCount = std::max(columnCount, 0);
    FCellsAdded = 0;
    FRowStart = 0;
    FChunks.clear();
    FChunk = nullptr;
    FChunkUsed = FChunkSize = FChunkBytes = 0;
    FRows.clear();
    FRows.shrink_to_fit();
    ++FGeneration;
}

size_t TRecordStore::ByteSize() const {
    return FChunkBytes + FRows.capacity() * sizeof(const char*);
}

void TRecordStore::BeginRow() {
    FChunkUsed = FRowStart;  // drops an unfinished row
    FCellsAdded = 0;
}

void TRecordStore::Grow(size_t bytes) {
    const size_t building = FChunkUsed - FRowStart;
    // Chunk memory is not zeroed: every byte of a row is written before it is read.
    const size_t size = std::max(MinChunkSize, 2 * (building + bytes));
    auto chunk = std::make_unique_for_overwrite<char[]>(size);
    if (building > 0) std::memcpy(chunk.get(), FChunk + FRowStart, building);
    FChunk = chunk.get();
    FChunks.push_back(std::move(chunk));
    FChunkSize = size;
    FChunkBytes += size;
    FRowStart = 0;
    FChunkUsed = building;
}

// Inline, as is AddCell: they run for every cell stored.
inline char* TRecordStore::Reserve(size_t bytes) {
    if (!FChunk || FChunkSize - FChunkUsed < bytes) Grow(bytes);
    char* out = FChunk + FChunkUsed;
    FChunkUsed += bytes;
    return out;
}

inline void TRecordStore::AddCell(TTag tag, const void* payload, size_t size) {
    if (FCellsAdded >= FColumnCount)
        return;  // a backend bug; extra cells are dropped rather than corrupting the row table
    char* out = Reserve(1 + size);
    ++FCellsAdded;
    *out++ = static_cast<char>(tag);
    if (size > 0) std::memcpy(out, payload, size);
}

void TRecordStore::AddBytes(TTag shortTag, TTag longTag, std::string_view bytes) {
    if (FCellsAdded >= FColumnCount) return;
    const bool isShort = bytes.size() <= UINT8_MAX;
    const size_t lengthSize = isShort ? 1 : 4;
    char* out = Reserve(1 + lengthSize + bytes.size());
    ++FCellsAdded;
    *out++ = static_cast<char>(isShort ? shortTag : longTag);
    const auto length = static_cast<uint32_t>(bytes.size());
    if (isShort)
        *out = static_cast<char>(static_cast<uint8_t>(length));
    else
        std::memcpy(out, &length, sizeof length);
    if (!bytes.empty()) std::memcpy(out + lengthSize, bytes.data(), bytes.size());
}

void TRecordStore::AddNull() { AddCell(TTag::Null, nullptr, 0); }

void TRecordStore::AddInteger(int64_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        const auto small = static_cast<int8_t>(value);
        AddCell(TTag::Int8, &small, sizeof small);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        const auto middle = static_cast<int32_t>(value);
        AddCell(TTag::Int32, &middle, sizeof middle);
    } else {
        AddCell(TTag::Int64, &value, sizeof value);
    }
}

void TRecordStore::AddFloat(double value) {
    // Whole numbers within 32 bits (dates, counts kept as floats) read back exactly; -0 keeps
    // its sign only as a double.
    if (value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value) &&
        !std::signbit(value)) {
        const auto whole = static_cast<int32_t>(value);
        AddCell(TTag::Float32, &whole, sizeof whole);
    } else {
        AddCell(TTag::Float64, &value, sizeof value);
    }
}

void TRecordStore::AddText(std::string_view utf8) { AddBytes(TTag::Text8, TTag::Text32, utf8); }

void TRecordStore::AddText(const QString& text) {
    FUtf8Scratch = text.toUtf8();
    AddText(std::string_view(FUtf8Scratch.constData(), static_cast<size_t>(FUtf8Scratch.size())));
}

void TRecordStore::AddBlob(std::string_view bytes) { AddBytes(TTag::Blob8, TTag::Blob32, bytes); }

void TRecordStore::EndRow() {
    while (FCellsAdded < FColumnCount) AddNull();
    if (!FChunk) Grow(0);  // a row without columns still needs an address
    FRows.push_back(FChunk + FRowStart);
    FRowStart = FChunkUsed;
}

TCell TRecordStore::Cell(int row, int column) const {
    const char* cell = FRows[static_cast<size_t>(row)];
    for (int i = 0; i < column; ++i) cell += CellSize(cell);
    return DecodeCell(cell);
}

void TRecordStore::LocateCells(int row, std::vector<const char*>& cells) const {
    cells.resize(static_cast<size_t>(FColumnCount));
    const char* cell = FRows[static_cast<size_t>(row)];
    for (int i = 0; i < FColumnCount; ++i) {
        cells[static_cast<size_t>(i)] = cell;
        cell += CellSize(cell);
    }
}

}  // namespace klv
