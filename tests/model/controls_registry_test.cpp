/*
 * Covers the list of control classes offered to the designer and the lookup of classes by name.
 * The list is shared by the whole process, so a class that one test adds would be seen by the
 * next. The fixture therefore registers the standard classes before each test and takes the extra
 * class out after it. Registering a control both adds its record to the list and makes its class
 * findable by name, and unregistering undoes both.
 */
#include "model/KlvBand.h"
#include "platform/core/ClassRegistry.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace klv {
namespace {

// A control class registered after start-up, as the barcode module does.
class TLateControl : public TKlvControl {
public:
    using TKlvControl::TKlvControl;
    KLV_CLASSINFO()
};

// The static local is built on the first call and the same object is returned after that, so a
// class can be recognised by the address of its info, as the lookup test below does.
const TClassInfo& TLateControl::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TLateControl>(QStringLiteral("TLateControl"), &TKlvControl::StaticClassInfo()).Build();
    // clang-format on
    return info;
}

class ControlRegistry : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterReportClasses(); }
    // Runs after tests that never registered the class, or have already removed it, so
    // unregistering an absent class must do no harm.
    void TearDown() override { UnRegisterKlvControl(TLateControl::StaticClassInfo()); }
};

TEST_F(ControlRegistry, StartUpRegistersThePaletteInOrderWithHints) {
    const std::tuple<const char*, int, const char*> expected[] = {
        {"TKlvLabel", 1911, "Add text label"},
        {"TKlvExpression", 1912, "Add expression"},
        {"TKlvSysData", 1913, "Add system data/variable"},
        {"TKlvImage", 1914, "Add image"},
        {"TKlvLine", 1915, "Add line"},
        {"TKlvRectangle", 1916, "Add rectangle"},
        {"TKlvEllipse", 1917, "Add ellipse"},
        {"TKvRichText", 1919, "Add a richtext"},
    };
    const auto& list = lstKlvControls();
    // Stops the test when the sizes differ, because the loop runs over the list and would read
    // past the end of expected.
    ASSERT_EQ(list.size(), std::size(expected));
    std::set<int> slots;
    for (size_t i = 0; i < list.size(); ++i) {
        auto [name, hint, text] = expected[i];
        EXPECT_EQ(list[i].ControlClassName, name);
        EXPECT_EQ(list[i].HintIndex, hint);
        EXPECT_EQ(list[i].Hint, text);
        EXPECT_EQ(list[i].CursorName, "KLVCONTROL") << "no cursor images are bundled";
        slots.insert(list[i].intCursorIndex);
    }
    // The set ignores order and drops duplicates. With eight records, getting all of 1 to 8 means
    // that no two share a cursor slot.
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(GetClass("TKalvento"), nullptr);
    EXPECT_NE(GetClass("TKlvBand"), nullptr);
}

TEST_F(ControlRegistry, LaterControlClassesJoinAndLeaveTheirSlotFree) {
    RegisterKlvControl(TLateControl::StaticClassInfo(), 1918, "Add a barcode");
    // The second call must not add a tenth record: eight standard classes and this one make nine,
    // and its cursor slot is the next after 8.
    RegisterKlvControl(TLateControl::StaticClassInfo(), 1918, "Add a barcode");
    const auto& list = lstKlvControls();
    ASSERT_EQ(list.size(), 9u) << "registering again replaces the record";
    EXPECT_EQ(list.back().ControlClassName, "TLateControl");
    EXPECT_EQ(list.back().intCursorIndex, 9);
    EXPECT_EQ(TKlvBand::GetClassByName("TLateControl"), &TLateControl::StaticClassInfo());
    TKalvento report;
    // The lookup ignores case, and the class can be placed like a built-in one. It is the first
    // control in the band, hence index 0.
    EXPECT_EQ(report.GetBand(1)->AddElement(*TKlvBand::GetClassByName("tlatecontrol")), 0);

    UnRegisterKlvControl(TLateControl::StaticClassInfo());
    EXPECT_EQ(lstKlvControls().size(), 8u);
    EXPECT_EQ(GetClass("TLateControl"), nullptr);
}

TEST_F(ControlRegistry, OnlyControlClassesAreAccepted) {
    EXPECT_THROW(RegisterKlvControl(TKalvento::StaticClassInfo(), 1, "report"), EInvalidOperation);
    // The report class can be found through GetClass, yet this lookup returns null for it, because
    // it accepts only control classes. An unknown name also gives null and does not throw.
    EXPECT_EQ(TKlvBand::GetClassByName("TKalvento"), nullptr);
    EXPECT_EQ(TKlvBand::GetClassByName("TNoSuchClass"), nullptr);
    EXPECT_NE(TKlvBand::GetClassByName("TKlvEllipse"), nullptr);
}

}  // namespace
}  // namespace klv
