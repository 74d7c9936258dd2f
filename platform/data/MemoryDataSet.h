#pragma once
// TMemoryDataSet: a dataset whose fields are defined in code and whose rows are appended by the
// program. Fields and rows live while the dataset is closed; closing only drops the cursor.

#include "platform/data/DataSet.h"

#include <initializer_list>
#include <vector>

namespace klv {

class TMemoryDataSet : public TDataSet {
public:
    explicit TMemoryDataSet(TComponent* owner = nullptr);
    ~TMemoryDataSet() override;

    // Only while closed and empty: EDatabaseError otherwise.
    TField& AddField(const QString& fieldName, TFieldType dataType, int size = 0,
                     TFieldKind kind = TFieldKind::fkData);
    // Appends a record: one value per data field in field order (missing trailing values are
    // Null). A value is stored as its field's type would hold it; EConvertError/EVariantError
    // when it cannot be (text "abc" for an integer field). When open, the cursor moves to it.
    void AppendRecord(const std::vector<Variant>& values);
    void AppendRecord(std::initializer_list<Variant> values) {
        AppendRecord(std::vector<Variant>(values));
    }
    // Removes every record; the fields stay.
    void EmptyDataSet();

protected:
    void InternalOpen() override {}
    void InternalClose() override {}
    bool KeepDataOnClose() const override { return true; }
};

}  // namespace klv
