/*
 * Connects engine objects with the script objects that stand for them, in both directions. From an
 * engine object, the cached wrapper is returned or a new one is allocated for the nearest class
 * with a script counterpart and bound under the registry lock. From a script class, the parents
 * are climbed until a name matches an engine class of the right kind. Both directions rely on the
 * ScriptingManager in the manager table and report failure while there is none.
 */
#include "Runtime/Mono/ScriptingWrappers.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstring>

namespace
{
ScriptingManager* FindWrappersScriptingManager()
{
    return static_cast<ScriptingManager*>(FindManagerInTable(kMonoManagerSlot));
}
} // namespace

ScriptingObject* GetOrCreateScriptingWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // Must precede the MonoBehaviour test below: a behaviour that has its instance is answered
    // here, and only one without reaches the null.
    if (ScriptingObject* cached = object->GetCachedScriptObject())
        return cached;
    if (object->GetClassID() == ClassID::MonoBehaviour)
        return nullptr;
    ScriptingObject* wrapper = CreateScriptingObjectForClassID(object->GetClassID());
    if (wrapper == nullptr)
        return nullptr;
    return BindScriptingWrapper(wrapper, object);
}

ScriptingObject* BindScriptingWrapper(ScriptingObject* wrapper, Object* object)
{
    ObjectRegistryLock lock;
    // Checked again under the lock, since another thread may have bound a wrapper after the
    // caller's own check.
    if (ScriptingObject* cached = object->GetCachedScriptObject())
        return cached;
    // Pointer and ID are written before the wrapper is cached on the object, so whoever finds it
    // there finds it complete.
    ScriptingObjectSetCachedPtr(wrapper, object);
    ScriptingObjectSetInstanceID(wrapper, object->GetInstanceID());
    object->SetCachedScriptObject(wrapper);
    return wrapper;
}

ScriptingObject* CreateScriptingObjectForClassID(int32_t classID)
{
    ScriptingManager* manager = FindWrappersScriptingManager();
    if (manager == nullptr)
        return nullptr;
    for (int32_t current = classID; current > 0; current = GetBaseClassID(current))
    {
        // An ID beyond the table has no script class of its own, but its base may have one, so the
        // climb goes on.
        if (static_cast<size_t>(current) >= manager->GetClassIDTableSize())
            continue;
        if (ScriptingClass* scriptClass = manager->GetScriptingClassForClassID(current))
            return ScriptingObjectNew(scriptClass);
    }
    return nullptr;
}

ScriptingObject* GetScriptingWrapperForInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateScriptingWrapper(DereferencePPtr(instanceID));
}

ScriptingObject* GetOrCreateTrackedScriptingObject(ScriptingGCHandle* slot, ScriptingClass* scriptClass)
{
    if (slot == nullptr)
        return nullptr;
    if (*slot != 0)
    {
        // A handle can outlive its target; then it is freed and the slot zeroed before allocating,
        // so a failed allocation leaves an empty slot and not a freed handle.
        if (ScriptingObject* target = ScriptingGCHandleGetTarget(*slot))
            return target;
        ScriptingGCHandleFree(*slot);
        *slot = 0;
    }
    ScriptingObject* scriptObject = ScriptingObjectNew(scriptClass);
    if (scriptObject == nullptr)
        return nullptr;
    *slot = ScriptingGCHandleNew(scriptObject);
    void* slotAddress = slot;
    // Writes the slot's address into the first field after the header, which must therefore be
    // pointer-sized. The slot has to stay at this address for as long as the script object uses
    // it.
    std::memcpy(reinterpret_cast<uint8_t*>(scriptObject) + kScriptingObjectHeaderSize, &slotAddress,
                sizeof(slotAddress));
    return scriptObject;
}

int32_t FindEngineClassIDForScriptClass(ScriptingClass* scriptClass)
{
    ScriptingManager* manager = FindWrappersScriptingManager();
    if (manager == nullptr)
        return -1;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    const bool isScriptBehaviour = ScriptingClassIsSubclassOf(scriptClass, common.monoBehaviour) ||
                                   ScriptingClassIsSubclassOf(scriptClass, common.scriptableObject);
    int32_t candidate = -1;
    for (ScriptingClass* current = scriptClass;
         current != nullptr && ScriptingClassIsSubclassOf(current, common.object);
         current = ScriptingClassGetParent(current))
    {
        const char* name = ScriptingClassGetName(current);
        // Scriptable objects are MonoBehaviours on the engine side. The namespace is compared too,
        // so a game's own class called ScriptableObject is not renamed.
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(ScriptingClassGetNamespace(current), "OxlenEngine") == 0)
            name = "MonoBehaviour";
        const int32_t classID = GetClassIDFromName(name);
        candidate = classID;
        // Guards against chance matches of names: a script called Camera that derives from
        // MonoBehaviour would find an engine class Camera, but that is no MonoBehaviour, so the
        // match is discarded and the climb reaches MonoBehaviour itself.
        if (classID >= 0 && IsDerivedFrom(classID, ClassID::MonoBehaviour) != isScriptBehaviour)
            candidate = -1;
        if (candidate >= 0)
            return candidate;
    }
    return candidate;
}
