/*
 * Builds readable texts for objects: a name with its class, and a path through the transform
 * hierarchy. The path functions first reduce their argument to a game object, and an empty path
 * carries through to the quoted form.
 */
#include "Runtime/objects/queries/ObjectDisplayText.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
EngineString ScriptClassNameOf(Object& scriptBehaviour)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    // Without the script service the class name is empty, so a behaviour named Door is shown as
    // "Door ()".
    return scripts != nullptr ? scripts->GetBehaviourScriptClassName(scriptBehaviour) : EngineString();
}

GameObject* GameObjectOf(Object* object)
{
    if (GameObject* gameObject = DynamicCast<GameObject>(object))
        return gameObject;
    if (Component* component = DynamicCast<Component>(object))
        return component->GetGameObject();
    return nullptr;
}
} // namespace

EngineString ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    if (object->IsScriptBehaviour())
        return Format("%s (%s)", object->GetName(), ScriptClassNameOf(*object).c_str());
    EngineString className = EngineString("OxlenEngine.") + object->GetClassName();
    return Format("%s (%s)", object->GetName(), className.c_str());
}

EngineString GetHierarchyPath(Object* object)
{
    GameObject* gameObject = GameObjectOf(object);
    if (gameObject == nullptr)
        return EngineString();
    // Names are collected from the object up and joined from the root down.
    dynamic_array<const char*> names(kMemTempAlloc);
    // Parents are reached through transforms, so an object without one ends the climb after its
    // own name.
    for (GameObject* current = gameObject; current != nullptr;)
    {
        // Only the pointer is kept, so the names must stay unchanged until they are joined below.
        names.push_back(current->GetName());
        Transform* transform = current->GetTransformComponent();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    EngineString path;
    // The index is compared before it is decremented, so the body sees size - 1 down to 0.
    // Collected names Lamp, Room, House become "House/Room/Lamp", with no slash after index 0.
    for (size_t index = names.size(); index-- > 0;)
    {
        path += names[index];
        if (index != 0)
            path += '/';
    }
    return path;
}

EngineString GetHierarchyPathText(Object* object)
{
    EngineString path = GetHierarchyPath(object);
    // A root object with an empty name also ends here, since its path is empty too.
    if (path.empty())
        return path;
    return EngineString("Scene hierarchy path \"") + path + "\"";
}
