/*
 * Turns the stored cell under the dataset's cursor into typed values. A read passes through
 * CurrentCell, which decodes the cell, and CellValue, which converts it by the field's family; the
 * typed accessors build on Value, while AsString and AsBytes take shorter paths for common cells.
 * Calculated fields have no cell: they keep a variant that SetValue accepts only while the dataset
 * is computing them. TFields owns the fields and finds them by position or name.
 */
#include "platform/data/Field.h"

#include "platform/core/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/IsoDateTime.h"
#include "platform/data/TextValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace klv {

namespace {

// Default display width in characters by family; strings use their size.
constexpr std::array<int, 11> DefaultDisplayWidth{
    /*String*/ 0, /*Integer*/ 11,  /*Float*/ 10, /*Currency*/ 10, /*Boolean*/ 5,
    /*Date*/ 10,
    /*Time*/ 10,  /*DateTime*/ 18, /*Memo*/ 10,  /*Binary*/ 10,   /*Other*/ 10};

QString Utf8(std::string_view data) {
    return QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
}

// Latin-1 maps each byte to the character of the same code, so zero bytes and invalid UTF-8
// survive and the length equals the byte count.
QString Bytes(std::string_view data) {
    return QString::fromLatin1(data.data(), static_cast<qsizetype>(data.size()));
}

// Decimal text of an integer, as QString::number writes it, built in one allocation.
QString IntegerText(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminator; the length comes from the returned end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    QString text(static_cast<qsizetype>(end - digits), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char* p = digits; p != end; ++p) *out++ = QLatin1Char(*p);
    return text;
}

// Narrows to 32 bits when the value fits, except for ftLargeint, whose variants keep one width. In
// an ftInteger field 5 becomes an int32, but 3000000000 stays an int64 instead of being cut.
Variant IntegerVariant(int64_t value, TFieldType type) {
    if (type != TFieldType::ftLargeint && value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(value));
    return Variant(value);
}

// A date-time kept to the part its family holds.
TDateTime ToFamily(TDateTime value, TFieldFamily family) {
    if (family == TFieldFamily::Date) return std::trunc(value);
    // Dates before day 0 carry the time as a fraction away from zero: -1.25 is day -1 at 06:00.
    // The difference is -0.25, and fabs makes it the time 0.25.
    if (family == TFieldFamily::Time) return std::fabs(value - std::trunc(value));
    return value;
}

// The cell's value without regard to the field type.
Variant NaturalValue(const TCell& cell) {
    switch (cell.Kind) {
    case TCellKind::Null: return Variant::Null();
    case TCellKind::Integer: return IntegerVariant(cell.Integer, TFieldType::ftInteger);
    case TCellKind::Float: return Variant(cell.Float);
    case TCellKind::Text: return Variant(Utf8(cell.Data));
    case TCellKind::Blob: return Variant(Bytes(cell.Data));
    }
    return Variant::Null();
}

}  // namespace

// Family, blob flag and alignment are derived from the type here and not recomputed. A negative
// fieldNo makes the field calculated, whatever its kind. FIndex stays 0 until TFields::Add sets
// it.
TField::TField(TDataSet& dataSet, const QString& fieldName, TFieldType dataType, int size,
               TFieldKind kind, int fieldNo)
    : FDataSet(&dataSet),
      FFieldName(fieldName),
      FDataType(dataType),
      FSize(size),
      FFieldKind(kind),
      FFieldNo(fieldNo),
      FFamily(FieldFamily(dataType)),
      FBlob(IsBlobType(dataType)),
      FAlignment(IsNumericType(dataType) ? TAlignment::taRightJustify : TAlignment::taLeftJustify) {
}

bool TField::IsBlob() const { return FBlob; }

const QString& TField::DisplayLabel() const {
    return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
}

