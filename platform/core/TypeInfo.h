#pragma once
// Published-property RTTI: one table per class, read by the streaming, the defaults rule and the
// object inspector.
//
// A class declares its published properties once, in a function that builds its TClassInfo on
// first use, and points ClassInfo() at it:
//
//     class TFrameLine : public TPersistent {
//     public:
//         KLV_CLASSINFO()                       // StaticClassInfo() + ClassInfo() override
//         int Width() const;  void SetWidth(int);
//         TPenStyle Style() const;  void SetStyle(TPenStyle);
//         ...
//     };
//
//     const TClassInfo& TFrameLine::StaticClassInfo() {
//         static const TClassInfo info = TClassBuilder<TFrameLine>("TFrameLine")
//             .Integer("Width", &TFrameLine::Width, &TFrameLine::SetWidth).Default(1)
//             .Enum("Style", "TPenStyle", PenStyleNames(), &TFrameLine::Style,
//             &TFrameLine::SetStyle)
//                 .Default(TPenStyle::psSolid)
//             .Boolean("Visible", &TFrameLine::Visible, &TFrameLine::SetVisible).Default(true)
//             .Object("Font", "TFont", &TFrameLine::Font)          // nested value object
//             .Reference("DataSet", "TDataSet", &TX::DataSet, &TX::SetDataSet)  // component link
//             .Build();
//         return info;
//     }
//
// A derived class passes its parent's table: TClassBuilder<TKlvBand>("TKlvBand",
// &TComponent::StaticClassInfo()); inherited properties come first, in their declared order.
// Getters and setters are member-function pointers or callables taking the object; the values are
// converted by kind: ordinals (integers, enumerations, Booleans) and sets travel as int64 (a set as
// its bit mask: bit n = element of ordinal n; set types provide Bits() and static FromBits()),
// floats as double, strings as QString, class properties as TPersistent*.
//
// Defaults rule ("a property stores only values that differ from its default"):
// - integers with named values (Idents) are written as identifiers when the value has a name;
// - ordinals and sets store when they differ from the declared Default(); without Default() (or
//   with NoDefault()) they always store;
// - strings store when non-empty; floats store when non-zero, or when they differ from a declared
//   Default();
// - class properties: a nested object stores its own properties (nothing when all are default), a
//   collection stores when it has items, a component reference stores when it is set;
// - method (event) properties never store;
// - Stored(false) or a Stored(predicate) returning false suppresses storing altogether.
//
// A registered class also has a factory (owner -> new instance); TClassBuilder fills it for
// classes constructible from a TComponent* owner, or default-constructible.

#include "platform/core/Component.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace klv {

KLV_DECLARE_EXCEPTION(EPropertyError, Exception);  // no such property, or the wrong kind

enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod
};

// Name of a kind ("tkInteger" ...), for messages and the inspector.
QString TypeKindName(TTypeKind kind);

enum class TStoredRule { Default, Never, Predicate };

// How a class property holds its object.
enum class TObjectRole {
    None,       // not a class property
    Nested,     // a value object owned by the instance (TFont, a frame, a collection)
    Reference,  // a component owned elsewhere and only pointed to (a dataset)
};

// A named integer value (colours, charsets): streamed as an identifier instead of a number.
struct TIntIdent {
    int64_t Value;
    QString Name;
};

struct TPropInfo {
    QString Name;
    TTypeKind Kind = TTypeKind::tkUnknown;
    QString TypeName;
    QStringList EnumNames;              // enumeration members / set elements, in ordinal order
    std::vector<TIntIdent> IntIdents;   // integers: values written as identifiers
    const TClassInfo* Owner = nullptr;  // the class that declared the property

    bool HasDefault = false;  // ordinals, sets, floats
    int64_t Default = 0;
    double FloatDefault = 0.0;

    TStoredRule Stored = TStoredRule::Default;
    std::function<bool(const TPersistent&)> StoredPredicate;

