/*
 * Implements the script handles of engine objects: creation, cloning, destruction, lookup,
 * properties and comparison, plus the registration of their classes with the script runtime. A
 * handle carries an instance ID and the address of its native object, and the comparisons work on
 * these two fields alone. Nearly everything else goes through g_HandleBindings, where an enum
 * value picks the slot and the call site states the function's signature. Constructors run the
 * base constructor and then have the engine create the native object for the handle. The slots
 * have to be filled before a binding method is called.
 */
#include "script_api/objects/EngineObjectHandles.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/OxlenException.h"
#include "script_api/math/ValueRules.h"
#include "script_api/transforms/TransformHandle.h"

namespace OxlenEngine
{
namespace
{
// The field offsets Runtime/Mono asserts for ScriptingEngineObject.
constexpr int32_t kInstanceIDOffset = 16;
// The 32-bit ID at 16 ends at 20, so four bytes of padding precede the pointer at 24. Both offsets
// have to match the native layout, because scripts and native code reach the same fields.
constexpr int32_t kCachedPtrOffset = 24;

// Each value indexes g_HandleBindings, so a new binding needs its enumerator and its table entry
// at the same position. For example, kGetTransform is 10 and picks the eleventh entry, the
// component's get_transform, while kGameObjectGetTransform is 13.
enum HandleBinding
{
    kCloneSingle,
    kInstantiateSingle,
    kHandleDestroy,
    kDestroyImmediate,
    kFindObjectsOfType,
    kFindSceneObjectsOfType,
    kHandleGetName,
    kHandleSetName,
    kSetHideFlags,
    kToString,
    kGetTransform,
    kGetGameObject,
    kCreateGameObject,
    kGameObjectGetTransform,
    kGetLayer,
    kSetLayer,
    kHandleGetActive,
    kGetActiveInHierarchy,
    kGetActiveSelf,
    kHandleSetActive,
    kSetActiveRecursively,
    kGetTag,
    kFindGameObjectWithTag,
    kFindGameObjectsWithTag,
    kAddComponentWithType,
    kHandleFind,
    kCreateInstanceFromType,
    kDontDestroyOnLoad,
    kCreateScriptableObject,
    kCreateInstanceByName,
};

// The slots start empty and are found by position from the methods below; the name beside each
// slot identifies the script method it serves. Parameter types are part of the name, so changing a
// script signature means changing its text here too.
NamedBindingSlot g_HandleBindings[] = {
    {"OxlenEngine.Object::Internal_CloneSingle(OxlenEngine.Object)", {}},
    {"OxlenEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OxlenEngine.Object,OxlenEngine.Vector3&,"
     "OxlenEngine.Quaternion&)",
     {}},
    {"OxlenEngine.Object::Destroy(OxlenEngine.Object,System.Single)", {}},
    {"OxlenEngine.Object::DestroyImmediate(OxlenEngine.Object,System.Boolean)", {}},
    {"OxlenEngine.Object::FindObjectsOfType(System.Type)", {}},
    {"OxlenEngine.Object::FindSceneObjectsOfType(System.Type)", {}},
    {"OxlenEngine.Object::get_name()", {}},
    {"OxlenEngine.Object::set_name(System.String)", {}},
    {"OxlenEngine.Object::set_hideFlags(OxlenEngine.HideFlags)", {}},
    {"OxlenEngine.Object::ToString()", {}},
    {"OxlenEngine.Component::get_transform()", {}},
    {"OxlenEngine.Component::get_gameObject()", {}},
    {"OxlenEngine.GameObject::Internal_CreateGameObject(OxlenEngine.GameObject,System.String)", {}},
    {"OxlenEngine.GameObject::get_transform()", {}},
    {"OxlenEngine.GameObject::get_layer()", {}},
    {"OxlenEngine.GameObject::set_layer(System.Int32)", {}},
    {"OxlenEngine.GameObject::get_active()", {}},
    {"OxlenEngine.GameObject::get_activeInHierarchy()", {}},
    {"OxlenEngine.GameObject::get_activeSelf()", {}},
    {"OxlenEngine.GameObject::SetActive(System.Boolean)", {}},
    {"OxlenEngine.GameObject::SetActiveRecursively(System.Boolean)", {}},
    {"OxlenEngine.GameObject::get_tag()", {}},
    {"OxlenEngine.GameObject::FindGameObjectWithTag(System.String)", {}},
    {"OxlenEngine.GameObject::FindGameObjectsWithTag(System.String)", {}},
    {"OxlenEngine.GameObject::Internal_AddComponentWithType(System.Type)", {}},
    {"OxlenEngine.GameObject::Find(System.String)", {}},
    {"OxlenEngine.ScriptableObject::CreateInstanceFromType(System.Type)", {}},
    {"OxlenEngine.Object::DontDestroyOnLoad(OxlenEngine.Object)", {}},
    {"OxlenEngine.ScriptableObject::Internal_CreateScriptableObject(OxlenEngine.ScriptableObject)", {}},
    {"OxlenEngine.ScriptableObject::CreateInstance(System.String)", {}},
};

using HandleGetter = ScriptingObject* (*)(ScriptingObject*);
using StringToHandle = ScriptingObject* (*)(BindingString);
using FlagGetter = bool (*)(ScriptingObject*);
using FlagSetter = void (*)(ScriptingObject*, bool);

// Registers the handle's two fields: the instance ID and the native address as System.IntPtr.
class HandleClassBuilder : public script_runtime::ClassBuilder<Object>
{
public:
    // Wraps the class that the given builder already holds, so the fields are added to that same
    // class and no second one is created.
    explicit HandleClassBuilder(script_runtime::ClassBuilder<Object> builder) : ClassBuilder(builder.Get()) {}

