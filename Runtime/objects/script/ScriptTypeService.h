#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

class Component;
class GameObject;

// A script class of the script runtime; the object model only passes it along.
class ScriptingClass;

// What a script asset says about the script class it holds.
struct ScriptAssetState
{
    // 0 valid; -1 not compiled; -3 class name differs from the file name; -4 abstract; -5 interface;
    // -6 generic; any other non-zero value: not derived from the script behaviour base.
    int32_t validityCode;
    bool isEditorScript;
};

// What the object model (adding, removing, destroying and cloning components, the scripting helpers) and
// resource loading ask of the script runtime about script classes, script assets and script behaviours.
// The script runtime integration installs its service when the runtime starts and removes it when it shuts
// down. Without a service there are no scripts: no name or type is a script, script behaviours pass the
// script checks, no script error is raised and no script object exists.
class ScriptTypeService
{
public:
    virtual ~ScriptTypeService() = default;

    // Script classes.
    // The script class of the script asset named so; null when there is none.
    virtual ScriptingClass* FindScriptClassByName(const char* className) = 0;
    // The script asset of the class; false when it has none.
    virtual bool FindScriptAsset(ScriptingClass* scriptClass, ScriptAssetState& state) = 0;
    virtual const char* GetScriptClassName(ScriptingClass* scriptClass) = 0;
    virtual const char* GetScriptClassNamespace(ScriptingClass* scriptClass) = 0;
    // True when the class is the base or derives from it.
    virtual bool IsScriptClassDerivedFrom(ScriptingClass* scriptClass, ScriptingClass* base) = 0;
    // Whether the class derives from the script-behaviour base class.
    virtual bool IsScriptBehaviourClass(ScriptingClass* scriptClass) = 0;
    // The script-side class of an engine class; null when it has none.
    virtual ScriptingClass* GetScriptClassOfEngineClass(int32_t classID) = 0;
    // The script class a type object stands for; null when it stands for none.
    virtual ScriptingClass* ClassFromTypeObject(ScriptingObject* type) = 0;
    // The type the class inherits its one-per-game-object attribute from; null when it has none.
    virtual ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass) = 0;
    // The component types the class declares as required, in order; a type without a class is null.
    virtual void GetRequiredComponents(ScriptingClass* scriptClass,
                                       dynamic_array<ScriptingClass*>& types) = 0;

    // Script assets and script behaviours.
    // The class a script asset holds; null when the object is no script asset or its class is missing.
    virtual ScriptingClass* GetScriptAssetClass(Object& script) = 0;
    // The script class a script behaviour runs; null when it has none.
    virtual ScriptingClass* GetBehaviourScriptClass(Component& behaviour) = 0;
    // Attaches the script class to a new script behaviour; the behaviour may be destroyed by it.
    virtual void SetBehaviourScriptClass(Component& behaviour, ScriptingClass* scriptClass) = 0;
    // Set while the script behaviour is inside its own destruction.
    virtual bool IsBehaviourDestroying(Component& behaviour) = 0;
    // The class name of a script behaviour's script; empty when it has none.
    virtual EngineString GetBehaviourScriptClassName(Object& behaviour) = 0;
    // Gives a freshly produced copy of a script behaviour its source's script, before the data is copied.
    virtual void SetupClonedBehaviour(Object& copy, const Object& source) = 0;
    // Makes sure a script asset exists for the class (created when missing), then adds a script behaviour
    // (class 114) of that class through the checked add path. Answers the behaviour, or null with the
    // refusal in the error text.
    virtual Component* AddScriptBehaviour(GameObject& gameObject, ScriptingClass* scriptClass,
                                          EngineString* error) = 0;

    // Script objects.
    // The object's script-side object: the cached one, else one made now.
    virtual ScriptingObject* GetOrCreateScriptingWrapper(Object& object) = 0;
    // Whether the script object's class is the class or derives from it.
    virtual bool IsInstanceOfClass(ScriptingObject* object, ScriptingClass* scriptClass) = 0;
    // The script object of the game object's first component of the class; null when none has it.
    virtual ScriptingObject* FindComponentOfClass(GameObject& gameObject, ScriptingClass* scriptClass) = 0;

    // Raising in the script that called into the engine; neither returns to the caller when a script runs.
    virtual void RaiseScriptError(const char* message) = 0;
    // The script runtime's null-argument error for the named argument.
    virtual void RaiseNullArgumentError(const char* argument) = 0;
};
