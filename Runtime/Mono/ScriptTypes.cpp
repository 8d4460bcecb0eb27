/*
 * Answers the object model's questions about script classes, script assets and script behaviours,
 * and adds script behaviours to game objects. Classes are resolved through the scripting manager
 * and the MonoScript assets it knows, while plain class facts come straight from the runtime. The
 * manager is fetched from its slot when needed and not cached, so lookups that depend on it give
 * null or false while the slot is empty. Behaviours arrive as base references and are narrowed by
 * DynamicCast, so other objects get a null, false or empty answer, or are left unchanged.
 */
#include "Runtime/Mono/ScriptTypes.h"

#include "Runtime/Mono/ComponentSearch.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/managers/ManagerTable.h"

namespace
{
// Null while no manager is in the slot, so callers must test the result before using it.
ScriptingManager* FindScriptingManagerOfTypes()
{
    return static_cast<ScriptingManager*>(FindManagerInTable(kMonoManagerSlot));
}

// Null for a null class, for a missing manager and for a class without a script asset; callers
// cannot tell these apart.
MonoScript* FindScriptOfClass(ScriptingClass* scriptClass)
{
    ScriptingManager* manager = FindScriptingManagerOfTypes();
    return manager != nullptr && scriptClass != nullptr ? manager->FindScriptByClass(scriptClass) : nullptr;
}

// A script asset's validity as the add path reads it: script behaviours (and classes accepted as valid) are
// valid; a scriptable object is no script behaviour; the failures keep their own codes.
int32_t ValidityCodeOfScriptType(int32_t scriptType)
{
    // The code 0 means valid here, so both accepted types are folded into it.
    if (scriptType == kScriptTypeMonoBehaviour || scriptType == kScriptTypeAcceptedAsValid)
        return 0;
    if (scriptType == kScriptTypeScriptableObject)
        return kScriptTypeNotDerived;
    return scriptType;
}

class RuntimeScriptTypes final : public ScriptTypeService
{
public:
    ScriptingClass* FindScriptClassByName(const char* className) override
    {
        ScriptingManager* manager = FindScriptingManagerOfTypes();
        // No namespace or assembly goes into this lookup. A null answer can also come from a
        // script that was found but has no class.
        MonoScript* script = manager != nullptr ? manager->FindScriptByClassName(className) : nullptr;
        return script != nullptr ? script->GetScriptClass() : nullptr;
    }
    bool FindScriptAsset(ScriptingClass* scriptClass, ScriptAssetState& state) override
    {
        MonoScript* script = FindScriptOfClass(scriptClass);
        // On false the state is left untouched, so the caller must check the result before reading
        // it.
        if (script == nullptr)
            return false;
        state = {ValidityCodeOfScriptType(script->GetScriptType()), script->IsEditorScript()};
        return true;
    }
    const char* GetScriptClassName(ScriptingClass* scriptClass) override
    {
        return ScriptingClassGetName(scriptClass);
    }
    const char* GetScriptClassNamespace(ScriptingClass* scriptClass) override
    {
        return ScriptingClassGetNamespace(scriptClass);
    }
    bool IsScriptClassDerivedFrom(ScriptingClass* scriptClass, ScriptingClass* base) override
    {
        return ScriptingClassIsSubclassOf(scriptClass, base);
    }
    bool IsScriptBehaviourClass(ScriptingClass* scriptClass) override
    {
        ScriptingManager* manager = FindScriptingManagerOfTypes();
        // The base class is read from the manager, so without one no class counts as a script
        // behaviour.
        return manager != nullptr &&
               ScriptingClassIsSubclassOf(scriptClass, manager->GetCommonClasses().monoBehaviour);
    }
    ScriptingClass* GetScriptClassOfEngineClass(int32_t classID) override
    {
        ScriptingManager* manager = FindScriptingManagerOfTypes();
        // Valid IDs run from 0 to the table size less one: with a table of 100 entries, 99 is
        // looked up, while 100 and -1 give null.
        if (manager == nullptr || classID < 0 ||
            static_cast<size_t>(classID) >= manager->GetClassIDTableSize())
            return nullptr;
        return manager->GetScriptingClassForClassID(classID);
    }
    ScriptingClass* ClassFromTypeObject(ScriptingObject* type) override
    {
        return ScriptingClassFromTypeObject(type);
    }
    ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass) override
    {
        // The :: calls the free function of the same name; without it this method would call
        // itself. The same holds for the other :: calls in this class.
        return FindScriptingManagerOfTypes() != nullptr
                   ? ::GetParentTypeDisallowingMultipleInclusion(scriptClass)
                   : nullptr;
    }
    void GetRequiredComponents(ScriptingClass* scriptClass, dynamic_array<ScriptingClass*>& types) override
    {
        ScriptingArray* required =
            FindScriptingManagerOfTypes() != nullptr ? ::GetRequiredComponents(scriptClass) : nullptr;
        const uint32_t count = ScriptingArrayLength(required);
        // The array holds type objects, which are turned into classes one by one and appended in
        // order; entries already in the caller's list stay.
        for (uint32_t index = 0; index < count; ++index)
            types.push_back(
                ScriptingClassFromTypeObject(ScriptingArrayGetObject(required, static_cast<int32_t>(index))));
    }

