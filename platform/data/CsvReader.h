#pragma once
// TCsvReader: splits RFC 4180 text into records.
//
// Records end at CRLF, LF or CR; fields are separated by the delimiter; a field in double quotes
// may hold delimiters, line breaks and doubled quotes. A UTF-8 byte-order mark is skipped and
// blank lines are ignored. Malformed text (a quote inside an unquoted field, text after a
// closing quote, a quoted field left open) raises EDatabaseError naming the source and line.

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace klv {

struct TCsvField {
    // UTF-8, quotes removed and doubled quotes undone. A field without quotes refers into the
    // reader's text (no copy): it is valid while the reader that read it lives.
    QByteArray Text;
    bool Quoted = false;  // an empty quoted field is an empty string, an empty bare one Null
};

class TCsvReader {
public:
    // `sourceName` names the input in error messages (usually the file name). A part of a text
    // read again from a record's start has no byte-order mark to skip (skipByteOrderMark false).
    TCsvReader(QByteArray data, QString sourceName, char delimiter = ',',
               bool skipByteOrderMark = true);

    // Reads the next record into `fields`; false at the end of the text.
    bool ReadRecord(std::vector<TCsvField>& fields);
    // 1-based line on which the record last read starts.
    int RecordLine() const { return FRecordLine; }
    // Byte offset just past the record last read (and its line break).
    qsizetype Position() const { return FPos; }
    // EDatabaseError "<source>, line <n>: <message>".
    [[noreturn]] void Fail(int line, const QString& message) const;

private:
    bool AtEnd() const { return FPos >= FData.size(); }
    char Peek() const { return FData[FPos]; }
    bool AtLineBreak() const { return !AtEnd() && (Peek() == '\n' || Peek() == '\r'); }
    void SkipLineBreak();  // one CRLF, LF or CR
    void ReadQuoted(TCsvField& field);
    void ReadBare(TCsvField& field);

    QByteArray FData;
    QString FSourceName;
    char FDelimiter;
    // The bytes that end a bare field's scan: the delimiter, CR, LF and the quote.
    std::array<bool, 256> FStops{};
    qsizetype FPos = 0;
    int FLine = 1;
    int FRecordLine = 0;
};

}  // namespace klv
