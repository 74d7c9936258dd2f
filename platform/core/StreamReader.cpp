/*
 * Turns a binary component stream into live components in two steps. Parsing turns the bytes into
 * a tree of TComponentNode and checks format, depth and child classes without creating a
 * component. Building walks that tree: ReadNode calls the component's ReadState, which calls back
 * into ReadComponentData, which applies the properties and reads the children through ReadNode
 * again. Apply drives this, then resolves references between components and finally calls Loaded.
 * A TReader holds the state of one build (current node, names, pending references, components
 * read), so each Apply here runs on a new reader.
 */
#include "platform/core/StreamReader.h"

#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/ResourceHeader.h"
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <map>

namespace klv {

namespace {

// A byte with its high four bits all set is an optional prefix before the class name; its low four
// bits are the flags, so 0xF2 announces a child position.
constexpr uint8_t kFilerFlagsMask = 0xF0;
constexpr uint8_t kFlagChildPos = 0x02;

// A failure inside a nested value (collection item) that knows the rest of its property path.
class TPathError : public Exception {
public:
    // Path is the tail that ReadProperties appends to the property name: "Items" and "[2].Width"
    // become "Items[2].Width" in the message.
    TPathError(QString path, const QString& message) : Exception(message), Path(std::move(path)) {}
    QString Path;
};

[[noreturn]] void InvalidValue(const TStreamValue& value) {
    throw EReadError(QStringLiteral("Invalid property value (%1)").arg(ValueTypeName(value.Type)));
}

[[noreturn]] void NoSuchProperty(const QString& path) {
    throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(path));
}

// Reads one component and, by recursion, its children: optional prefix, class name, component
// name, properties, then children up to a 0 byte. The root enters at depth 1, and a depth above
// MaxDepth fails before more is read, which bounds the recursion on any input.
TComponentNode ParseComponent(TByteCursor& cursor, int depth, const TReadOptions& options,
                              bool isRoot) {
    if (depth > options.MaxDepth)
        cursor.Fail(QStringLiteral("Nesting deeper than %1 levels").arg(options.MaxDepth));
    TComponentNode node;
    if ((cursor.PeekU8() & kFilerFlagsMask) == kFilerFlagsMask) {
        const uint8_t flags = cursor.ReadU8();
        if (flags & kFlagChildPos) {
            // The position is read to move the cursor past it and to check its type, then dropped;
            // children are created in stream order.
            const TStreamValue position = ParseValue(cursor, depth + 1, options.MaxDepth);
            if (!position.IsInteger())
                cursor.FailAt(QStringLiteral("Invalid child position"), position.Offset);
        }
    }
    node.Offset = cursor.Offset();
    node.ClassName = ParseShortString(cursor);
    if (!IsValidIdent(node.ClassName))
        cursor.FailAt(QStringLiteral("Invalid class name"), node.Offset);
    // Child classes are looked up while parsing, so an unknown one fails before any object is
    // created or changed. The root's class is left to Build, since LoadInto fills an existing
    // object and does not look the class up by name.
    if (!isRoot) {
        node.Class = GetClass(node.ClassName);
        if (!node.Class)
            throw EClassNotFound(QStringLiteral("Class %1 not found").arg(node.ClassName));
        if (!node.Class->IsComponentClass() || !node.Class->CanCreate())
            cursor.FailAt(
                QStringLiteral("Class %1 cannot be read as a component").arg(node.ClassName),
                node.Offset);
    }
    node.Name = ParseShortString(cursor);
    node.Properties = ParseProperties(cursor, depth + 1, options.MaxDepth);
    // Only peeked, because a byte other than 0 already belongs to the next child. The closing 0 is
    // consumed after the loop.
    while (cursor.PeekU8() != 0)
        node.Children.push_back(ParseComponent(cursor, depth + 1, options, false));
    cursor.ReadU8();
    return node;
}

QString DisplayName(const TComponentNode& node) {
    return node.Name.isEmpty() ? node.ClassName : node.Name;
}

// Collects the defined properties of an object for reading.
class TReadingFiler : public TFiler {
public:
    // Keeps just the readers, under upper-case names so that Find ignores case. emplace leaves an
    // existing entry alone, so the first definition of a name wins.
    void DefineProperty(const QString& name, ValueReader read, ValueWriter, bool) override {
        if (read) FReaders.emplace(name.toUpper(), std::move(read));
    }
    const ValueReader* Find(const QString& name) const {
        auto it = FReaders.find(name.toUpper());
        return it == FReaders.end() ? nullptr : &it->second;
    }

private:
    std::map<QString, ValueReader> FReaders;
};

// Builds a bit mask from the element names: ordinals 0 and 2 give 1 | 4 = 5, and an empty set
// gives 0. Ordinals from 64 up are refused because shifting a 64-bit value that far is undefined.
int64_t SetBits(const TPropInfo& prop, const TStreamValue& value) {
    uint64_t bits = 0;
    for (const QString& e : value.Elements) {
        const int64_t ordinal = GetEnumValue(prop, e);
        if (ordinal < 0 || ordinal >= 64)
            throw EReadError(QStringLiteral("Invalid property value (%1 is not a %2 element)")
                                 .arg(e, prop.TypeName));
        bits |= uint64_t{1} << ordinal;
    }
    return static_cast<int64_t>(bits);
}

// A Boolean may arrive as a true or false value of its own type; otherwise, as for every other
// enumeration, an identifier is required and looked up by name.
int64_t EnumOrdinal(const TPropInfo& prop, const TStreamValue& value) {
    if (prop.TypeName == QLatin1String("Boolean")) {
        if (value.Type == TValueType::vaTrue) return 1;
        if (value.Type == TValueType::vaFalse) return 0;
    }
    if (value.Type != TValueType::vaIdent) InvalidValue(value);
    const int64_t ordinal = GetEnumValue(prop, value.Text);
    if (ordinal < 0)
        throw EReadError(QStringLiteral("Invalid property value (%1 is not a %2 member)")
                             .arg(value.Text, prop.TypeName));
    return ordinal;
}

}  // namespace

