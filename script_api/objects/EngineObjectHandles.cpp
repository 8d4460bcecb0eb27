#include "script_api/objects/EngineObjectHandles.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine
{
namespace
{
// The field offsets Runtime/Mono asserts for ScriptingEngineObject.
constexpr int32_t kInstanceIDOffset = 16;
constexpr int32_t kCachedPtrOffset = 24;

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
        .Method<&Object::HasNativeObject>("HasNativeObject", kPrivate);
    image.Class<Component, Object>("OxlenEngine", "Component").Constructor<&Component::Construct>();
    image.Class<Behaviour, Component>("OxlenEngine", "Behaviour").Constructor<&Behaviour::Construct>();
    image.Class<MonoBehaviour, Behaviour>("OxlenEngine", "MonoBehaviour")
        .Constructor<&MonoBehaviour::Construct>();
    image.Class<GameObject, Object>("OxlenEngine", "GameObject", kTypeAttributePublic | kTypeAttributeSealed);
    image.Class<Transform, Component>("OxlenEngine", "Transform");
}
} // namespace OxlenEngine
