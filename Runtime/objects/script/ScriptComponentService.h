#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

class Component;
// A class of the script runtime; the object model only passes it around.
class ScriptingClass;

// What a script asset says about the script class it holds.
struct ScriptAssetState
{
    // 0 valid; -1 not compiled; -3 class name differs from the file name; -4 abstract; -5 interface;
    // -6 generic; any other non-zero value: not derived from the script behaviour base.
    int32_t validityCode;
    bool isEditorScript;
};

// What adding, removing and destroying components ask of the script runtime. The script runtime
// integration installs its service when the runtime starts and removes it when it shuts down; without a
// service there are no scripts: no name is a script, and script behaviours pass no script checks.
class ScriptComponentService
{
public:
    virtual ~ScriptComponentService() = default;

    // The script class of the script asset named so; null when there is none.
    virtual ScriptingClass* FindScriptClassByName(const char* className) = 0;
    // The script asset of the class; false when it has none.
    virtual bool FindScriptAsset(ScriptingClass* scriptClass, ScriptAssetState& state) = 0;
    virtual const char* GetScriptClassName(ScriptingClass* scriptClass) = 0;
    virtual const char* GetScriptClassNamespace(ScriptingClass* scriptClass) = 0;
    // True when the class is the base or derives from it.
    virtual bool IsScriptClassDerivedFrom(ScriptingClass* scriptClass, ScriptingClass* base) = 0;
    // The script-side class of an engine class; null when it has none.
    virtual ScriptingClass* GetScriptClassOfEngineClass(int32_t classID) = 0;
    // The script class a script behaviour runs; null when it has none.
    virtual ScriptingClass* GetBehaviourScriptClass(Component& behaviour) = 0;
    // Attaches the script class to a new script behaviour; the behaviour may be destroyed by it.
    virtual void SetBehaviourScriptClass(Component& behaviour, ScriptingClass* scriptClass) = 0;
    // Set while the script behaviour is inside its own destruction.
    virtual bool IsBehaviourDestroying(Component& behaviour) = 0;
    // The type the class inherits its one-per-game-object attribute from; null when it has none.
    virtual ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass) = 0;
    // The component types the class declares as required, in order; a type without a class is null.
    virtual void GetRequiredComponents(ScriptingClass* scriptClass,
                                       dynamic_array<ScriptingClass*>& types) = 0;
};