int TField::DisplayWidth() const {
    // Zero counts as a set width; only a negative one selects the default.
    if (FDisplayWidth >= 0) return FDisplayWidth;
    const TFieldFamily family = FFamily;
    if (family == TFieldFamily::String) return FSize;
    // Indexed by the family's ordinal, so the table must follow the order of TFieldFamily.
    return DefaultDisplayWidth[static_cast<size_t>(family)];
}

// Also returns false for calculated fields. The tests must come before the dataset is asked for
// the cell, because that call requires an existing record. On false, `cell` is left as it was.
bool TField::CurrentCell(TCell& cell) const {
    const TDataSet& ds = *FDataSet;
    if (FFieldNo < 0 || !ds.FActive || ds.FCurrent < 0) return false;
    cell = TRecordStore::DecodeCell(ds.CurrentCell(FFieldNo));
    return true;
}

// Each case returns when the stored kind can be read as the family; otherwise it breaks out to
// NaturalValue at the end. The text "abc" in an integer column thus comes back as the string
// "abc", not as an error or Null.
Variant TField::CellValue(const TCell& cell) const {
    if (cell.Kind == TCellKind::Null) return Variant::Null();
    const TFieldFamily family = FFamily;
    switch (family) {
    case TFieldFamily::String:
    case TFieldFamily::Memo:
        if (cell.Kind == TCellKind::Blob || cell.Kind == TCellKind::Text)
            return Variant(Utf8(cell.Data));
        return Variant(NaturalValue(cell).AsString());
    case TFieldFamily::Integer: {
        int64_t value;
        if (cell.Kind == TCellKind::Integer) return IntegerVariant(cell.Integer, FDataType);
        // The bound lies just below 2^63, which keeps the cast defined, and NaN and infinity fail
        // it too. 7.0 reads as the integer 7, while 7.5 stays a float.
        if (cell.Kind == TCellKind::Float && std::fabs(cell.Float) < 9.2e18 &&
            cell.Float == std::trunc(cell.Float))
            return IntegerVariant(static_cast<int64_t>(cell.Float), FDataType);
        if (cell.Kind == TCellKind::Text && ParseIntegerText(cell.Data, value))
            return IntegerVariant(value, FDataType);
        break;
    }
    case TFieldFamily::Float:
    case TFieldFamily::Currency: {
        double value;
        if (cell.Kind == TCellKind::Integer)
            value = static_cast<double>(cell.Integer);
        else if (cell.Kind == TCellKind::Float)
            value = cell.Float;
        else if (cell.Kind != TCellKind::Text || !ParseFloatText(cell.Data, value))
            break;
        // Both families share the conversion to double above; only the wrapping differs. Blobs and
        // unparsable text have already left the switch.
        return family == TFieldFamily::Currency ? Variant(TCurrency::FromDouble(value))
                                                : Variant(value);
    }
    case TFieldFamily::Boolean: {
        bool value;
        if (cell.Kind == TCellKind::Integer) return Variant(cell.Integer != 0);
        if (cell.Kind == TCellKind::Text && ParseBooleanText(cell.Data, value))
            return Variant(value);
        break;
    }
    case TFieldFamily::Date:
    case TFieldFamily::Time:
    case TFieldFamily::DateTime: {
        TDateTime value;
        // A number is taken as a TDateTime day count, so other epochs must be converted before the
        // row is stored. 45000.75 gives 45000 in a date column and 0.75 (18:00) in a time column.
        if (cell.Kind == TCellKind::Float)
            return Variant::FromDateTime(ToFamily(cell.Float, family));
        if (cell.Kind == TCellKind::Integer)
            return Variant::FromDateTime(ToFamily(static_cast<double>(cell.Integer), family));
        if (cell.Kind == TCellKind::Text && ParseIsoDateTime(cell.Data, value))
            return Variant::FromDateTime(ToFamily(value, family));
        break;
    }
    case TFieldFamily::Binary:
        if (cell.Kind == TCellKind::Text || cell.Kind == TCellKind::Blob)
            return Variant(Bytes(cell.Data));
        break;
    case TFieldFamily::Other: break;
    }
    return NaturalValue(cell);
}

