#pragma once
#include "Runtime/Mono/ScriptingEngineObject.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of an engine object: its instance ID (0 when never bound or destroyed), then the engine
// object's address (zero when unbound or destroyed). Script code compares handles only through these
// operations, never by reference.
struct Object : ScriptingEngineObject
{
    void Construct() {}
    // Both null: equal. Both non-null: equal instance IDs. One null: equal when the other has no native
    // object.
    static bool HandlesEqual(Object* lhs, Object* rhs);
    static bool op_Equality(Object* x, Object* y);
    static bool op_Inequality(Object* x, Object* y);
    // False for null, else whether the handle has a native object.
    static bool op_Implicit(Object* exists);
    // Anything that is no engine-object handle counts as null.
    bool Equals(ScriptingObject* other);
    int32_t GetHashCode();
    int32_t GetInstanceID();
    // A null handle raises System.NullReferenceException.
    static bool HasNativeObject(Object* o);
    void* GetCachedPtr();
};

// Handles of components, behaviours, game objects and transforms add no fields.
struct Component : Object
{
    void Construct() {}
};
struct Behaviour : Component
{
    void Construct() {}
};
struct MonoBehaviour : Behaviour
{
    void Construct() {}
};
struct GameObject : Object
{
};
struct Transform : Component
{
};

// Object, Component, Behaviour, MonoBehaviour, GameObject and Transform.
void RegisterEngineObjectHandles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