    TObjectRole Role = TObjectRole::None;
    bool ReadOnly = false;  // no setter (nested objects are written through their getter)

    std::function<int64_t(const TPersistent&)> GetOrd;
    std::function<void(TPersistent&, int64_t)> SetOrd;
    std::function<double(const TPersistent&)> GetFloat;
    std::function<void(TPersistent&, double)> SetFloat;
    std::function<QString(const TPersistent&)> GetStr;
    std::function<void(TPersistent&, const QString&)> SetStr;
    std::function<TPersistent*(const TPersistent&)> GetObject;
    std::function<void(TPersistent&, TPersistent*)> SetObject;

    bool IsOrdinal() const {
        return Kind == TTypeKind::tkInteger || Kind == TTypeKind::tkEnumeration;
    }
};

class TClassInfo {
public:
    using Factory = std::function<TPersistent*(TComponent* owner)>;

    TClassInfo(QString className, const TClassInfo* parent, Factory factory,
               std::vector<std::unique_ptr<TPropInfo>> ownProperties);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const QString& ClassName() const { return FClassName; }
    const TClassInfo* Parent() const { return FParent; }
    // All published properties, inherited first, in declared order.
    const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
    // Case-insensitive; nullptr when the class has no such property.
    const TPropInfo* FindProperty(const QString& name) const;
    bool InheritsFrom(const TClassInfo* ancestor) const;
    // True when the class derives from TComponent (its instances go in component trees).
    bool IsComponentClass() const;

    bool CanCreate() const { return static_cast<bool>(FFactory); }
    // A new instance owned by `owner` (components) or free-standing; EInvalidOperation for a
    // class without factory (abstract).
    TPersistent* Create(TComponent* owner = nullptr) const;

private:
    QString FClassName;
    const TClassInfo* FParent;
    Factory FFactory;
    std::vector<std::unique_ptr<TPropInfo>> FOwn;
    std::vector<const TPropInfo*> FProperties;
    QHash<QString, const TPropInfo*> FByName;   // as declared
    QHash<QString, const TPropInfo*> FByUpper;  // upper-case name
};

// Declares `static const TClassInfo& StaticClassInfo();` and the ClassInfo() override; define
// StaticClassInfo() in the .cpp with TClassBuilder.
#define KLV_CLASSINFO()                                \
    static const ::klv::TClassInfo& StaticClassInfo(); \
    const ::klv::TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

namespace detail {

template <class V>
int64_t ToOrd(const V& value) {
    if constexpr (std::is_enum_v<V> || std::is_integral_v<V>)
        return static_cast<int64_t>(value);
    else
        return static_cast<int64_t>(value.Bits());
}

// Raises ERangeError "%d is not a valid <typeName> value".
[[noreturn]] void RangeError(int64_t value, const char* typeName);

template <class V>
V FromOrd(int64_t value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value != 0;
    } else if constexpr (std::is_integral_v<V>) {
        constexpr auto lo = std::numeric_limits<V>::min();
        constexpr auto hi = std::numeric_limits<V>::max();
        bool fits;
        if constexpr (std::is_signed_v<V>)
            fits = value >= static_cast<int64_t>(lo) && value <= static_cast<int64_t>(hi);
        else if constexpr (sizeof(V) < sizeof(int64_t))
            fits = value >= 0 && value <= static_cast<int64_t>(hi);
        else
            fits = value >= 0;
        if (!fits) RangeError(value, "integer");
        return static_cast<V>(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<V>(value);
    } else {
        using Bits = decltype(std::declval<V>().Bits());
        return V::FromBits(static_cast<Bits>(value));
    }
}

[[noreturn]] void BadCast(const TPersistent& object, const TPropInfo& prop);

template <class C>
const C& Cast(const TPersistent& object, const TPropInfo& prop) {
    auto p = dynamic_cast<const C*>(&object);
    if (!p) BadCast(object, prop);
    return *p;
}
template <class C>
C& Cast(TPersistent& object, const TPropInfo& prop) {
    auto p = dynamic_cast<C*>(&object);
    if (!p) BadCast(object, prop);
    return *p;
}

template <class C, class G>
using GetterValue = std::decay_t<std::invoke_result_t<G, const C&>>;

}  // namespace detail

