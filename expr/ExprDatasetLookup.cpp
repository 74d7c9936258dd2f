/*
 * Turns a name such as "Orders.total" into a field by splitting it at its dots and asking the
 * listed datasets. A plain name goes to the first listed dataset, while a dotted one goes through
 * SplitName and FindNamedDataset before the field is looked up. A name that leads nowhere gives
 * nullptr, so a caller can go on to other kinds of names.
 */
#include "expr/ExprDatasetLookup.h"

#include "platform/data/DataSet.h"

namespace klv {

namespace {

constexpr int kMaxFieldNameLength = 255;

struct TNameParts {
    QString DataSet;  // null for a plain name
    QString Field;
};

TNameParts SplitName(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) return {QString(), name};
    // For "x.Orders.total" this cut gives "x" and "Orders.total"; the second one below replaces
    // "x" by "Orders" and leaves "total".
    TNameParts parts{name.left(dot), name.mid(dot + 1, kMaxFieldNameLength)};
    const qsizetype second = parts.Field.indexOf(QLatin1Char('.'));
    if (second >= 0) {
        parts.DataSet = parts.Field.left(second);
        parts.Field = parts.Field.mid(second + 1);
    }
    return parts;
}

// Names compared without regard to case. Case folding keeps the length of a text, and a name
// mostly comes as it was written: the exact comparison first spares the folding.
bool SameName(const QString& a, const QString& b) {
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

}  // namespace

TDataSet* FindNamedDataset(const IKlvDatasetLookup& dataManager, const QString& name) {
    for (int i = 0; i < dataManager.DatasetCount(); ++i) {
        TDataSet* dataSet = dataManager.DatasetAt(i);
        // An entry without a dataset is passed over even if its caption matches.
        if (dataSet &&
            (SameName(dataSet->Name(), name) || SameName(dataManager.CaptionAt(i), name)))
            return dataSet;
    }
    return nullptr;
}

QString DatasetPart(const QString& name) { return SplitName(name).DataSet; }

TField* GetFieldByName(const IKlvDatasetLookup* dataManager, const QString& name) {
    TDataSet* namedDataSet = nullptr;
    return GetFieldByName(dataManager, name, namedDataSet);
}

TField* GetFieldByName(const IKlvDatasetLookup* dataManager, const QString& name,
                       TDataSet*& namedDataSet) {
    // Cleared ahead of every return, so a failed lookup leaves no earlier pointer with the caller.
    namedDataSet = nullptr;
    if (!dataManager || dataManager->DatasetCount() == 0) return nullptr;
    if (!name.contains(QLatin1Char('.'))) {
        TDataSet* first = dataManager->DatasetAt(0);
        return first ? first->FindField(name) : nullptr;
    }
    const TNameParts parts = SplitName(name);
    namedDataSet = FindNamedDataset(*dataManager, parts.DataSet);
    return namedDataSet ? namedDataSet->FindField(parts.Field) : nullptr;
}

}  // namespace klv
