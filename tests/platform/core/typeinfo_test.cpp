/*
 * Checks the property tables that TClassBuilder builds and the code that depends on them: lookup
 * by name, conversion between property kinds, the decision whether a value needs storing, copying
 * between objects, and the registry that finds a class table by name. Most objects come from the
 * shared test classes; two tests define a small struct with its own table to try a declared or
 * missing default. The registry test expects TTestControl to be unregistered when it starts and
 * leaves it that way, so it depends on other tests cleaning up after themselves.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/ClassRegistry.h"
#include "tests/platform/core/TestClasses.h"

#include <gtest/gtest.h>

#include <functional>

namespace klv {
namespace {

using test::TTestAlign;
using test::TTestControl;
using test::TTestFont;
using test::TTestItem;
using test::TTestPanel;
using test::TTestStyle;
using test::TTestStyles;

QStringList PropertyNames(const TClassInfo& info) {
    QStringList names;
    for (const TPropInfo* p : info.Properties()) names << p->Name;
    return names;
}

TEST(TypeInfoTest, InheritedPropertiesComeFirstInDeclaredOrder) {
    // The base class comes first: Tag belongs to TComponent and Left to TTestControl, as the Owner
    // checks in the next test confirm.
    EXPECT_EQ(
        PropertyNames(TTestPanel::StaticClassInfo()),
        (QStringList{"Name", "Tag", "Left", "Width", "Color", "Big", "Alignment", "Visible",
                     "Ratio", "Stamp", "Caption", "Font", "Items", "Lines", "Link", "OnClick"}));
    EXPECT_TRUE(TTestPanel::StaticClassInfo().InheritsFrom(&TComponent::StaticClassInfo()));
    EXPECT_TRUE(TTestPanel::StaticClassInfo().IsComponentClass());
    EXPECT_FALSE(TTestFont::StaticClassInfo().IsComponentClass());
}

TEST(TypeInfoTest, TableDescribesKindTypeAndEnumNames) {
    const TClassInfo& info = TTestControl::StaticClassInfo();
    // Kind alone does not identify a type: Boolean is an enumeration with two names, and Double
    // and TDateTime are both floats that differ only in TypeName. The names column is 0 for kinds
    // without members.
    struct Case {
        const char* name;
        TTypeKind kind;
        const char* type;
        int names;
    };
    // clang-format off
    const Case cases[] = {
        {"Left", TTypeKind::tkInteger, "Integer", 0},
        {"Alignment", TTypeKind::tkEnumeration, "TTestAlign", 3},
        {"Visible", TTypeKind::tkEnumeration, "Boolean", 2},
        {"Ratio", TTypeKind::tkFloat, "Double", 0},
        {"Stamp", TTypeKind::tkFloat, "TDateTime", 0},
        {"Caption", TTypeKind::tkString, "String", 0},
        {"Font", TTypeKind::tkClass, "TTestFont", 0},
        {"Link", TTypeKind::tkClass, "TComponent", 0},
        {"OnClick", TTypeKind::tkMethod, "TNotifyEvent", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TPropInfo* p = info.FindProperty(QString(c.name).toLower());  // lookup ignores case
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->Kind, c.kind) << c.name;
        EXPECT_EQ(p->TypeName, c.type) << c.name;
        EXPECT_EQ(p->EnumNames.size(), c.names) << c.name;
    }
    EXPECT_EQ(info.FindProperty("Missing"), nullptr);
    // Owner is the class that declares the property, even when the lookup starts from a derived
    // class.
    EXPECT_EQ(info.FindProperty("Left")->Owner, &info);
    EXPECT_EQ(info.FindProperty("Tag")->Owner, &TComponent::StaticClassInfo());
}

TEST(TypeInfoTest, AccessorsConvertByKind) {
    TTestControl c;
    SetOrdProp(c, "Left", 12);
    // Enumerations are set by ordinal, counted from 0, so 2 is taRight and 1 is taCenter.
    SetOrdProp(c, "Alignment", 2);
    SetOrdProp(c, "Visible", 0);
    SetFloatProp(c, "Ratio", 1.5);
    SetStrProp(c, "Caption", "Hello");
    EXPECT_EQ(c.Left(), 12);
    EXPECT_EQ(c.Alignment(), TTestAlign::taRight);
    EXPECT_FALSE(c.Visible());
    EXPECT_EQ(GetFloatProp(c, "Ratio"), 1.5);
    EXPECT_EQ(GetStrProp(c, "caption"), "Hello");
    EXPECT_EQ(GetObjectProp(c, "Font"), c.Font());
    TTestFont& font = *c.Font();
    // A set is passed as a bit mask in which bit n stands for the element with ordinal n: bits 0
    // and 2 are tsBold and tsUnderline.
    SetOrdProp(font, "Style", 0b101);
    EXPECT_EQ(font.Style(),
              TTestStyles().Include(TTestStyle::tsBold).Include(TTestStyle::tsUnderline));
    EXPECT_EQ(GetEnumName(GetPropInfo(c, "Alignment"), 1), "taCenter");
    EXPECT_EQ(GetEnumValue(GetPropInfo(c, "Alignment"), "TACENTER"), 1);
    // An unknown member name gives -1 instead of an exception, so callers have to check for it.
    EXPECT_EQ(GetEnumValue(GetPropInfo(c, "Alignment"), "taNone"), -1);
}

// The table accepts any Exception; the three checks after the loop then pin down the type:
// EPropertyError for an unknown name, ERangeError for an ordinal outside the enumeration,
// EInvalidCast for a kind that does not match. Alignment has ordinals 0 to 2, so 3 is the first
// one refused, and likewise bit 3 is the first without a style.
TEST(TypeInfoTest, AccessorsRejectWhatTheTableDoesNotAllow) {
    TTestControl c;
    TTestFont font;
    // clang-format off
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"unknown name", [&] { GetOrdProp(c, "Nope"); }},
        {"string read as ordinal", [&] { GetOrdProp(c, "Caption"); }},
        {"ordinal read as string", [&] { GetStrProp(c, "Left"); }},
        {"enum ordinal past the last member", [&] { SetOrdProp(c, "Alignment", 3); }},
        {"negative enum ordinal", [&] { SetOrdProp(c, "Alignment", -1); }},
        {"set bit without element", [&] { SetOrdProp(font, "Style", 0b1000); }},
        {"integer beyond int", [&] { SetOrdProp(c, "Left", int64_t{1} << 40); }},
        {"property of another class", [&] { GetOrdProp(font, GetPropInfo(c, "Left")); }},
        {"reference to a non-component", [&] { SetObjectProp(c, GetPropInfo(c, "Link"), &font); }},
    };
    // clang-format on
    for (const auto& [rule, call] : cases) EXPECT_THROW(call(), Exception) << rule;
    EXPECT_THROW(GetOrdProp(c, "Nope"), EPropertyError);
    EXPECT_THROW(SetOrdProp(c, "Alignment", 3), ERangeError);
    EXPECT_THROW(GetStrProp(c, "Left"), EInvalidCast);
}

TEST(TypeInfoTest, PropertyStoresOnlyValuesThatDifferFromTheDefault) {
    // Where a default is declared, a value is stored when it differs from it. Strings and floats
    // without one are compared with empty and zero. A stored predicate can still say no, as for
    // the caption "-", which is not empty.
    struct Case {
        const char* rule;
        const char* prop;
        std::function<void(TTestControl&)> change;  // empty: the freshly created value
        bool stored;
    };
    // clang-format off
    const Case cases[] = {
        {"ordinal equal to its default", "Width", {}, false},
        {"ordinal differing from its default", "Width", [](TTestControl& c) { c.SetWidth(51); }, true},
        {"enum at its default member", "Alignment", {}, false},
        {"enum at another member", "Alignment", [](TTestControl& c) { c.SetAlignment(TTestAlign::taCenter); }, true},
        {"Boolean default true, now false", "Visible", [](TTestControl& c) { c.SetVisible(false); }, true},
        {"Boolean at its default", "Visible", {}, false},
        {"empty string", "Caption", {}, false},
        {"non-empty string", "Caption", [](TTestControl& c) { c.SetCaption("x"); }, true},
        {"stored predicate says no", "Caption", [](TTestControl& c) { c.SetCaption("-"); }, false},
        {"float zero without declared default", "Ratio", {}, false},
        {"float non-zero", "Ratio", [](TTestControl& c) { c.SetRatio(0.25); }, true},
        {"Name is held in the stream header", "Name", [](TTestControl& c) { c.SetName("C1"); }, false},
        {"event", "OnClick", {}, false},
        {"tag at default 0", "Tag", {}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        TTestControl control;
        // Calling an empty std::function throws, so the cases without a change skip the call.
        if (c.change) c.change(control);
        EXPECT_EQ(IsStoredProp(control, GetPropInfo(control, c.prop)), c.stored) << c.rule;
    }
}

TEST(TypeInfoTest, FloatWithDeclaredDefaultStoresWhenItDiffers) {
    // The table is a function-local static, built on the first call and then kept at one address.
    // The property reference fetched below points into it and so remains valid.
    struct TScaled : TPersistent {
        double Scale = 1.0;
        const TClassInfo* ClassInfo() const override {
            // clang-format off
            static const TClassInfo info =
                TClassBuilder<TScaled>("TScaled")
                    .Float("Scale", [](const TScaled& s) { return s.Scale; }, [](TScaled& s, double v) { s.Scale = v; })
                    .Default(1.0)
                    .Build();
            // clang-format on
            return &info;
        }
    } s;
    const TPropInfo& p = GetPropInfo(s, "Scale");
    EXPECT_FALSE(IsStoredProp(s, p));
    // Zero is stored here because the declared default is 1.0. For a float without a declared
    // default, zero is the value that is left out.
    s.Scale = 0.0;
    EXPECT_TRUE(IsStoredProp(s, p));
}

TEST(TypeInfoTest, OrdinalWithoutDeclaredDefaultAlwaysStores) {
    struct TPlain : TPersistent {
        int Count = 0;
        const TClassInfo* ClassInfo() const override {
            // clang-format off
            static const TClassInfo info =
                TClassBuilder<TPlain>("TPlain")
                    .Integer("Count", [](const TPlain& p) { return p.Count; }, [](TPlain& p, int v) { p.Count = v; })
                    .Build();
            // clang-format on
            return &info;
        }
    } plain;
    // Count is 0 and is stored all the same: an ordinal without a declared default has nothing to
    // be compared with, unlike a float or a string.
    EXPECT_TRUE(IsStoredProp(plain, GetPropInfo(plain, "Count")));
}

TEST(TypeInfoTest, CopyPublishedPropertiesCopiesValuesAndNestedObjects) {
    TTestControl a, b;
    a.SetName("A");
    a.SetLeft(3);
    a.SetCaption("cap");
    a.Font()->SetSize(14);
    // The link is copied as a pointer, not as a new object. Since a points to b, b ends up
    // pointing to itself.
    a.SetLink(&b);
    CopyPublishedProperties(a, b);
    EXPECT_EQ(b.Left(), 3);
    EXPECT_EQ(b.Caption(), "cap");
    EXPECT_EQ(b.Font()->Size(), 14);
    EXPECT_EQ(b.Link(), &b);
    EXPECT_EQ(b.Name(), "");  // names are identity, not value
}

TEST(TypeInfoTest, ClassNameComesFromTheTableOrTheCppClass) {
    TTestPanel panel;
    TCollection collection(nullptr, TCollection::FactoryOf<TTestItem>());
    EXPECT_EQ(panel.ClassName(), "TTestPanel");
    EXPECT_EQ(collection.ClassName(), "TCollection");
}

// The registry tells tables apart by address, not by name. Registering the same table twice is
// accepted, but a second table under a name already taken raises EFilerError, and unregistering
// that second table leaves the first in place.
TEST(ClassRegistryTest, FindsRegisteredClassesIgnoringCaseUntilUnregistered) {
    const TClassInfo& info = TTestControl::StaticClassInfo();
    // GetClass returns null for an unknown name, whereas FindClass throws, as the end of this test
    // shows.
    EXPECT_EQ(GetClass("TTestControl"), nullptr);
    RegisterClass(info);
    RegisterClass(info);  // again: harmless
    EXPECT_EQ(GetClass("ttestcontrol"), &info);
    EXPECT_EQ(&FindClass("TTESTCONTROL"), &info);
    // clang-format off
    const TClassInfo impostor = TClassBuilder<TTestControl>("TTestControl").Build();
    // clang-format on
    EXPECT_THROW(RegisterClass(impostor), EFilerError);
    UnRegisterClass(impostor);  // not the registered table: ignored
    EXPECT_EQ(GetClass("TTestControl"), &info);
    // Removes the class again, which the lookup below needs and which leaves the registry as this
    // test found it.
    UnRegisterClass(info);
    try {
        FindClass("TTestControl");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TTestControl not found");
    }
}

// Create returns a plain pointer, but the new object belongs to the owner passed in, so the test
// does not delete it. A class built with an empty factory reports that it cannot be created.
TEST(ClassRegistryTest, FactoryCreatesAnOwnedInstance) {
    TComponent owner;
    TPersistent* created = TTestPanel::StaticClassInfo().Create(&owner);
    // Create returns the base type TPersistent, so the cast checks that the factory made the class
    // whose table was used.
    ASSERT_NE(dynamic_cast<TTestPanel*>(created), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    // clang-format off
    EXPECT_FALSE(TClassBuilder<TPersistent>("TAbstractish").WithFactory({}).Build().CanCreate());
    // clang-format on
}

}  // namespace
}  // namespace klv