// Builds the TClassInfo of class C (see the header comment). Modifiers (Default, NoDefault,
// Stored, Type) apply to the property added last.
template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(QString className, const TClassInfo* parent = nullptr)
        : FName(std::move(className)), FParent(parent) {
        if constexpr (!std::is_abstract_v<C>) {
            if constexpr (std::is_constructible_v<C, TComponent*>)
                FFactory = [](TComponent* owner) -> TPersistent* { return new C(owner); };
            else if constexpr (std::is_default_constructible_v<C>)
                FFactory = [](TComponent*) -> TPersistent* { return new C(); };
        }
    }

    template <class G, class S>
    TClassBuilder& Integer(const QString& name, G getter, S setter) {
        return Ordinal(name, TTypeKind::tkInteger, QStringLiteral("Integer"), {}, getter, setter);
    }
    template <class G, class S>
    TClassBuilder& Enum(const QString& name, const QString& typeName, const QStringList& names,
                        G getter, S setter) {
        return Ordinal(name, TTypeKind::tkEnumeration, typeName, names, getter, setter);
    }
    template <class G, class S>
    TClassBuilder& Boolean(const QString& name, G getter, S setter) {
        return Ordinal(name, TTypeKind::tkEnumeration, QStringLiteral("Boolean"),
                       {QStringLiteral("False"), QStringLiteral("True")}, getter, setter);
    }
    // `elementNames`: the names of the set's element enumeration, in ordinal order.
    template <class G, class S>
    TClassBuilder& Set(const QString& name, const QString& typeName,
                       const QStringList& elementNames, G getter, S setter) {
        return Ordinal(name, TTypeKind::tkSet, typeName, elementNames, getter, setter);
    }
    template <class G, class S>
    TClassBuilder& Float(const QString& name, G getter, S setter) {
        auto& p = Add(name, TTypeKind::tkFloat, QStringLiteral("Double"));
        p.GetFloat = [getter, &p](const TPersistent& o) {
            return static_cast<double>(std::invoke(getter, detail::Cast<C>(o, p)));
        };
        p.SetFloat = [setter, &p](TPersistent& o, double v) {
            using V = detail::GetterValue<C, G>;
            std::invoke(setter, detail::Cast<C>(o, p), static_cast<V>(v));
        };
        return *this;
    }
    template <class G, class S>
    TClassBuilder& String(const QString& name, G getter, S setter) {
        auto& p = Add(name, TTypeKind::tkString, QStringLiteral("String"));
        p.GetStr = [getter, &p](const TPersistent& o) {
            return QString(std::invoke(getter, detail::Cast<C>(o, p)));
        };
        p.SetStr = [setter, &p](TPersistent& o, const QString& v) {
            std::invoke(setter, detail::Cast<C>(o, p), v);
        };
        return *this;
    }
    // A value object owned by the instance; the getter returns it (pointer or reference). The
    // reader sets its properties in place, so no setter is needed.
    template <class G>
    TClassBuilder& Object(const QString& name, const QString& typeName, G getter) {
        auto& p = Add(name, TTypeKind::tkClass, typeName);
        p.Role = TObjectRole::Nested;
        p.ReadOnly = true;
        SetObjectGetter(p, getter);
        return *this;
    }
    // A component owned elsewhere; the getter returns a pointer (or nullptr), the setter takes one
    // of the property's class. Setting an object of another class raises EInvalidCast.
    template <class G, class S>
    TClassBuilder& Reference(const QString& name, const QString& typeName, G getter, S setter) {
        auto& p = Add(name, TTypeKind::tkClass, typeName);
        p.Role = TObjectRole::Reference;
        SetObjectGetter(p, getter);
        p.SetObject = [setter, &p](TPersistent& o, TPersistent* v) {
            using V = std::remove_pointer_t<detail::GetterValue<C, G>>;
            V* typed = nullptr;
            if (v) {
                typed = dynamic_cast<V*>(v);
                if (!typed) detail::BadCast(*v, p);
            }
            std::invoke(setter, detail::Cast<C>(o, p), typed);
        };
        return *this;
    }
    // An event: listed for the inspector, never streamed.
    TClassBuilder& Method(const QString& name,
                          const QString& typeName = QStringLiteral("TNotifyEvent")) {
        auto& p = Add(name, TTypeKind::tkMethod, typeName);
        p.Stored = TStoredRule::Never;
        p.ReadOnly = true;
        return *this;
    }

    // Declared default of the last ordinal, set or float property (an enum member, a bool, an
    // integer, a set value, or a double).
    template <class V>
    TClassBuilder& Default(const V& value) {
        TPropInfo& p = Last();
        p.HasDefault = true;
        if constexpr (std::is_floating_point_v<V>) {
            p.FloatDefault = value;
            p.Default = static_cast<int64_t>(value);
        } else {
            p.Default = detail::ToOrd(value);
            p.FloatDefault = static_cast<double>(p.Default);
        }
        return *this;
    }
    TClassBuilder& NoDefault() {
        Last().HasDefault = false;
        return *this;
    }
    TClassBuilder& Stored(bool stored) {
        Last().Stored = stored ? TStoredRule::Default : TStoredRule::Never;
        return *this;
    }
    template <class P>
    TClassBuilder& Stored(P predicate) {
        TPropInfo& p = Last();
        p.Stored = TStoredRule::Predicate;
        p.StoredPredicate = [predicate, &p](const TPersistent& o) {
            return static_cast<bool>(std::invoke(predicate, detail::Cast<C>(o, p)));
        };
        return *this;
    }
    TClassBuilder& Type(const QString& typeName) {
        Last().TypeName = typeName;
        return *this;
    }
    // Named values of the last integer property ("clWhite" = 0xFFFFFF): the writer stores a value
    // that has a name as that identifier, the reader accepts the names (case-insensitive).
    TClassBuilder& Idents(std::vector<TIntIdent> idents) {
        Last().IntIdents = std::move(idents);
        return *this;
    }
    // Replaces the factory (e.g. for classes that need more than an owner to be created).
    TClassBuilder& WithFactory(TClassInfo::Factory factory) {
        FFactory = std::move(factory);
        return *this;
    }

    // Builds the table. The TPropInfo objects keep their addresses (the accessors refer to them).
    TClassInfo Build() {
        return TClassInfo(FName, FParent, std::move(FFactory), std::move(FProps));
    }

