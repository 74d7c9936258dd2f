#pragma once
// TPersistent and TComponent: value objects copied with Assign, and owned, named components
// with destruction notices.
//
// Ownership: a component frees the components it owns, in reverse order of insertion, when it is
// destroyed. A component that called FreeNotification(other) receives Notification(other,
// opRemove) before `other` goes away, and must drop every pointer to it.

#include "platform/core/Exception.h"

#include <QString>
#include <vector>

namespace klv {

class TClassInfo;  // published-property table, see TypeInfo.h

class TPersistent {
public:
    virtual ~TPersistent() = default;

    // Copies `source` into this object. The default asks source.AssignTo(*this) and raises
    // EConvertError "Cannot assign a %s to a %s." when neither side knows the other.
    virtual void Assign(const TPersistent& source);

    virtual QString ClassName() const;
    // Published properties of the dynamic class; nullptr for classes that declare none.
    virtual const TClassInfo* ClassInfo() const { return nullptr; }

protected:
    virtual void AssignTo(TPersistent& dest) const;
};

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const QString& Name() const { return FName; }
    virtual void SetName(const QString& name);  // EComponentError on invalid or duplicate names
    TComponent* Owner() const { return FOwner; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;  // EListError outside 0..ComponentCount()-1
    TComponent* FindComponent(const QString& name) const;  // case-insensitive, nullptr if none

    void InsertComponent(TComponent* component);  // takes ownership
    void RemoveComponent(TComponent* component);  // gives ownership up

    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

protected:
    virtual void Notification(TComponent* component, TOperation operation);

private:
    QString FName;
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    int FTag = 0;
};

}  // namespace klv
