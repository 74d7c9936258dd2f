/*
 * Maintains the ownership tree of components and the two-way free-notification links between them,
 * along with the naming rules and the fallbacks for Assign. InsertComponent and RemoveComponent
 * change the tree and report through Notification, which passes the notice down to owned
 * components. The destructor first serves the free links, then frees what the component owns, and
 * last leaves its owner. Each step unhooks pointers before it calls out or deletes, because the
 * code it reaches may change the same lists.
 */
#include "platform/core/Component.h"

#include "platform/core/StreamReader.h"
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace klv {

namespace {

// "klv::TFoo" -> "TFoo": the C++ name of a class without published properties.
QString DemangledClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString result = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
    const qsizetype colons = result.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? result.mid(colons + 2) : result;
}

void EraseOne(std::vector<TComponent*>& list, TComponent* component) {
    auto it = std::find(list.begin(), list.end(), component);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- TPersistent ----

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

// Raised on dest, so that the message names this object's class as the source and dest's class as
// the target.
void TPersistent::AssignTo(TPersistent& dest) const { dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2.").arg(sourceName, ClassName()));
}

QString TPersistent::ClassName() const {
    // ClassInfo is inherited: a component class that does not override it reports the name of its
    // nearest base with a table, for example "TComponent", and not its own C++ name.
    if (const TClassInfo* info = ClassInfo()) return info->ClassName();
    return DemangledClassName(typeid(*this));
}

void TPersistent::DefineProperties(TFiler&) {}

// ---- TComponent ----

bool IsValidIdent(const QString& name) {
    if (name.isEmpty()) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // A digit passes only after the first character: "Band1" is valid, "1Band" fails at i = 0.
        if (!(letter || (i > 0 && digit))) return false;
    }
    return true;
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    SetState(TComponentStateFlag::csDestroying, true);
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // The link is out of both lists before the receiver is called. The loop therefore shrinks
        // the list whatever the receiver does, and a RemoveFreeNotification call made from there
        // finds nothing left to erase.
        EraseOne(other->FFreeNotifies, this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    // Still owned here only when it was not freed by DestroyComponents, which clears FOwner first;
    // in that case the owner and the siblings get their opRemove notice now.
    if (FOwner) FOwner->RemoveComponent(this);
}

const TClassInfo& TComponent::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TComponent>(QStringLiteral("TComponent"))
            .String(QStringLiteral("Name"), &TComponent::Name, &TComponent::SetName)
            .Type(QStringLiteral("TComponentName"))
            .Stored(false)  // the stream holds the name in the component's header
            .Integer(QStringLiteral("Tag"), &TComponent::Tag, &TComponent::SetTag)
            .Default(0)
            .Build();
    // clang-format on
    return info;
}

const TClassInfo* TComponent::ClassInfo() const { return &StaticClassInfo(); }

// The owner is a parameter because InsertComponent checks the name against the future owner,
// before FOwner is set. Empty names are exempt, so many unnamed siblings can coexist.
void TComponent::ValidateRename(TComponent* owner, const QString& newName) const {
    if (newName.isEmpty()) return;
    if (!IsValidIdent(newName))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(newName));
    if (!owner) return;
    TComponent* clash = owner->FindComponent(newName);
    // Finding itself is no clash, which allows a change of case only, such as "band1" to "Band1".
    if (clash && clash != this)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
}

void TComponent::SetName(const QString& name) {
    if (name == FName) return;
    ValidateRename(FOwner, name);
    FName = name;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FComponents[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // Starts at this component and climbs through its owners; meeting the new component on that
    // path means that inserting it would close a cycle, which DestroyComponents could not unwind.
    for (const TComponent* c = this; c; c = c->FOwner)
        if (c == component)
            throw EComponentError(QStringLiteral("A component cannot own itself or its owner"));
    // Checked before anything changes, so a name clash leaves the component with its previous
    // owner.
    component->ValidateRename(this, component->FName);
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    FComponents.push_back(component);
    component->FOwner = this;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    // Sent while the component is still in the list and still has its owner; Notification skips
    // the component itself when passing the notice on.
    Notification(component, TOperation::opRemove);
    EraseOne(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Takes the last entry afresh each round instead of iterating, since a destructor may free or
    // insert other components of this owner.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        last->FOwner = nullptr;  // freed by its owner: no sibling notices
        delete last;
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // The two lists are checked separately, so repeated calls add no second entry and the survivor
    // is notified once.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (component) Unlink(component);
}

void TComponent::Unlink(TComponent* component) {
    EraseOne(FFreeNotifies, component);
    EraseOne(component->FFreeNotifies, this);
}

void TComponent::SetState(TComponentStateFlag flag, bool on) {
    if (on)
        FState |= static_cast<unsigned>(flag);
    else
        FState &= ~static_cast<unsigned>(flag);
}

void TComponent::SetDesigning(bool designing) {
    SetState(TComponentStateFlag::csDesigning, designing);
    // Reaches the components owned at this moment; one inserted later does not take the flag over
    // from its owner.
    for (TComponent* c : FComponents) c->SetDesigning(designing);
}

// An opRemove also drops the free link between receiver and component, even when the component was
// merely removed and lives on; its later destruction is then not announced to that receiver unless
// they are linked again. In the loop below, if a receiver at i = 4 cuts the list to two entries, i
// = 3 and 2 are skipped and it continues at 1.
void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component) Unlink(component);
    // By index from the end, re-checked each step: a receiver may free or insert components
    // while it handles the notice; the live list is never read out of its bounds.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (i < ComponentCount() && FComponents[static_cast<size_t>(i)] != component)
            FComponents[static_cast<size_t>(i)]->Notification(component, operation);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc) const {
    for (TComponent* c : FComponents) proc(c);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::ReadState(TReader& reader) { reader.ReadComponentData(*this); }

// An override that does not call this leaves csLoading set.
void TComponent::Loaded() { SetState(TComponentStateFlag::csLoading, false); }

}  // namespace klv