// A reference seen in the stream but not yet set. Object and Prop are plain pointers, so both must
// stay alive until ResolveFixups has run.
struct TReader::TFixup {
    TPersistent* Object;
    const TPropInfo* Prop;
    QString Name;
};

TReader::TReader(const TReadOptions& options) : FOptions(options) {}
TReader::~TReader() = default;

// ---- step one: parsing ----

TComponentNode TReader::Parse(TByteCursor& cursor, const TReadOptions& options) {
    const qsizetype start = cursor.Offset();
    if (cursor.ReadBytes(4) != QByteArrayView("TPF0", 4))
        cursor.FailAt(QStringLiteral("Invalid stream format (no TPF0 signature)"), start);
    return ParseComponent(cursor, 1, options, true);
}

TByteCursor TReader::ResourceData(TByteCursor& cursor) {
    const TResourceHeader header = ReadResourceHeader(cursor);
    return cursor.Sub(header.DataSize);
}

// ---- step two: building ----

std::unique_ptr<TComponent> TReader::Build(const TComponentNode& node,
                                           const TReadOptions& options) {
    // ParseComponent skips these checks for the root, so they are made here, before anything is
    // created.
    const TClassInfo* info = GetClass(node.ClassName);
    if (!info) throw EClassNotFound(QStringLiteral("Class %1 not found").arg(node.ClassName));
    if (!info->IsComponentClass() || !info->CanCreate())
        throw EReadError(
            QStringLiteral("Class %1 cannot be read as a component").arg(node.ClassName));
    // Created without an owner, so the unique_ptr holds the root alone and frees it if Apply
    // throws.
    std::unique_ptr<TComponent> root(dynamic_cast<TComponent*>(info->Create(nullptr)));
    TReader(options).Apply(node, *root);
    return root;
}

