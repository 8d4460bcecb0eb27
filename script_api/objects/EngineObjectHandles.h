#pragma once
#include "Runtime/Mono/ScriptingEngineObject.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/HandleCasts.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Passed through to the engine's message sending, which does not act on them.
enum class SendMessageOptions : int32_t
{
};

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

    // The text of the null-source error of Instantiate.
    static constexpr const char* kCloneMessageText = "The object to clone is null.";

    // A null reference (no handle test) raises System.ArgumentException with the message.
    static void EnsureArgumentNotNull(ScriptingObject* arg, ScriptingString* message);
    // A clone of the source, named with "(Clone)"; a null source raises the clone message.
    static Object* Instantiate(Object* original);
    // The same, placed at the world position and rotation.
    static Object* InstantiatePlaced(Object* original, Vector3 position, Quaternion rotation);
    template <typename T> static T* Instantiate(T* original)
    {
        return CastTo<T>(Instantiate(static_cast<Object*>(original)));
    }
    // Destroy after no delay; DestroyImmediate without destroying assets. Null and destroyed handles do
    // nothing.
    static void DestroyNow(Object* obj);
    static void DestroyImmediateNow(Object* obj);
    // The first object of FindObjectsOfType, null when there is none; a null array (an invalid type)
    // raises System.NullReferenceException.
    static Object* FindObjectOfType(ScriptingObject* type);
    template <typename T> static T* FindObjectOfType()
    {
        return CastTo<T>(FindObjectOfType(SystemTypeOf<T>()));
    }

    // Bindings.
    static Object* Internal_CloneSingle(Object* data);
    static Object* INTERNAL_CALL_Internal_InstantiateSingle(Object* data, Vector3& pos, Quaternion& rot);
    static void Destroy(Object* obj, float t);
    static void DestroyImmediate(Object* obj, bool allowDestroyingAssets);
    static ScriptingArray* FindObjectsOfType(ScriptingObject* type);
    static ScriptingArray* FindSceneObjectsOfType(ScriptingObject* type);
    // Keeps the object (and its game object's hierarchy) alive across scene loads; a null or destroyed
    // handle does nothing.
    static void DontDestroyOnLoad(Object* target);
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
enum class PrimitiveType : int32_t;

struct Component : Object
{
    void Construct() {}
    // OxlenException "The component is not attached to any game object!" without a game object.
    Transform* get_transform();
    GameObject* get_gameObject();

    // Component searches on the component's game object (a component without one raises
    // System.NullReferenceException).
    Component* GetComponent(ScriptingObject* type);
    template <typename T> T* GetComponent();
    Component* GetComponentInChildren(ScriptingObject* type);
    template <typename T> T* GetComponentInChildren()
    {
        return CastTo<T>(GetComponentInChildren(SystemTypeOf<T>()));
    }
    Component* GetComponentInParent(ScriptingObject* type);
    template <typename T> T* GetComponentInParent()
    {
        return CastTo<T>(GetComponentInParent(SystemTypeOf<T>()));
    }
    ScriptingArrayOf<Component*>* GetComponentsInChildren(ScriptingObject* type, bool includeInactive);
    ScriptingArrayOf<Component*>* GetComponentsInChildrenOfType(ScriptingObject* type);
    template <typename T> ScriptingArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false);
    template <typename T> void GetComponentsInChildren(bool includeInactive, ScriptingList<T*>* result);
    template <typename T> void GetComponentsInChildren(ScriptingList<T*>* result);
    template <typename T> void GetComponents(ScriptingList<T*>* results);
    // Messages with no value.
    void SendMessageWithOptions(ScriptingString* methodName, SendMessageOptions options);
    void BroadcastMessageWithOptions(ScriptingString* methodName, SendMessageOptions options);

    // Bindings.
    ScriptingObject* GetComponentFastPath(ScriptingObject* type, void* oneFurtherThanResultValue);
    Component* GetComponentByNameText(ScriptingString* type);
    ScriptingObject* GetComponentsForListInternal(ScriptingObject* searchType, ScriptingObject* resultList);
    void SendMessage(ScriptingString* methodName, ScriptingObject* value, SendMessageOptions options);
    void BroadcastMessage(ScriptingString* methodName, ScriptingObject* parameter,
                          SendMessageOptions options);

