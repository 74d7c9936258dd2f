/*
 * Builds per-class property tables and reads, writes, compares and copies property values through
 * them. A table starts from the parent's entries, appends its own and indexes them by name; the
 * by-name accessors look an entry up there and hand it to the overload that takes the entry. That
 * overload picks the std::function for the value's kind, and an empty one raises EInvalidCast
 * instead of being called. The stored and default rules and the property copy at the end go
 * through these same accessors, so they get the same kind and range checks.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Collection.h"

#include <array>

namespace klv {

QString TypeKindName(TTypeKind kind) {
    // Indexed by the enumerator's ordinal without a bounds check, so the order and the array size
    // must follow TTypeKind exactly.
    static const std::array<const char*, 8> names = {"tkUnknown", "tkInteger", "tkEnumeration",
                                                     "tkFloat",   "tkString",  "tkSet",
                                                     "tkClass",   "tkMethod"};
    return QString::fromLatin1(names[static_cast<size_t>(kind)]);
}

// ---- TClassInfo ----

TClassInfo::TClassInfo(QString className, const TClassInfo* parent, Factory factory,
                       std::vector<std::unique_ptr<TPropInfo>> ownProperties)
    : FClassName(std::move(className)),
      FParent(parent),
      FFactory(std::move(factory)),
      FOwn(std::move(ownProperties)) {
    // Only pointers are copied: the entries still belong to the parent's table, which must be
    // complete by now and must outlive this one.
    if (FParent) FProperties = FParent->FProperties;
    for (auto& p : FOwn) {
        // The address stays valid because the table can be neither copied nor moved; the builder's
        // Build() returns it as a temporary constructed directly in its final place.
        p->Owner = this;
        FProperties.push_back(p.get());
    }
    // Inherited entries come first and QHash::insert replaces an existing key, so a property
    // redeclared in a derived class wins the lookup by name, while FProperties keeps both entries.
    for (const TPropInfo* p : FProperties) {
        FByName.insert(p->Name, p);
        FByUpper.insert(p->Name.toUpper(), p);
    }
}

const TPropInfo* TClassInfo::FindProperty(const QString& name) const {
    if (const TPropInfo* exact = FByName.value(name, nullptr))
        return exact;  // streams spell names as declared
    return FByUpper.value(name.toUpper(), nullptr);
}

// Compares table addresses, which works because each class has one static table. A class counts as
// inheriting from itself, and a null ancestor gives false.
bool TClassInfo::InheritsFrom(const TClassInfo* ancestor) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == ancestor) return true;
    return false;
}

bool TClassInfo::IsComponentClass() const { return InheritsFrom(&TComponent::StaticClassInfo()); }

TPersistent* TClassInfo::Create(TComponent* owner) const {
    if (!FFactory)
        throw EInvalidOperation(QStringLiteral("Cannot create an instance of %1").arg(FClassName));
    return FFactory(owner);
}

// ---- accessors ----

namespace detail {

void RangeError(int64_t value, const char* typeName) {
    throw ERangeError(
        QStringLiteral("%1 is not a valid %2 value").arg(value).arg(QLatin1String(typeName)));
}

// The message names both the class that declared the property and the actual class of the object
// that was passed.
void BadCast(const TPersistent& object, const TPropInfo& prop) {
    throw EInvalidCast(
        QStringLiteral("Property %1 of %2 does not apply to a %3")
            .arg(prop.Name, prop.Owner ? prop.Owner->ClassName() : QString(), object.ClassName()));
}

}  // namespace detail

namespace {

[[noreturn]] void WrongKind(const TPropInfo& prop, const char* access) {
    throw EInvalidCast(QStringLiteral("Property %1 (%2) has no %3 value")
                           .arg(prop.Name, TypeKindName(prop.Kind), QLatin1String(access)));
}

// Returns a reference into the table entry, valid as long as the entry lives. Checking here gives
// a message with the property's name and kind, where calling an empty std::function would throw
// std::bad_function_call.
template <class F>
const F& Accessor(const TPropInfo& prop, const F& f, const char* access) {
    if (!f) WrongKind(prop, access);
    return f;
}

}  // namespace

const TPropInfo* FindPropInfo(const TPersistent& object, const QString& name) {
    const TClassInfo* info = object.ClassInfo();
    return info ? info->FindProperty(name) : nullptr;
}

const TPropInfo& GetPropInfo(const TPersistent& object, const QString& name) {
    const TPropInfo* p = FindPropInfo(object, name);
    if (!p) throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(name));
    return *p;
}

int64_t GetOrdProp(const TPersistent& object, const TPropInfo& prop) {
    return Accessor(prop, prop.GetOrd, "ordinal")(object);
}

void SetOrdProp(TPersistent& object, const TPropInfo& prop, int64_t value) {
    // Fetched before the range checks, so a property without an ordinal setter reports that rather
    // than a bad value.
    const auto& set = Accessor(prop, prop.SetOrd, "writable ordinal");
    // The valid range is 0 to the name count minus 1. A Boolean has two names, so 2 raises
    // ERangeError here and never reaches the conversion that would take any non-zero value as
    // true.
    if (prop.Kind == TTypeKind::tkEnumeration && (value < 0 || value >= prop.EnumNames.size()))
        detail::RangeError(value, prop.TypeName.toLatin1().constData());
    // Bits beyond the last element are rejected: with 3 elements, 7 >> 3 is 0 and passes, while 8
    // >> 3 is 1 and raises. The cast to unsigned makes negative values fail too. The size test
    // comes first because shifting a 64-bit value by 64 or more is undefined.
    if (prop.Kind == TTypeKind::tkSet && prop.EnumNames.size() < 64 &&
        (static_cast<uint64_t>(value) >> prop.EnumNames.size()) != 0)
        detail::RangeError(value, prop.TypeName.toLatin1().constData());
    set(object, value);
}

double GetFloatProp(const TPersistent& object, const TPropInfo& prop) {
    return Accessor(prop, prop.GetFloat, "float")(object);
}

void SetFloatProp(TPersistent& object, const TPropInfo& prop, double value) {
    Accessor(prop, prop.SetFloat, "writable float")(object, value);
}

QString GetStrProp(const TPersistent& object, const TPropInfo& prop) {
    return Accessor(prop, prop.GetStr, "string")(object);
}

void SetStrProp(TPersistent& object, const TPropInfo& prop, const QString& value) {
    Accessor(prop, prop.SetStr, "writable string")(object, value);
}

TPersistent* GetObjectProp(const TPersistent& object, const TPropInfo& prop) {
    return Accessor(prop, prop.GetObject, "object")(object);
}

void SetObjectProp(TPersistent& object, const TPropInfo& prop, TPersistent* value) {
    // A nested object is never replaced: the instance keeps its own object and takes over the
    // contents of the value, so pointers to it stay valid.
    if (prop.Role == TObjectRole::Nested) {
        TPersistent* target = GetObjectProp(object, prop);
        if (!target) WrongKind(prop, "assignable object");
        if (!value)
            throw EInvalidOperation(QStringLiteral("Property %1 cannot be cleared").arg(prop.Name));
        target->Assign(*value);
        return;
    }
    // For a reference, null is a legal value and reaches the setter as a null pointer.
    Accessor(prop, prop.SetObject, "writable object")(object, value);
}

int64_t GetOrdProp(const TPersistent& object, const QString& name) {
    return GetOrdProp(object, GetPropInfo(object, name));
}
void SetOrdProp(TPersistent& object, const QString& name, int64_t value) {
    SetOrdProp(object, GetPropInfo(object, name), value);
}
double GetFloatProp(const TPersistent& object, const QString& name) {
    return GetFloatProp(object, GetPropInfo(object, name));
}
void SetFloatProp(TPersistent& object, const QString& name, double value) {
    SetFloatProp(object, GetPropInfo(object, name), value);
}
QString GetStrProp(const TPersistent& object, const QString& name) {
    return GetStrProp(object, GetPropInfo(object, name));
}
void SetStrProp(TPersistent& object, const QString& name, const QString& value) {
    SetStrProp(object, GetPropInfo(object, name), value);
}
TPersistent* GetObjectProp(const TPersistent& object, const QString& name) {
    return GetObjectProp(object, GetPropInfo(object, name));
}

// A value without a name comes back as decimal text: for a Boolean, 1 gives "True" and 5 gives
// "5", which GetEnumValue does not map back.
QString GetEnumName(const TPropInfo& prop, int64_t value) {
    if (value < 0 || value >= prop.EnumNames.size()) return QString::number(value);
    return prop.EnumNames[static_cast<qsizetype>(value)];
}

int64_t GetEnumValue(const TPropInfo& prop, const QString& name) {
    for (qsizetype i = 0; i < prop.EnumNames.size(); ++i)
        if (prop.EnumNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// When several identifiers share a value, the one listed first is returned.
QString IntToIdent(const TPropInfo& prop, int64_t value) {
    for (const TIntIdent& i : prop.IntIdents)
        if (i.Value == value) return i.Name;
    return {};
}

// On failure `value` is left untouched, so the result must be tested before using it.
bool IdentToInt(const TPropInfo& prop, const QString& name, int64_t& value) {
    for (const TIntIdent& i : prop.IntIdents) {
        if (i.Name.compare(name, Qt::CaseInsensitive) == 0) {
            value = i.Value;
            return true;
        }
    }
    return false;
}

// ---- defaults rule ----

bool IsStoredDirective(const TPersistent& object, const TPropInfo& prop) {
    switch (prop.Stored) {
    case TStoredRule::Default: return true;
    case TStoredRule::Never: return false;
    case TStoredRule::Predicate: return prop.StoredPredicate(object);
    }
    return true;
}

bool IsDefaultPropValue(const TPersistent& object, const TPropInfo& prop) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    // Without a declared default this is false for every value, which makes the property always
    // stored.
    case TTypeKind::tkSet: return prop.HasDefault && GetOrdProp(object, prop) == prop.Default;
    case TTypeKind::tkFloat:
        // The comparison is exact. With a declared default of 1.5, a value of 0.0 is not the
        // default and gets stored.
        return GetFloatProp(object, prop) == (prop.HasDefault ? prop.FloatDefault : 0.0);
    case TTypeKind::tkString: return GetStrProp(object, prop).isEmpty();
    case TTypeKind::tkClass: {
        TPersistent* value = GetObjectProp(object, prop);
        if (!value) return true;
        // An empty collection counts as default; any other existing object does not, even if all
        // its own properties are at their defaults.
        if (auto* collection = dynamic_cast<TCollection*>(value)) return collection->Count() == 0;
        return false;
    }
    case TTypeKind::tkMethod:
    case TTypeKind::tkUnknown: return true;
    }
    return true;
}

bool IsStoredProp(const TPersistent& object, const TPropInfo& prop) {
    // Tested first, so a suppressed property's getter is not called.
    if (!IsStoredDirective(object, prop)) return false;
    if (prop.Kind == TTypeKind::tkClass) return true;
    return !IsDefaultPropValue(object, prop);
}

// Walks the source's table in declared order, inherited entries first, and runs the setters of
// `dest` in that order. Values equal to their default are copied too, so they overwrite what
// `dest` held.
void CopyPublishedProperties(const TPersistent& source, TPersistent& dest) {
    const TClassInfo* info = source.ClassInfo();
    if (!info) return;
    for (const TPropInfo* p : info->Properties()) {
        if (p->Stored == TStoredRule::Never) continue;  // identity (Name) or derived values
        // Handled before the ReadOnly test because nested objects are marked read-only yet are
        // still copied through Assign.
        if (p->Kind == TTypeKind::tkClass) {
            TPersistent* value = GetObjectProp(source, *p);
            // A null reference is passed on to clear the one in `dest`; a null nested object is
            // skipped, since SetObjectProp raises EInvalidOperation for it.
            if (p->Role == TObjectRole::Reference || value) SetObjectProp(dest, *p, value);
            continue;
        }
        if (p->ReadOnly) continue;
        switch (p->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: SetOrdProp(dest, *p, GetOrdProp(source, *p)); break;
        case TTypeKind::tkFloat: SetFloatProp(dest, *p, GetFloatProp(source, *p)); break;
        case TTypeKind::tkString: SetStrProp(dest, *p, GetStrProp(source, *p)); break;
        default: break;
        }
    }
}

}  // namespace klv
