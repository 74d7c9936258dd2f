#pragma once
// TWriter: writes a component tree as a binary component stream, optionally inside a resource.
//
// Stream layout:  "TPF0" component
//   component  :=  class name (short string), component name (short string),
//                  properties, 0, child components, 0
//   properties :=  (name short string, value)*   in RTTI order, then defined properties
// Only stored properties are written (IsStoredProp: values that differ from their defaults);
// a nested value object writes its properties under dotted names ("Font.Name"), a collection
// one vaCollection value, a component reference vaIdent with the referenced name ("Table1", or
// "Owner.Table1" for a component outside the written tree). The children of a component are
// those its GetChildren gives. See Filer.h for the value encodings.

#include "platform/core/Component.h"
#include "platform/core/Filer.h"

#include <QByteArray>

namespace klv {

class TWriter {
public:
    // Appends "TPF0" and the component stream of `root` to `out`.
    static void WriteComponent(QByteArray& out, const TComponent& root);
    // Appends a resource header named after root's class (upper case) and the component stream.
    static void WriteComponentResource(QByteArray& out, const TComponent& root);
    static QByteArray ComponentResource(const TComponent& root);

    // The properties `object` stores, as the writer would write them, each name prefixed with
    // `prefix` (a nested object's property path plus "."); defined properties come last.
    static std::vector<TStreamProperty> StoredProperties(const TPersistent& object,
                                                         const TComponent* root,
                                                         const QString& prefix = {});

private:
    explicit TWriter(QByteArray& out, const TComponent& root) : FOut(out), FRoot(root) {}
    void WriteNode(const TComponent& component);

    QByteArray& FOut;
    const TComponent& FRoot;
};

}  // namespace klv