private:
    // Getters called on a const object may return const pointers; the table hands out mutable
    // ones because the reader sets nested objects' properties in place.
    template <class T>
    static TPersistent* Address(T* object) {
        return const_cast<std::remove_const_t<T>*>(object);
    }
    template <class T>
    static TPersistent* Address(T& object) {
        return const_cast<std::remove_const_t<T>*>(&object);
    }

    template <class G>
    static void SetObjectGetter(TPropInfo& p, G getter) {
        p.GetObject = [getter, &p](const TPersistent& o) -> TPersistent* {
            return Address(std::invoke(getter, detail::Cast<C>(o, p)));
        };
    }

    TPropInfo& Add(const QString& name, TTypeKind kind, const QString& typeName) {
        auto p = std::make_unique<TPropInfo>();
        p->Name = name;
        p->Kind = kind;
        p->TypeName = typeName;
        FProps.push_back(std::move(p));
        return *FProps.back();
    }
    TPropInfo& Last();

    template <class G, class S>
    TClassBuilder& Ordinal(const QString& name, TTypeKind kind, const QString& typeName,
                           const QStringList& names, G getter, S setter) {
        auto& p = Add(name, kind, typeName);
        p.EnumNames = names;
        p.GetOrd = [getter, &p](const TPersistent& o) {
            return detail::ToOrd(std::invoke(getter, detail::Cast<C>(o, p)));
        };
        p.SetOrd = [setter, &p](TPersistent& o, int64_t v) {
            using V = detail::GetterValue<C, G>;
            std::invoke(setter, detail::Cast<C>(o, p), detail::FromOrd<V>(v));
        };
        return *this;
    }

    QString FName;
    const TClassInfo* FParent;
    TClassInfo::Factory FFactory;
    std::vector<std::unique_ptr<TPropInfo>> FProps;
};

