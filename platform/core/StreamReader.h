#pragma once
// TReader: reads binary component streams (see StreamWriter.h for the layout).
//
// Reading is strict and happens in two steps. First the whole stream is parsed into a tree of
// TComponentNode: every length is checked against what remains, nesting is limited
// (TReadOptions::MaxDepth), every child class must be registered (EClassNotFound
// "Class %s not found"); malformed input raises EReadError naming the offset. Only then are
// components created and their properties set; a property that cannot be set raises EReadError
// "Error reading <component>.<property>: <reason>", e.g. "Error reading Label1.Foo: Property Foo
// does not exist" (unless SkipUnknownProperties).
//
// No half-built graph is ever visible:
// - ReadComponent / ReadComponentResource build a fresh root of the stored (registered) class
//   and free it again on any failure;
// - ReadComponentInto / ReadComponentResourceInto load into an existing root. They first load
//   the stream into a scratch instance of the root's class (created by its factory); only when
//   that succeeded is the stream applied to the root itself, so a stream that fails leaves the
//   root unchanged. (A root class without factory is loaded directly, without that guarantee.)
//
// Creation: a child is created by its class factory with the component it was read under as its
// owner, then SetParentComponent(parent) is called, then the child's ReadState reads its
// properties and children. Component references are resolved after the whole tree was read:
// first among the components of the tree (by stored name), then with FindGlobalComponent, then
// among the components of the application object ("Form1.Table1" walks owner names). Finally
// every component read gets Loaded(), in reading order. During reading, components have
// csLoading (until Loaded) and csReading (while their own part is read). A ReadState override may
// free components the stream replaces (those that were there before), never components this read
// has created.

#include "platform/core/ByteCursor.h"
#include "platform/core/Component.h"
#include "platform/core/Filer.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace klv {

struct TPropInfo;

struct TReadOptions {
    bool SkipUnknownProperties = false;  // ignore names the class does not publish or define
    bool ApplyNames = true;              // false: stored component names are not applied
    int MaxDepth = 64;                   // components, nested values and collections together
    // Resolves a reference that the tree itself does not hold; nullptr when unknown.
    std::function<TComponent*(const QString& name)> FindGlobalComponent;
    // Told of references that stay unresolved (the property keeps nullptr).
    std::function<void(TPersistent& object, const TPropInfo& prop, const QString& name)>
        OnUnresolvedReference;
};

// A component as parsed from a stream.
struct TComponentNode {
    QString ClassName;
    QString Name;
    const TClassInfo* Class = nullptr;  // resolved for children; the root is resolved on demand
    qsizetype Offset = -1;              // of the class name
    std::vector<TStreamProperty> Properties;
    std::vector<TComponentNode> Children;
};

class TReader {
public:
    // A new root of the stored class (which must be registered); the caller owns it.
    static std::unique_ptr<TComponent> ReadComponent(TByteCursor& cursor,
                                                     const TReadOptions& options = {});
    static std::unique_ptr<TComponent> ReadComponentResource(TByteCursor& cursor,
                                                             const TReadOptions& options = {});
    // Loads into `root` (see the header comment); the stored class name of the root is not used.
    static void ReadComponentInto(TByteCursor& cursor, TComponent& root,
                                  const TReadOptions& options = {});
    static void ReadComponentResourceInto(TByteCursor& cursor, TComponent& root,
                                          const TReadOptions& options = {});

    // Step one alone: "TPF0" and the component tree (the cursor is left after it).
    static TComponentNode Parse(TByteCursor& cursor, const TReadOptions& options = {});
    // The data of a component resource as a cursor of its own (header checked and skipped); the
    // outer cursor moves past the data.
    static TByteCursor ResourceData(TByteCursor& cursor);

    // For ReadState overrides: reads the properties and children of the node being read into
    // `component`. EInvalidOperation outside ReadState.
    void ReadComponentData(TComponent& component);
    const TReadOptions& Options() const { return FOptions; }
    TComponent* Root() const { return FRoot; }
    // The node whose component is being read (nullptr outside ReadState).
    const TComponentNode* CurrentNode() const { return FCurrent; }

    ~TReader();
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

private:
    struct TFixup;
    explicit TReader(const TReadOptions& options);
    static std::unique_ptr<TComponent> Build(const TComponentNode& node,
                                             const TReadOptions& options);
    static void LoadInto(const TComponentNode& node, TComponent& root, const TReadOptions& options);
    static TComponentNode ParseResource(TByteCursor& cursor, const TReadOptions& options);
    static void CheckApplicable(const TComponentNode& node, const TComponent& root,
                                const TReadOptions& options);
    void Apply(const TComponentNode& node, TComponent& root);
    void ReadNode(const TComponentNode& node, TComponent& component);
    void ReadChild(const TComponentNode& node, TComponent& parent);
    void ReadProperties(const TComponentNode& node, TComponent& component);
    void ApplyProperty(TPersistent& object, const TStreamProperty& property, const QString& path);
    void SetValue(TPersistent& object, const TPropInfo& prop, const TStreamValue& value);
    void ResolveFixups();
    TComponent* FindReference(const QString& name) const;

    TReadOptions FOptions;
    TComponent* FRoot = nullptr;
    const TComponentNode* FCurrent = nullptr;
    bool FDataRead = false;
    std::vector<TComponent*> FLoaded;
    QHash<QString, TComponent*> FByName;  // upper-case stored name -> first component of that name
    std::vector<TFixup> FFixups;
};

}  // namespace klv
