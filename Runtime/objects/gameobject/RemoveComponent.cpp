#include "Runtime/objects/gameobject/RemoveComponent.h"

#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

bool CanRemoveComponent(Component& component, EngineString* error)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    const int32_t classID = component.GetClassID();
    if (classID == Transform::kClassID)
    {
        if (error != nullptr)
            *error = Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                            gameObject->GetName());
        return false;
    }
    EngineString dependents;
    int32_t sameKind = 0;
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int32_t otherClassID = gameObject->GetComponentClassIDAtIndex(i);
        const ComponentClassSet* requirements = FindRequiredComponents(otherClassID);
        if (requirements != nullptr && requirements->count(classID) != 0)
        {
            if (!dependents.empty())
                dependents += ", ";
            dependents += GetClassNameFromID(otherClassID);
        }
        if (otherClassID == classID)
            ++sameKind;
    }
    if (sameKind < 2 && !dependents.empty())
    {
        if (error != nullptr)
            *error = Format("Can't remove %s because %s depends on it", component.GetClassName(), dependents.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}
