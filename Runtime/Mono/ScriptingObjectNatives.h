#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>

// Creation, destruction and search of engine objects from scripts, and the natives behind the bindings of
// OxlenEngine.ScriptableObject and OxlenEngine.Object that reach them.

// The script-side constructor of a scriptable object made with new: binds a new script behaviour to it
// (with a warning that names CreateInstance); nothing when it is bound already.
void CreateScriptableObjectFromNew(ScriptingObject* instance);
// A scriptable object of the script asset named so; null, with an error, when there is none or it is no
// scriptable object or its class is missing.
ScriptingObject* CreateScriptableObjectByName(const char* className);
// A scriptable object of the type's class; null for a type without class.
ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* type);
// Destroys the object of the ID in a later delayed-call pass; a delay of 0 or less first disables a
// behaviour, or the behaviours of a game object and of its direct children, at once.
void DestroyObjectFromScript(int32_t instanceID, float delay);
// The wrappers of every live object of the type that the scripts may see, by ascending instance ID: not
// hidden from searches (hide flag 4), not persistent, on an active game object (scriptable objects need
// none); null, with an error, for a type that is not an engine object's.
ScriptingArray* FindAllObjectsOfType(ScriptingObject* type);

// The natives of the bindings (first rows of the generated binding list).
void ScriptableObject_Internal_CreateScriptableObject(ScriptingObject* self);
ScriptingObject* ScriptableObject_CreateInstance(ScriptingString* className);
ScriptingObject* ScriptableObject_CreateInstanceFromType(ScriptingObject* type);
void Object_Destroy(ScriptingObject* object, float delay);
// The boolean (destroying assets allowed) is not used.
void Object_DestroyImmediate(ScriptingObject* object, bool allowDestroyingAssets);
ScriptingArray* Object_FindObjectsOfType(ScriptingObject* type);