Variant TField::Value() const {
    // A value that was never set is an empty variant; it is reported as Null, as a missing cell
    // would be.
    if (IsCalculated()) return FCalcValue.IsEmpty() ? Variant::Null() : FCalcValue;
    TCell cell;
    return CurrentCell(cell) ? CellValue(cell) : Variant::Null();
}

void TField::SetValue(const Variant& value) {
    // A data field is refused even inside the handler, since its value lives in the row.
    if (!IsCalculated() || !FDataSet->FInCalcFields)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(FFieldName));
    FCalcValue = value;
}

bool TField::IsNull() const {
    if (IsCalculated()) return FCalcValue.IsEmptyOrNull();
    TCell cell;
    return !CurrentCell(cell) || cell.Kind == TCellKind::Null;
}

QString TField::AsString() const {
    TCell cell;
    if (!IsCalculated() && CurrentCell(cell)) {
        // The common cases of a report run, without a variant in between.
        const TFieldFamily family = FFamily;
        if (cell.Kind == TCellKind::Null) return QString();
        if (cell.Kind == TCellKind::Text &&
            (family == TFieldFamily::String || family == TFieldFamily::Memo))
            return Utf8(cell.Data);
        // Prints the stored 64-bit value directly. Currency and date cells don't match these
        // shortcuts and take their format from the variant below.
        if (cell.Kind == TCellKind::Integer && family == TFieldFamily::Integer)
            return IntegerText(cell.Integer);
        if (cell.Kind == TCellKind::Float && family == TFieldFamily::Float)
            return FloatToStr(cell.Float);
        return CellValue(cell).AsString();
    }
    return Value().AsString();
}

// In these accessors the null test comes first, so Null gives the default without reaching a
// variant conversion that might raise. A stored zero looks the same; callers that care must ask
// IsNull.
int32_t TField::AsInteger() const { return IsNull() ? 0 : Value().AsInteger(); }
int64_t TField::AsLargeInt() const { return IsNull() ? 0 : Value().AsInt64(); }
double TField::AsFloat() const { return IsNull() ? 0.0 : Value().AsDouble(); }
TDateTime TField::AsDateTime() const { return IsNull() ? 0.0 : Value().AsDateTime(); }
bool TField::AsBoolean() const { return !IsNull() && Value().AsBoolean(); }

QByteArray TField::AsBytes() const {
    TCell cell;
    if (IsCalculated() || !CurrentCell(cell)) return Value().AsString().toUtf8();
    // Copies the stored bytes without decoding. Going through AsString would turn each byte of 128
    // or more in a binary field into two UTF-8 bytes.
    if (cell.Kind == TCellKind::Text || cell.Kind == TCellKind::Blob)
        return QByteArray(cell.Data.data(), static_cast<qsizetype>(cell.Data.size()));
    return cell.Kind == TCellKind::Null ? QByteArray() : AsString().toUtf8();
}

QString TField::DisplayText() const {
    const TFieldFamily family = FFamily;
    // ftBytes and ftVarBytes are binary but not blobs, so they show their content.
    if (!IsBlob() || family == TFieldFamily::Memo) return AsString();
    const QString name =
        FDataType == TFieldType::ftGraphic ? QStringLiteral("Graphic") : QStringLiteral("Blob");
    return QLatin1Char('(') + (IsNull() ? name : name.toUpper()) + QLatin1Char(')');
}

TField* TFields::Fields(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FList[static_cast<size_t>(index)].get();
}

// A linear search; with duplicate names the field added first wins.
TField* TFields::FindField(const QString& name) const {
    for (const auto& field : FList)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const {
    if (TField* field = FindField(name)) return field;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

TField& TFields::Add(std::unique_ptr<TField> field) {
    // The count before the push is the new field's position. The list holds pointers, so the
    // returned reference stays valid when the vector grows, until Clear.
    field->FIndex = Count();
    FList.push_back(std::move(field));
    return *FList.back();
}

}  // namespace klv
