/*
 * Gives the streaming and component tests a small class family whose published properties cover
 * many different property kinds. Each published class describes itself through StaticClassInfo,
 * which builds a table of names, getters and setters on first use and returns that same table
 * afterwards. Assign on the font and the item copies through this table, so a property left out of
 * it is not copied. The control embeds its font and collection by value and points to another
 * component, clearing that pointer when it hears of a removal. A test that depends on the class
 * registry keeps a TTestClassesRegistered alive while it runs.
 */
#pragma once
// Small classes with published properties for the component-model tests: a value object, a
// collection item, and a control that owns both and streams extra binary data.

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Filer.h"
#include "platform/core/Strings.h"
#include "platform/core/TypeInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString output in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace klv::test {

// The values 0 to 2 match the positions in TestAlignNames, so a new enumerator needs its name at
// the same place in that list.
enum class TTestAlign { taLeft, taCenter, taRight };
// Each value is a bit position in TTestStyles as well as an index into TestStyleNames; reordering
// the enumerators changes both.
enum class TTestStyle { tsBold, tsItalic, tsUnderline };

// A set of TTestStyle held as a bit mask. Bold with underline is bit 0 and bit 2, so Bits()
// returns 1 + 4 = 5.
class TTestStyles {
public:
    // Takes the mask as it is, without dropping bits that have no style. Such a bit makes the set
    // unequal to one built with Include.
    static TTestStyles FromBits(unsigned bits) {
        TTestStyles s;
        s.FBits = bits;
        return s;
    }
    unsigned Bits() const { return FBits; }
    // Including a style twice leaves the mask unchanged. Returning the set itself allows chained
    // calls.
    TTestStyles& Include(TTestStyle s) {
        FBits |= 1u << static_cast<unsigned>(s);
        return *this;
    }
    friend bool operator==(TTestStyles, TTestStyles) = default;

private:
    unsigned FBits = 0;
};

inline const QStringList& TestAlignNames() {
    static const QStringList names{"taLeft", "taCenter", "taRight"};
    return names;
}
inline const QStringList& TestStyleNames() {
    static const QStringList names{"tsBold", "tsItalic", "tsUnderline"};
    return names;
}

// The nested object of TTestControl, with three published properties that Assign copies as a
// group.
class TTestFont : public TPersistent {
public:
    KLV_CLASSINFO()
    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TTestStyles Style() const { return FStyle; }
    void SetStyle(TTestStyles v) { FStyle = v; }
    // Accepts a TTestFont or a class derived from it, found by dynamic_cast; a source of another
    // type is left to the base class.
    void Assign(const TPersistent& source) override {
        if (auto* f = dynamic_cast<const TTestFont*>(&source)) {
            CopyPublishedProperties(*f, *this);
            return;
        }
        TPersistent::Assign(source);
    }

private:
    QString FName;
    // Equals Default(10) in the class info. Change both together, or a new font no longer holds
    // its declared default.
    int FSize = 10;
    TTestStyles FStyle;
};

// The Style default is an empty set, which matches the zero mask of a new TTestStyles.
inline const TClassInfo& TTestFont::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TTestFont>("TTestFont")
                                       .String("Name", &TTestFont::Name, &TTestFont::SetName)
                                       .Integer("Size", &TTestFont::Size, &TTestFont::SetSize).Default(10)
                                       .Set("Style", "TTestStyles", TestStyleNames(), &TTestFont::Style,
                                            &TTestFont::SetStyle).Default(TTestStyles())
                                       .Build();
    // clang-format on
    return info;
}

// The inherited constructors let an item be made inside a collection or on its own, without one.
class TTestItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    KLV_CLASSINFO()
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    int Value() const { return FValue; }
    void SetValue(int v) { FValue = v; }
    // Works like the font's Assign: the published caption and value are copied, while the ID and
    // the place in the collection are not named here.
    void Assign(const TPersistent& source) override {
        if (auto* i = dynamic_cast<const TTestItem*>(&source)) {
            CopyPublishedProperties(*i, *this);
            return;
        }
        TPersistent::Assign(source);
    }

private:
    QString FCaption;
    int FValue = 0;
};

inline const TClassInfo& TTestItem::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TTestItem>("TTestItem")
                                       .String("Caption", &TTestItem::Caption, &TTestItem::SetCaption)
                                       .Integer("Value", &TTestItem::Value, &TTestItem::SetValue).Default(0)
                                       .Build();
    // clang-format on
    return info;
}

