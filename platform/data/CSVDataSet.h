#pragma once
// TCSVDataSet: the records of an RFC 4180 CSV file (or text given in memory).
//
// The first record names the columns unless HasHeader is false (then "Field1", "Field2", ...).
// Every record must have as many fields as the first. A column's type is the one declared with
// DeclareField, or else inferred from all its values: integers, numbers with "." as decimal
// separator, true/false, ISO dates, ISO date-times, and text otherwise (text size = the longest
// value). An empty unquoted value is Null. The whole file is read and checked at Open, so a
// malformed file fails there with EDatabaseError naming the file and line.
//
// Open reads the file in blocks and keeps no parsed rows: it notes where each run of about a
// megabyte of records begins and ends, with a hash of its bytes, and the rows are read again run
// by run as the dataset moves through them. A file that changed since Open fails that read with
// EDatabaseError.

#include "platform/data/CsvReader.h"
#include "platform/data/DataSet.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

namespace klv {

class TCSVDataSet : public TDataSet {
public:
    explicit TCSVDataSet(TComponent* owner = nullptr);
    ~TCSVDataSet() override;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName);  // closes; the file is read at Open
    // Reads `text` instead of a file; `sourceName` names it in errors.
    void SetContent(const QByteArray& text, const QString& sourceName = QStringLiteral("CSV text"));
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char delimiter);
    bool HasHeader() const { return FHasHeader; }
    void SetHasHeader(bool hasHeader);

    // Fixes the type of the column named `name` (matched ignoring case; or "FieldN" without a
    // header). A value that does not fit the type fails Open with the line and column.
    void DeclareField(const QString& name, TFieldType dataType, int size = 0);
    void ClearDeclarations();

protected:
    void InternalOpen() override;
    bool FetchRow(TRecordStore& store) override;
    void InternalClose() override;

private:
    struct TDeclaration {
        QString Name;
        TFieldType DataType;
        int Size;
    };
    // A run of whole records of the source, read back as one piece.
    struct TChunk {
        qsizetype Begin, End;  // byte offsets in the source
        size_t Rows;
        size_t Hash;  // of the bytes, to notice a file changed since Open
    };

    QFile& OpenFile();  // the source file, opened on first use
    // Reads `length` bytes of the file from `offset` into FBuffer after its first `keep` bytes;
    // FBuffer ends where the file does.
    void ReadFileBytes(qsizetype offset, qsizetype keep, qsizetype length);
    const QString& SourceName() const { return FUseContent ? FContentName : FFileName; }
    const TDeclaration* FindDeclaration(const QString& name) const;
    void ReadNextChunk();

    QString FFileName;
    QByteArray FContent;
    QString FContentName;
    bool FUseContent = false;
    char FDelimiter = ',';
    bool FHasHeader = true;
    std::vector<TDeclaration> FDeclarations;
    std::vector<TChunk> FChunks;  // noted at Open
    size_t FNextChunk = 0;
    size_t FChunkRowsLeft = 0;
    std::vector<TFieldFamily> FFamilies;  // of each column, as its values are stored
    std::unique_ptr<QFile> FFile;         // the source being read
    QByteArray FBuffer;                   // the block or run of the file being read
    std::unique_ptr<TCsvReader> FChunkReader;
    std::vector<TCsvField> FFields;  // the record being stored
};

}  // namespace klv