private:
    // The component's game object; System.NullReferenceException without one.
    GameObject* RequireGameObject();
};
struct Behaviour : Component
{
    void Construct() {}
    bool get_enabled();
    void set_enabled(bool value);
    // Whether the behaviour is enabled on a game object active in the hierarchy.
    bool get_isActiveAndEnabled();
};
struct Coroutine;
struct MonoBehaviour : Behaviour
{
    void Construct() {}

    // Calls of a method by name after a delay, once or repeating (script_api/behaviours).
    void Invoke(ScriptingString* methodName, float time);
    void InvokeRepeating(ScriptingString* methodName, float time, float repeatRate);
    void CancelInvoke(ScriptingString* methodName);
    // Coroutines: the handle of a coroutine still running after its first step, else null.
    Coroutine* StartCoroutine(ScriptingEnumeratorInterface* routine);
    Coroutine* StartCoroutine_Auto(ScriptingEnumeratorInterface* routine);
    Coroutine* StartCoroutineByName(ScriptingString* methodName, ScriptingObject* value);
    Coroutine* StartCoroutineByNameOnly(ScriptingString* methodName);
    void StopCoroutine(ScriptingEnumeratorInterface* routine);
    void StopCoroutineHandle(Coroutine* routine);
    void StopCoroutineViaEnumerator_Auto(ScriptingEnumeratorInterface* routine);
    void StopCoroutine_Auto(Coroutine* routine);
    void StopAllCoroutines();
    // Debug.Log of the message.
    static void print(ScriptingObject* message);
};
struct Component;
struct GameObject : Object
{
    // The base constructor, then the engine creates the game object (with a Transform) bound to this handle.
    void Construct();
    void ConstructWithName(ScriptingString* name);
    // As with a name, then one component of each type in order; a null array raises
    // System.NullReferenceException after the game object exists.
    void ConstructWithComponents(ScriptingString* name, ScriptingArrayOf<ScriptingObject*>* components);
    static void Internal_CreateGameObject(GameObject* mono, ScriptingString* name);
    // A new component of the type, or null after the engine reported why none was added.
    Component* AddComponent(ScriptingObject* componentType);
    // Null when the new component is no T.
    template <typename T> T* AddComponent() { return AsInstanceOf<T>(AddComponent(SystemTypeOf<T>())); }
    GameObject* get_gameObject() { return this; }

    Component* Internal_AddComponentWithType(ScriptingObject* componentType);
    // OxlenException "GameObject has undefined tag!" for a tag without a name.
    ScriptingString* get_tag();
    // A null tag raises NullReferenceException, an undefined one OxlenException.
    static GameObject* FindGameObjectWithTag(ScriptingString* tag);
    // Never null: empty when no active game object carries the tag.
    static ScriptingArrayOf<GameObject*>* FindGameObjectsWithTag(ScriptingString* tag);
    // The game object at the path from the active roots, or null.
    static GameObject* Find(ScriptingString* name);

