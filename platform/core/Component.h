#pragma once
// TPersistent and TComponent: value objects copied with Assign, and owned, named components
// with destruction notices.
//
// Ownership: a component frees the components it owns, in reverse order of insertion, when it is
// destroyed. A derived class whose owned components refer back to it (a band and its controls)
// calls DestroyComponents() first thing in its own destructor, so that the children go while the
// derived part is still alive.
//
// Notices: A.FreeNotification(B) links A and B both ways; whichever is destroyed first calls
// Notification(itself, opRemove) on the other, which must drop every pointer to it. Besides that,
// an owner hears of every component inserted into or removed from it (opInsert / opRemove), and
// the default Notification passes each notice on to all components the receiver owns, so a
// component removed from a form is heard of by all its siblings. Components freed by their owner's
// destructor send no sibling notices (the siblings are going too), only the free notices.
// A destroyed component sends its notices from TComponent's destructor, when its derived part is
// already gone: receivers compare the pointer (and may read Name()), but call nothing else on it.
//
// Streaming hooks (see StreamWriter.h / StreamReader.h): GetChildren chooses the child components
// written after a component's properties, DefineProperties adds extra named values (binary data),
// ReadState reads a component's own part of a stream, SetParentComponent links a child read from a
// stream to the component it was read under, and Loaded runs once the whole tree is read.

#include "platform/core/Exception.h"

#include <QString>
#include <functional>
#include <vector>

namespace klv {

class TClassInfo;  // published-property table, see TypeInfo.h
class TFiler;      // defined-property registration, see Filer.h
class TReader;     // component stream reader, see StreamReader.h

class TPersistent {
public:
    virtual ~TPersistent() = default;

    // Copies `source` into this object. The default asks source.AssignTo(*this) and raises
    // EConvertError "Cannot assign a %s to a %s." when neither side knows the other.
    virtual void Assign(const TPersistent& source);

    // The class name of the RTTI table when the class has one, else the C++ class name.
    virtual QString ClassName() const;
    // Published properties of the dynamic class; nullptr for classes that declare none.
    virtual const TClassInfo* ClassInfo() const { return nullptr; }

    // Registers values streamed besides the published properties (TFiler::DefineProperty,
    // DefineBinaryProperty). Called by the writer and the reader with the same filer contract;
    // the default defines nothing.
    virtual void DefineProperties(TFiler& filer);

protected:
    virtual void AssignTo(TPersistent& dest) const;
    // Raises the "Cannot assign" EConvertError for `source` assigned to this object.
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

enum class TOperation { opInsert, opRemove };

// Component state flags (a small set; test with HasState).
enum class TComponentStateFlag : unsigned {
    csLoading = 1u << 0,     // being read from a stream; Loaded() clears it
    csReading = 1u << 1,     // its own properties are being read
    csDestroying = 1u << 2,  // its destructor runs
    csDesigning = 1u << 3,   // shown in the designer
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    static const TClassInfo& StaticClassInfo();  // publishes Name (not stored) and Tag
    const TClassInfo* ClassInfo() const override;

    const QString& Name() const { return FName; }
    // EComponentError "'%s' is not a valid component name" for a non-identifier, and
    // "A component named %s already exists" for a name (case-insensitive) a sibling holds.
    virtual void SetName(const QString& name);
    TComponent* Owner() const { return FOwner; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;  // EListError outside 0..ComponentCount()-1
    TComponent* FindComponent(const QString& name) const;  // case-insensitive, nullptr if none
    int ComponentIndex() const;  // position in the owner's list, -1 without owner

    // Takes ownership (removing the component from its previous owner); EComponentError when
    // its name clashes with one of the new siblings, or when it is this component or one of its
    // owners.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);  // gives ownership up; the caller frees it
    // Frees the owned components, last inserted first.
    void DestroyComponents();

    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    bool HasState(TComponentStateFlag flag) const {
        return (FState & static_cast<unsigned>(flag)) != 0;
    }
    void SetState(TComponentStateFlag flag, bool on);
    // Sets or clears csDesigning on this component and everything it owns.
    void SetDesigning(bool designing);

    // Children the writer streams after this component's properties, in order. The default
    // gives the owned components in insertion order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc) const;
    // Called by the reader on a child right after it was created under `parent` (which owns it),
    // before its properties are read. The default does nothing.
    virtual void SetParentComponent(TComponent* parent);
    // Reads this component's properties and children from the reader's current node; override
    // to prepare (e.g. delete the children a stream replaces) and then call the base.
    virtual void ReadState(TReader& reader);
    // Called for every component of a tree after the whole tree was read (references resolved),
    // in reading order; the default clears csLoading.
    virtual void Loaded();

protected:
    // Receives insert/remove notices (see the header comment); overrides call the base.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void ValidateRename(TComponent* owner, const QString& newName) const;
    void Unlink(TComponent* component);  // removes from both free-notification lists

    QString FName;
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    int FTag = 0;
    unsigned FState = 0;
};

// True for a valid component name: a letter or '_' followed by letters, digits or '_' (ASCII).
bool IsValidIdent(const QString& name);

}  // namespace klv
