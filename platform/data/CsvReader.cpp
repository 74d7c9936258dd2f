#include "platform/data/CsvReader.h"

#include "platform/core/Exception.h"

namespace klv {

TCsvReader::TCsvReader(QByteArray data, QString sourceName, char delimiter, bool skipByteOrderMark)
    : FData(std::move(data)), FSourceName(std::move(sourceName)), FDelimiter(delimiter) {
    if (skipByteOrderMark && FData.startsWith("\xEF\xBB\xBF")) FPos = 3;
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
    fields.clear();
    while (AtLineBreak()) SkipLineBreak();
    if (AtEnd()) return false;
    FRecordLine = FLine;
    for (;;) {
        TCsvField field;
        if (!AtEnd() && Peek() == '"')
            ReadQuoted(field);
        else
            ReadBare(field);
        fields.push_back(std::move(field));
        if (AtEnd()) return true;
        if (AtLineBreak()) {
            SkipLineBreak();
            return true;
        }
        ++FPos;  // the delimiter; one at the end of a line is followed by an empty field
    }
}

void TCsvReader::ReadBare(TCsvField& field) {
    // A plain scan over the bytes: this loop reads every byte of most files.
    const char* const data = FData.constData();
    const qsizetype start = FPos;
    qsizetype pos = FPos;
    for (const qsizetype end = FData.size(); pos < end; ++pos) {
        const char c = data[pos];
        if (c == FDelimiter || c == '\n' || c == '\r') break;
        if (c == '"') {
            FPos = pos;
            Fail(FLine, QStringLiteral("quote inside an unquoted field"));
        }
    }
    FPos = pos;
    field.Text = QByteArray::fromRawData(data + start, pos - start);
}

void TCsvReader::ReadQuoted(TCsvField& field) {
    const int startLine = FLine;
    field.Quoted = true;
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
