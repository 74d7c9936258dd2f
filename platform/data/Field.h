#pragma once
// TField and TFields: the columns of a dataset, read at the dataset's current record.
//
// A field belongs to its dataset, which creates and frees it. Reading a value never copies the
// row: the field decodes the stored cell of the current record on each call. A data field of a
// closed or empty dataset reads as Null; a calculated field reads the value its dataset's
// OnCalcFields handler set for the current record.

#include "platform/core/Variant.h"
#include "platform/data/FieldType.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace klv {

class TDataSet;
struct TCell;

class TField {
public:
    TField(TDataSet& dataSet, const QString& fieldName, TFieldType dataType, int size,
           TFieldKind kind, int fieldNo);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    TFieldKind FieldKind() const { return FFieldKind; }
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }  // characters for strings, decimals for BCD, else 0
    // Position of the data column in the dataset's rows, 0-based; -1 for calculated kinds.
    int FieldNo() const { return FFieldNo; }
    // Position in the dataset's Fields list, 0-based.
    int Index() const { return FIndex; }
    bool IsBlob() const;

    // Value of the current record as a variant of the field's type: Null for a missing value;
    // integers, floats, currency, date-times and Booleans as such; text, memo and GUID as
    // strings; binary data as a string of its bytes (one character per byte). A stored value
    // that cannot be read as the field's type (text in a date column that is no date) is
    // returned as the stored text, so nothing is lost.
    Variant Value() const;
    // For calculated and lookup fields, inside OnCalcFields; EDatabaseError otherwise.
    void SetValue(const Variant& value);
    bool IsNull() const;

    // Conversions raise EConvertError/EVariantError as the variant rules do; Null reads as
    // "" / 0 / false.
    QString AsString() const;
    int32_t AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // Raw bytes of a blob (or the UTF-8 of text); empty for Null.
    QByteArray AsBytes() const;

    // Text for display: strings and numbers as AsString; binary blobs as "(BLOB)"/"(GRAPHIC)"
    // (mixed case "(Blob)" when empty), memos as their text.
    QString DisplayText() const;

    const QString& DisplayLabel() const;  // FieldName unless set
    void SetDisplayLabel(const QString& label) { FDisplayLabel = label; }
    int DisplayWidth() const;  // in characters; a default by type unless set
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    TAlignment Alignment() const { return FAlignment; }  // numbers right, others left
    void SetAlignment(TAlignment alignment) { FAlignment = alignment; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

private:
    friend class TFields;
    friend class TDataSet;
    bool CurrentCell(TCell& cell) const;  // false when there is no current record
    Variant CellValue(const TCell& cell) const;
    bool IsCalculated() const { return FFieldNo < 0; }

    TDataSet* FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    int FSize;
    TFieldKind FFieldKind;
    int FFieldNo;
    TFieldFamily FFamily;  // of FDataType, looked up once: every read needs it
    bool FBlob;
    int FIndex = 0;
    QString FDisplayLabel;
    int FDisplayWidth = -1;
    TAlignment FAlignment;
    bool FVisible = true;
    Variant FCalcValue;
};

// The fields of a dataset in their order. Owned by the dataset.
class TFields {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    TField* Fields(int index) const;  // EListError outside 0..Count()-1
    TField* operator[](int index) const { return Fields(index); }
    TField* FindField(const QString& name) const;    // ignores case; nullptr if none
    TField* FieldByName(const QString& name) const;  // EDatabaseError "Field '%s' not found"

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    friend class TDataSet;
    TField& Add(std::unique_ptr<TField> field);
    void Clear() { FList.clear(); }

    std::vector<std::unique_ptr<TField>> FList;
};

}  // namespace klv
