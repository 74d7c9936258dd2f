/*
 * Fills a record store from values the program supplies rather than from a query. Each new data
 * field resets the store to the new column count, so the fields have to be complete before the
 * first record. Appending converts a whole record to its field types, writes it as one row and
 * then moves the cursor.
 */
#include "platform/data/MemoryDataSet.h"

namespace klv {

TMemoryDataSet::TMemoryDataSet(TComponent* owner) : TDataSet(owner) {}

// Closing happens here because virtual calls made from the base destructor no longer reach this
// class's overrides.
TMemoryDataSet::~TMemoryDataSet() { CloseOnDestroy(); }

TField& TMemoryDataSet::AddField(const QString& fieldName, TFieldType dataType, int size,
                                 TFieldKind kind) {
    CheckInactive();
    if (Records().RowCount() > 0)
        throw EDatabaseError(
            QStringLiteral("Cannot add field '%1' to a dataset that holds records").arg(fieldName));
    TField& field = CreateField(fieldName, dataType, size, kind);
    // The store fixes its cells per row in Reset, so the width is set again for each field; the
    // check above ensures no rows are lost.
    Records().Reset(DataFieldCount());
    return field;
}

void TMemoryDataSet::AppendRecord(const std::vector<Variant>& values) {
    if (static_cast<int>(values.size()) > DataFieldCount())
        throw EDatabaseError(QStringLiteral("%1 values given for %2 fields")
                                 .arg(values.size())
                                 .arg(DataFieldCount()));
    // Convert every value first, so that a failing one leaves no half-written row behind.
    struct TConverted {
        TFieldFamily Family;
        Variant Value;
    };
    std::vector<TConverted> converted;
    converted.reserve(static_cast<size_t>(DataFieldCount()));
    size_t column = 0;
    for (const auto& field : Fields()) {
        // A field with a negative number takes no value and does not advance the column. With
        // fields A, a skipped one and B, the values {1, 2} go to A and B.
        if (field->FieldNo() < 0) continue;
        const Variant value = column < values.size() ? values[column] : Variant();
        ++column;
        const TFieldFamily family = FieldFamily(field->DataType());
        // Handled before the switch, so that a missing value becomes Null and is not put through a
        // type conversion.
        if (value.IsEmptyOrNull()) {
            converted.push_back({family, Variant::Null()});
            continue;
        }
        switch (family) {
        case TFieldFamily::Integer: converted.push_back({family, Variant(value.AsInt64())}); break;
        case TFieldFamily::Boolean:
            converted.push_back({family, Variant(value.AsBoolean())});
            break;
        case TFieldFamily::Float:
        case TFieldFamily::Currency:
            converted.push_back({family, Variant(value.AsDouble())});
            break;
        case TFieldFamily::Date:
        case TFieldFamily::Time:
        case TFieldFamily::DateTime:
            converted.push_back({family, Variant(value.AsDateTime())});
            break;
        default: converted.push_back({family, Variant(value.AsString())}); break;
        }
    }
    TRecordStore& store = Records();
    store.BeginRow();
    for (const TConverted& cell : converted) {
        const Variant& value = cell.Value;
        // Integers and booleans are chosen by field family, floats by the type of the converted
        // value. What remains is text, or for Binary one byte per character.
        if (value.IsNull())
            store.AddNull();
        else if (cell.Family == TFieldFamily::Integer)
            store.AddInteger(value.AsInt64());
        else if (cell.Family == TFieldFamily::Boolean)
            store.AddInteger(value.AsBoolean() ? 1 : 0);
        else if (value.VarType() == TVarType::varDouble)
            store.AddFloat(value.AsDouble());
        else if (cell.Family == TFieldFamily::Binary)
            store.AddBlob(value.AsString().toLatin1().toStdString());
        else
            store.AddText(value.AsString());
    }
    store.EndRow();
    // The store counts the row only once EndRow has run, so the cursor moves after it.
    CursorToNewRow();
}

void TMemoryDataSet::EmptyDataSet() {
    // Clear keeps the column count, so records can be appended again at once.
    Records().Clear();
    RowsReplaced();
}

}  // namespace klv
