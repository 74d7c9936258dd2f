#include "platform/data/CSVDataSet.h"

#include "platform/data/IsoDateTime.h"
#include "platform/data/TextValue.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace klv {

namespace {

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Records read back from the source in runs of about this many bytes.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;

bool IsNullField(const TCsvField& field) { return !field.Quoted && field.Text.isEmpty(); }

// Stores one value as a column of the family holds it (or only checks it, without a store);
// false when the text is not of that family.
bool StoreValue(TRecordStore* store, const TCsvField& field, TFieldFamily family) {
    const std::string_view text = View(field.Text);
    if (IsNullField(field) ||
        (field.Text.isEmpty() && family != TFieldFamily::String && family != TFieldFamily::Memo)) {
        if (store) store->AddNull();
        return true;
    }
    switch (family) {
    case TFieldFamily::Integer: {
        int64_t value;
        if (!ParseIntegerText(text, value)) return false;
        if (store) store->AddInteger(value);
        return true;
    }
    case TFieldFamily::Float:
    case TFieldFamily::Currency: {
        double value;
        if (!ParseFloatText(text, value)) return false;
        if (store) store->AddFloat(value);
        return true;
    }
    case TFieldFamily::Boolean: {
        bool value;
        if (!ParseBooleanText(text, value)) return false;
        if (store) store->AddInteger(value ? 1 : 0);
        return true;
    }
    case TFieldFamily::Date:
    case TFieldFamily::Time:
    case TFieldFamily::DateTime: {
        TDateTime value;
        if (!ParseIsoDateTime(text, value)) return false;
        if (store) store->AddFloat(value);
        return true;
    }
    case TFieldFamily::Binary:
        if (store) store->AddBlob(text);
        return true;
    default:
        if (store) store->AddText(text);
        return true;
    }
}

// Characters of the text once decoded, without decoding plain ASCII.
int Utf16Length(const QByteArray& utf8) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return static_cast<int>(QString::fromUtf8(utf8).size());
    return static_cast<int>(utf8.size());
}

// Whether ParseIsoDateTime accepts the text. The plain "YYYY-MM-DD" of most date columns is
// checked in place, without working out its day number; any other form goes the long way.
bool IsIsoDateTime(std::string_view text) {
    const auto digits = [&](size_t from, size_t count, int& value) {
        value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4, year) &&
        digits(5, 2, month) && digits(8, 2, day))
        return QDate::isValid(year, month, day);
    TDateTime value;
    return ParseIsoDateTime(text, value);
}

bool IsBooleanWord(const QByteArray& text) {
    return (text.size() == 4 && text.compare("true", Qt::CaseInsensitive) == 0) ||
           (text.size() == 5 && text.compare("false", Qt::CaseInsensitive) == 0);
}

// What the values of one column allow, narrowed value by value. No value is converted except
// where its digits alone cannot tell whether it fits.
struct TInference {
    bool Any = false;  // a non-null value was seen
    bool Integer = true, Int32 = true, Float = true, Boolean = true, Date = true, DateTime = true;
    int Length = 1;  // characters of the longest value

    void Add(const TCsvField& field) {
        if (IsNullField(field)) return;
        const std::string_view text = View(field.Text);
        // A text has at most as many UTF-16 characters as UTF-8 bytes.
        if (field.Text.size() > Length) Length = std::max(Length, Utf16Length(field.Text));
        Any = true;
        // Each test runs only while its type is still possible: most columns are ruled out of
        // most types by their first values.
        if (Integer || Float) {
            // A leading zero ("007", a code) keeps the column textual so the zero is not lost.
            const size_t zero = text[0] == '-' ? 1 : 0;
            const bool leadingZero = text.size() > zero + 1 && text[zero] == '0' &&
                                     text[zero + 1] >= '0' && text[zero + 1] <= '9';
            const TNumberShape shape = leadingZero ? TNumberShape() : NumberShape(text);
            Integer = Integer && shape.Integer;
            Int32 = Int32 && shape.Int32;
            Float = Float && shape.Float;
        }
        if (Boolean) Boolean = IsBooleanWord(field.Text);
        if (DateTime) {
            DateTime = text.size() >= 10 && IsIsoDateTime(text);
            Date = Date && DateTime && text.size() == 10;
        }
    }

    TFieldType Type() const {
        if (!Any) return TFieldType::ftString;
        if (Integer) return Int32 ? TFieldType::ftInteger : TFieldType::ftLargeint;
        if (Float) return TFieldType::ftFloat;
        if (Boolean) return TFieldType::ftBoolean;
        if (Date) return TFieldType::ftDate;
        if (DateTime) return TFieldType::ftDateTime;
        return TFieldType::ftString;
    }
};

