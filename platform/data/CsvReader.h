#pragma once
// TCsvReader: splits RFC 4180 text into records.
//
// Records end at CRLF, LF or CR; fields are separated by the delimiter; a field in double quotes
// may hold delimiters, line breaks and doubled quotes. A UTF-8 byte-order mark is skipped and
// blank lines are ignored. Malformed text (a quote inside an unquoted field, text after a
// closing quote, a quoted field left open) raises EDatabaseError naming the source and line.
//
// The text may also be one block of a longer source read piece by piece (SetBlock): a record
// that reaches the end of such a block is left unread, for the caller to read again once the
// next bytes are appended.

#include <QByteArray>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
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

    // The text is a block of a longer source whose first byte stands on line `firstLine`; unless
    // `last`, more of the source follows, so a record that is not whole within the block (its
    // line break not seen) is not read: ReadRecord returns false with Position() at its start.
    void SetBlock(int firstLine, bool last);

    // Reads the next record into `fields`; false at the end of the text (or of a block's whole
    // records).
    bool ReadRecord(std::vector<TCsvField>& fields);
    // 1-based line on which the record last read starts.
    int RecordLine() const { return FRecordLine; }
    // Line at Position(): where the next record or blank line starts.
    int Line() const { return FLine; }
    // Byte offset just past the record last read (and its line break).
    qsizetype Position() const { return FPos; }
    // EDatabaseError "<source>, line <n>: <message>".
    [[noreturn]] void Fail(int line, const QString& message) const;

private:
    bool AtEnd() const { return FPos >= FData.size(); }
    char Peek() const { return FData[FPos]; }
    bool AtLineBreak() const { return !AtEnd() && (Peek() == '\n' || Peek() == '\r'); }
    // Whether the record's line break at the position is whole: a CR that ends a block may be
    // the first half of a CRLF.
    bool LineBreakCut() const { return !FLast && Peek() == '\r' && FPos + 1 == FData.size(); }
    void SkipLineBreak();  // one CRLF, LF or CR
    // False when the record runs past the end of a block that is not the last.
    bool ReadFields(std::vector<TCsvField>& fields);
    bool ReadQuoted(TCsvField& field);
    // Offset of the first stop at or after `pos`, or the end of the text. Inline for the common
    // case, a stop within the stretch already scanned: it runs for every field.
    qsizetype NextStop(qsizetype pos) {
        if (static_cast<uint64_t>(pos - FMaskStart) < 64)
            if (const uint64_t ahead = FMask >> (pos - FMaskStart))
                return pos + std::countr_zero(ahead);
        return ScanToStop(pos);
    }
    qsizetype ScanToStop(qsizetype pos);  // NextStop past the stretch scanned

    const QByteArray FData;  // const: a non-const access would copy a text it only refers to
    QString FSourceName;
    char FDelimiter;
    // The bytes that end a bare field's scan: the delimiter, CR, LF and the quote.
    std::array<bool, 256> FStops{};
    // Which of the 64 bytes from FMaskStart are stops: the scan of one stretch serves all the
    // fields within it.
    qsizetype FMaskStart = -64;
    uint64_t FMask = 0;
    qsizetype FPos = 0;
    int FLine = 1;
    int FRecordLine = 0;
    bool FLast = true;  // the text ends the source
};

}  // namespace klv
