#pragma once
#include "Runtime/Mono/ScriptingEngineObject.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The hide flags of an object (a bit set of six bits).
enum class HideFlags : int32_t
{
};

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

    // Bindings.
    ScriptingString* get_name();
    void set_name(ScriptingString* value);
    // Only the low six bits are kept.
    void set_hideFlags(HideFlags value);
    // "name (type)"; "null" for a null or destroyed handle.
    ScriptingString* ToString();
};

// Handles of components, behaviours, game objects and transforms add no fields.
struct Transform;
struct GameObject;

struct Component : Object
{
    void Construct() {}
    // OxlenException "The component is not attached to any game object!" without a game object.
    Transform* get_transform();
    GameObject* get_gameObject();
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
    // The base constructor, then the engine creates the game object (with a Transform) bound to this handle.
    void Construct();
    void ConstructWithName(ScriptingString* name);
    static void Internal_CreateGameObject(GameObject* mono, ScriptingString* name);
    Transform* get_transform();
    int32_t get_layer();
    // 32 or more (as unsigned) is reported and the layer kept.
    void set_layer(int32_t value);
    // Both answer whether the game object is active in the hierarchy.
    bool get_active();
    bool get_activeInHierarchy();
    bool get_activeSelf();
    void SetActive(bool value);
    void SetActiveRecursively(bool state);
};
struct Transform : Component
{
};

// Object, Component, Behaviour, MonoBehaviour, GameObject and Transform.
void RegisterEngineObjectHandles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
