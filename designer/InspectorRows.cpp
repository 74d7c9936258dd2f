/*
 * Flattens an object's properties, and those of its sub-objects, into a list of rows, and converts
 * property values to text and back. Inspect builds the list depth first, so a row's children
 * follow it directly with a higher Level; ToggleExpanded relies on that order and changes only
 * flags. Apply parses a text, writes it to the object that RowObject finds, and reads the result
 * back. Rows keep pointers to the objects found by Inspect, so a replaced sub-object needs a new
 * Inspect, not just RefreshTexts.
 */
#include "designer/InspectorRows.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/gfx/Picture.h"

#include <algorithm>

namespace klv {

namespace {

// Bit i stands for EnumNames[i]: with the names a, b, c the value 5 gives "[a,c]", and 0 gives
// "[]".
QString SetText(const TPropInfo& prop, int64_t bits) {
    QStringList names;
    for (qsizetype i = 0; i < prop.EnumNames.size() && i < 64; ++i)
        if (bits & (int64_t(1) << i)) names << prop.EnumNames[i];
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A set as an integer bit mask, or as the "[a,b]" text the value column shows.
int64_t SetBits(const TPropInfo& prop, const QString& text) {
    // Text without both brackets is read as a number. "[a, c]" gives 1 + 4 = 5, blanks around
    // names are dropped, and "[]" gives 0.
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return Variant(text).AsInt64();
    int64_t bits = 0;
    for (const QString& name : t.mid(1, t.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int64_t ordinal = GetEnumValue(prop, name.trimmed());
        if (ordinal < 0)
            throw EConvertError(
                QStringLiteral("'%1' is not a member of %2").arg(name.trimmed(), prop.TypeName));
        bits |= int64_t(1) << ordinal;
    }
    return bits;
}

// Sub-objects that the list opens as a tree; string lists and pictures have dialogs instead.
bool ListsChildren(const TPersistent* object) {
    return object && object->ClassInfo() && !dynamic_cast<const TStrings*>(object) &&
           !dynamic_cast<const TPicture*>(object);
}

}  // namespace

// Leaves out methods and unknown kinds, which have neither a text nor a conversion below. An
// object without class information gives an empty list.
std::vector<const TPropInfo*> InspectedProperties(const TPersistent& object) {
    std::vector<const TPropInfo*> list;
    if (const TClassInfo* info = object.ClassInfo())
        for (const TPropInfo* p : info->Properties())
            if (p->Kind != TTypeKind::tkUnknown && p->Kind != TTypeKind::tkMethod)
                list.push_back(p);
    // The stable sort keeps names that differ only in case in the order in which the class lists
    // them.
    std::stable_sort(list.begin(), list.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QString PropertyValueText(const TPersistent& object, const TPropInfo& prop) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger: return IntToStr(GetOrdProp(object, prop));
    case TTypeKind::tkEnumeration: return GetEnumName(prop, GetOrdProp(object, prop));
    case TTypeKind::tkFloat: return FloatToStr(GetFloatProp(object, prop));
    case TTypeKind::tkString: return GetStrProp(object, prop);
    case TTypeKind::tkSet: return SetText(prop, GetOrdProp(object, prop));
    // A sub-object shows only its type name, such as "(TFont)"; an unset one shows nothing.
    case TTypeKind::tkClass:
        return GetObjectProp(object, prop) ? QLatin1Char('(') + prop.TypeName + QLatin1Char(')')
                                           : QString();
    case TTypeKind::tkMethod:
    case TTypeKind::tkUnknown: break;
    }
    return {};
}

// Both conditions must hold: a value that differs from its default stays plain when the property
// is not to be stored.
bool ShowsBold(const TPersistent& object, const TPropInfo& prop) {
    return IsStoredDirective(object, prop) && !IsDefaultPropValue(object, prop);
}

// A colour has the same kind as other integers, so only the type name tells it apart.
bool IsColorProperty(const TPropInfo& prop) {
    return prop.Kind == TTypeKind::tkInteger &&
           prop.TypeName.compare(QLatin1String("TColor"), Qt::CaseInsensitive) == 0;
}

// Two hexadecimal digits for each channel: pure red gives "R:FF G:00 B:00".
QString ColorRgbText(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QStringLiteral("R:%1 G:%2 B:%3")
        .arg(IntToHex(GetRValue(rgb), 2), IntToHex(GetGValue(rgb), 2), IntToHex(GetBValue(rgb), 2));
}

// Changes no object, so a text that throws here leaves the property as it was. Class, method and
// unknown kinds give an empty value.
Variant ParsePropertyText(const TPropInfo& prop, const QString& text) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger: return Variant(text).AsInt64();
    // Apart from Boolean, the text must be an ordinal, although PropertyValueText shows the name.
    // With three names 0 to 2 pass, while -1 and 3 raise ERangeError.
    case TTypeKind::tkEnumeration: {
        if (prop.TypeName.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0)
            return int64_t(Variant(text).AsBoolean() ? 1 : 0);
        // An ordinal outside the enumeration would leave a value no name, stream or switch knows.
        const int64_t ordinal = Variant(text).AsInt64();
        if (ordinal < 0 || ordinal >= prop.EnumNames.size())
            throw ERangeError(
                QStringLiteral("%1 is not a valid %2 value").arg(ordinal).arg(prop.TypeName));
        return ordinal;
    }
    case TTypeKind::tkSet: return SetBits(prop, text);
    case TTypeKind::tkFloat: return Variant(text).AsDouble();
    case TTypeKind::tkString: return text;
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
    case TTypeKind::tkUnknown: break;
    }
    return {};
}

// Expects a value that ParsePropertyText made for the same property; sets arrive as bit masks.
// Class, method and unknown kinds write nothing.
void WritePropertyValue(TPersistent& object, const TPropInfo& prop, const Variant& value) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet: SetOrdProp(object, prop, value.AsInt64()); break;
    case TTypeKind::tkFloat: SetFloatProp(object, prop, value.AsDouble()); break;
    case TTypeKind::tkString: SetStrProp(object, prop, value.AsString()); break;
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
    case TTypeKind::tkUnknown: break;
    }
}