    ScriptingClass* GetScriptAssetClass(Object& script) override
    {
        MonoScript* asset = ToMonoScript(&script);
        return asset != nullptr ? asset->GetScriptClass() : nullptr;
    }
    ScriptingClass* GetBehaviourScriptClass(Component& behaviour) override
    {
        MonoBehaviour* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        return scriptBehaviour != nullptr ? scriptBehaviour->GetScriptClass() : nullptr;
    }
    void SetBehaviourScriptClass(Component& behaviour, ScriptingClass* scriptClass) override
    {
        // A component that is no script behaviour is silently left as it is.
        if (MonoBehaviour* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour))
            scriptBehaviour->SetScriptClass(scriptClass);
    }
    bool IsBehaviourDestroying(Component& behaviour) override
    {
        MonoBehaviour* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        // False also for a component that is no script behaviour, so false does not prove that it
        // is one.
        return scriptBehaviour != nullptr && scriptBehaviour->IsDestroying();
    }
    EngineString GetBehaviourScriptClassName(Object& behaviour) override
    {
        MonoBehaviour* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        return scriptBehaviour != nullptr ? scriptBehaviour->GetScriptClassName() : EngineString();
    }
    void SetupClonedBehaviour(Object& copy, const Object& source) override
    {
        MonoBehaviour* copyBehaviour = DynamicCast<MonoBehaviour>(&copy);
        const auto* sourceBehaviour = DynamicCast<MonoBehaviour>(&source);
        // Both objects must be script behaviours; otherwise the copy keeps what it has. The copy
        // does the work and only reads the source.
        if (copyBehaviour != nullptr && sourceBehaviour != nullptr)
            copyBehaviour->SetupClone(*sourceBehaviour);
    }
    Component* AddScriptBehaviour(GameObject& gameObject, ScriptingClass* scriptClass,
                                  EngineString* error) override
    {
        // A class that no script asset stands for yet gets one first, so that the asset is created
        // before the component is added. With an asset already known, none is made, which avoids a
        // second one for the same class.
        if (FindScriptOfClass(scriptClass) == nullptr)
            CreateMonoScriptForClass(scriptClass);
        return AddComponentInternal(gameObject, ClassID::MonoBehaviour, scriptClass, error);
    }

    ScriptingObject* GetOrCreateScriptingWrapper(Object& object) override
    {
        return ::GetOrCreateScriptingWrapper(&object);
    }
    bool IsInstanceOfClass(ScriptingObject* object, ScriptingClass* scriptClass) override
    {
        // A null object is an instance of no class; the test comes first because the class is read
        // from the object.
        return object != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), scriptClass);
    }
    ScriptingObject* FindComponentOfClass(GameObject& gameObject, ScriptingClass* scriptClass) override
    {
        // Checked before the class is converted, since the search below takes the class's type
        // object and not the class itself.
        if (scriptClass == nullptr || FindScriptingManagerOfTypes() == nullptr)
            return nullptr;
        return ScriptingFindComponentOfType(gameObject, ScriptingClassGetTypeObject(scriptClass));
    }

    // The message is passed as an argument and not as the format, so a percent sign in it, as in
    // "100% done", is printed as it stands.
    void RaiseScriptError(const char* message) override { RaiseOxlenException("%s", message); }
    // The argument's name is dropped: the raised exception carries a null message.
    void RaiseNullArgumentError(const char*) override { RaiseNullReferenceWithNullMessage(); }
};
} // namespace

ScriptTypeService& GetScriptTypes()
{
    // Created on the first call and kept until the program ends, so the slot can hold its address
    // without owning it.
    static RuntimeScriptTypes service;
    return service;
}
