#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

// The unwrap step of the natives, one per handle class: the engine object of a handle argument, typed as
// its class. A null handle, or one whose engine object is gone, raises System.NullReferenceException with
// an empty message, and the native does nothing else.
inline Object* ScriptingObjectToObject(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Object>(handle);
}

inline Component* ScriptingObjectToComponent(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Component>(handle);
}

inline MonoBehaviour* ScriptingObjectToMonoBehaviour(ScriptingObject* handle)
{
    return ScriptingObjectToObject<MonoBehaviour>(handle);
}

inline GameObject* ScriptingObjectToGameObject(ScriptingObject* handle)
{
    return ScriptingObjectToObject<GameObject>(handle);
}

inline Transform* ScriptingObjectToTransform(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Transform>(handle);
}

// The engine object of an object argument that may be none: null when the handle is null, when its engine
// object is gone, or when that object is not a T.
template <typename T> T* OptionalObjectArgument(ScriptingObject* handle)
{
    return DynamicCast<T>(ScriptingObjectGetCachedPtr(handle));
}