// ---- rows ----

void TKlvOIRows::Inspect(TPersistent* object) {
    // Set before the rows are built, because IsParentAbove compares sub-objects with it. A null
    // object leaves the list empty.
    FInspected = object;
    FRows.clear();
    if (object) AddProperties(*object, nullptr, 0);
}

// Rows at level 0 have no ParentObject; their properties belong to the inspected object.
TPersistent* TKlvOIRows::RowObject(int index) const {
    const TKlvOIRow& row = Row(index);
    return row.ParentObject ? row.ParentObject : FInspected;
}

// Looks at all rows so far, not just the ancestors. When two properties lead to the same object,
// the first opens its children and the second stays a plain row. This also ends the recursion
// where objects refer to each other.
bool TKlvOIRows::IsParentAbove(const TPersistent* object) const {
    // The inspected object counts too, so an object reached back through a link is not listed
    // inside itself.
    return object == FInspected ||
           std::any_of(FRows.begin(), FRows.end(),
                       [object](const TKlvOIRow& row) { return row.ParentObject == object; });
}

void TKlvOIRows::AddProperties(TPersistent& object, TPersistent* parent, int level) {
    std::vector<const TPropInfo*> properties;
    try {
        properties = InspectedProperties(object);
    } catch (const Exception&) {
        return;  // a property list that cannot be read counts as empty
    }
    for (const TPropInfo* prop : properties) {
        // An index and not a reference, because the recursive call adds rows and can move the list
        // in memory.
        const size_t index = FRows.size();
        TKlvOIRow row;
        row.pi = prop;
        row.ParentObject = parent;
        row.Level = level;
        row.Visible = level == 0;
        row.Text = PropertyValueText(object, *prop);
        FRows.push_back(std::move(row));
        if (prop->Kind != TTypeKind::tkClass) continue;
        TPersistent* value = GetObjectProp(object, *prop);
        if (!ListsChildren(value) || IsParentAbove(value)) continue;
        AddProperties(*value, value, level + 1);
        // True only if the recursion added a row, so a sub-object without readable properties gets
        // no sign.
        FRows[index].HasChildren = FRows.size() > index + 1;
    }
}

void TKlvOIRows::ToggleExpanded(int index) {
    TKlvOIRow& row = FRows.at(static_cast<size_t>(index));
    if (!row.HasChildren) return;
    row.Expanded = !row.Expanded;
    const size_t first = static_cast<size_t>(index) + 1;
    // The subtree ends at the first row that is not deeper: with levels 0, 1, 2, 1, 0, toggling
    // the first row reaches the next three.
    for (size_t i = first; i < FRows.size() && FRows[i].Level > row.Level; ++i) {
        TKlvOIRow& below = FRows[i];
        if (row.Expanded) {
            // Direct children share the first child's ParentObject; deeper rows have another one
            // and stay hidden.
            below.Visible = below.ParentObject == FRows[first].ParentObject;
        } else {
            below.Visible = false;
            // Nested rows are closed too, so opening this row again shows its direct children
            // only.
            below.Expanded = false;
        }
    }
}

void TKlvOIRows::Apply(int index, const QString& text, const std::function<void()>& beforeWrite) {
    TKlvOIRow& row = FRows.at(static_cast<size_t>(index));
    row.Text = text;  // a text that fails to convert stays shown until the next inspection
    // Conversion comes before beforeWrite, so the callback runs only for a text that converts. The
    // callback must not rebuild the rows, as row still refers into the list.
    const Variant value = ParsePropertyText(*row.pi, text);
    if (beforeWrite) beforeWrite();
    TPersistent* object = RowObject(index);
    WritePropertyValue(*object, *row.pi, value);
    // Read back because the stored value can look different from what was typed: "007" in an
    // integer property shows as "7".
    row.Text = PropertyValueText(*object, *row.pi);
}

// Keeps the rows and what is expanded, and replaces a text that had failed to convert with the
// current value.
void TKlvOIRows::RefreshTexts() {
    for (int i = 0; i < Count(); ++i)
        FRows[size_t(i)].Text = PropertyValueText(*RowObject(i), *Row(i).pi);
}

}  // namespace klv
