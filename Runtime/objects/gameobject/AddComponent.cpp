/*
 * Adds components in two stages: a recursive check collects what has to be created, then the
 * collected entries are created in order. Requirements precede the component that needs them, so
 * the one asked for comes last and its creation gives the result. A refusal in the first stage
 * means that no component is created here. In the second stage, attaching and waking can destroy
 * the objects involved, so they are looked up by instance ID before they are used again.
 */
#include "Runtime/objects/gameobject/AddComponent.h"

#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/gameobject/ScriptComponentChecks.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// Hide flag of objects generated from a prefab, which only an asset postprocessor may change.
constexpr uint32_t kHideFlagGeneratedPrefab = 8;

// Replaces the earlier text instead of appending to it. A null target drops the message, so
// callers need no test of their own.
void SetError(EngineString* error, const EngineString& message)
{
    if (error != nullptr)
        *error = message;
}

// A class without a record counts as not abstract.
bool IsAbstractClass(int32_t classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    return record != nullptr && record->isAbstract;
}

// The first class of the set from which an entry of the list derives; -1 when none.
int32_t FindBaseOfAnyEntry(const dynamic_array<ComponentToAdd>& entries, const ComponentClassSet& bases)
{
    // The answer is the matching base from the set, not the entry's own class, so the conflict
    // message names that base. With several matches, the earliest entry wins, then the lowest
    // class ID.
    for (const ComponentToAdd& entry : entries)
    {
        for (int32_t base : bases)
        {
            if (IsDerivedFrom(entry.classID, base))
                return base;
        }
    }
    return -1;
}

bool AnyEntryDerivedFrom(const dynamic_array<ComponentToAdd>& entries, int32_t base)
{
    for (const ComponentToAdd& entry : entries)
    {
        if (IsDerivedFrom(entry.classID, base))
            return true;
    }
    return false;
}

bool IsGeneratedPrefab(const GameObject& gameObject)
{
    // Both conditions are needed: the flag on a game object that is not persistent does not block
    // the add.
    return gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagGeneratedPrefab) != 0;
}
} // namespace

// True means that the class is not abstract and the normal check may go on. Otherwise the
// candidates are joined into the message: two classes A and B give "of type 'A' or 'B'".
bool CheckAbstractRequirement(GameObject& gameObject, int32_t required, EngineString* error)
{
    if (!IsAbstractClass(required))
        return true;
    dynamic_array<int32_t> candidates(kMemTempAlloc);
    FindDerivedClassIDs(required, candidates, true);
    EngineString names;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (i != 0)
            names += " or ";
        names += Format("'%s'", GetClassNameFromID(candidates[i]));
    }
    SetError(
        error,
        Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
               names.c_str(), gameObject.GetName()));
    return false;
}

Component* AddComponentInternal(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                EngineString* error)
{
    dynamic_array<ComponentToAdd> addList(kMemDefault);
    dynamic_array<ComponentToAdd> visited(kMemDefault);
    // The visited list serves only this check; creation reads the add list alone.
    if (!FindComponentsToAdd(gameObject, classID, scriptClass, addList, visited, error))
        return nullptr;
    Component* created = nullptr;
    // Taken while the game object is surely alive, because the reference must not be used to ask
    // once it has been destroyed.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    for (const ComponentToAdd& toAdd : addList)
    {
        // An earlier component's awake may have destroyed the game object.
        if (!IsInstanceIDRegistered(gameObjectID))
            return nullptr;
        EngineString creationError;
        // A failed creation does not end the loop; later entries are still tried. The result is
        // overwritten each time, so what remains belongs to the last entry, the class asked for.
        created = CreateComponent(gameObject, toAdd.classID, toAdd.scriptClass, &creationError);
        // Appending keeps the messages of several failed entries together, and a success adds
        // nothing to the text.
        if (error != nullptr)
            *error += creationError;
    }
    return created;
}

