/*
 * Turns a component tree into bytes in two stages: StoredProperties gathers an object's published
 * and defined properties as a flat list of named values, then WriteNode encodes that list and
 * recurses into the children that GetChildren hands out. The free helpers choose the stream value
 * for a property by its kind. AddClassProperty calls StoredProperties again for a nested object,
 * with the property path as prefix, which is how dotted names arise. The root is passed through
 * the whole recursion unchanged, because it decides how references are named.
 */
#include "platform/core/StreamWriter.h"

#include "platform/core/Collection.h"
#include "platform/core/ResourceHeader.h"
#include "platform/core/TypeInfo.h"

#include <array>
#include <cmath>
#include <iterator>

namespace klv {

namespace {

// Nested value objects deeper than this are a cycle (an object holding itself), not a design.
constexpr qsizetype kMaxNestedObjects = 32;

// Climbs the Owner chain, so the root itself counts as inside, and so does a component it owns
// through several levels. A null component is outside.
bool IsInTree(const TComponent* component, const TComponent* root) {
    for (const TComponent* c = component; c; c = c->Owner())
        if (c == root) return true;
    return false;
}

// The name a reference is stored under; empty when the component cannot be named.
QString ReferenceName(const TComponent& target, const TComponent* root) {
    if (target.Name().isEmpty()) return {};
    // The plain name is enough without a root or for a target inside the tree. A Table1 owned by
    // Form2 outside the tree becomes "Form2.Table1"; if that owner has no name, the plain name is
    // used after all.
    if (!root || IsInTree(&target, root) || !target.Owner() || target.Owner()->Name().isEmpty())
        return target.Name();
    return target.Owner()->Name() + u'.' + target.Name();
}

TStreamValue SetValue(const TPropInfo& prop, int64_t bits) {
    QStringList elements;
    // Bit i stands for EnumNames[i]: the value 5 with the names A, B, C gives A and C. The limit
    // of 64 matters because shifting a 64-bit value by 64 or more is undefined.
    for (qsizetype i = 0; i < prop.EnumNames.size() && i < 64; ++i)
        if ((static_cast<uint64_t>(bits) >> i) & 1u) elements.push_back(prop.EnumNames[i]);
    return TStreamValue::Set(elements);
}

TStreamValue OrdinalValue(const TPropInfo& prop, int64_t value) {
    switch (prop.Kind) {
    case TTypeKind::tkSet: return SetValue(prop, value);
    case TTypeKind::tkEnumeration:
        // Boolean arrives as an enumeration but has its own stream value, so it must be caught
        // before the lookup by name.
        if (prop.TypeName == QLatin1String("Boolean")) return TStreamValue::Boolean(value != 0);
        return TStreamValue::Ident(GetEnumName(prop, value));
    default: {
        // A value without an identifier comes back as an empty string and is then written as a
        // plain number.
        const QString ident = IntToIdent(prop, value);
        return ident.isEmpty() ? TStreamValue::Integer(value) : TStreamValue::Ident(ident);
    }
    }
}

// The stream type of a float property follows its declared type name; others are extended.
TStreamValue FloatValue(const TPropInfo& prop, double value) {
    static const std::array<std::pair<const char*, TStreamValue (*)(double)>, 3> byType = {{
        {"TDateTime", &TStreamValue::Date},
        {"Single", &TStreamValue::Single},
        {"Currency",
         [](double v) {
             // The amount is stored as a whole number of ten-thousandths: 12.34567 is scaled to
             // 123456.7 and becomes 123457. A plain cast would cut the fraction off instead of
             // rounding.
             return TStreamValue::Currency(static_cast<int64_t>(std::llround(v * 10000.0)));
         }},
    }};
    for (const auto& [typeName, make] : byType)
        if (prop.TypeName == QLatin1String(typeName)) return make(value);
    return TStreamValue::Extended(value);
}

TStreamValue CollectionValue(const TCollection& collection, const TComponent* root) {
    TStreamValue v;
    v.Type = TValueType::vaCollection;
    // Items are gathered without a prefix, so their property names are relative to the item and do
    // not repeat the path of the collection. The root still goes along for references held by
    // items.
    for (int i = 0; i < collection.Count(); ++i)
        v.Items.push_back(
            TStreamItem{false, 0, TWriter::StoredProperties(*collection.Items(i), root)});
    return v;
}

// Collects the defined properties of an object for writing.
class TWritingFiler : public TFiler {
public:
    TWritingFiler(std::vector<TStreamProperty>& out, const QString& prefix)
        : FOut(out), FPrefix(prefix) {}
    void DefineProperty(const QString& name, ValueReader, ValueWriter write,
                        bool hasData) override {
        // The write procedure runs only when the object reports data. Under the prefix "Lines." a
        // defined property "Strings" is stored as "Lines.Strings".
        if (hasData && write) FOut.push_back(TStreamProperty{FPrefix + name, write(), -1});
    }

private:
    std::vector<TStreamProperty>& FOut;
    // Held by reference, so the string passed in must outlive the filer.
    const QString& FPrefix;
};

void AddClassProperty(std::vector<TStreamProperty>& out, const TPersistent& object,
                      const TPropInfo& prop, const TComponent* root, const QString& path) {
    TPersistent* value = GetObjectProp(object, prop);
    if (!value) return;
    // A reference is stored by name and its target's properties are not followed. If no name can
    // be formed, the property is left out of the stream.
    if (prop.Role == TObjectRole::Reference) {
        auto* target = dynamic_cast<const TComponent*>(value);
        const QString name = target ? ReferenceName(*target, root) : QString();
        if (!name.isEmpty()) out.push_back(TStreamProperty{path, TStreamValue::Ident(name), -1});
        return;
    }
    if (auto* collection = dynamic_cast<const TCollection*>(value)) {
        if (collection->Count() > 0)
            out.push_back(TStreamProperty{path, CollectionValue(*collection, root), -1});
        return;
    }
    // The dots in the path give the depth: the 32nd nested object has 31 dots and passes, the 33rd
    // has 32 and raises the error. This stops the mutual recursion with StoredProperties on a
    // cycle.
    if (path.count(u'.') >= kMaxNestedObjects)
        throw EWriteError(QStringLiteral("Property %1 nests objects deeper than %2 levels")
                              .arg(path)
                              .arg(kMaxNestedObjects));
    std::vector<TStreamProperty> nested = TWriter::StoredProperties(*value, root, path + u'.');
    std::move(nested.begin(), nested.end(), std::back_inserter(out));
}

}  // namespace

std::vector<TStreamProperty> TWriter::StoredProperties(const TPersistent& object,
                                                       const TComponent* root,
                                                       const QString& prefix) {
    std::vector<TStreamProperty> out;
    if (const TClassInfo* info = object.ClassInfo()) {
        for (const TPropInfo* prop : info->Properties()) {
            if (!IsStoredProp(object, *prop)) continue;
            const QString path = prefix + prop->Name;
            switch (prop->Kind) {
            case TTypeKind::tkInteger:
            case TTypeKind::tkEnumeration:
            case TTypeKind::tkSet:
                out.push_back({path, OrdinalValue(*prop, GetOrdProp(object, *prop)), -1});
                break;
            case TTypeKind::tkFloat:
                out.push_back({path, FloatValue(*prop, GetFloatProp(object, *prop)), -1});
                break;
            case TTypeKind::tkString:
                out.push_back({path, TStreamValue::String(GetStrProp(object, *prop)), -1});
                break;
            case TTypeKind::tkClass: AddClassProperty(out, object, *prop, root, path); break;
            case TTypeKind::tkMethod:
            case TTypeKind::tkUnknown: break;
            }
        }
    }
    // DefineProperties registers read procedures that modify the object; the writing filer only
    // calls the write procedures, so the object is not changed.
    TWritingFiler filer(out, prefix);
    const_cast<TPersistent&>(object).DefineProperties(filer);
    return out;
}

void TWriter::WriteNode(const TComponent& component) {
    EncodeShortString(FOut, component.ClassName().toLatin1());
    EncodeShortString(FOut, component.Name().toLatin1());
    // References are judged against the root of the whole tree, not against the component being
    // written, so siblings can refer to each other by plain name.
    EncodeProperties(FOut, StoredProperties(component, &FRoot));
    component.GetChildren([this](TComponent* child) { WriteNode(*child); });
    // Ends the child list. A child would begin with the length byte of its class name, so a zero
    // in that place marks the end.
    FOut.append('\0');
}

void TWriter::WriteComponent(QByteArray& out, const TComponent& root) {
    out.append("TPF0", 4);
    TWriter(out, root).WriteNode(root);
}

void TWriter::WriteComponentResource(QByteArray& out, const TComponent& root) {
    const qsizetype sizeOffset = WriteResourceHeader(out, root.ClassName());
    const qsizetype start = out.size();
    WriteComponent(out, root);
    // The size is known only after the stream has been written, so the header's size field is
    // filled in afterwards. It counts from the end of the header, not from the start of the
    // buffer.
    PatchResourceSize(out, sizeOffset, static_cast<uint32_t>(out.size() - start));
}

QByteArray TWriter::ComponentResource(const TComponent& root) {
    QByteArray out;
    WriteComponentResource(out, root);
    return out;
}

}  // namespace klv
