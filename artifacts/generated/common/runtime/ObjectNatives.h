#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The natives of the OxlenEngine.Object and OxlenEngine.Component bindings built so far.
namespace object_natives
{
// The object's name as a new string.
ScriptingString* GetName(ScriptingObject* self);
// The name as UTF-8, null as "".
void SetName(ScriptingObject* self, BindingString name);
// Keeps the object (and its game object's hierarchy) alive across scene loads; a null or destroyed handle
// does nothing.
void DontDestroyOnLoad(ScriptingObject* target);
// Only the low six bits are stored.
void SetHideFlags(ScriptingObject* self, int32_t flags);
// "null" for a null or destroyed handle, else the object's name and type name.
ScriptingString* ToString(ScriptingObject* self);
// The first component of the component's game object; OxlenException without a game object.
ScriptingObject* GetTransform(ScriptingObject* self);
// The component's game object, or null.
ScriptingObject* GetGameObject(ScriptingObject* self);

// The handle of the source's clone (named with "(Clone)"; a game object's whole hierarchy is copied).
ScriptingObject* CloneSingle(ScriptingObject* source);
// The same, with the clone placed at the world position and rotation.
ScriptingObject* InstantiateSingle(ScriptingObject* source, const Vector3f* position,
                                   const Quaternionf* rotation);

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

// The tag's name; OxlenException "GameObject has undefined tag!" for a tag number without one.
ScriptingString* GetTag(ScriptingObject* self);
// The tag searches: a null name raises NullReferenceException "Tag: tag name is null.", an undefined one
// OxlenException "Tag: <name> is not defined.". The first active game object with the tag, or null.
ScriptingObject* FindGameObjectWithTag(BindingString tag);
// Every active game object with the tag, in the order of the tagged list, as a new GameObject array of
// exactly that length (empty, never null, when none carries it).
ScriptingArray* FindGameObjectsWithTag(BindingString tag);
// The handle of a new component of the type, or null after the engine reported why none was added.
ScriptingObject* AddComponentWithType(ScriptingObject* self, ScriptingObject* type);
// The game object of the transform at the path from the active roots, or null.
ScriptingObject* Find(BindingString name);
} // namespace object_natives