// Rehearses the whole build on a scratch object of the same class, so a stream that fails there
// throws while root is still untouched. The rehearsal is skipped when the class cannot be created.
// Because the tree is applied twice, OnUnresolvedReference may be called for the scratch objects
// as well as for the real ones.
void TReader::LoadInto(const TComponentNode& node, TComponent& root, const TReadOptions& options) {
    // Done separately because the scratch object has no owner and so cannot run into a name clash
    // with root's siblings.
    CheckApplicable(node, root, options);
    const TClassInfo* info = root.ClassInfo();
    if (info && info->CanCreate()) {
        std::unique_ptr<TPersistent> scratch(info->Create(nullptr));
        if (auto* component = dynamic_cast<TComponent*>(scratch.get()))
            TReader(options).Apply(node, *component);
    }
    TReader(options).Apply(node, root);
}

TComponentNode TReader::ParseResource(TByteCursor& cursor, const TReadOptions& options) {
    TByteCursor data = ResourceData(cursor);
    TComponentNode node = Parse(data, options);
    // The component must fill the declared size exactly: a resource of 100 bytes whose component
    // ends after 90 is refused.
    if (!data.AtEnd()) data.Fail(QStringLiteral("Data after the end of the component stream"));
    return node;
}

std::unique_ptr<TComponent> TReader::ReadComponent(TByteCursor& cursor,
                                                   const TReadOptions& options) {
    return Build(Parse(cursor, options), options);
}

std::unique_ptr<TComponent> TReader::ReadComponentResource(TByteCursor& cursor,
                                                           const TReadOptions& options) {
    return Build(ParseResource(cursor, options), options);
}

void TReader::ReadComponentInto(TByteCursor& cursor, TComponent& root,
                                const TReadOptions& options) {
    LoadInto(Parse(cursor, options), root, options);
}

void TReader::ReadComponentResourceInto(TByteCursor& cursor, TComponent& root,
                                        const TReadOptions& options) {
    LoadInto(ParseResource(cursor, options), root, options);
}

void TReader::CheckApplicable(const TComponentNode& node, const TComponent& root,
                              const TReadOptions& options) {
    if (!options.ApplyNames || node.Name.isEmpty() || !root.Owner()) return;
    TComponent* clash = root.Owner()->FindComponent(node.Name);
    // Finding root itself is no clash; it is being loaded again under the name it already has.
    if (clash && clash != &root)
        throw EReadError(
            QStringLiteral("Error reading %1: A component named %1 already exists").arg(node.Name));
}

// The order matters. References wait until every node is read, as a target may come later in the
// stream, and Loaded runs last so that components see their references set. FLoaded is filled on
// entry to ReadNode, so a parent's Loaded runs before its children's.
void TReader::Apply(const TComponentNode& node, TComponent& root) {
    FRoot = &root;
    ReadNode(node, root);
    ResolveFixups();
    for (TComponent* c : FLoaded) c->Loaded();
}

void TReader::ReadNode(const TComponentNode& node, TComponent& component) {
    component.SetState(TComponentStateFlag::csLoading, true);
    component.SetState(TComponentStateFlag::csReading, true);
    FLoaded.push_back(&component);
    // The first component with a name keeps it for reference lookup; later duplicates are not
    // entered.
    if (!node.Name.isEmpty() && !FByName.contains(node.Name.toUpper()))
        FByName.insert(node.Name.toUpper(), &component);
    if (FOptions.ApplyNames) {
        try {
            component.SetName(node.Name);
        } catch (const Exception& e) {
            throw EReadError(
                QStringLiteral("Error reading %1: %2").arg(DisplayName(node), e.Message()));
        }
    }
    // ReadNode nests through ReadState, so the outer node and its flag are saved here and put back
    // afterwards. Once a child is done, the parent is current again with FDataRead still true, and
    // a second ReadComponentData call from its ReadState is refused.
    const TComponentNode* outer = FCurrent;
    const bool outerRead = FDataRead;
    FCurrent = &node;
    FDataRead = false;
    component.ReadState(*this);
    FCurrent = outer;
    FDataRead = outerRead;
    component.SetState(TComponentStateFlag::csReading, false);
}

// Meant to be called from a component's ReadState, at most once per node. The flag is set before
// the work starts, and properties are applied before children are created. A ReadState that does
// not call it leaves the node's properties and children unread.
void TReader::ReadComponentData(TComponent& component) {
    if (!FCurrent || FDataRead)
        throw EInvalidOperation(QStringLiteral("ReadComponentData called outside ReadState"));
    FDataRead = true;
    const TComponentNode& node = *FCurrent;
    ReadProperties(node, component);
    for (const TComponentNode& child : node.Children) ReadChild(child, component);
}

