/*
 * Serves a script's request for a resource by trying the container entries of its path against the
 * wanted class. LoadResourceForScripting checks its inputs and turns the type object into a class,
 * FindResourceOfType does the search, and WaitForProceduralTextures runs last, also after a search
 * that found nothing.
 */
#include "Runtime/serialization/resources/ResourceLoading.h"

#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/serialization/resources/ResourceManager.h"

namespace
{
ScriptingObject* FindResourceOfType(const char* path, ScriptingClass* type, ScriptTypeService& scripts)
{
    ResourceManager* resources = GetResourceManager();
    if (resources == nullptr)
        return nullptr;
    const ResourceManager::Range entries = resources->FindResources(path);
    for (auto entry = entries.first; entry != entries.second; ++entry)
    {
        const int32_t instanceID = entry->second.GetInstanceID();
        // An entry whose object cannot be had is passed over before its dependencies are loaded
        // for nothing.
        if (DereferencePPtr(instanceID) == nullptr)
            continue;
        resources->PreloadDependencies(instanceID);
        // Resolved anew, because loading the dependencies can run other objects' wake-up code; the
        // first result served only as a test.
        Object* object = DereferencePPtr(instanceID);
        ScriptingObject* wrapper = object != nullptr ? scripts.GetOrCreateScriptingWrapper(*object) : nullptr;
        if (wrapper == nullptr)
            continue;
        if (scripts.IsInstanceOfClass(wrapper, type))
            return wrapper;
        // Reached only when the game object itself is not of the type: asking for a component
        // class gives the component, not its owner.
        if (object->GetClassID() == ClassID::GameObject)
        {
            if (ScriptingObject* component =
                    scripts.FindComponentOfClass(static_cast<GameObject&>(*object), type))
                return component;
        }
    }
    return nullptr;
}

void WaitForProceduralTextures()
{
    if (ProceduralTextureWork* procedural = ServiceSlot<ProceduralTextureWork>::Get())
        procedural->WaitForProceduralWork();
}
} // namespace

ScriptingObject* LoadResourceForScripting(const char* path, ScriptingObject* type)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    if (scripts == nullptr)
        return nullptr;
    // Tested after the service, which is needed to raise the error.
    if (type == nullptr)
    {
        scripts->RaiseNullArgumentError("type");
        return nullptr;
    }
    ScriptingObject* found = FindResourceOfType(path, scripts->ClassFromTypeObject(type), *scripts);
    WaitForProceduralTextures();
    return found;
}
