#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// The managed wrappers of engine objects: one script object per engine object, of the script class that
// stands for the object's class, bound to it (its instance ID and address in the wrapper's two fields) and
// kept alive by the object's strong handle while the object lives. A script behaviour's wrapper is its
// script instance, which the behaviour makes itself: none is made here for class 114.

// Null for null and for a script behaviour without instance; else the cached wrapper, or a new one bound
// now. Null when the runtime cannot make one.
ScriptingObject* GetOrCreateScriptingWrapper(Object* object);
// Binds an existing wrapper to the object under the registry lock; answers the wrapper that ends up bound
// (the object's earlier one, when another thread bound one first: the new wrapper is left to the collector).
ScriptingObject* BindScriptingWrapper(ScriptingObject* wrapper, Object* object);
// A new, unbound object (no constructor run) of the script class of the engine class, or of its nearest
// base with one; null when no class up to (not including) class 0 has one.
ScriptingObject* CreateScriptingObjectForClassID(int32_t classID);
// Null for 0; else the wrapper of the object of the ID (loaded when not in memory).
ScriptingObject* GetScriptingWrapperForInstanceID(int32_t instanceID);
// For native records that are no engine objects: the script object held by the record's handle slot, or a
// new one of the class (no constructor) whose first field gets the slot's address. A null slot gives null;
// a handle whose target is gone is freed first.
ScriptingObject* GetOrCreateTrackedScriptingObject(ScriptingGCHandle* slot, ScriptingClass* scriptClass);
// The engine class a script class stands for: its own name's class, or its nearest base's; script
// behaviours and scriptable objects map to 114. -1 for classes not derived from OxlenEngine.Object.
int32_t FindEngineClassIDForScriptClass(ScriptingClass* scriptClass);
