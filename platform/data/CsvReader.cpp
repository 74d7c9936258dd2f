#include "platform/data/CsvReader.h"

#include "platform/core/Exception.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace klv {

namespace {

// Bit i set where data[i] is one of the four stops, for the 64 bytes from `data`. This reads
// every byte of most files, once: the fields of a record are then found bit by bit.
uint64_t StopMask(const char* data, char delimiter) {
#if defined(__SSE2__)
    const __m128i d = _mm_set1_epi8(delimiter), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'),
                  quote = _mm_set1_epi8('"');
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, d), _mm_cmpeq_epi8(v, lf)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, quote)));
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits)))
                << (16 * part);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        if (data[i] == delimiter || data[i] == '\n' || data[i] == '\r' || data[i] == '"')
            mask |= uint64_t(1) << i;
    return mask;
#endif
}

}  // namespace

qsizetype TCsvReader::ScanToStop(qsizetype pos) {
    const char* const data = FData.constData();
    const qsizetype end = FData.size();
    for (;;) {
        if (pos < FMaskStart || pos >= FMaskStart + 64) {
            if (pos + 64 > end) break;  // the last bytes, one by one
            FMaskStart = pos;
            FMask = StopMask(data + pos, FDelimiter);
        }
        if (const uint64_t ahead = FMask >> (pos - FMaskStart))
            return pos + std::countr_zero(ahead);
        pos = FMaskStart + 64;
    }
    while (pos < end && !FStops[static_cast<unsigned char>(data[pos])]) ++pos;
    return pos;
}

TCsvReader::TCsvReader(QByteArray data, QString sourceName, char delimiter, bool skipByteOrderMark)
    : FData(std::move(data)), FSourceName(std::move(sourceName)), FDelimiter(delimiter) {
    if (skipByteOrderMark && FData.startsWith("\xEF\xBB\xBF")) FPos = 3;
    for (const char stop : {FDelimiter, '\n', '\r', '"'})
        FStops[static_cast<unsigned char>(stop)] = true;
}

void TCsvReader::SetBlock(int firstLine, bool last) {
    FLine = firstLine;
    FLast = last;
}

void TCsvReader::Fail(int line, const QString& message) const {
    EDatabaseError error(QStringLiteral("%1, line %2: %3").arg(FSourceName).arg(line).arg(message));
    error.SetFile(FSourceName);
    error.SetLine(line);
    throw error;
}

void TCsvReader::SkipLineBreak() {
    if (Peek() == '\r' && FPos + 1 < FData.size() && FData[FPos + 1] == '\n') ++FPos;
    ++FPos;
    ++FLine;
}

bool TCsvReader::ReadRecord(std::vector<TCsvField>& fields) {
    const qsizetype start = FPos;
    const int startLine = FLine;
    while (AtLineBreak() && !LineBreakCut()) SkipLineBreak();
    if (AtEnd() || AtLineBreak()) {  // the end, or a line break cut by the block's end
        fields.clear();
        return false;
    }
    FRecordLine = FLine;
    if (ReadFields(fields)) return true;
    FPos = start;
    FLine = startLine;
    return false;
}

bool TCsvReader::ReadFields(std::vector<TCsvField>& fields) {
    // The position is kept in a local: the stores into the fields could otherwise alias it.
    const char* const data = FData.constData();
    const qsizetype end = FData.size();
    qsizetype pos = FPos;
    // The fields of the record before are overwritten in place: most records have as many.
    size_t count = 0;
    for (;;) {
        if (count == fields.size()) fields.emplace_back();
        TCsvField& field = fields[count++];
        if (pos < end && data[pos] == '"') {
            FPos = pos;
            if (!ReadQuoted(field)) return false;
            pos = FPos;
        } else {
            // A bare field: the text up to the next stop, referred to in place.
            const qsizetype stop = NextStop(pos);
            if (stop < end && data[stop] == '"' && FDelimiter != '"')
                Fail(FLine, QStringLiteral("quote inside an unquoted field"));
            field.Quoted = false;
            field.Text = QByteArray::fromRawData(data + pos, stop - pos);
            pos = stop;
        }
        if (pos == end) {
            if (!FLast) return false;
            break;
        }
        if (data[pos] == '\n' || data[pos] == '\r') {
            FPos = pos;
            if (LineBreakCut()) return false;
            break;
        }
        ++pos;  // the delimiter; one at the end of a line is followed by an empty field
    }
    FPos = pos;
    fields.resize(count);
    if (!AtEnd()) SkipLineBreak();
    return true;
}

bool TCsvReader::ReadQuoted(TCsvField& field) {
    const int startLine = FLine;
    const char* const data = FData.constData();
    const qsizetype end = FData.size();
    field.Quoted = true;
    field.Text.clear();
    ++FPos;  // opening quote
    for (;;) {
        // The text up to the next quote is taken as it stands, counting its line breaks.
        const void* found = std::memchr(data + FPos, '"', static_cast<size_t>(end - FPos));
        const qsizetype quote = found ? static_cast<const char*>(found) - data : end;
        for (qsizetype i = FPos; i < quote; ++i)
            if (data[i] == '\n' || (data[i] == '\r' && !(i + 1 < end && data[i + 1] == '\n')))
                ++FLine;
        field.Text.append(data + FPos, quote - FPos);
        FPos = quote;
        if (AtEnd()) {
            if (!FLast) return false;
            Fail(startLine, QStringLiteral("quoted field is not closed"));
        }
        ++FPos;
        if (AtEnd() || Peek() != '"') break;
        field.Text.append('"');  // a doubled quote
        ++FPos;
    }
    if (!AtEnd() && Peek() != FDelimiter && !AtLineBreak())
        Fail(FLine, QStringLiteral("unexpected text after a closing quote"));
    return true;
}

}  // namespace klv
