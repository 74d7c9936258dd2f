#pragma once
// How expressions find the datasets and names they refer to, without knowing the report classes.
//
// A data manager lists datasets under captions; expressions name a field as "field" (first
// dataset), "dataset.field" or "x.dataset.field" (the first part ignored), the dataset matched by
// component name or caption. Names that are no field go to a variable-lookup callback.

#include "platform/core/Variant.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <functional>

namespace klv {

class TComponent;
class TDataSet;
class TField;

// The datasets a data manager lists, in order. Implemented by the report model's data manager.
class IKlvDatasetLookup {
public:
    virtual ~IKlvDatasetLookup() = default;
    virtual int DatasetCount() const = 0;
    // May be nullptr for an entry without a dataset.
    virtual TDataSet* DatasetAt(int index) const = 0;
    virtual QString CaptionAt(int index) const = 0;
};

// Variable lookup for names that are no field. The parser calls it with sender nullptr, accept
// false and variableType ftString; a handler that knows the name sets accept, the value and the
// value's field type.
using TGetVariableEvent =
    std::function<void(TComponent* sender, const QString& variableName, bool& accept,
                       TFieldType& variableType, Variant& value)>;

// The field a name refers to (rules above; dataset and field names ignore case), or nullptr
// when there is no data manager, no dataset of that name or no such field. The field part after
// the dataset is cut to 255 characters.
TField* GetFieldByName(const IKlvDatasetLookup* dataManager, const QString& name);
// The same, telling also the dataset named by a name with a dataset part (nullptr for a plain
// name or no such dataset).
TField* GetFieldByName(const IKlvDatasetLookup* dataManager, const QString& name,
                       TDataSet*& namedDataSet);
// The dataset that the dataset part of a name (the text before the field part) refers to: the
// first entry whose dataset's name or whose caption matches, ignoring case; nullptr if none.
TDataSet* FindNamedDataset(const IKlvDatasetLookup& dataManager, const QString& name);
// The dataset part of a name with one ("Orders.total": "Orders"), or a null string.
QString DatasetPart(const QString& name);

}  // namespace klv
