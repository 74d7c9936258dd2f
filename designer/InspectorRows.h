#pragma once
// The rows of the object inspector, without a window: one row per published property of the
// inspected object, sorted by name, with the properties of its sub-objects (font, frame,
// print-when condition...) right below their row, one level deeper and hidden until the row is
// expanded. Also the value texts of the rows and the writing of an edited text.

#include "platform/core/TypeInfo.h"
#include "platform/core/Variant.h"
#include "platform/gfx/Color.h"

#include <QString>
#include <functional>
#include <vector>

namespace klv {

class TPersistent;

struct TKlvOIRow {
    const TPropInfo* pi = nullptr;
    // The object that owns the property when it is a sub-object; nullptr for the inspected
    // object's own properties.
    TPersistent* ParentObject = nullptr;
    bool HasChildren = false;  // the value is an object with listed properties
    bool Expanded = false;
    int Level = 0;        // 0 for the inspected object's own properties
    bool Visible = true;  // rows below the top level start hidden
    QString Text;         // the value column
};

// The published properties the "Properties" list shows: neither unknown nor method kinds,
// sorted by name.
std::vector<const TPropInfo*> InspectedProperties(const TPersistent& object);

// The value column of a property: the number, the member name, the set's member names in
// "[...]", the text, or "(TypeName)" for an assigned object.
QString PropertyValueText(const TPersistent& object, const TPropInfo& prop);
// Shown in bold: stored and not at its default.
bool ShowsBold(const TPersistent& object, const TPropInfo& prop);
// Properties of type TColor (any case) draw a colour swatch.
bool IsColorProperty(const TPropInfo& prop);
// "R:FF G:FF B:FF" of the colour resolved to RGB.
QString ColorRgbText(TColor color);
// The value a typed text stands for, by the property's kind: ordinals and sets as integers (a
// set also from the "[a,b]" names it shows; an enumeration only within its names), Booleans from
// their names or numbers, floats as numbers, strings as they are; unassigned for object
// properties, which are not written. A text that does not convert raises EVariantError,
// EConvertError or ERangeError.
Variant ParsePropertyText(const TPropInfo& prop, const QString& text);
// Writes a parsed value; an integer outside the property's range raises ERangeError.
void WritePropertyValue(TPersistent& object, const TPropInfo& prop, const Variant& value);

class TKlvOIRows {
public:
    // Rebuilds the rows for `object` (nullptr: none).
    void Inspect(TPersistent* object);
    TPersistent* Inspected() const { return FInspected; }
    const std::vector<TKlvOIRow>& Rows() const { return FRows; }
    int Count() const { return static_cast<int>(FRows.size()); }
    const TKlvOIRow& Row(int index) const { return FRows.at(static_cast<size_t>(index)); }
    // The object whose property the row shows.
    TPersistent* RowObject(int index) const;

    // Flips a row with children: expanding shows its direct children only; collapsing hides
    // every deeper row and collapses them. Nothing for a row without children.
    void ToggleExpanded(int index);
    // Writes `text` to the row's property and shows the property's new value text; a text that
    // does not convert raises before `beforeWrite` runs, and stays shown.
    void Apply(int index, const QString& text, const std::function<void()>& beforeWrite = {});
    // Reads every value text again (after an edit that may change other rows).
    void RefreshTexts();

private:
    void AddProperties(TPersistent& object, TPersistent* parent, int level);
    bool IsParentAbove(const TPersistent* object) const;

    TPersistent* FInspected = nullptr;
    std::vector<TKlvOIRow> FRows;
};

}  // namespace klv