void TReader::ReadChild(const TComponentNode& node, TComponent& parent) {
    TPersistent* created = node.Class->Create(&parent);
    auto* child = dynamic_cast<TComponent*>(created);
    if (!child) {
        delete created;
        throw EReadError(
            QStringLiteral("Class %1 cannot be read as a component").arg(node.ClassName));
    }
    // Covers classes whose creation does not register the new object with the owner passed in.
    // Owner and parent are both set before ReadNode, so the child's properties are applied with
    // them in place.
    if (child->Owner() != &parent) parent.InsertComponent(child);
    child->SetParentComponent(&parent);
    ReadNode(node, *child);
}

// Applies properties in stream order and puts the component and property in front of any failure.
// TPathError derives from Exception, so its handler must come first or the item index would be
// lost.
void TReader::ReadProperties(const TComponentNode& node, TComponent& component) {
    for (const TStreamProperty& p : node.Properties) {
        try {
            ApplyProperty(component, p, p.Name);
        } catch (const TPathError& e) {
            throw EReadError(QStringLiteral("Error reading %1.%2: %3")
                                 .arg(DisplayName(node), p.Name + e.Path, e.Message()));
        } catch (const Exception& e) {
            throw EReadError(QStringLiteral("Error reading %1.%2: %3")
                                 .arg(DisplayName(node), p.Name, e.Message()));
        }
    }
}

// Walks a dotted path to the object that holds the last name: for "Font.Color" it steps into Font
// and leaves "Color". That name is tried first as a property from the type information, then among
// those the object announces through DefineProperties. SkipUnknownProperties silences missing
// names only; a bad value still throws.
void TReader::ApplyProperty(TPersistent& object, const TStreamProperty& property,
                            const QString& path) {
    TPersistent* target = &object;
    QStringView rest(path);
    for (qsizetype dot = rest.indexOf(u'.'); dot >= 0; dot = rest.indexOf(u'.')) {
        const TPropInfo* prop = FindPropInfo(*target, rest.left(dot).toString());
        // Only nested objects may be stepped into. A reference is refused, since it points to a
        // separate component and may not be set until the fixups run.
        TPersistent* nested =
            prop && prop->Role == TObjectRole::Nested ? GetObjectProp(*target, *prop) : nullptr;
        if (!nested) {
            if (FOptions.SkipUnknownProperties) return;
            NoSuchProperty(path);
        }
        target = nested;
        rest = rest.mid(dot + 1);
    }
    // Equal sizes mean no dot was consumed, so path is already the leaf name.
    const QString leaf = rest.size() == path.size() ? path : rest.toString();
    if (const TPropInfo* prop = FindPropInfo(*target, leaf)) {
        SetValue(*target, *prop, property.Value);
        return;
    }
    TReadingFiler filer;
    target->DefineProperties(filer);
    if (const TFiler::ValueReader* read = filer.Find(leaf)) {
        (*read)(property.Value);
        return;
    }
    if (!FOptions.SkipUnknownProperties) NoSuchProperty(path);
}

