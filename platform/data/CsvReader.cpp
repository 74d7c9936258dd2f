#include "platform/data/CsvReader.h"

#include "platform/core/Exception.h"

#include <cstdint>
#include <cstring>

namespace klv {

namespace {

// Whether any of the eight bytes of `word` equals `byte`. The classic zero-byte test on
// word ^ (byte in every lane): a lane turns into a borrow with its high bit set only when it
// was zero, or when a lower lane borrowed (which needs a zero lane below), so the test as a
// whole is exact even though it does not tell which lane matched.
bool HasAnyByte(uint64_t word, char byte) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
    return ((x - kOnes) & ~x & kHighs) != 0;
}

}  // namespace

TCsvReader::TCsvReader(QByteArray data, QString sourceName, char delimiter, bool skipByteOrderMark)
    : FData(std::move(data)), FSourceName(std::move(sourceName)), FDelimiter(delimiter) {
    if (skipByteOrderMark && FData.startsWith("\xEF\xBB\xBF")) FPos = 3;
    for (const char stop : {FDelimiter, '\n', '\r', '"'})
        FStops[static_cast<unsigned char>(stop)] = true;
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
    while (AtLineBreak()) SkipLineBreak();
    if (AtEnd()) {
        fields.clear();
        return false;
    }
    FRecordLine = FLine;
    // The fields of the record before are overwritten in place: most records have as many.
    size_t count = 0;
    for (;;) {
        if (count == fields.size()) fields.emplace_back();
        TCsvField& field = fields[count++];
        field.Quoted = false;
        if (!AtEnd() && Peek() == '"')
            ReadQuoted(field);
        else
            ReadBare(field);
        if (AtEnd() || AtLineBreak()) break;
        ++FPos;  // the delimiter; one at the end of a line is followed by an empty field
    }
    fields.resize(count);
    if (!AtEnd()) SkipLineBreak();
    return true;
}

void TCsvReader::ReadBare(TCsvField& field) {
    // A plain scan over the bytes: this loop reads every byte of most files.
    const char* const data = FData.constData();
    const qsizetype start = FPos;
    qsizetype pos = FPos;
    const qsizetype end = FData.size();
    // Eight bytes at a time while none of them is a stop, then byte by byte to the stop.
    while (pos + 8 <= end) {
        uint64_t word;
        std::memcpy(&word, data + pos, sizeof word);
        if (HasAnyByte(word, FDelimiter) || HasAnyByte(word, '\n') || HasAnyByte(word, '\r') ||
            HasAnyByte(word, '"'))
            break;
        pos += 8;
    }
    while (pos < end && !FStops[static_cast<unsigned char>(data[pos])]) ++pos;
    FPos = pos;
    if (pos < end && data[pos] == '"' && FDelimiter != '"')
        Fail(FLine, QStringLiteral("quote inside an unquoted field"));
    field.Text = QByteArray::fromRawData(data + start, pos - start);
}

void TCsvReader::ReadQuoted(TCsvField& field) {
    const int startLine = FLine;
    field.Quoted = true;
    field.Text.clear();
    ++FPos;  // opening quote
    for (;;) {
        if (AtEnd()) Fail(startLine, QStringLiteral("quoted field is not closed"));
        const char c = Peek();
        if (c == '"') {
            ++FPos;
            if (!AtEnd() && Peek() == '"') {
                field.Text.append('"');
                ++FPos;
                continue;
            }
            break;
        }
        if (c == '\n' || (c == '\r' && !(FPos + 1 < FData.size() && FData[FPos + 1] == '\n')))
            ++FLine;
        field.Text.append(c);
        ++FPos;
    }
    if (!AtEnd() && Peek() != FDelimiter && !AtLineBreak())
        Fail(FLine, QStringLiteral("unexpected text after a closing quote"));
}

}  // namespace klv