// A control: ordinal, named integer (Color), enum, Boolean, float, date, string, set (through
// Font), nested object, collection, string list, component reference, event, and a binary defined
// property "Picture".
class TTestControl : public TComponent {
public:
    explicit TTestControl(TComponent* owner = nullptr) : TComponent(owner) {}
    // Frees owned components while the TTestControl part still exists. Their removal can call
    // Notification, which reads FLink; from the base destructor the call would no longer reach
    // this class's override.
    ~TTestControl() override { DestroyComponents(); }
    KLV_CLASSINFO()

    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    TStringList& Lines() { return FLines; }
    const TStringList& Lines() const { return FLines; }
    int64_t Big() const { return FBig; }
    void SetBig(int64_t v) { FBig = v; }
    TTestAlign Alignment() const { return FAlignment; }
    void SetAlignment(TTestAlign v) { FAlignment = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    double Stamp() const { return FStamp; }
    void SetStamp(double v) { FStamp = v; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    TTestFont* Font() { return &FFont; }
    const TTestFont* Font() const { return &FFont; }
    TCollection& Items() { return FItems; }
    const TCollection& Items() const { return FItems; }
    TComponent* Link() const { return FLink; }
    // Drops the request to the old target before making one to the new, so a component that is no
    // longer linked does not keep this control on its list. Null is accepted and just clears the
    // link. The request matters when the target has another owner, since its removal would
    // otherwise leave FLink dangling.
    void SetLink(TComponent* v) {
        if (FLink) FLink->RemoveFreeNotification(this);
        FLink = v;
        if (FLink) FLink->FreeNotification(this);
    }
    const QByteArray& Picture() const { return FPicture; }
    void SetPicture(const QByteArray& v) { FPicture = v; }
    // A caption of "-" is the one value reported as not stored; an empty caption still counts as
    // stored.
    bool CaptionStored() const { return FCaption != QLatin1String("-"); }

    // Picture is absent from the class info and travels through these two callbacks instead. The
    // last argument is false for an empty picture, so there is data to write only when bytes are
    // present.
    void DefineProperties(TFiler& filer) override {
        TComponent::DefineProperties(filer);
        filer.DefineBinaryProperty(
            "Picture", [this](const QByteArray& b) { FPicture = b; }, [this] { return FPicture; },
            !FPicture.isEmpty());
    }
    void Loaded() override {
        TComponent::Loaded();
        ++LoadedCount;
    }
    // Counts calls to Loaded, so a test can check that loading finished exactly once for each
    // control.
    int LoadedCount = 0;

protected:
    // Compares addresses only. The component may already be partly destroyed when the notice
    // arrives, so nothing is read through the pointer here.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == TOperation::opRemove && component == FLink) FLink = nullptr;
    }

private:
    int FLeft = 0;
    // The starting width, color and visibility repeat the defaults declared in the class info, and
    // each pair has to stay equal.
    int FWidth = 50;
    int FColor = 0xFFFFFF;
    TStringList FLines;
    int64_t FBig = 0;
    TTestAlign FAlignment = TTestAlign::taLeft;
    bool FVisible = true;
    double FRatio = 0.0;
    double FStamp = 0.0;
    QString FCaption;
    TTestFont FFont;
    // The factory makes Add and Insert create TTestItem objects, which is what lets callers cast
    // the returned items to that type.
    TCollection FItems{this, TCollection::FactoryOf<TTestItem>()};
    // Not owned: the control never deletes its target, it only asks to be told when the target
    // goes away.
    TComponent* FLink = nullptr;
    QByteArray FPicture;
};

// Passing TComponent's info makes it the parent of this table. Color names just two values, 0 and
// 0xFFFFFF; Ratio and Stamp declare no default. Font, Items and Lines have a getter but no setter,
// because they are parts of the control that are changed in place. OnClick is declared by name
// alone, with no accessor.
inline const TClassInfo& TTestControl::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TTestControl>("TTestControl", &TComponent::StaticClassInfo())
            .Integer("Left", &TTestControl::Left, &TTestControl::SetLeft).Default(0)
            .Integer("Width", &TTestControl::Width, &TTestControl::SetWidth).Default(50)
            .Integer("Color", &TTestControl::Color, &TTestControl::SetColor).Type("TColor")
            .Idents({{0, "clBlack"}, {0xFFFFFF, "clWhite"}}).Default(0xFFFFFF)
            .Integer("Big", &TTestControl::Big, &TTestControl::SetBig).Default(0)
            .Enum("Alignment", "TTestAlign", TestAlignNames(), &TTestControl::Alignment, &TTestControl::SetAlignment)
            .Default(TTestAlign::taLeft)
            .Boolean("Visible", &TTestControl::Visible, &TTestControl::SetVisible).Default(true)
            .Float("Ratio", &TTestControl::Ratio, &TTestControl::SetRatio)
            .Float("Stamp", &TTestControl::Stamp, &TTestControl::SetStamp).Type("TDateTime")
            .String("Caption", &TTestControl::Caption, &TTestControl::SetCaption).Stored(&TTestControl::CaptionStored)
            .Object("Font", "TTestFont", [](const TTestControl& c) { return c.Font(); })
            .Object("Items", "TCollection", [](const TTestControl& c) { return &c.Items(); })
            .Object("Lines", "TStrings", [](const TTestControl& c) { return &c.Lines(); })
            .Reference("Link", "TComponent", &TTestControl::Link, &TTestControl::SetLink)
            .Method("OnClick")
            .Build();
    // clang-format on
    return info;
}

// A container: streams its owned controls as children (the default GetChildren).
class TTestPanel : public TTestControl {
public:
    using TTestControl::TTestControl;
    // Declares a class info of its own, so that a panel is described as TTestPanel and not as its
    // base class.
    KLV_CLASSINFO()
};

// Adds no properties; the parent info links it to those of TTestControl.
inline const TClassInfo& TTestPanel::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TTestPanel>("TTestPanel", &TTestControl::StaticClassInfo()).Build();
    // clang-format on
    return info;
}

// Registers the test classes for the lifetime of a test.
struct TTestClassesRegistered {
    // Only the two component classes are registered. The font is a member of its control, and
    // items come from the collection's factory.
    TTestClassesRegistered() {
        RegisterClasses({&TTestControl::StaticClassInfo(), &TTestPanel::StaticClassInfo()});
    }
    // Takes back both registrations, so that they do not carry over into later tests of the same
    // process.
    ~TTestClassesRegistered() {
        UnRegisterClass(TTestControl::StaticClassInfo());
        UnRegisterClass(TTestPanel::StaticClassInfo());
    }
};

}  // namespace klv::test
