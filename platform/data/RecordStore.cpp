#include "platform/data/RecordStore.h"

#include <algorithm>
#include <cstring>

namespace klv {

namespace {

// Rows are packed into chunks of at least this size; a larger row gets a chunk of its own.
constexpr size_t MinChunkSize = size_t(1) << 20;

// Bytes a cell takes, kind byte included.
size_t CellSize(const char* cell) {
    switch (static_cast<TCellKind>(*cell)) {
    case TCellKind::Integer:
    case TCellKind::Float: return 1 + sizeof(int64_t);
    case TCellKind::Text:
    case TCellKind::Blob: {
        uint32_t length;
        std::memcpy(&length, cell + 1, sizeof length);
        return 1 + sizeof length + length;
    }
    case TCellKind::Null: break;
    }
    return 1;
}

}  // namespace

void TRecordStore::Reset(int columnCount) {
    FColumnCount = std::max(columnCount, 0);
    FCellsAdded = 0;
    FRowStart = 0;
    FChunks.clear();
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

char* TRecordStore::Reserve(size_t bytes) {
    const size_t building = FChunkUsed - FRowStart;
    if (FChunks.empty() || FChunkSize - FChunkUsed < bytes) {
        // Chunk memory is not zeroed: every byte of a row is written before it is read.
        const size_t size = std::max(MinChunkSize, 2 * (building + bytes));
        auto chunk = std::make_unique_for_overwrite<char[]>(size);
        if (building > 0) std::memcpy(chunk.get(), FChunks.back().get() + FRowStart, building);
        FChunks.push_back(std::move(chunk));
        FChunkSize = size;
        FChunkBytes += size;
        FRowStart = 0;
        FChunkUsed = building;
    }
    char* out = FChunks.back().get() + FChunkUsed;
    FChunkUsed += bytes;
    return out;
}

void TRecordStore::AddCell(TCellKind kind, const void* payload, size_t size, bool withLength) {
    if (FCellsAdded >= FColumnCount)
        return;  // a backend bug; extra cells are dropped rather than corrupting the row table
    const size_t lengthSize = withLength ? sizeof(uint32_t) : 0;
    char* out = Reserve(1 + lengthSize + size);
    ++FCellsAdded;
    *out++ = static_cast<char>(kind);
    if (withLength) {
        const auto length = static_cast<uint32_t>(size);
        std::memcpy(out, &length, sizeof length);
        out += sizeof length;
    }
    if (size > 0) std::memcpy(out, payload, size);
}

void TRecordStore::AddNull() { AddCell(TCellKind::Null, nullptr, 0, false); }

void TRecordStore::AddInteger(int64_t value) {
    AddCell(TCellKind::Integer, &value, sizeof value, false);
}

void TRecordStore::AddFloat(double value) {
    AddCell(TCellKind::Float, &value, sizeof value, false);
}

void TRecordStore::AddText(std::string_view utf8) {
    AddCell(TCellKind::Text, utf8.data(), utf8.size(), true);
}

void TRecordStore::AddText(const QString& text) {
    FUtf8Scratch = text.toUtf8();
    AddText(std::string_view(FUtf8Scratch.constData(), static_cast<size_t>(FUtf8Scratch.size())));
}

void TRecordStore::AddBlob(std::string_view bytes) {
    AddCell(TCellKind::Blob, bytes.data(), bytes.size(), true);
}

void TRecordStore::EndRow() {
    while (FCellsAdded < FColumnCount) AddNull();
    if (FChunks.empty()) Reserve(0);  // a row without columns still needs an address
    FRows.push_back(FChunks.back().get() + FRowStart);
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
