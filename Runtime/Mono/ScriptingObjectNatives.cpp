/*
 * Implements creating, destroying and searching engine objects on behalf of scripts. A scriptable
 * object is a MonoBehaviour without a game object: the three creation paths differ in how they
 * find the script class, then each produces a behaviour, gives it the class or script and calls
 * ResetAndAwake, in that order. Destruction resolves an instance ID and hands the object to the
 * delayed destroyer. The search gathers candidates by engine class and narrows them by visibility
 * and script class. The natives at the end only unpack script arguments and forward to these
 * functions.
 */
#include "Runtime/Mono/ScriptingObjectNatives.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// Hidden from the scripts' searches.
constexpr uint32_t kHideFromSearches = 4;

// The static cast relies on the class ID asked for being MonoBehaviour's own. The result can be
// null, which each caller checks.
MonoBehaviour* ProduceScriptBehaviour()
{
    return static_cast<MonoBehaviour*>(
        ProduceObject(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Disables every behaviour among the game object's components; the count is read again after each call.
void DisableBehaviours(GameObject& gameObject)
{
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        if (Behaviour* behaviour = DynamicCast<Behaviour>(&gameObject.GetComponentAtIndex(index)))
            behaviour->SetEnabled(false);
}

bool IsVisibleToSearch(Object& object)
{
    // These two tests apply to every kind of object, so they come before the tests by class.
    if ((object.GetHideFlags() & kHideFromSearches) != 0 || object.IsPersistent())
        return false;
    if (GameObject* gameObject = DynamicCast<GameObject>(&object))
        return gameObject->IsActiveInHierarchy();
    // Must precede the component test: a scriptable object is a MonoBehaviour, hence a component,
    // but has no game object and would be rejected there.
    if (MonoBehaviour* behaviour = DynamicCast<MonoBehaviour>(&object))
        if (behaviour->GetScriptType() == kScriptTypeScriptableObject)
            return true;
    if (Component* component = DynamicCast<Component>(&object))
        return component->GetGameObject() != nullptr && component->GetGameObject()->IsActiveInHierarchy();
    // Objects that are neither game objects nor components have no active state to check.
    return true;
}
} // namespace

void CreateScriptableObjectFromNew(ScriptingObject* instance)
{
    // A nonzero ID shows that an engine object is already bound; going on would attach a second
    // behaviour to the same instance.
    if (ScriptingObjectGetInstanceID(instance) != 0)
        return;
    ScriptingClass* scriptClass = ScriptingObjectGetClass(instance);
    const char* namespaceName = ScriptingClassGetNamespace(scriptClass);
    const char* className = ScriptingClassGetName(scriptClass);
    // The dot appears only with a namespace: "Game" and "Item" give "Game.Item must be
    // instantiated", while an empty namespace gives just "Item". The warning does not stop the
    // creation.
    ReportString(
        Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of "
               "new %s.",
               namespaceName, namespaceName[0] != '\0' ? "." : "", className, className)
            .c_str(),
        kReportWarning);
    MonoBehaviour* behaviour = ProduceScriptBehaviour();
    if (behaviour == nullptr)
        return;
    // Passing the instance makes the behaviour adopt the object the script is constructing; the
    // overload without it, used for creation by type, has none to adopt.
    behaviour->SetScriptClass(scriptClass, instance);
    behaviour->ResetAndAwake();
}

ScriptingObject* CreateScriptableObjectByName(const char* className)
{
    MonoScript* script = GetScriptingManager().FindScriptByClassName(className);
    if (script == nullptr)
    {
        ErrorString(
            Format("Instance of %s couldn't be created because there is no script with that name.", className)
                .c_str());
        return nullptr;
    }
    // The three checks go from the general to the particular, so the error names the first reason:
    // no such script, wrong kind of script, then a script without a class.
    if (script->GetScriptType() != kScriptTypeScriptableObject)
    {
        ErrorString(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                           "ScriptableObject.",
                           className)
                        .c_str());
        return nullptr;
    }
    if (script->GetScriptClass() == nullptr)
    {
        ErrorString(
            Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                   className)
                .c_str());
        return nullptr;
    }
    MonoBehaviour* behaviour = ProduceScriptBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    // Binds through the script asset's ID, whereas creation by type sets the class directly and
    // needs no asset. Either must come before ResetAndAwake, which works on the behaviour as set
    // up so far.
    behaviour->SetScript(script->GetInstanceID());
    behaviour->ResetAndAwake();
    return behaviour->GetInstance();
}

ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* type)
{
    ScriptingClass* scriptClass = ScriptingClassFromTypeObject(type);
    // Unlike creation by name, failures here are silent: the caller gets null and no error is
    // logged.
    if (scriptClass == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = ProduceScriptBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScriptClass(scriptClass);
    behaviour->ResetAndAwake();
    return behaviour->GetInstance();
}

void DestroyObjectFromScript(int32_t instanceID, float delay)
{
    Object* object = DereferencePPtr(instanceID);
    // An ID that leads to no object is ignored, so destroying the same object again after it is
    // gone does nothing.
    if (object == nullptr)
        return;
    // With a positive delay, say 2.5, this block is skipped and the object stays enabled while it
    // waits.
    if (delay <= 0.0f)
    {
        if (Behaviour* behaviour = DynamicCast<Behaviour>(object))
            behaviour->SetEnabled(false);
        else if (GameObject* gameObject = DynamicCast<GameObject>(object))
        {
            DisableBehaviours(*gameObject);
            if (Transform* transform = gameObject->GetTransformComponent())
                for (size_t child = 0; child < transform->GetChildCount(); ++child)
                    if (GameObject* childObject = transform->GetChild(child).GetGameObject())
                        DisableBehaviours(*childObject);
        }
    }
    // Reached for every delay: the block above only disables, and the destruction itself is left
    // to this call.
    DestroyObjectDelayed(object, delay);
}

ScriptingArray* FindAllObjectsOfType(ScriptingObject* type)
{
    ScriptingClass* requested = ScriptingClassFromTypeObject(type);
    if (requested == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int32_t classID = FindEngineClassIDForScriptClass(requested);
    if (classID < 0)
    {
        ErrorString(
            Format("FindAllObjectsOfType: The type has to be derived from OxlenEngine.Object. Type is %s.",
                   ScriptingClassGetName(requested))
                .c_str());
        return nullptr;
    }
    dynamic_array<Object*> objects(kMemTempAlloc);
    // A coarse selection: every class derived from MonoBehaviour in scripts maps to the same
    // engine class, so a search for one of them gets all script behaviours here. The subclass test
    // in the loop then picks the right ones.
    FindObjectsOfClass(classID, objects, true);
    dynamic_array<ScriptingObject*> wrappers(kMemTempAlloc);
    for (Object* object : objects)
    {
        // Tested before the wrapper is fetched, so that no wrapper is created for an object the
        // scripts may not see.
        if (!IsVisibleToSearch(*object))
            continue;
        ScriptingObject* wrapper = GetOrCreateScriptingWrapper(object);
        // The wrapper is null for a script behaviour without an instance, among other cases; such
        // objects are left out.
        if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), requested))
            wrappers.push_back(wrapper);
    }
    // The array's length is fixed at creation, which is why the matches are collected first.
    // Without matches the result is an empty array, not null; null is kept for invalid types.
    ScriptingArray* result =
        ScriptingArrayNew(requested, sizeof(ScriptingObject*), static_cast<uint32_t>(wrappers.size()));
    for (size_t index = 0; index < wrappers.size(); ++index)
        ScriptingArraySetObject(result, static_cast<int32_t>(index), wrappers[index]);
    return result;
}

void ScriptableObject_Internal_CreateScriptableObject(ScriptingObject* self)
{
    CreateScriptableObjectFromNew(self);
}

ScriptingObject* ScriptableObject_CreateInstance(ScriptingString* className)
{
    // The converted text is a temporary that lives until the end of this full expression, so its
    // characters stay valid throughout the call.
    return CreateScriptableObjectByName(BindingString::ToUtf8({className}).c_str());
}

ScriptingObject* ScriptableObject_CreateInstanceFromType(ScriptingObject* type)
{
    return CreateScriptableObjectFromType(type);
}

void Object_Destroy(ScriptingObject* object, float delay)
{
    DestroyObjectFromScript(ScriptingObjectGetInstanceID(object), delay);
}

void Object_DestroyImmediate(ScriptingObject* object, bool)
{
    // Works on the pointer cached in the script object, where Object_Destroy goes through the
    // instance ID and a fresh lookup.
    DestroyObjectImmediate(ScriptingObjectGetCachedPtr(object), false);
}

ScriptingArray* Object_FindObjectsOfType(ScriptingObject* type)
{
    return FindAllObjectsOfType(type);
}
