// The object inspector's rows without a window: the value text of each kind of property, bold
// for values that differ from their defaults, sub-objects as a tree opened level by level, and
// edited texts written by the property's kind into the object that owns the property.
#include "designer/InspectorRows.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// A chain of value objects two levels deep, with a link back to the top: the tree must open
// one level at a time and stop at the cycle.
class TLeaf : public TPersistent {
public:
    KLV_CLASSINFO()
    int Size = 1;
};
class TMiddle : public TPersistent {
public:
    KLV_CLASSINFO()
    TLeaf Leaf;
    TPersistent* Back = nullptr;
};
class TTop : public TPersistent {
public:
    KLV_CLASSINFO()
    TMiddle Middle;
    int Count = 0;
};

const TClassInfo& TLeaf::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TLeaf>(QStringLiteral("TLeaf"))
            .Integer(
                "Size", [](const TLeaf& l) { return l.Size; }, [](TLeaf& l, int v) { l.Size = v; })
            .Build();
    return info;
}
const TClassInfo& TMiddle::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMiddle>(QStringLiteral("TMiddle"))
            .Object("Leaf", "TLeaf", [](const TMiddle& m) { return &m.Leaf; })
            .Object("Back", "TTop", [](const TMiddle& m) { return m.Back; })
            .Build();
    return info;
}
const TClassInfo& TTop::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTop>(QStringLiteral("TTop"))
            .Object("Middle", "TMiddle", [](const TTop& t) { return &t.Middle; })
            .Integer(
                "Count", [](const TTop& t) { return t.Count; }, [](TTop& t, int v) { t.Count = v; })
            .Build();
    return info;
}

int RowOf(const TKlvOIRows& rows, const QString& name, const TPersistent* parent = nullptr) {
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Row(i).pi->Name == name && rows.Row(i).ParentObject == parent) return i;
    return -1;
}

class InspectorRows : public ::testing::Test {
protected:
    void SetUp() override {
        TKlvBand* band = report.GetBand(1);
        control = static_cast<TKlvExpression*>(
            band->Object(band->AddElement(TKlvExpression::StaticClassInfo())));
        control->SetExpression(QStringLiteral("[Sales.Total] * 2"));
        control->Comments().SetText(QStringLiteral("first\nsecond"));
        rows.Inspect(control);
    }
    QString Text(const QString& name, const TPersistent* parent = nullptr) const {
        const int row = RowOf(rows, name, parent);
        return row < 0 ? QStringLiteral("<no row>") : rows.Row(row).Text;
    }

    TKalvento report;
    TKlvExpression* control = nullptr;
    TKlvOIRows rows;
};

TEST_F(InspectorRows, ListsPublishedPropertiesSortedByNameWithoutEvents) {
    ASSERT_GT(rows.Count(), 20);
    QStringList top;
    for (const TKlvOIRow& row : rows.Rows()) {
        EXPECT_NE(row.pi->Kind, TTypeKind::tkMethod) << row.pi->Name.toStdString();
        if (row.Level == 0) top << row.pi->Name;
    }
    QStringList sorted = top;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(top, sorted);
    EXPECT_TRUE(top.contains(QStringLiteral("Expression")));
}

TEST_F(InspectorRows, ValueTextsFollowThePropertyKind) {
    control->Font().SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
    control->Frame().SetFrameType(TKvFrameType{TKvFrameSide::ftTop, TKvFrameSide::ftRight});
    report.GetBand(1)->SetLessThan(2.5);
    rows.RefreshTexts();
    const struct {
        const char* Name;
        const TPersistent* Parent;
        QString Text;
    } cases[] = {
        {"Width", nullptr, "50"},                          // integer
        {"Alignment", nullptr, "taLeftJustify"},           // enumeration: the member's name
        {"Visible", nullptr, "True"},                      // Boolean
        {"BackColor", nullptr, "16777215"},                // a colour is an integer (clWhite)
        {"Expression", nullptr, "[Sales.Total] * 2"},      // string
        {"Font", nullptr, "(TFont)"},                      // sub-object: its declared type
        {"Comments", nullptr, "(TStrings)"},               // string list
        {"Frame", nullptr, "(TKlvFrame)"},                 //
        {"Style", &control->Font(), "[fsBold,fsItalic]"},  // set: member names in brackets
        {"FrameType", &control->Frame(), "[ftTop,ftRight]"},
        {"Format", nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.Name, c.Parent), c.Text) << c.Name;
    TKlvOIRows band;
    band.Inspect(report.GetBand(1));
    EXPECT_EQ(band.Row(RowOf(band, QStringLiteral("LessThan"))).Text, QStringLiteral("2.5"));
}

TEST(InspectorColor, ColourRowsShowTheirRgbBytesInUpperCaseHex) {
    EXPECT_EQ(ColorRgbText(clWhite), QStringLiteral("R:FF G:FF B:FF"));
    EXPECT_EQ(ColorRgbText(RGB(0x0A, 0xB0, 0x3C)), QStringLiteral("R:0A G:B0 B:3C"));
    // A system colour shows the colour it stands for, not its index.
    EXPECT_EQ(ColorRgbText(clWindowText), ColorRgbText(ColorToRGB(clWindowText)));
    TKlvControl control;
    const TClassInfo& info = *control.ClassInfo();
    EXPECT_TRUE(IsColorProperty(*info.FindProperty(QStringLiteral("BackColor"))));
    EXPECT_FALSE(IsColorProperty(*info.FindProperty(QStringLiteral("Width"))));
}