// A hash of a run of bytes, to notice a file that changed since it was read: four lanes of
// multiply-xor over eight-byte words. Each step is a bijection of the lane for a given word, so
// a change of any one word always changes the result.
size_t RunHash(const char* data, qsizetype size) {
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15u;
    uint64_t lanes[4] = {1, 2, 3, 4};
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32)
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t word;
            std::memcpy(&word, data + i + 8 * lane, sizeof word);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
        }
    uint64_t tail = static_cast<uint64_t>(size);
    for (; i < size; ++i) tail = (tail ^ static_cast<unsigned char>(data[i])) * kPrime;
    uint64_t hash = tail;
    for (const uint64_t lane : lanes) hash = (hash ^ (lane >> 29) ^ lane) * kPrime;
    return static_cast<size_t>(hash);
}

}  // namespace

TCSVDataSet::TCSVDataSet(TComponent* owner) : TDataSet(owner) {}

TCSVDataSet::~TCSVDataSet() { CloseOnDestroy(); }

void TCSVDataSet::SetFileName(const QString& fileName) {
    Close();
    FFileName = fileName;
    FUseContent = false;
}

void TCSVDataSet::SetContent(const QByteArray& text, const QString& sourceName) {
    Close();
    FContent = text;
    FContentName = sourceName;
    FUseContent = true;
}

void TCSVDataSet::SetDelimiter(char delimiter) {
    if (delimiter == '"' || delimiter == '\r' || delimiter == '\n')
        throw EDatabaseError(QStringLiteral("Invalid CSV delimiter"));
    Close();
    FDelimiter = delimiter;
}

void TCSVDataSet::SetHasHeader(bool hasHeader) {
    Close();
    FHasHeader = hasHeader;
}

void TCSVDataSet::DeclareField(const QString& name, TFieldType dataType, int size) {
    Close();
    FDeclarations.erase(std::remove_if(FDeclarations.begin(), FDeclarations.end(),
                                       [&](const TDeclaration& d) {
                                           return d.Name.compare(name, Qt::CaseInsensitive) == 0;
                                       }),
                        FDeclarations.end());
    FDeclarations.push_back({name, dataType, size});
}

void TCSVDataSet::ClearDeclarations() {
    Close();
    FDeclarations.clear();
}

