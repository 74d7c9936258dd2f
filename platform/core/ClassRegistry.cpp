/*
 * Maps upper-cased class names to TClassInfo tables, which it points to but does not own.
 * Registering and unregistering hold the lock exclusively while lookups share it, and both sides
 * build their key with Key, so "tband" and "TBand" meet in one entry.
 */
#include "platform/core/ClassRegistry.h"

#include <QHash>
#include <mutex>
#include <shared_mutex>

namespace klv {

namespace {

struct TRegistry {
    std::shared_mutex Lock;
    QHash<QString, const TClassInfo*> ByName;  // key: upper-case class name
};

// Never destroyed: shutdown hooks that unregister may run during static destruction.
TRegistry& Registry() {
    static TRegistry* registry = new TRegistry;
    return *registry;
}

QString Key(const QString& name) { return name.toUpper(); }

}  // namespace

void RegisterClass(const TClassInfo& info) {
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    const QString key = Key(info.ClassName());
    auto it = r.ByName.constFind(key);
    if (it != r.ByName.constEnd() && it.value() != &info)
        throw EFilerError(
            QStringLiteral("A class named %1 is already registered").arg(info.ClassName()));
    r.ByName.insert(key, &info);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> infos) {
    // Each class takes the lock by itself: when one raises, those before it stay registered.
    for (const TClassInfo* info : infos) RegisterClass(*info);
}

void UnRegisterClass(const TClassInfo& info) {
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    const QString key = Key(info.ClassName());
    auto it = r.ByName.find(key);
    // The address is compared too, so a table that was refused because its name was taken cannot
    // remove the holder of that name.
    if (it != r.ByName.end() && it.value() == &info) r.ByName.erase(it);
}

const TClassInfo* GetClass(const QString& name) {
    TRegistry& r = Registry();
    // The lock covers the lookup only. Callers use the table after it is released, so a table must
    // stay alive as long as anyone may still hold the pointer.
    std::shared_lock lock(r.Lock);
    return r.ByName.value(Key(name), nullptr);
}

const TClassInfo& FindClass(const QString& name) {
    const TClassInfo* info = GetClass(name);
    if (!info) throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name));
    return *info;
}

}  // namespace klv
