#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/script/ScriptTypeService.h"

#include <map>
#include <string>
#include <vector>

// A script class of the fake script runtime: a plain record of what the object model asks about it.
struct FakeScriptClass
{
    std::string name;
    std::string nameSpace;
    FakeScriptClass* base = nullptr;
    // Derives from the script-behaviour base.
    bool isScriptBehaviour = false;
    // A script asset holds the class, in this state.
    bool hasAsset = false;
    ScriptAssetState asset{0, false};
    FakeScriptClass* disallowsMultiple = nullptr;
    std::vector<FakeScriptClass*> required;
    // The engine class this script-side class stands for; 0 for a script class.
    int32_t engineClassID = 0;
};

// The one stand-in of the script runtime for the libraries below it. Script classes are the addresses of
// FakeScriptClass records, a type object is the address of its class's record, an engine object's script
// object is the object's own address. Script errors and null-argument errors are recorded, not raised.
class FakeScriptTypeService : public ScriptTypeService
{
public:
    // The class ID of the component AddScriptBehaviour adds (a test's stand-in of the script behaviour).
    int32_t behaviourClassID = ClassID::MonoBehaviour;
    // AddScriptBehaviour refuses with "The script class cannot be added".
    bool refuseScriptBehaviour = false;
    // Every script behaviour answers that it is destroying itself.
    bool destroying = false;
    std::vector<std::string> scriptErrors;
    std::vector<std::string> nullArguments;
    // The class names AddScriptBehaviour was asked for, in order.
    std::vector<std::string> scriptAssetsMade;
    // The script class each script behaviour runs.
    std::map<const Object*, FakeScriptClass*> behaviours;
    // The class each script asset holds.
    std::map<const Object*, FakeScriptClass*> scriptAssets;

    // A script behaviour class held by a script asset, found by its name.
    FakeScriptClass& Script(const std::string& name, FakeScriptClass* base = nullptr)
    {
        FakeScriptClass& script = Record(name);
        script.name = name;
        script.base = base;
        script.isScriptBehaviour = true;
        script.hasAsset = true;
        m_ByName[name] = &script;
        return script;
    }
    // A script class that is no script behaviour and has no script asset.
    FakeScriptClass& PlainClass(const std::string& name)
    {
        FakeScriptClass& plain = Record(name);
        plain.name = name;
        return plain;
    }
    // The script-side class of an engine class, in the engine's namespace.
    FakeScriptClass& EngineType(int32_t classID)
    {
        FakeScriptClass& type = Record(std::string("OxlenEngine.") + GetClassNameFromID(classID));
        type.name = GetClassNameFromID(classID);
        type.nameSpace = "OxlenEngine";
        type.engineClassID = classID;
        m_EngineClasses[classID] = &type;
        return type;
    }

    static ScriptingClass* ClassOf(FakeScriptClass& record)
    {
        return reinterpret_cast<ScriptingClass*>(&record);
    }
    static ScriptingObject* TypeOf(FakeScriptClass& record)
    {
        return reinterpret_cast<ScriptingObject*>(&record);
    }
    ScriptingObject* TypeOfEngineClass(int32_t classID) { return TypeOf(EngineType(classID)); }
    static Object* ObjectOf(ScriptingObject* scriptObject) { return reinterpret_cast<Object*>(scriptObject); }