const TCSVDataSet::TDeclaration* TCSVDataSet::FindDeclaration(const QString& name) const {
    for (const TDeclaration& d : FDeclarations)
        if (d.Name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

QFile& TCSVDataSet::OpenFile() {
    if (!FFile) {
        if (FFileName.isEmpty()) throw EDatabaseError(QStringLiteral("No CSV file name given"));
        auto file = std::make_unique<QFile>(FFileName);
        if (!file->open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("Cannot open CSV file '%1': %2")
                                     .arg(FFileName, file->errorString()));
        FFile = std::move(file);
    }
    return *FFile;
}

void TCSVDataSet::ReadFileBytes(qsizetype offset, qsizetype keep, qsizetype length) {
    QFile& file = OpenFile();
    FBuffer.resize(keep + length);
    qint64 got = 0;
    if (file.seek(offset)) got = file.read(FBuffer.data() + keep, length);
    if (got < 0)
        throw EDatabaseError(
            QStringLiteral("Cannot read CSV file '%1': %2").arg(FFileName, file.errorString()));
    FBuffer.resize(keep + got);
}

void TCSVDataSet::InternalOpen() {
    std::vector<TCsvField> header;
    std::vector<TCsvField> fields;
    size_t columns = 0;
    bool headerRead = !FHasHeader;
    std::vector<QString> names;
    std::vector<const TDeclaration*> declared;
    std::vector<TInference> inference;
    const auto knowColumns = [&] {
        for (size_t c = 0; c < columns; ++c) {
            QString name =
                c < header.size() ? QString::fromUtf8(header[c].Text).trimmed() : QString();
            if (name.isEmpty()) name = QStringLiteral("Field%1").arg(c + 1);
            declared.push_back(FindDeclaration(name));
            names.push_back(std::move(name));
        }
        inference.resize(columns);
    };

    // The source is read in blocks of whole records: the bytes of a record a block cuts are
    // kept and read again at the start of the next. A content given in memory is one block.
    qsizetype blockStart = 0;  // offset in the source of the block's first byte
    qsizetype kept = 0;        // bytes of the block before carried over from it
    int line = 1;
    for (bool last = false; !last;) {
        QByteArray block;
        if (FUseContent) {
            block = FContent;
            last = true;
        } else {
            // A record longer than a block makes the next block larger.
            const qsizetype wanted = std::max(kChunkBytes, 2 * kept);
            ReadFileBytes(blockStart + kept, kept, wanted);
            last = FBuffer.size() - kept < wanted;
            block = QByteArray::fromRawData(FBuffer.constData(), FBuffer.size());
        }
        TCsvReader reader(block, SourceName(), FDelimiter, blockStart == 0);
        reader.SetBlock(line, last);
        if (!headerRead && reader.ReadRecord(header)) {
            headerRead = true;
            columns = header.size();
            knowColumns();  // before the next block overwrites the names' bytes
        }
        TChunk chunk{blockStart + reader.Position(), blockStart + reader.Position(), 0, 0};
        const auto closeChunk = [&] {
            chunk.Hash =
                RunHash(block.constData() + (chunk.Begin - blockStart), chunk.End - chunk.Begin);
            FChunks.push_back(chunk);
            chunk = {chunk.End, chunk.End, 0, 0};
        };
        while (headerRead && reader.ReadRecord(fields)) {
            if (columns == 0) {
                columns = fields.size();
                knowColumns();
            }
            if (fields.size() != columns)
                reader.Fail(reader.RecordLine(), QStringLiteral("expected %1 fields but found %2")
                                                     .arg(columns)
                                                     .arg(fields.size()));
            for (size_t c = 0; c < columns; ++c) {
                inference[c].Add(fields[c]);
                // Inferred columns fit by construction; declared ones are checked here so that
                // a bad value fails Open instead of a later Next.
                if (declared[c] &&
                    !StoreValue(nullptr, fields[c], FieldFamily(declared[c]->DataType)))
                    reader.Fail(reader.RecordLine(),
                                QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                    .arg(QString::fromUtf8(fields[c].Text),
                                         FieldTypeName(declared[c]->DataType).mid(2), names[c]));
            }
            chunk.End = blockStart + reader.Position();
            if (++chunk.Rows, chunk.End - chunk.Begin >= kChunkBytes) closeChunk();
        }
        if (chunk.Rows > 0) closeChunk();
        if (!last) {
            line = reader.Line();
            kept = FBuffer.size() - reader.Position();
            std::memmove(FBuffer.data(), FBuffer.constData() + reader.Position(), kept);
            blockStart += reader.Position();
        }
    }
    FBuffer.clear();
    FFamilies.clear();
    for (size_t c = 0; c < columns; ++c) {
        TFieldType type;
        if (declared[c]) {
            type = declared[c]->DataType;
            CreateField(names[c], type, declared[c]->Size);
        } else {
            type = inference[c].Type();
            CreateField(names[c], type, type == TFieldType::ftString ? inference[c].Length : 0);
        }
        FFamilies.push_back(FieldFamily(type));
    }
    FNextChunk = 0;
    FChunkRowsLeft = 0;
}

void TCSVDataSet::ReadNextChunk() {
    const TChunk& chunk = FChunks[FNextChunk++];
    const qsizetype length = chunk.End - chunk.Begin;
    QByteArray bytes;
    if (FUseContent) {
        bytes = QByteArray::fromRawData(FContent.constData() + chunk.Begin,
                                        std::min(length, FContent.size() - chunk.Begin));
    } else {
        // One buffer serves every run: the reader of the run before is done with it.
        FChunkReader.reset();
        ReadFileBytes(chunk.Begin, 0, length);
        bytes = QByteArray::fromRawData(FBuffer.constData(), FBuffer.size());
    }
    if (bytes.size() != length || RunHash(bytes.constData(), length) != chunk.Hash)
        throw EDatabaseError(
            QStringLiteral("CSV file '%1' changed since it was opened").arg(SourceName()));
    FChunkReader = std::make_unique<TCsvReader>(bytes, SourceName(), FDelimiter, false);
    FChunkRowsLeft = chunk.Rows;
}

bool TCSVDataSet::FetchRow(TRecordStore& store) {
    if (FChunkRowsLeft == 0) {
        if (FNextChunk >= FChunks.size()) {
            FChunkReader.reset();
            FFile.reset();
            FBuffer.clear();
            return false;
        }
        ReadNextChunk();
    }
    // The bytes are those checked at Open, so the record is whole and its values fit.
    FChunkReader->ReadRecord(FFields);
    --FChunkRowsLeft;
    store.BeginRow();
    for (size_t c = 0; c < FFamilies.size(); ++c) StoreValue(&store, FFields[c], FFamilies[c]);
    store.EndRow();
    return true;
}

void TCSVDataSet::InternalClose() {
    FChunks.clear();
    FFamilies.clear();
    FBuffer.clear();
    FNextChunk = 0;
    FChunkRowsLeft = 0;
    FChunkReader.reset();
    FFile.reset();
    FFields.clear();
}

}  // namespace klv
