/*
 * Decides whether a component can come off its game object without leaving another component short
 * of one it requires. CanRemoveComponent makes one pass over the object's components, gathering
 * the names of those that require this class and counting those of the same kind, then weighs the
 * two together. It only answers and removes nothing. The helpers supply script classes, both for
 * telling kinds apart and for the name shown in the refusal.
 */
#include "Runtime/objects/gameobject/RemoveComponent.h"

#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// The script class of a script behaviour; null for other components and without a script runtime.
ScriptingClass* BehaviourScriptClass(Component& component)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    if (scripts == nullptr || !IsDerivedFrom(component.GetClassID(), ClassID::MonoBehaviour))
        return nullptr;
    return scripts->GetBehaviourScriptClass(component);
}

// A script behaviour is shown by its script class, other components by their class.
EngineString DisplayName(Component& component)
{
    // A non-null script class means the service exists, so it is used here without another null
    // check.
    if (ScriptingClass* scriptClass = BehaviourScriptClass(component))
        return Format("%s (Script)", ServiceSlot<ScriptTypeService>::Get()->GetScriptClassName(scriptClass));
    return component.GetClassName();
}
} // namespace

bool CanRemoveComponent(Component& component, EngineString* error)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    const int32_t classID = component.GetClassID();
    if (classID == Transform::kClassID)
    {
        if (error != nullptr)
            *error = Format("Can't destroy Transform component of '%s'. If you want to destroy the game "
                            "object, please call 'Destroy' on the game object instead. Destroying the "
                            "transform component is not allowed.",
                            gameObject->GetName());
        return false;
    }
    ScriptingClass* scriptClass = BehaviourScriptClass(component);
    EngineString dependents;
    // The component itself is counted too, so 1 means it is the last of its kind.
    int32_t sameKind = 0;
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int32_t otherClassID = gameObject->GetComponentClassIDAtIndex(i);
        if (FindRequiredComponentClasses(otherClassID).count(classID) != 0)
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += GetClassNameFromID(otherClassID);
        }
        // Script behaviours are of the same kind when they run the same script class.
        if (otherClassID == classID &&
            (scriptClass == nullptr ||
             BehaviourScriptClass(gameObject->GetComponentAtIndex(i)) == scriptClass))
            ++sameKind;
    }
    // With one A on the object and both B and C requiring it, the refusal names "B, C"; with two A
    // components, either may go. Script behaviours known to run different script classes do not
    // stand in for each other.
    if (sameKind < 2 && !dependents.empty())
    {
        if (error != nullptr)
            *error = Format("Can't remove %s because %s depends on it", DisplayName(component).c_str(),
                            dependents.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}
