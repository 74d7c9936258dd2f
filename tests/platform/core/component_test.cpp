/*
 * Tests component ownership, naming and removal notices, and the start and stop order of
 * application modules. A probe component writes each notice and each destruction to a shared
 * string list, so a test can compare the complete order of events. The log must outlive the probes
 * that write to it, which is why tests declare it before them.
 */
#include "platform/core/Component.h"

#include "platform/core/Application.h"
#include "tests/platform/core/TestClasses.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

namespace klv {
namespace {

// Records destruction order and the notices it receives.
class TProbe : public TComponent {
public:
    // The label also becomes the component name, so it has to be a valid identifier and unique
    // among the owner's components. A null log turns recording off.
    TProbe(TComponent* owner, QString label, QStringList* log)
        : TComponent(owner), FLabel(std::move(label)), FLog(log) {
        SetName(FLabel);
    }
    // Children are freed before the probe logs itself, so their lines come first and FLabel and
    // FLog are still usable for notices that arrive meanwhile.
    ~TProbe() override {
        DestroyComponents();
        if (FLog) FLog->push_back("free " + FLabel);
    }
    TComponent* Seen = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // The notice may come from the sender's TComponent destructor: only its TComponent
        // part (the name) is still there.
        if (operation == TOperation::opRemove && FLog)
            FLog->push_back(FLabel + " heard " + component->Name());
    }

private:
    QString FLabel;
    QStringList* FLog;
};

TEST(ComponentTest, OwnerFreesOwnedComponentsInReverseInsertionOrder) {
    QStringList log;
    {
        TProbe owner(nullptr, "owner", &log);
        new TProbe(&owner, "a", &log);
        auto* b = new TProbe(&owner, "b", &log);
        new TProbe(b, "b1", &log);
        new TProbe(&owner, "c", &log);
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // c was inserted last and goes first. b frees its own child b1 before logging itself, and the
    // owner comes last.
    EXPECT_EQ(log, (QStringList{"free c", "free b1", "free b", "free a", "free owner"}));
}

TEST(ComponentTest, FreeNotificationReachesTheOtherSideWhicheverGoesFirst) {
    for (bool freeFirstSide : {true, false}) {
        QStringList log;
        auto* a = new TProbe(nullptr, "a", &log);
        auto* b = new TProbe(nullptr, "b", &log);
        // One call links both sides. The loop deletes each side first in turn, and the survivor
        // hears of it either way.
        a->FreeNotification(b);
        if (freeFirstSide) {
            delete b;
            EXPECT_EQ(log, (QStringList{"free b", "a heard b"}));
            delete a;
        } else {
            delete a;
            EXPECT_EQ(log, (QStringList{"free a", "b heard a"}));
            delete b;
        }
    }
}

TEST(ComponentTest, RemovedFreeNotificationIsNotSent) {
    QStringList log;
    auto a = std::make_unique<TProbe>(nullptr, "a", &log);
    auto b = std::make_unique<TProbe>(nullptr, "b", &log);
    // The request is made and then withdrawn, so freeing b leaves only its own line in the log.
    a->FreeNotification(b.get());
    a->RemoveFreeNotification(b.get());
    b.reset();
    EXPECT_EQ(log, QStringList{"free b"});
}

TEST(ComponentTest, FreeingAnOwnedComponentNotifiesOwnerAndSiblings) {
    QStringList log;
    TProbe owner(nullptr, "owner", &log);
    auto* a = new TProbe(&owner, "a", &log);
    new TProbe(&owner, "b", &log);
    delete a;
    // The owner's base Notification passes the notice to b before the owner logs it.
    EXPECT_EQ(log, (QStringList{"free a", "b heard a", "owner heard a"}));
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(ComponentTest, InsertMovesOwnershipAndRemoveGivesItUp) {
    TComponent first, second;
    auto* child = new TComponent(&first);
    // Inserting into a second owner takes the child away from the first without a separate
    // removal.
    second.InsertComponent(child);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(child->Owner(), &second);
    second.RemoveComponent(child);
    EXPECT_EQ(child->Owner(), nullptr);
    // Nobody owns the child after RemoveComponent, so the test has to free it.
    delete child;
}

// Each rejected name is tried on b while a holds Label1, covering a clash that differs only in
// case, a leading digit, a space and a non-ASCII letter.
TEST(ComponentTest, NamesAreIdentifiersUniqueAmongSiblingsIgnoringCase) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Label1");
    struct Case {
        QString name;
        const char* error;
    };
    const Case cases[] = {
        {"label1", "A component named label1 already exists"},
        {"1abc", "'1abc' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {QString::fromUtf8("Über"), "'Über' is not a valid component name"},
    };
    for (const Case& c : cases) {
        try {
            b->SetName(c.name);
            // Reached only if SetName accepted the name; the loop then goes on to the remaining
            // cases.
            ADD_FAILURE() << c.name.toStdString();
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.error));
        }
    }
    b->SetName("_x2");
    a->SetName("LABEL1");  // renaming itself is no clash
    EXPECT_EQ(owner.FindComponent("label1"), a);
    EXPECT_EQ(owner.FindComponent("_X2"), b);
    EXPECT_EQ(owner.FindComponent("none"), nullptr);
    a->SetName("");  // empty names never clash
    b->SetName("");
}

TEST(ComponentTest, InsertingAComponentWithASiblingsNameFails) {
    TComponent owner;
    (new TComponent(&owner))->SetName("Same");
    TComponent loose;
    loose.SetName("same");
    // The clash appears at insertion, since the loose component got its name while it had no
    // siblings. It must stay without an owner afterwards.
    EXPECT_THROW(owner.InsertComponent(&loose), EComponentError);
    EXPECT_EQ(loose.Owner(), nullptr);
}

// Covers a cycle through a child and a component inserted into itself. Both must fail without
// changing either owner or list.
TEST(ComponentTest, OwnershipCyclesAreRefused) {
    TComponent root;
    auto* child = new TComponent(&root);
    EXPECT_THROW(child->InsertComponent(&root), EComponentError);
    EXPECT_THROW(root.InsertComponent(&root), EComponentError);
    EXPECT_EQ(root.Owner(), nullptr);
    EXPECT_EQ(child->ComponentCount(), 0);
}

TEST(ComponentTest, ComponentsOutsideTheListRaiseListError) {
    TComponent owner;
    new TComponent(&owner);
    EXPECT_NO_THROW(owner.Components(0));
    EXPECT_THROW(owner.Components(1), EListError);
    EXPECT_THROW(owner.Components(-1), EListError);
}

TEST(ComponentTest, DefaultAssignRaisesCannotAssign) {
    TComponent a, b;
    try {
        a.Assign(b);
        FAIL();
    } catch (const EConvertError& e) {
        // The message names the source class first and the target class second, though here both
        // are the same.
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TComponent.");
    }
}

TEST(ComponentTest, DesigningFlagReachesOwnedComponents) {
    TComponent owner;
    // The child is two levels below the owner, so the flag has to pass through the component
    // between them.
    auto* child = new TComponent(new TComponent(&owner));
    owner.SetDesigning(true);
    EXPECT_TRUE(child->HasState(TComponentStateFlag::csDesigning));
    owner.SetDesigning(false);
    EXPECT_FALSE(child->HasState(TComponentStateFlag::csDesigning));
}

TEST(ApplicationTest, ModulesStartInOrderAndShutDownInReverseAfterComponentsAreFreed) {
    TApplication app;
    QStringList log;
    app.AddModule(
        "core", [&] { log << "start core"; }, [&] { log << "stop core"; });
    app.AddModule(
        "model", [&] { log << "start model"; }, [&] { log << "stop model"; });
    // A module name may be used once; the refused entry must not show up in the start or stop log.
    EXPECT_THROW(app.AddModule("core", {}, {}), EInvalidOperation);
    app.Initialize();
    // Owned by the application, so Finalize frees it before any module stops. Components can
    // therefore still use their modules while being destroyed.
    new TProbe(&app, "form", &log);
    app.Finalize();
    EXPECT_EQ(log,
              (QStringList{"start core", "start model", "free form", "stop model", "stop core"}));
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST(ApplicationTest, ModuleAddedAfterInitializeStartsAtOnce) {
    TApplication app;
    int started = 0;
    app.Initialize();
    // Initialize has already run, so the start callback is called inside AddModule. The empty stop
    // callback is accepted.
    app.AddModule("late", [&] { ++started; }, {});
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace klv
