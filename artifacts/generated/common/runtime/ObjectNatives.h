#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of the OxlenEngine.Object and OxlenEngine.Component bindings built so far.
namespace object_natives
{
// The object's name as a new string.
ScriptingString* GetName(ScriptingObject* self);
// The name as UTF-8, null as "".
void SetName(ScriptingObject* self, BindingString name);
// Only the low six bits are stored.
void SetHideFlags(ScriptingObject* self, int32_t flags);
// "null" for a null or destroyed handle, else the object's name and type name.
ScriptingString* ToString(ScriptingObject* self);
// The first component of the component's game object; OxlenException without a game object.
ScriptingObject* GetTransform(ScriptingObject* self);
// The component's game object, or null.
ScriptingObject* GetGameObject(ScriptingObject* self);

// A new game object with only a Transform, named by the string ("New Game Object" for null), bound to the
// handle passed in.
void CreateGameObject(ScriptingObject* self, BindingString name);

// OxlenEngine.GameObject: the first component, the layer (32 or more as unsigned is reported and the layer
// kept), activity.
ScriptingObject* GameObjectGetTransform(ScriptingObject* self);
int32_t GetLayer(ScriptingObject* self);
void SetLayer(ScriptingObject* self, int32_t layer);
bool IsActiveInHierarchy(ScriptingObject* self);
bool IsSelfActive(ScriptingObject* self);
void SetActive(ScriptingObject* self, bool active);
void SetActiveRecursively(ScriptingObject* self, bool active);
} // namespace object_natives