    HandleClassBuilder& HandleFields()
    {
        // Without a class there is nothing to add fields to; returning the builder keeps the
        // registration chain going.
        if (m_Class == nullptr)
            return *this;
        // The fields are private to scripts, which read them through methods such as
        // GetInstanceID. The type is given as the address of the TypeOf function, not as a type
        // already looked up.
        AddField("m_InstanceID", &script_runtime::TypeOf<int32_t>, kInstanceIDOffset, kFieldAttributePrivate,
                 nullptr, true);
        AddField("m_CachedPtr", &script_runtime::TypeOf<void*>, kCachedPtrOffset, kFieldAttributePrivate,
                 nullptr, true);
        return *this;
    }
};
} // namespace

// The span covers the whole table and takes its length from the array, so added entries are
// included without a count to update.
std::span<NamedBindingSlot> HandleBindingSlots()
{
    return g_HandleBindings;
}

// Tests the reference alone: a non-null handle whose native object is gone passes and is left to
// the engine. The message is converted to UTF-8 only when the exception is raised.
void Object::EnsureArgumentNotNull(ScriptingObject* arg, ScriptingString* message)
{
    if (arg == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentException",
                                           script_runtime::StringToUtf8(message).c_str());
}

Object* Object::Instantiate(Object* original)
{
    // The message string is an argument, so it is created on every call, even when the original is
    // valid.
    EnsureArgumentNotNull(original, ScriptingStringNew(kCloneMessageText));
    return Internal_CloneSingle(original);
}

// Position and rotation are this method's own copies, so the binding, which takes them by
// reference, never touches the caller's values.
Object* Object::InstantiatePlaced(Object* original, Vector3 position, Quaternion rotation)
{
    EnsureArgumentNotNull(original, ScriptingStringNew(kCloneMessageText));
    return INTERNAL_CALL_Internal_InstantiateSingle(original, position, rotation);
}

// The delay of zero is the only difference from Destroy.
void Object::DestroyNow(Object* obj)
{
    Destroy(obj, 0.0f);
}

// Passing false withholds the permission to destroy assets; a caller who wants that must use
// DestroyImmediate itself.
void Object::DestroyImmediateNow(Object* obj)
{
    DestroyImmediate(obj, false);
}

// Collects every match and keeps the first, so it costs as much as FindObjectsOfType. An empty
// array gives null, while a null array raises.
Object* Object::FindObjectOfType(ScriptingObject* type)
{
    ScriptingArray* found = FindObjectsOfType(type);
    if (found == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // The length is tested before element 0 is read, because an empty array has no such element.
    return found->length > 0 ? static_cast<Object*>(ScriptingArrayGetObject(found, 0)) : nullptr;
}

Object* Object::Internal_CloneSingle(Object* data)
{
    return static_cast<Object*>(g_HandleBindings[kCloneSingle].Get<HandleGetter>()(data));
}

// Converts the script math types to the engine's own and passes their addresses. The converted
// values are locals, so the pointers are valid only until this method returns.
Object* Object::INTERNAL_CALL_Internal_InstantiateSingle(Object* data, Vector3& pos, Quaternion& rot)
{
    Vector3f position = CopyAs<Vector3f>(pos);
    Quaternionf rotation = CopyAs<Quaternionf>(rot);
    auto native = g_HandleBindings[kInstantiateSingle]
                      .Get<ScriptingObject* (*)(ScriptingObject*, const Vector3f*, const Quaternionf*)>();
    return static_cast<Object*>(native(data, &position, &rotation));
}

void Object::Destroy(Object* obj, float t)
{
    g_HandleBindings[kHandleDestroy].Get<void (*)(ScriptingObject*, float)>()(obj, t);
}

void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets)
{
    g_HandleBindings[kDestroyImmediate].Get<void (*)(ScriptingObject*, bool)>()(obj, allowDestroyingAssets);
}

ScriptingArray* Object::FindObjectsOfType(ScriptingObject* type)
{
    return g_HandleBindings[kFindObjectsOfType].Get<ScriptingArray* (*)(ScriptingObject*)>()(type);
}

ScriptingArray* Object::FindSceneObjectsOfType(ScriptingObject* type)
{
    return g_HandleBindings[kFindSceneObjectsOfType].Get<ScriptingArray* (*)(ScriptingObject*)>()(type);
}

void Object::DontDestroyOnLoad(Object* target)
{
    g_HandleBindings[kDontDestroyOnLoad].Get<void (*)(ScriptingObject*)>()(target);
}

ScriptingString* Object::get_name()
{
    return g_HandleBindings[kHandleGetName].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

// BindingString wraps the script string for the native function; the same wrapper is used for tags
// and for the names of game objects.
void Object::set_name(ScriptingString* value)
{
    g_HandleBindings[kHandleSetName].Get<void (*)(ScriptingObject*, BindingString)>()(this,
                                                                                      BindingString{value});
}

void Object::set_hideFlags(HideFlags value)
{
    g_HandleBindings[kSetHideFlags].Get<void (*)(ScriptingObject*, int32_t)>()(this,
                                                                               static_cast<int32_t>(value));
}

// A null reference cannot be handled here in a defined way, since this is a member call; the
// engine sees the handle itself and forms the text.
ScriptingString* Object::ToString()
{
    return g_HandleBindings[kToString].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

Transform* Component::get_transform()
{
    return static_cast<Transform*>(
        g_HandleBindings[kGetTransform].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

// The component searches reach their game object through this call, so its slot is needed by them
// as well as by direct callers.
GameObject* Component::get_gameObject()
{
    return static_cast<GameObject*>(
        g_HandleBindings[kGetGameObject].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

// Uses the same binding as the named constructor, with null in place of the name.
void GameObject::Construct()
{
    Object::Construct();
    Internal_CreateGameObject(this, nullptr);
}

// The base constructor comes first, then the engine ties its new game object to this handle. Until
// that second call returns, the handle has no native object to work on.
void GameObject::ConstructWithName(ScriptingString* name)
{
    Object::Construct();
    Internal_CreateGameObject(this, name);
}

// The game object is created before the array is looked at, because components can be added only
// to an existing one. An empty array therefore gives the same result as the constructor with a
// name.
void GameObject::ConstructWithComponents(ScriptingString* name,
                                         ScriptingArrayOf<ScriptingObject*>* components)
{
    ConstructWithName(name);
    if (components == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // Results are not examined, so a type for which no component could be added does not stop the
    // types after it. A type listed twice is passed to the engine twice.
    for (uint64_t i = 0; i < components->length; ++i)
        Internal_AddComponentWithType((*components)[i]);
}

Component* GameObject::AddComponent(ScriptingObject* componentType)
{
    return Internal_AddComponentWithType(componentType);
}

// The cast is unchecked and relies on the engine returning a component or null; the typed
// AddComponent in the header does its own check for T.
Component* GameObject::Internal_AddComponentWithType(ScriptingObject* componentType)
{
    auto native = g_HandleBindings[kAddComponentWithType]
                      .Get<ScriptingObject* (*)(ScriptingObject*, ScriptingObject*)>();
    return static_cast<Component*>(native(this, componentType));
}

ScriptingString* GameObject::get_tag()
{
    return g_HandleBindings[kGetTag].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

GameObject* GameObject::FindGameObjectWithTag(ScriptingString* tag)
{
    return static_cast<GameObject*>(
        g_HandleBindings[kFindGameObjectWithTag].Get<StringToHandle>()(BindingString{tag}));
}

// The cast only gives the array its element type for C++ and does not look at the elements.
ScriptingArrayOf<GameObject*>* GameObject::FindGameObjectsWithTag(ScriptingString* tag)
{
    auto native = g_HandleBindings[kFindGameObjectsWithTag].Get<ScriptingArray* (*)(BindingString)>();
    return static_cast<ScriptingArrayOf<GameObject*>*>(native(BindingString{tag}));
}

// Static, like the tag searches: no handle is passed, only the wrapped text.
GameObject* GameObject::Find(ScriptingString* name)
{
    return static_cast<GameObject*>(g_HandleBindings[kHandleFind].Get<StringToHandle>()(BindingString{name}));
}

ScriptableObject* ScriptableObject::CreateInstanceFromType(ScriptingObject* type)
{
    auto native = g_HandleBindings[kCreateInstanceFromType].Get<ScriptingObject* (*)(ScriptingObject*)>();
    return static_cast<ScriptableObject*>(native(type));
}

// Follows the same order as the game object's constructor: base part first, then the native object
// for this handle.
void ScriptableObject::Construct()
{
    Object::Construct();
    Internal_CreateScriptableObject(this);
}

// The public script form of the private CreateInstanceFromType; both overloads appear to scripts
// as CreateInstance.
ScriptableObject* ScriptableObject::CreateInstanceOfType(ScriptingObject* type)
{
    return CreateInstanceFromType(type);
}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    g_HandleBindings[kCreateScriptableObject].Get<void (*)(ScriptingObject*)>()(self);
}

// Takes the script string unwrapped, unlike the name and tag bindings with their BindingString, so
// the signature given to Get must keep the plain pointer.
ScriptableObject* ScriptableObject::CreateInstance(ScriptingString* className)
{
    auto native = g_HandleBindings[kCreateInstanceByName].Get<ScriptingObject* (*)(ScriptingString*)>();
    return static_cast<ScriptableObject*>(native(className));
}

// Static, with the handle as an explicit argument, so that the constructors can pass the object
// they are still building.
void GameObject::Internal_CreateGameObject(GameObject* mono, ScriptingString* name)
{
    g_HandleBindings[kCreateGameObject].Get<void (*)(ScriptingObject*, BindingString)>()(mono,
                                                                                         BindingString{name});
}

Transform* GameObject::get_transform()
{
    return static_cast<Transform*>(g_HandleBindings[kGameObjectGetTransform].Get<HandleGetter>()(this));
}

int32_t GameObject::get_layer()
{
    return g_HandleBindings[kGetLayer].Get<int32_t (*)(ScriptingObject*)>()(this);
}

void GameObject::set_layer(int32_t value)
{
    g_HandleBindings[kSetLayer].Get<void (*)(ScriptingObject*, int32_t)>()(this, value);
}

// Has a slot separate from get_activeInHierarchy, and the component searches use that other one.
bool GameObject::get_active()
{
    return g_HandleBindings[kHandleGetActive].Get<FlagGetter>()(this);
}

bool GameObject::get_activeInHierarchy()
{
    return g_HandleBindings[kGetActiveInHierarchy].Get<FlagGetter>()(this);
}

// Concerns the object's own flag, so it can be true while a parent keeps the object inactive in
// the hierarchy.
bool GameObject::get_activeSelf()
{
    return g_HandleBindings[kGetActiveSelf].Get<FlagGetter>()(this);
}

void GameObject::SetActive(bool value)
{
    g_HandleBindings[kHandleSetActive].Get<FlagSetter>()(this, value);
}

void GameObject::SetActiveRecursively(bool state)
{
    g_HandleBindings[kSetActiveRecursively].Get<FlagSetter>()(this, state);
}

// The result depends on the fields, not on the references. Two separate handles with ID 5 are
// equal, and 5 and 6 are not. A handle with a null address equals null, while one with a native
// object does not.
bool Object::HandlesEqual(Object* lhs, Object* rhs)
{
    if (lhs == nullptr && rhs == nullptr)
        return true;
    // With both present only the IDs count; the native addresses are not compared, so two handles
    // that both have ID 0 are equal.
    if (lhs != nullptr && rhs != nullptr)
        return lhs->instanceID == rhs->instanceID;
    // Exactly one side is null by now, so this picks the one that can be read.
    Object* other = lhs != nullptr ? lhs : rhs;
    return other->cachedPtr == nullptr;
}

bool Object::op_Equality(Object* x, Object* y)
{
    return HandlesEqual(x, y);
}

bool Object::op_Inequality(Object* x, Object* y)
{
    return !HandlesEqual(x, y);
}

bool Object::op_Implicit(Object* exists)
{
    // The null test must come first: the short circuit keeps HasNativeObject from raising on a
    // null handle.
    return exists != nullptr && HasNativeObject(exists);
}

// Checks the class before casting, since any script object can arrive here. An object that is not
// a handle becomes null, so a handle with a native object is unequal to it and one without is
// equal.
bool Object::Equals(ScriptingObject* other)
{
    ScriptingClass* objectClass = script_runtime::ClassOf<Object>();
    bool isHandle = other != nullptr && script_runtime::IsSubclassOf(other->GetClass(), objectClass);
    return HandlesEqual(this, isHandle ? static_cast<Object*>(other) : nullptr);
}

// Handles that compare equal by ID also get the same hash, as hashed collections require. Changing
// either rule means changing both.
int32_t Object::GetHashCode()
{
    return instanceID;
}

int32_t Object::GetInstanceID()
{
    return instanceID;
}

// Raises on null where op_Implicit answers false, so test with op_Implicit when the reference may
// be null.
bool Object::HasNativeObject(Object* o)
{
    if (o == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return o->cachedPtr != nullptr;
}

// Hands out the address as it is, without a check; it is null when there is no native object.
void* Object::GetCachedPtr()
{
    return cachedPtr;
}

// Builds the script classes with each base registered before the classes that derive from it.
// Several C++ methods may share one script name: Instantiate and InstantiatePlaced both appear as
// "Instantiate" and differ by their parameters. A method declared in the header is visible to
// scripts through this function only if it is listed here.
void RegisterEngineObjectHandles(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The casts in these chains choose one function where the C++ name is also a template or
    // overload; without them the address would be ambiguous. Methods marked kPrivate are
    // registered as private in the script class.
    HandleClassBuilder(image.Class<Object, ScriptingObject>("OxlenEngine", "Object"))
        .HandleFields()
        .Constructor<&Object::Construct>()
        .Method<&Object::Equals>("Equals")
        .Method<&Object::GetHashCode>("GetHashCode")
        .Method<&Object::HandlesEqual>("HandlesEqual", kPrivate)
        .Method<&Object::GetCachedPtr>("GetCachedPtr", kPrivate)
        .Method<&Object::GetInstanceID>("GetInstanceID")
        .Method<&Object::op_Implicit>("op_Implicit")
        .Method<&Object::op_Equality>("op_Equality")
        .Method<&Object::op_Inequality>("op_Inequality")
        .Method<&Object::HasNativeObject>("HasNativeObject", kPrivate)
        .Method<&Object::Internal_CloneSingle>("Internal_CloneSingle", kPrivate)
        .Method<&Object::INTERNAL_CALL_Internal_InstantiateSingle>("INTERNAL_CALL_Internal_InstantiateSingle",
                                                                   kPrivate)
        .Method<static_cast<Object* (*)(Object*)>(&Object::Instantiate)>("Instantiate")
        .Method<&Object::InstantiatePlaced>("Instantiate")
        .Method<&Object::EnsureArgumentNotNull>("EnsureArgumentNotNull", kPrivate)
        .Method<&Object::Destroy>("Destroy")
        .Method<&Object::DestroyNow>("Destroy")
        .Method<&Object::DestroyImmediate>("DestroyImmediate")
        .Method<&Object::DestroyImmediateNow>("DestroyImmediate")
        .Method<&Object::FindObjectsOfType>("FindObjectsOfType")
        .Method<&Object::FindSceneObjectsOfType>("FindSceneObjectsOfType")
        .Method<static_cast<Object* (*)(ScriptingObject*)>(&Object::FindObjectOfType)>("FindObjectOfType")
        .Method<&Object::DontDestroyOnLoad>("DontDestroyOnLoad")
        .Method<&Object::get_name>("get_name")
        .Method<&Object::set_name>("set_name")
        .Method<&Object::set_hideFlags>("set_hideFlags")
        .Method<&Object::ToString>("ToString");
    // GetComponentByNameText is registered as "GetComponent", the name its entry in the query
    // table carries. The game object's lookup by name keeps its own private name,
    // GetComponentByName.
    image.Class<Component, Object>("OxlenEngine", "Component")
        .Constructor<&Component::Construct>()
        .Method<&Component::get_transform>("get_transform")
        .Method<&Component::get_gameObject>("get_gameObject")
        .Method<static_cast<Component* (Component::*)(ScriptingObject*)>(&Component::GetComponent)>(
            "GetComponent")
        .Method<&Component::GetComponentByNameText>("GetComponent")
        .Method<static_cast<Component* (Component::*)(ScriptingObject*)>(&Component::GetComponentInChildren)>(
            "GetComponentInChildren")
        .Method<static_cast<Component* (Component::*)(ScriptingObject*)>(&Component::GetComponentInParent)>(
            "GetComponentInParent")
        .Method<&Component::GetComponentFastPath>("GetComponentFastPath", kPrivate)
        .Method<static_cast<ScriptingArrayOf<Component*>* (Component::*)(ScriptingObject*, bool)>(
            &Component::GetComponentsInChildren)>("GetComponentsInChildren")
        .Method<&Component::GetComponentsInChildrenOfType>("GetComponentsInChildren")
        .Method<&Component::GetComponentsForListInternal>("GetComponentsForListInternal", kPrivate)
        .Method<&Component::SendMessage>("SendMessage")
        .Method<&Component::SendMessageWithOptions>("SendMessage")
        .Method<&Component::BroadcastMessage>("BroadcastMessage")
        .Method<&Component::BroadcastMessageWithOptions>("BroadcastMessage");
    // Behaviour and MonoBehaviour get just their constructors here, to complete the chain of base
    // classes from MonoBehaviour down to Object.
    image.Class<Behaviour, Component>("OxlenEngine", "Behaviour").Constructor<&Behaviour::Construct>();
    image.Class<MonoBehaviour, Behaviour>("OxlenEngine", "MonoBehaviour")
        .Constructor<&MonoBehaviour::Construct>();
    // Sealed, so no script class can derive from GameObject. The three constructors differ by
    // their parameters: a name, nothing, or a name with an array of component types.
    image.Class<GameObject, Object>("OxlenEngine", "GameObject", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&GameObject::ConstructWithName>()
        .Constructor<&GameObject::Construct>()
        .Constructor<&GameObject::ConstructWithComponents>()
        .Method<&GameObject::Internal_CreateGameObject>("Internal_CreateGameObject", kPrivate)
        .Method<&GameObject::Internal_AddComponentWithType>("Internal_AddComponentWithType", kPrivate)
        .Method<static_cast<Component* (GameObject::*)(ScriptingObject*)>(&GameObject::AddComponent)>(
            "AddComponent")
        .Method<&GameObject::get_gameObject>("get_gameObject")
        .Method<&GameObject::get_tag>("get_tag")
        .Method<&GameObject::FindGameObjectWithTag>("FindGameObjectWithTag")
        .Method<&GameObject::FindGameObjectsWithTag>("FindGameObjectsWithTag")
        .Method<&GameObject::Find>("Find")
        .Method<static_cast<Component* (GameObject::*)(ScriptingObject*)>(&GameObject::GetComponent)>(
            "GetComponent")
        .Method<&GameObject::GetComponentFastPath>("GetComponentFastPath", kPrivate)
        .Method<static_cast<Component* (GameObject::*)(ScriptingObject*)>(
            &GameObject::GetComponentInChildren)>("GetComponentInChildren")
        .Method<&GameObject::GetComponentInParent>("GetComponentInParent")
        .Method<&GameObject::GetComponentByName>("GetComponentByName", kPrivate)
        .Method<&GameObject::GetComponentsInternal>("GetComponentsInternal", kPrivate)
        .Method<static_cast<ScriptingArrayOf<Component*>* (GameObject::*)(ScriptingObject*, bool)>(
            &GameObject::GetComponentsInChildren)>("GetComponentsInChildren")
        .Method<&GameObject::GetComponentsInChildrenOfType>("GetComponentsInChildren")
        .Method<&GameObject::SendMessage>("SendMessage")
        .Method<&GameObject::SendMessageWithValue>("SendMessage")
        .Method<&GameObject::SendMessageWithOptions>("SendMessage")
        .Method<&GameObject::get_transform>("get_transform")
        .Method<&GameObject::get_layer>("get_layer")
        .Method<&GameObject::set_layer>("set_layer")
        .Method<&GameObject::get_active>("get_active")
        .Method<&GameObject::get_activeInHierarchy>("get_activeInHierarchy")
        .Method<&GameObject::get_activeSelf>("get_activeSelf")
        .Method<&GameObject::SetActive>("SetActive")
        .Method<&GameObject::SetActiveRecursively>("SetActiveRecursively");
    // CreateInstance needs a cast because the header also has a template of that name, while
    // CreateInstanceOfType has a unique C++ name and joins it as a second script overload.
    image.Class<ScriptableObject, Object>("OxlenEngine", "ScriptableObject")
        .Constructor<&ScriptableObject::Construct>()
        .Method<&ScriptableObject::Internal_CreateScriptableObject>("Internal_CreateScriptableObject",
                                                                    kPrivate)
        .Method<static_cast<ScriptableObject* (*)(ScriptingString*)>(&ScriptableObject::CreateInstance)>(
            "CreateInstance")
        .Method<&ScriptableObject::CreateInstanceOfType>("CreateInstance")
        .Method<&ScriptableObject::CreateInstanceFromType>("CreateInstanceFromType", kPrivate);
    // These two enums appear in the signatures of set_hideFlags and of the message methods
    // registered above.
    image.Enum<HideFlags>("OxlenEngine", "HideFlags");
    image.Enum<SendMessageOptions>("OxlenEngine", "SendMessageOptions");
    RegisterOxlenException(image);
}
} // namespace OxlenEngine