template <class C>
// clang-format off
TPropInfo& TClassBuilder<C>::Last() {
    if (FProps.empty()) throw EInvalidOperation(QStringLiteral("No property to modify in %1").arg(FName));
    return *FProps.back();
}

// Property access by table entry or by name. The by-name forms raise EPropertyError
// "Property %s does not exist" (via FindPropInfo); the accessors raise EInvalidCast when the
// property's kind does not fit the call, or the object is not of the declaring class.
const TPropInfo* FindPropInfo(const TPersistent& object, const QString& name);  // nullptr if none
// clang-format on
const TPropInfo& GetPropInfo(const TPersistent& object, const QString& name);

int64_t GetOrdProp(const TPersistent& object, const TPropInfo& prop);  // ordinals and sets
void SetOrdProp(TPersistent& object, const TPropInfo& prop, int64_t value);
double GetFloatProp(const TPersistent& object, const TPropInfo& prop);
void SetFloatProp(TPersistent& object, const TPropInfo& prop, double value);
QString GetStrProp(const TPersistent& object, const TPropInfo& prop);
void SetStrProp(TPersistent& object, const TPropInfo& prop, const QString& value);
TPersistent* GetObjectProp(const TPersistent& object, const TPropInfo& prop);
void SetObjectProp(TPersistent& object, const TPropInfo& prop, TPersistent* value);

int64_t GetOrdProp(const TPersistent& object, const QString& name);
void SetOrdProp(TPersistent& object, const QString& name, int64_t value);
double GetFloatProp(const TPersistent& object, const QString& name);
void SetFloatProp(TPersistent& object, const QString& name, double value);
QString GetStrProp(const TPersistent& object, const QString& name);
void SetStrProp(TPersistent& object, const QString& name, const QString& value);
TPersistent* GetObjectProp(const TPersistent& object, const QString& name);

// Enumeration member name <-> ordinal (case-insensitive lookup; -1 when not a member).
QString GetEnumName(const TPropInfo& prop, int64_t value);
int64_t GetEnumValue(const TPropInfo& prop, const QString& name);
// Named integer values (TClassBuilder::Idents): the name of a value ("" when it has none), and
// the value of a name (false when the name is unknown).
QString IntToIdent(const TPropInfo& prop, int64_t value);
bool IdentToInt(const TPropInfo& prop, const QString& name, int64_t& value);

// The property's stored directive only (Stored(false) / predicate).
bool IsStoredDirective(const TPersistent& object, const TPropInfo& prop);
// True when the value equals the default of the defaults rule (see the header comment).
bool IsDefaultPropValue(const TPersistent& object, const TPropInfo& prop);
// Whether the writer stores the property: the stored directive, and for ordinal, set, float and
// string properties also a value that differs from the default. Class properties answer the
// stored directive only (a nested object decides property by property, a reference stores when
// set, a collection when it has items).
bool IsStoredProp(const TPersistent& object, const TPropInfo& prop);

// Copies every published, writable property of `source` into `dest` (same class or a class
// derived from source's), except those declared Stored(false): the building block of RTTI-driven
// Assign implementations. Nested objects are copied with Assign; references are shared.
void CopyPublishedProperties(const TPersistent& source, TPersistent& dest);

}  // namespace klv