    // Component searches. GetComponent<T> goes through the fast path and its {result, marker} record.
    template <typename T> T* GetComponent();
    // The first live component of the type on this game object or below it, depth first in child order;
    // game objects inactive in the hierarchy are walked but not asked.
    Component* GetComponentInChildren(ScriptingObject* type);
    template <typename T> T* GetComponentInChildren()
    {
        return CastTo<T>(GetComponentInChildren(SystemTypeOf<T>()));
    }
    // The first live component of the type on this game object or up its parents; game objects inactive in
    // the hierarchy are not asked.
    Component* GetComponentInParent(ScriptingObject* type);
    ScriptingArrayOf<Component*>* GetComponentsInChildren(ScriptingObject* type, bool includeInactive);
    ScriptingArrayOf<Component*>* GetComponentsInChildrenOfType(ScriptingObject* type);
    template <typename T> ScriptingArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return CastArrayTo<T>(
            GetComponentsInternal(SystemTypeOf<T>(), true, true, includeInactive, false, nullptr));
    }
    template <typename T> void GetComponentsInChildren(bool includeInactive, ScriptingList<T*>* result)
    {
        GetComponentsInternal(SystemTypeOf<T>(), true, true, includeInactive, false, result);
    }
    template <typename T> void GetComponentsInChildren(ScriptingList<T*>* result)
    {
        GetComponentsInChildren<T>(false, result);
    }
    template <typename T> void GetComponentsInParent(bool includeInactive, ScriptingList<T*>* results)
    {
        GetComponentsInternal(SystemTypeOf<T>(), true, true, includeInactive, true, results);
    }
    template <typename T> void GetComponents(ScriptingList<T*>* results)
    {
        GetComponentsInternal(SystemTypeOf<T>(), false, false, true, false, results);
    }
    void SendMessageWithValue(ScriptingString* methodName, ScriptingObject* value);
    void SendMessageWithOptions(ScriptingString* methodName, SendMessageOptions options);

    Component* GetComponent(ScriptingObject* type);
    ScriptingObject* GetComponentFastPath(ScriptingObject* type, void* oneFurtherThanResultValue);
    Component* GetComponentByName(ScriptingString* type);
    // Typed array: the returned array's element class is the type (else Component); reverse: up the parents.
    ScriptingArray* GetComponentsInternal(ScriptingObject* type, bool useSearchTypeAsArrayReturnType,
                                          bool recursive, bool includeInactive, bool reverse,
                                          ScriptingObject* resultList);
    void SendMessage(ScriptingString* methodName, ScriptingObject* value, SendMessageOptions options);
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

    // Binding (script_api/meshes/Primitives.h): a new game object of the primitive kind with its mesh and
    // renderer; null, creating nothing, for a kind outside the enumeration.
    static GameObject* CreatePrimitive(PrimitiveType type);
};
// The script API of scriptable objects: its class's other members join with the asset API.
struct ScriptableObject : Object
{
    // The base constructor, then the engine binds a new native object to this handle.
    void Construct();
    // A new scriptable object of the type's class (through CreateInstanceFromType); null as the engine
    // decides.
    static ScriptableObject* CreateInstanceOfType(ScriptingObject* type);

    // Bindings.
    static void Internal_CreateScriptableObject(ScriptableObject* self);
    // A new scriptable object of the class named so; null as the engine decides.
    static ScriptableObject* CreateInstance(ScriptingString* className);
    // A new scriptable object of the type's class; null for a type without class.
    static ScriptableObject* CreateInstanceFromType(ScriptingObject* type);
    template <typename T> static T* CreateInstance()
    {
        return CastTo<T>(CreateInstanceFromType(SystemTypeOf<T>()));
    }
};

// The fast path's record: the native writes the found component into the slot one pointer before the
// marker whose address it receives.
struct FastPathResult
{
    ScriptingObject* result;
    void* marker;
};

template <typename T> T* GameObject::GetComponent()
{
    FastPathResult record{};
    GetComponentFastPath(SystemTypeOf<T>(), &record.marker);
    return script_runtime::ObjectAs<T>(record.result);
}

template <typename T> T* Component::GetComponent()
{
    FastPathResult record{};
    GetComponentFastPath(SystemTypeOf<T>(), &record.marker);
    return script_runtime::ObjectAs<T>(record.result);
}

template <typename T> ScriptingArrayOf<T*>* Component::GetComponentsInChildren(bool includeInactive)
{
    return RequireGameObject()->GetComponentsInChildren<T>(includeInactive);
}

template <typename T> void Component::GetComponentsInChildren(bool includeInactive, ScriptingList<T*>* result)
{
    RequireGameObject()->GetComponentsInChildren<T>(includeInactive, result);
}

template <typename T> void Component::GetComponentsInChildren(ScriptingList<T*>* result)
{
    RequireGameObject()->GetComponentsInChildren<T>(false, result);
}

template <typename T> void Component::GetComponents(ScriptingList<T*>* results)
{
    GetComponentsForListInternal(SystemTypeOf<T>(), results);
}

// Object, Component, Behaviour, MonoBehaviour, GameObject and ScriptableObject (Transform registers
// with its own family).
void RegisterEngineObjectHandles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
