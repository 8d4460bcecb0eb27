#include "script_api/objects/EngineObjectHandles.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// The field offsets Runtime/Mono asserts for ScriptingEngineObject.
constexpr int32_t kInstanceIDOffset = 16;
constexpr int32_t kCachedPtrOffset = 24;

enum HandleBinding
{
    kGetName,
    kSetName,
    kSetHideFlags,
    kToString,
    kGetTransform,
    kGetGameObject,
    kCreateGameObject,
    kGameObjectGetTransform,
    kGetLayer,
    kSetLayer,
    kGetActive,
    kGetActiveInHierarchy,
    kGetActiveSelf,
    kSetActive,
    kSetActiveRecursively,
};

NamedBindingSlot g_HandleBindings[] = {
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
};

using HandleGetter = ScriptingObject* (*)(ScriptingObject*);
using FlagGetter = bool (*)(ScriptingObject*);
using FlagSetter = void (*)(ScriptingObject*, bool);

// Registers the handle's two fields: the instance ID and the native address as System.IntPtr.
class HandleClassBuilder : public script_runtime::ClassBuilder<Object>
{
public:
    explicit HandleClassBuilder(script_runtime::ClassBuilder<Object> builder) : ClassBuilder(builder.Get()) {}

    HandleClassBuilder& HandleFields()
    {
        if (m_Class == nullptr)
            return *this;
        AddField("m_InstanceID", &script_runtime::TypeOf<int32_t>, kInstanceIDOffset, kFieldAttributePrivate,
                 nullptr, true);
        AddField("m_CachedPtr", &script_runtime::TypeOf<void*>, kCachedPtrOffset, kFieldAttributePrivate,
                 nullptr, true);
        return *this;
    }
};
} // namespace

std::span<NamedBindingSlot> HandleBindingSlots()
{
    return g_HandleBindings;
}

ScriptingString* Object::get_name()
{
    return g_HandleBindings[kGetName].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

void Object::set_name(ScriptingString* value)
{
    g_HandleBindings[kSetName].Get<void (*)(ScriptingObject*, BindingString)>()(this, BindingString{value});
}

void Object::set_hideFlags(HideFlags value)
{
    g_HandleBindings[kSetHideFlags].Get<void (*)(ScriptingObject*, int32_t)>()(this,
                                                                               static_cast<int32_t>(value));
}

ScriptingString* Object::ToString()
{
    return g_HandleBindings[kToString].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

Transform* Component::get_transform()
{
    return static_cast<Transform*>(
        g_HandleBindings[kGetTransform].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

GameObject* Component::get_gameObject()
{
    return static_cast<GameObject*>(
        g_HandleBindings[kGetGameObject].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

void GameObject::Construct()
{
    Object::Construct();
    Internal_CreateGameObject(this, nullptr);
}

void GameObject::ConstructWithName(ScriptingString* name)
{
    Object::Construct();
    Internal_CreateGameObject(this, name);
}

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

bool GameObject::get_active()
{
    return g_HandleBindings[kGetActive].Get<FlagGetter>()(this);
}

bool GameObject::get_activeInHierarchy()
{
    return g_HandleBindings[kGetActiveInHierarchy].Get<FlagGetter>()(this);
}

bool GameObject::get_activeSelf()
{
    return g_HandleBindings[kGetActiveSelf].Get<FlagGetter>()(this);
}

void GameObject::SetActive(bool value)
{
    g_HandleBindings[kSetActive].Get<FlagSetter>()(this, value);
}

void GameObject::SetActiveRecursively(bool state)
{
    g_HandleBindings[kSetActiveRecursively].Get<FlagSetter>()(this, state);
}

bool Object::HandlesEqual(Object* lhs, Object* rhs)
{
    if (lhs == nullptr && rhs == nullptr)
        return true;
    if (lhs != nullptr && rhs != nullptr)
        return lhs->instanceID == rhs->instanceID;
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
    return exists != nullptr && HasNativeObject(exists);
}

bool Object::Equals(ScriptingObject* other)
{
    ScriptingClass* objectClass = script_runtime::ClassOf<Object>();
    bool isHandle = other != nullptr && script_runtime::IsSubclassOf(other->GetClass(), objectClass);
    return HandlesEqual(this, isHandle ? static_cast<Object*>(other) : nullptr);
}

int32_t Object::GetHashCode()
{
    return instanceID;
}

int32_t Object::GetInstanceID()
{
    return instanceID;
}

bool Object::HasNativeObject(Object* o)
{
    if (o == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return o->cachedPtr != nullptr;
}

void* Object::GetCachedPtr()
{
    return cachedPtr;
}

void RegisterEngineObjectHandles(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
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
        .Method<&Object::get_name>("get_name")
        .Method<&Object::set_name>("set_name")
        .Method<&Object::set_hideFlags>("set_hideFlags")
        .Method<&Object::ToString>("ToString");
    image.Class<Component, Object>("OxlenEngine", "Component")
        .Constructor<&Component::Construct>()
        .Method<&Component::get_transform>("get_transform")
        .Method<&Component::get_gameObject>("get_gameObject");
    image.Class<Behaviour, Component>("OxlenEngine", "Behaviour").Constructor<&Behaviour::Construct>();
    image.Class<MonoBehaviour, Behaviour>("OxlenEngine", "MonoBehaviour")
        .Constructor<&MonoBehaviour::Construct>();
    image.Class<GameObject, Object>("OxlenEngine", "GameObject", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&GameObject::ConstructWithName>()
        .Constructor<&GameObject::Construct>()
        .Method<&GameObject::Internal_CreateGameObject>("Internal_CreateGameObject", kPrivate)
        .Method<&GameObject::get_transform>("get_transform")
        .Method<&GameObject::get_layer>("get_layer")
        .Method<&GameObject::set_layer>("set_layer")
        .Method<&GameObject::get_active>("get_active")
        .Method<&GameObject::get_activeInHierarchy>("get_activeInHierarchy")
        .Method<&GameObject::get_activeSelf>("get_activeSelf")
        .Method<&GameObject::SetActive>("SetActive")
        .Method<&GameObject::SetActiveRecursively>("SetActiveRecursively");
    image.Class<Transform, Component>("OxlenEngine", "Transform");
    image.Enum<HideFlags>("OxlenEngine", "HideFlags");
    ScriptingClass* exception = script_runtime::ClassOf<ScriptingException>();
    image
        .PlainClass("OxlenEngine", "OxlenException", exception,
                    kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&ScriptingException::Construct>()
        .Constructor<&ScriptingException::ConstructWithMessage>()
        .Constructor<&ScriptingException::ConstructWithInner>();
}
} // namespace OxlenEngine
