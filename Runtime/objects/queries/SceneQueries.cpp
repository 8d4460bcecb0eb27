/*
 * Answers lookups for game objects by tag and for components by class, up the parents or by script
 * class. The tag searches share one scan of the tagged active list, so an object outside that list
 * is not found. Results point to existing objects, and null means no match.
 */
#include "Runtime/objects/queries/SceneQueries.h"

#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// The built-in tag "MainCamera".
constexpr uint16_t kMainCameraTag = 5;

// The first game object of the tagged active list, in reading order, that the test accepts.
template <typename Test> GameObject* FindFirstTagged(Test accepts)
{
    ActiveGameObjectList* tagged = GetActiveGameObjectList(kTaggedActiveGameObjects);
    GameObject* found = nullptr;
    if (tagged == nullptr)
        return nullptr;
    // The callback cannot stop the walk, so once a match is stored the null check skips the test
    // for the remaining objects and keeps the earliest.
    tagged->ForEachInReadingOrder(
        [&](GameObject& gameObject)
        {
            if (found == nullptr && accepts(gameObject))
                found = &gameObject;
        });
    return found;
}
} // namespace

GameObject* FindGameObjectWithTag(uint32_t tag)
{
    return FindFirstTagged([tag](GameObject& gameObject) { return gameObject.GetTag() == tag; });
}

GameObject* FindMainCamera()
{
    return FindFirstTagged(
        [](GameObject& gameObject)
        {
            // Comparing the tag first limits the component lookup to objects that carry it. An
            // object whose camera is missing or disabled is rejected, and the scan goes on to the
            // next.
            if (gameObject.GetTag() != kMainCameraTag)
                return false;
            Behaviour* camera = DynamicCast<Behaviour>(gameObject.FindComponentExact(ClassID::Camera));
            return camera != nullptr && camera->GetEnabled();
        });
}

Component* FindComponentInParents(GameObject& gameObject, int32_t classID)
{
    // Starts at the object itself, so its own component wins over one on a parent, and a nearer
    // parent over a farther one.
    for (GameObject* current = &gameObject; current != nullptr;)
    {
        if (Component* component = current->FindComponentExact(classID))
            return component;
        Transform* transform = current->GetTransformComponent();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

Component* FindComponentOfClassOrScript(GameObject& gameObject, int32_t classID, Object* script)
{
    // The script argument matters only for the MonoBehaviour ID itself; with any other class it is
    // ignored.
    if (classID != ClassID::MonoBehaviour)
        return gameObject.FindComponentDerived(classID);
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    ScriptingClass* scriptClass =
        scripts != nullptr && script != nullptr ? scripts->GetScriptAssetClass(*script) : nullptr;
    // A missing service, a null script or an unresolved class yields no component, rather than an
    // arbitrary script behaviour.
    if (scriptClass == nullptr)
        return nullptr;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = gameObject.GetComponentAtIndex(i);
        if (!IsDerivedFrom(component.GetClassID(), ClassID::MonoBehaviour))
            continue;
        ScriptingClass* present = scripts->GetBehaviourScriptClass(component);
        // A behaviour whose script class is unknown is skipped; otherwise the first fit in
        // component order is returned.
        if (present != nullptr && scripts->IsScriptClassDerivedFrom(present, scriptClass))
            return &component;
    }
    return nullptr;
}
