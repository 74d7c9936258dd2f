#include "platform/data/CSVDataSet.h"

#include "platform/data/IsoDateTime.h"
#include "platform/data/TextValue.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace klv {

namespace {

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Records read back from the source in runs of about this many bytes.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;

bool IsNullField(const TCsvField& field) { return !field.Quoted && field.Text.isEmpty(); }

// Stores one value as a column of `type` holds it (or only checks it, without a store); false
// when the text is not of that type.
bool StoreValue(TRecordStore* store, const TCsvField& field, TFieldType type) {
    const std::string_view text = View(field.Text);
    const TFieldFamily family = FieldFamily(type);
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

// What the values of one column allow, narrowed value by value.
struct TInference {
    bool Any = false;  // a non-null value was seen
    bool Integer = true, Int32 = true, Float = true, Boolean = true, Date = true, DateTime = true;
    int Length = 1;  // characters of the longest value

    void Add(const TCsvField& field) {
        if (IsNullField(field)) return;
        const std::string_view text = View(field.Text);
        Length = std::max(Length, Utf16Length(field.Text));
        Any = true;
        // Each test runs only while its type is still possible: most columns are ruled out of
        // most types by their first values.
        // A leading zero ("007", a code) keeps the column textual so the zero is not lost.
        const size_t zero = !text.empty() && text[0] == '-' ? 1 : 0;
        const bool leadingZero = text.size() > zero + 1 && text[zero] == '0' &&
                                 text[zero + 1] >= '0' && text[zero + 1] <= '9';
        int64_t integer;
        bool isInteger = false;
        if (Integer) {
            isInteger = !leadingZero && ParseIntegerText(text, integer);
            if (!isInteger)
                Integer = Int32 = false;
            else if (integer < std::numeric_limits<int32_t>::min() ||
                     integer > std::numeric_limits<int32_t>::max())
                Int32 = false;
        }
        // Every integer text is a number too (an optional minus and digits).
        double number;
        if (Float && !isInteger && (leadingZero || !ParseFloatText(text, number))) Float = false;
        if (Boolean)
            Boolean = field.Text.compare("true", Qt::CaseInsensitive) == 0 ||
                      field.Text.compare("false", Qt::CaseInsensitive) == 0;
        TDateTime date;
        if (DateTime) {
            DateTime = ParseIsoDateTime(text, date) && text.size() >= 10;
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

QByteArray TCSVDataSet::ReadSource() const {
    if (FUseContent) return FContent;
    if (FFileName.isEmpty()) throw EDatabaseError(QStringLiteral("No CSV file name given"));
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(
            QStringLiteral("Cannot open CSV file '%1': %2").arg(FFileName, file.errorString()));
    return file.readAll();
}

void TCSVDataSet::InternalOpen() {
    const QByteArray source = ReadSource();
    TCsvReader reader(source, SourceName(), FDelimiter);
    std::vector<TCsvField> header;
    std::vector<TCsvField> fields;
    size_t columns = 0;
    if (FHasHeader && reader.ReadRecord(header)) columns = header.size();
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
    if (columns > 0) knowColumns();

    TChunk chunk{reader.Position(), reader.Position(), 0, 0};
    const auto closeChunk = [&] {
        chunk.Hash =
            qHash(QByteArrayView(source.constData() + chunk.Begin, chunk.End - chunk.Begin));
        FChunks.push_back(chunk);
        chunk = {chunk.End, chunk.End, 0, 0};
    };
    while (reader.ReadRecord(fields)) {
        if (columns == 0) {
            columns = fields.size();
            knowColumns();
        }
        if (fields.size() != columns)
            reader.Fail(
                reader.RecordLine(),
                QStringLiteral("expected %1 fields but found %2").arg(columns).arg(fields.size()));
        for (size_t c = 0; c < columns; ++c) {
            inference[c].Add(fields[c]);
            // Inferred columns fit by construction; declared ones are checked here so that a
            // bad value fails Open instead of a later Next.
            if (declared[c] && !StoreValue(nullptr, fields[c], declared[c]->DataType))
                reader.Fail(reader.RecordLine(),
                            QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                .arg(QString::fromUtf8(fields[c].Text),
                                     FieldTypeName(declared[c]->DataType).mid(2), names[c]));
        }
        chunk.End = reader.Position();
        if (++chunk.Rows, chunk.End - chunk.Begin >= kChunkBytes) closeChunk();
    }
    if (chunk.Rows > 0) closeChunk();
    for (size_t c = 0; c < columns; ++c) {
        if (declared[c]) {
            CreateField(names[c], declared[c]->DataType, declared[c]->Size);
        } else {
            const TFieldType type = inference[c].Type();
            CreateField(names[c], type, type == TFieldType::ftString ? inference[c].Length : 0);
        }
    }
    FNextChunk = 0;
    FChunkRowsLeft = 0;
}

void TCSVDataSet::ReadNextChunk() {
    const TChunk& chunk = FChunks[FNextChunk++];
    const qsizetype length = chunk.End - chunk.Begin;
    QByteArray bytes;
    if (FUseContent) {
        bytes = FContent.mid(chunk.Begin, length);
    } else {
        if (!FFile) {
            FFile = std::make_unique<QFile>(FFileName);
            if (!FFile->open(QIODevice::ReadOnly))
                throw EDatabaseError(QStringLiteral("Cannot open CSV file '%1': %2")
                                         .arg(FFileName, FFile->errorString()));
        }
        if (FFile->seek(chunk.Begin)) bytes = FFile->read(length);
    }
    if (bytes.size() != length || qHash(QByteArrayView(bytes)) != chunk.Hash)
        throw EDatabaseError(
            QStringLiteral("CSV file '%1' changed since it was opened").arg(SourceName()));
    FChunkReader = std::make_unique<TCsvReader>(std::move(bytes), SourceName(), FDelimiter, false);
    FChunkRowsLeft = chunk.Rows;
}

bool TCSVDataSet::FetchRow(TRecordStore& store) {
    if (FChunkRowsLeft == 0) {
        if (FNextChunk >= FChunks.size()) {
            FChunkReader.reset();
            FFile.reset();
            return false;
        }
        ReadNextChunk();
    }
    // The bytes are those checked at Open, so the record is whole and its values fit.
    FChunkReader->ReadRecord(FFields);
    --FChunkRowsLeft;
    store.BeginRow();
    for (int c = 0; c < FieldCount(); ++c)
        StoreValue(&store, FFields[static_cast<size_t>(c)], Fields().Fields(c)->DataType());
    store.EndRow();
    return true;
}

void TCSVDataSet::InternalClose() {
    FChunks.clear();
    FNextChunk = 0;
    FChunkRowsLeft = 0;
    FChunkReader.reset();
    FFile.reset();
    FFields.clear();
}

}  // namespace klv