TEST_F(InspectorRows, ValuesThatDifferFromTheirDefaultShowBold) {
    const TPropInfo& width = *control->ClassInfo()->FindProperty(QStringLiteral("Width"));
    EXPECT_FALSE(ShowsBold(*control, width));  // 50 is the declared default
    control->SetWidth(60);
    EXPECT_TRUE(ShowsBold(*control, width));
    control->SetName(QStringLiteral("Total"));  // the name is never stored as a property
    EXPECT_FALSE(ShowsBold(*control, *control->ClassInfo()->FindProperty(QStringLiteral("Name"))));
}

TEST_F(InspectorRows, ExpandingASubObjectShowsItsOwnRowsAtLevelOne) {
    const int font = RowOf(rows, QStringLiteral("Font"));
    ASSERT_GE(font, 0);
    EXPECT_TRUE(rows.Row(font).HasChildren);
    const int size = RowOf(rows, QStringLiteral("Size"), &control->Font());
    ASSERT_GT(size, font);
    EXPECT_EQ(rows.Row(size).Level, 1);
    EXPECT_FALSE(rows.Row(size).Visible);
    rows.ToggleExpanded(font);
    EXPECT_TRUE(rows.Row(font).Expanded);
    for (int i = font + 1; i < rows.Count() && rows.Row(i).Level > 0; ++i) {
        EXPECT_TRUE(rows.Row(i).Visible) << i;
        EXPECT_EQ(rows.Row(i).ParentObject, &control->Font());
    }
    // String lists and pictures open dialogs, not trees.
    EXPECT_FALSE(rows.Row(RowOf(rows, QStringLiteral("Comments"))).HasChildren);
    EXPECT_FALSE(rows.Row(RowOf(rows, QStringLiteral("Picture"), &control->Frame())).HasChildren);
}

TEST(InspectorTree, OpensOneLevelAtATimeAndCollapsingClosesTheLevelsBelow) {
    TTop top;
    top.Middle.Back = &top;  // a cycle: the top object is not listed inside itself
    TKlvOIRows rows;
    rows.Inspect(&top);
    // Count, Middle, Middle.Back, Middle.Leaf, Leaf.Size.
    ASSERT_EQ(rows.Count(), 5);
    const int middle = RowOf(rows, QStringLiteral("Middle"));
    const int leaf = RowOf(rows, QStringLiteral("Leaf"), &top.Middle);
    const int size = RowOf(rows, QStringLiteral("Size"), &top.Middle.Leaf);
    EXPECT_FALSE(rows.Row(RowOf(rows, QStringLiteral("Back"), &top.Middle)).HasChildren);
    EXPECT_EQ(rows.Row(size).Level, 2);
    rows.ToggleExpanded(middle);
    EXPECT_TRUE(rows.Row(leaf).Visible);
    EXPECT_FALSE(rows.Row(size).Visible);  // grandchildren wait for their own row
    rows.ToggleExpanded(leaf);
    EXPECT_TRUE(rows.Row(size).Visible);
    rows.ToggleExpanded(middle);  // collapse hides and collapses everything below
    EXPECT_FALSE(rows.Row(leaf).Visible);
    EXPECT_FALSE(rows.Row(size).Visible);
    EXPECT_FALSE(rows.Row(leaf).Expanded);
    rows.ToggleExpanded(middle);  // opened again: the children only, collapsed
    EXPECT_TRUE(rows.Row(leaf).Visible);
    EXPECT_FALSE(rows.Row(size).Visible);
}

TEST_F(InspectorRows, AnEditedTextIsWrittenToTheObjectThatOwnsTheRow) {
    rows.Apply(RowOf(rows, QStringLiteral("Width"), &control->Frame()), QStringLiteral("3"));
    EXPECT_EQ(control->Frame().Width(), 3);
    EXPECT_EQ(control->Width(), 50);  // the control's own Width is another row

    const struct {
        const char* Name;
        const TPersistent* Parent;
        QString Typed, Shown;
    } cases[] = {
        {"Width", nullptr, "$40", "64"},             // integers as the platform reads them
        {"Alignment", nullptr, "2", "taCenter"},     // the third name is ordinal 2
        {"Visible", nullptr, "0", "False"},          // a Boolean from its ordinal
        {"Transparent", nullptr, "false", "False"},  // or its name
        {"Style", &control->Font(), "5", "[fsBold,fsUnderline]"},  // a set as its bit mask
        {"FrameType", &control->Frame(), "[ftLeft, ftTop]", "[ftTop,ftLeft]"},  // or its names
        {"Expression", nullptr, "1 + 2", "1 + 2"},
    };
    for (const auto& c : cases) {
        rows.Apply(RowOf(rows, c.Name, c.Parent), c.Typed);
        EXPECT_EQ(Text(c.Name, c.Parent), c.Shown) << c.Name;
    }
    EXPECT_EQ(control->Alignment(), TAlignment::taCenter);
    EXPECT_FALSE(control->Visible());
}

TEST_F(InspectorRows, ATextThatDoesNotConvertKeepsTheValueAndShowsWhatWasTyped) {
    const struct {
        const char* Name;
        QString Typed;
    } cases[] = {
        {"Width", "wide"},
        {"Visible", "perhaps"},
        {"Alignment", "7"},  // no such member: never stored as an enumeration value
    };
    for (const auto& c : cases) {
        const int row = RowOf(rows, c.Name);
        const QString before = rows.Row(row).Text;
        EXPECT_THROW(rows.Apply(row, c.Typed), Exception) << c.Name;
        EXPECT_EQ(rows.Row(row).Text, c.Typed);
        rows.RefreshTexts();
        EXPECT_EQ(rows.Row(row).Text, before) << c.Name;
    }
    EXPECT_THROW(rows.Apply(RowOf(rows, QStringLiteral("Style"), &control->Font()),
                            QStringLiteral("[fsBold,fsHuge]")),
                 EConvertError);
    EXPECT_TRUE(control->Font().Style().IsEmpty());
}

}  // namespace
}  // namespace klv