// Works depth first. By the rule tables, FlareLayer on an object with neither a camera nor a
// transform visits FlareLayer, Camera, Transform, and the add list becomes Transform, Camera,
// FlareLayer. After a refusal both lists may be partly filled and must not be used for creation.
bool FindComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                         dynamic_array<ComponentToAdd>& addList, dynamic_array<ComponentToAdd>& visited,
                         EngineString* error)
{
    const char* className = GetClassNameFromID(classID);
    const char* gameObjectName = gameObject.GetName();
    if (gameObject.IsBeingDestroyed())
    {
        SetError(error, "Can't add component to object that is being destroyed.");
        return false;
    }
    if (!IsDerivedFrom(classID, Component::kClassID))
    {
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", className));
        return false;
    }
    if (Component* existing = gameObject.FindConflictingComponent(classID))
    {
        SetError(error, Format("Can't add component '%s' to %s because it conflicts with the existing '%s' "
                               "derived component!",
                               className, gameObjectName, existing->GetClassName()));
        return false;
    }
    // Covers components that are not on the game object yet but belong to the same request. The
    // class itself is not in the visited list at this point, so a rule that names its own class
    // does not refuse the first one.
    if (const int32_t conflict = FindBaseOfAnyEntry(visited, FindConflictingComponentClasses(classID));
        conflict != -1)
    {
        SetError(
            error,
            Format("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                   className, gameObjectName, GetClassNameFromID(conflict)));
        return false;
    }
    // The count includes derived components, while the permission is looked up for exactly this
    // class.
    if (gameObject.CountDerivedComponents(classID) != 0 && !AllowsMultipleComponentsOfClass(classID))
    {
        SetError(error, Format("Can't add component '%s' to %s because such a component is already added to "
                               "the game object!",
                               className, gameObjectName));
        return false;
    }
    if (IsGeneratedPrefab(gameObject))
    {
        SetError(error, Format("Can't add component '%s' to %s because the game object is a generated prefab "
                               "and can only be modified through an AssetPostprocessor.",
                               className, gameObjectName));
        return false;
    }
    if (IsAbstractClass(classID))
    {
        SetError(error, Format("Cannot add component of type '%s' because it is abstract. Add component of "
                               "type that is derived from '%s' instead.",
                               className, className));
        return false;
    }
    // Entered before the requirements are followed, so two classes that require each other do not
    // recurse forever: the second finds the first here and skips it.
    visited.push_back({classID, scriptClass});
    // The loop holds a reference into the rule table while the recursion may enter further
    // classes. That works because inserting into a std::map does not move its existing elements.
    for (int32_t required : FindRequiredComponentClasses(classID))
    {
        // A derived component satisfies the requirement, whether it is already present or only
        // visited in this request.
        if (gameObject.FindComponentDerived(required) != nullptr || AnyEntryDerivedFrom(visited, required))
            continue;
        // The abstract check runs first because its message lists classes that could be added,
        // which the general refusal does not.
        if (!CheckAbstractRequirement(gameObject, required, error) ||
            !FindComponentsToAdd(gameObject, required, nullptr, addList, visited, error))
            return false;
    }
    // Runs once the engine requirements are in the add list and before the behaviour itself is.
    if (classID == ClassID::MonoBehaviour &&
        !PassesScriptChecks(gameObject, scriptClass, addList, visited, error))
        return false;
    addList.push_back({classID, scriptClass});
    return true;
}

Component* CreateComponent(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                           EngineString* error)
{
    // Only an exact Transform is refused here. A derived transform class may still be added beside
    // a plain one, and the uniqueness step below then settles which remains.
    if (classID == Transform::kClassID && gameObject.FindComponentExact(Transform::kClassID) != nullptr)
    {
        SetError(error,
                 Format("Can't add a %s component because one is already added.", Transform::kClassName));
        return nullptr;
    }
    Object* produced = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        SetError(error, Format("Can't add component because the component '%s' can't be produced.",
                               GetClassNameFromID(classID)));
        return nullptr;
    }
    // The cast is unchecked, so the class must derive from Component; FindComponentsToAdd has
    // ensured that for entries of the add list.
    Component* component = static_cast<Component*>(produced);
    component->Reset();
    // Its awake, and a script behaviour's script when assigned, may destroy the component or its game
    // object: then the add answers null and touches neither again.
    const int32_t instanceID = component->GetInstanceID();
    // This is the game object's own member, not the free function of the same name above, so the
    // checks are not run again.
    gameObject.AddComponentInternal(component);
    if (!IsInstanceIDRegistered(instanceID))
        return nullptr;
    if (IsDerivedFrom(classID, ClassID::MonoBehaviour))
    {
        if (ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get())
            scripts->SetBehaviourScriptClass(*component, scriptClass);
        if (!IsInstanceIDRegistered(instanceID))
            return nullptr;
    }
    // The second reset runs with the component attached and, for a script behaviour, after the
    // script class step, neither of which held at the first one.
    component->Reset();
    component->ResetOnAdd();
    if (IsTransformClassID(classID))
        gameObject.EnsureUniqueTransform(classID == Transform::kClassID, true);
    // Components added from code are woken as cloned ones are.
    component->AwakeFromLoad(kAwakeCloned);
    // Waking may destroy the component too, so the pointer is handed out only while its ID is
    // still registered.
    return IsInstanceIDRegistered(instanceID) ? component : nullptr;
}