// The property's kind decides which stream values are accepted; anything else throws before the
// property is set. Only class properties leave the switch, to be handled as references or
// collections below.
void TReader::SetValue(TPersistent& object, const TPropInfo& prop, const TStreamValue& value) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger: {
        int64_t number = value.Int;
        // An identifier stands for a named constant of the property's type and is turned into its
        // number.
        if (value.Type == TValueType::vaIdent) {
            if (!IdentToInt(prop, value.Text, number))
                throw EReadError(QStringLiteral("Invalid property value (%1 is not a %2 name)")
                                     .arg(value.Text, prop.TypeName));
        } else if (!value.IsInteger()) {
            InvalidValue(value);
        }
        SetOrdProp(object, prop, number);
        return;
    }
    case TTypeKind::tkEnumeration: SetOrdProp(object, prop, EnumOrdinal(prop, value)); return;
    case TTypeKind::tkSet:
        if (value.Type != TValueType::vaSet) InvalidValue(value);
        SetOrdProp(object, prop, SetBits(prop, value));
        return;
    case TTypeKind::tkFloat:
        // Integers are accepted too, so a whole number stored as an integer still fits a float
        // property.
        if (!value.IsFloat() && !value.IsInteger()) InvalidValue(value);
        SetFloatProp(object, prop, value.AsFloat());
        return;
    case TTypeKind::tkString:
        if (!value.IsString()) InvalidValue(value);
        SetStrProp(object, prop, value.Text);
        return;
    case TTypeKind::tkMethod:
        // Event handlers are bound in code; a stored handler name is accepted and ignored.
        if (value.Type != TValueType::vaIdent && value.Type != TValueType::vaNil)
            InvalidValue(value);
        return;
    // InvalidValue does not return, so this case cannot run on into the next.
    case TTypeKind::tkUnknown: InvalidValue(value);
    case TTypeKind::tkClass: break;
    }
    if (prop.Role == TObjectRole::Reference) {
        if (value.Type == TValueType::vaNil) {
            SetObjectProp(object, prop, nullptr);
        } else if (value.Type == TValueType::vaIdent) {
            // The target may not exist yet, so only its name is kept and ResolveFixups sets the
            // property later.
            FFixups.push_back(TFixup{&object, &prop, value.Text});
        } else {
            InvalidValue(value);
        }
        return;
    }
    // A null object also ends as null here and is refused. Other nested objects take no value of
    // their own; their properties arrive through dotted paths in ApplyProperty.
    auto* collection = dynamic_cast<TCollection*>(GetObjectProp(object, prop));
    if (!collection || value.Type != TValueType::vaCollection) InvalidValue(value);
    // Items about to be freed must not keep pending reference fixups.
    std::erase_if(FFixups, [collection](const TFixup& f) {
        auto* item = dynamic_cast<TCollectionItem*>(f.Object);
        return item && item->Collection() == collection;
    });
    collection->BeginUpdate();
    try {
        // The stream's items replace those already present, so loading into a filled collection
        // does not append to it.
        collection->Clear();
        for (size_t i = 0; i < value.Items.size(); ++i) {
            TCollectionItem* item = collection->Add();
            for (const TStreamProperty& p : value.Items[i].Properties) {
                try {
                    ApplyProperty(*item, p, p.Name);
                } catch (const Exception& e) {
                    // Adds the zero-based item index to the path: a bad Width in the third item
                    // gives "[2].Width".
                    throw TPathError(QStringLiteral("[%1].%2").arg(i).arg(p.Name), e.Message());
                }
            }
        }
    } catch (...) {
        // BeginUpdate must be matched on failure as well, or the collection would stay in its
        // update state.
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

// Looks in the tree being read first, then asks the FindGlobalComponent option, then follows a
// dotted name down from the application: "Main.Query" finds Main there and Query inside Main. The
// first hit wins, so a component of this stream hides others of the same name. Null when nothing
// matches.
TComponent* TReader::FindReference(const QString& name) const {
    if (TComponent* inTree = FByName.value(name.toUpper(), nullptr)) return inTree;
    if (FOptions.FindGlobalComponent)
        if (TComponent* found = FOptions.FindGlobalComponent(name)) return found;
    TComponent* current = &Application();
    for (const QString& segment : name.split(u'.')) {
        current = current->FindComponent(segment);
        if (!current) return nullptr;
    }
    return current;
}

void TReader::ResolveFixups() {
    for (const TFixup& f : FFixups) {
        TComponent* target = FindReference(f.Name);
        if (!target) {
            // An unresolved name is not an error: the property keeps its value, the callback is
            // told if one is set, and the remaining references are still processed.
            if (FOptions.OnUnresolvedReference)
                FOptions.OnUnresolvedReference(*f.Object, *f.Prop, f.Name);
            continue;
        }
        try {
            SetObjectProp(*f.Object, *f.Prop, target);
        } catch (const Exception& e) {
            throw EReadError(QStringLiteral("Error reading %1: %2").arg(f.Prop->Name, e.Message()));
        }
    }
    // Drops the raw object pointers once they have been used.
    FFixups.clear();
}

}  // namespace klv
