#include "platform/data/RecordStore.h"

#include <algorithm>
#include <cstring>

namespace klv {

namespace {

// Rows are packed into chunks of at least this size; a larger row gets a chunk of its own.
constexpr size_t MinChunkSize = size_t(1) << 20;

using TOffset = uint32_t;

}  // namespace

void TRecordStore::Reset(int columnCount)
{
    FColumnCount = std::max(columnCount, 0);
    FCellsAdded = 0;
    FBuilding.clear();
    FChunks.clear();
    FChunkUsed = FChunkSize = FChunkBytes = 0;
    FRows.clear();
    FRows.shrink_to_fit();
}

size_t TRecordStore::ByteSize() const
{
    return FChunkBytes + FRows.capacity() * sizeof(const char*);
}

void TRecordStore::BeginRow()
{
    FBuilding.resize(static_cast<size_t>(FColumnCount) * sizeof(TOffset));
    FCellsAdded = 0;
}

void TRecordStore::AddCell(TCellKind kind, const void* payload, size_t size, bool withLength)
{
    if (FCellsAdded >= FColumnCount)
        return;  // a backend bug; extra cells are dropped rather than corrupting the row table
    const size_t offset = FBuilding.size();
    const size_t lengthSize = withLength ? sizeof(uint32_t) : 0;
    FBuilding.resize(offset + 1 + lengthSize + size);
    char* out = FBuilding.data();
    const auto cellOffset = static_cast<TOffset>(offset);
    std::memcpy(out + static_cast<size_t>(FCellsAdded) * sizeof(TOffset), &cellOffset,
                sizeof cellOffset);
    ++FCellsAdded;
    out += offset;
    *out++ = static_cast<char>(kind);
    if (withLength) {
        const auto length = static_cast<uint32_t>(size);
        std::memcpy(out, &length, sizeof length);
        out += sizeof length;
    }
    if (size > 0)
        std::memcpy(out, payload, size);
}

void TRecordStore::AddNull() { AddCell(TCellKind::Null, nullptr, 0, false); }

void TRecordStore::AddInteger(int64_t value)
{
    AddCell(TCellKind::Integer, &value, sizeof value, false);
}

void TRecordStore::AddFloat(double value) { AddCell(TCellKind::Float, &value, sizeof value, false); }

void TRecordStore::AddText(std::string_view utf8)
{
    AddCell(TCellKind::Text, utf8.data(), utf8.size(), true);
}

void TRecordStore::AddText(const QString& text)
{
    FUtf8Scratch = text.toUtf8();
    AddText(std::string_view(FUtf8Scratch.constData(), static_cast<size_t>(FUtf8Scratch.size())));
}

void TRecordStore::AddBlob(std::string_view bytes)
{
    AddCell(TCellKind::Blob, bytes.data(), bytes.size(), true);
}

void TRecordStore::EndRow()
{
    while (FCellsAdded < FColumnCount)
        AddNull();
    const size_t size = FBuilding.size();
    if (FChunks.empty() || FChunkSize - FChunkUsed < size) {
        FChunkSize = std::max(MinChunkSize, size);
        FChunks.push_back(std::make_unique<char[]>(FChunkSize));
        FChunkBytes += FChunkSize;
        FChunkUsed = 0;
    }
    char* row = FChunks.back().get() + FChunkUsed;
    if (size > 0)
        std::memcpy(row, FBuilding.data(), size);
    FChunkUsed += size;
    FRows.push_back(row);
}

TCell TRecordStore::Cell(int row, int column) const
{
    const char* block = FRows[static_cast<size_t>(row)];
    TOffset offset;
    std::memcpy(&offset, block + static_cast<size_t>(column) * sizeof(TOffset), sizeof offset);
    const char* p = block + offset;
    TCell cell;
    cell.Kind = static_cast<TCellKind>(*p++);
    switch (cell.Kind) {
    case TCellKind::Null:
        break;
    case TCellKind::Integer:
        std::memcpy(&cell.Integer, p, sizeof cell.Integer);
        break;
    case TCellKind::Float:
        std::memcpy(&cell.Float, p, sizeof cell.Float);
        break;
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
