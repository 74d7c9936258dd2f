#pragma once
// Class registry by name: the stream reader creates components of stored class names through it.
//
// Modules register their streamable classes at start-up (TApplication module hooks) and
// unregister them at shutdown. Lookups are case-insensitive. Registration happens at start-up;
// lookups are safe from several threads.

#include "platform/core/TypeInfo.h"

#include <QString>
#include <initializer_list>

namespace klv {

// Registering the same table twice is harmless; another table under a registered name raises
// EFilerError "A class named %s is already registered".
void RegisterClass(const TClassInfo& info);
void RegisterClasses(std::initializer_list<const TClassInfo*> infos);
void UnRegisterClass(const TClassInfo& info);      // unknown classes are ignored
const TClassInfo* GetClass(const QString& name);   // nullptr when not registered
const TClassInfo& FindClass(const QString& name);  // EClassNotFound "Class %s not found"

}  // namespace klv
