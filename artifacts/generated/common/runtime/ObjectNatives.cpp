#include "artifacts/generated/common/runtime/ObjectNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/scripting/CreateGameObjectForScripting.h"

namespace object_natives
{
ScriptingString* GetName(ScriptingObject* self)
{
    return ScriptingStringNew(ScriptingObjectToObject<Object>(self)->GetName());
}

void SetName(ScriptingObject* self, BindingString name)
{
    Object* object = ScriptingObjectToObject<Object>(self);
    object->SetName(BindingString::ToUtf8(name).c_str());
}

void SetHideFlags(ScriptingObject* self, int32_t flags)
{
    ScriptingObjectToObject<Object>(self)->SetHideFlags(static_cast<uint32_t>(flags));
}

ScriptingString* ToString(ScriptingObject* self)
{
    return ScriptingStringNew(ObjectToString(ScriptingObjectGetCachedPtr(self)).c_str());
}

ScriptingObject* GetTransform(ScriptingObject* self)
{
    GameObject* gameObject = ScriptingObjectToObject<Component>(self)->GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentCount() == 0)
        RaiseOxlenException("The component is not attached to any game object!");
    return GetOrCreateScriptingWrapper(&gameObject->GetComponentAtIndex(0));
}

ScriptingObject* GetGameObject(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(ScriptingObjectToObject<Component>(self)->GetGameObject());
}
void CreateGameObject(ScriptingObject* self, BindingString name)
{
    EngineString text = BindingString::ToUtf8(name);
    GameObject& gameObject =
        CreateGameObjectForScripting(BindingString::IsNull(name) ? nullptr : text.c_str());
    BindScriptingWrapper(self, &gameObject);
}

ScriptingObject* GameObjectGetTransform(ScriptingObject* self)
{
    GameObject* gameObject = ScriptingObjectToObject<GameObject>(self);
    if (gameObject->GetComponentCount() == 0)
        return nullptr;
    return GetOrCreateScriptingWrapper(&gameObject->GetComponentAtIndex(0));
}

int32_t GetLayer(ScriptingObject* self)
{
    return static_cast<int32_t>(ScriptingObjectToObject<GameObject>(self)->GetLayer());
}

void SetLayer(ScriptingObject* self, int32_t layer)
{
    ScriptingObjectToObject<GameObject>(self)->SetLayer(static_cast<uint32_t>(layer));
}

bool IsActiveInHierarchy(ScriptingObject* self)
{
    return ScriptingObjectToObject<GameObject>(self)->IsActiveInHierarchy();
}

bool IsSelfActive(ScriptingObject* self)
{
    return ScriptingObjectToObject<GameObject>(self)->IsSelfActive();
}

void SetActive(ScriptingObject* self, bool active)
{
    ScriptingObjectToObject<GameObject>(self)->SetActive(active);
}

void SetActiveRecursively(ScriptingObject* self, bool active)
{
    ScriptingObjectToObject<GameObject>(self)->SetActiveRecursively(active);
}
} // namespace object_natives