    ScriptingClass* FindScriptClassByName(const char* className) override
    {
        auto found = m_ByName.find(className);
        return found != m_ByName.end() && found->second->hasAsset ? ClassOf(*found->second) : nullptr;
    }
    bool FindScriptAsset(ScriptingClass* scriptClass, ScriptAssetState& state) override
    {
        state = RecordOf(scriptClass).asset;
        return RecordOf(scriptClass).hasAsset;
    }
    const char* GetScriptClassName(ScriptingClass* scriptClass) override
    {
        return RecordOf(scriptClass).name.c_str();
    }
    const char* GetScriptClassNamespace(ScriptingClass* scriptClass) override
    {
        return RecordOf(scriptClass).nameSpace.c_str();
    }
    bool IsScriptClassDerivedFrom(ScriptingClass* scriptClass, ScriptingClass* base) override
    {
        for (FakeScriptClass* record = &RecordOf(scriptClass); record != nullptr; record = record->base)
        {
            if (ClassOf(*record) == base)
                return true;
        }
        return false;
    }
    bool IsScriptBehaviourClass(ScriptingClass* scriptClass) override
    {
        return RecordOf(scriptClass).isScriptBehaviour;
    }
    ScriptingClass* GetScriptClassOfEngineClass(int32_t classID) override
    {
        auto found = m_EngineClasses.find(classID);
        return found != m_EngineClasses.end() ? ClassOf(*found->second) : nullptr;
    }
    ScriptingClass* ClassFromTypeObject(ScriptingObject* type) override
    {
        return reinterpret_cast<ScriptingClass*>(type);
    }
    ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass) override
    {
        FakeScriptClass* single = RecordOf(scriptClass).disallowsMultiple;
        return single != nullptr ? ClassOf(*single) : nullptr;
    }
    void GetRequiredComponents(ScriptingClass* scriptClass, dynamic_array<ScriptingClass*>& types) override
    {
        for (FakeScriptClass* type : RecordOf(scriptClass).required)
            types.push_back(type != nullptr ? ClassOf(*type) : nullptr);
    }

    ScriptingClass* GetScriptAssetClass(Object& script) override
    {
        return ClassOfEntry(scriptAssets, &script);
    }
    ScriptingClass* GetBehaviourScriptClass(Component& behaviour) override
    {
        return ClassOfEntry(behaviours, &behaviour);
    }
    void SetBehaviourScriptClass(Component& behaviour, ScriptingClass* scriptClass) override
    {
        behaviours[&behaviour] = scriptClass != nullptr ? &RecordOf(scriptClass) : nullptr;
    }
    bool IsBehaviourDestroying(Component&) override { return destroying; }
    EngineString GetBehaviourScriptClassName(Object& behaviour) override
    {
        ScriptingClass* scriptClass = ClassOfEntry(behaviours, &behaviour);
        return scriptClass != nullptr ? EngineString(GetScriptClassName(scriptClass)) : EngineString();
    }
    void SetupClonedBehaviour(Object& copy, const Object& source) override
    {
        auto found = behaviours.find(&source);
        if (found != behaviours.end())
            behaviours[&copy] = found->second;
    }
    Component* AddScriptBehaviour(GameObject& gameObject, ScriptingClass* scriptClass,
                                  EngineString* error) override
    {
        scriptAssetsMade.push_back(RecordOf(scriptClass).name);
        if (refuseScriptBehaviour)
        {
            *error = "The script class cannot be added";
            return nullptr;
        }
        return AddComponentInternal(gameObject, behaviourClassID, scriptClass, error);
    }

    ScriptingObject* GetOrCreateScriptingWrapper(Object& object) override
    {
        return reinterpret_cast<ScriptingObject*>(&object);
    }
    bool IsInstanceOfClass(ScriptingObject* scriptObject, ScriptingClass* scriptClass) override
    {
        Object& object = *ObjectOf(scriptObject);
        const int32_t wanted = RecordOf(scriptClass).engineClassID;
        if (wanted != 0)
            return object.GetClassID() == wanted || IsDerivedFrom(object.GetClassID(), wanted);
        ScriptingClass* behaviourClass = ClassOfEntry(behaviours, &object);
        return behaviourClass != nullptr && IsScriptClassDerivedFrom(behaviourClass, scriptClass);
    }
    ScriptingObject* FindComponentOfClass(GameObject& gameObject, ScriptingClass* scriptClass) override
    {
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            ScriptingObject* component = GetOrCreateScriptingWrapper(gameObject.GetComponentAtIndex(i));
            if (IsInstanceOfClass(component, scriptClass))
                return component;
        }
        return nullptr;
    }

    void RaiseScriptError(const char* message) override { scriptErrors.push_back(message); }
    void RaiseNullArgumentError(const char* argument) override { nullArguments.push_back(argument); }

private:
    FakeScriptClass& Record(const std::string& key) { return m_Classes[key]; }
    static FakeScriptClass& RecordOf(ScriptingClass* scriptClass)
    {
        return *reinterpret_cast<FakeScriptClass*>(scriptClass);
    }
    static ScriptingClass* ClassOfEntry(const std::map<const Object*, FakeScriptClass*>& entries,
                                        const Object* object)
    {
        auto found = entries.find(object);
        return found != entries.end() && found->second != nullptr ? ClassOf(*found->second) : nullptr;
    }

    // Records by key; map nodes keep their addresses.
    std::map<std::string, FakeScriptClass> m_Classes;
    std::map<std::string, FakeScriptClass*> m_ByName;
    std::map<int32_t, FakeScriptClass*> m_EngineClasses;
};
