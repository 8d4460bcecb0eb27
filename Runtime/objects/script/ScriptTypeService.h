#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

class Component;
class GameObject;

// A script class of the script runtime; the object model only passes it along.
class ScriptingClass;

// What the object model's scripting helpers ask of the script runtime about script types and script
// behaviours. The script runtime integration installs its service when the runtime starts and removes it
// when it shuts down; without a service no script code runs, so no script type reaches the helpers.
class ScriptTypeService
{
public:
    virtual ~ScriptTypeService() = default;

    // The script class a type object stands for; null when it stands for none.
    virtual ScriptingClass* ClassFromTypeObject(ScriptingObject* type) = 0;
    // Whether the class derives from the script-behaviour base class.
    virtual bool IsScriptBehaviourClass(ScriptingClass* scriptClass) = 0;
    virtual const char* GetClassName(ScriptingClass* scriptClass) = 0;
    // Makes sure a script asset exists for the class (created when missing), then adds a script behaviour
    // (class 114) of that class through the checked add path. Answers the behaviour, or null with the
    // refusal in the error text.
    virtual Component* AddScriptBehaviour(GameObject& gameObject, ScriptingClass* scriptClass,
                                          EngineString* error) = 0;
    // The object's script-side object: the cached one, else one made now.
    virtual ScriptingObject* GetOrCreateScriptingWrapper(Object& object) = 0;
    // The class name of a script behaviour's script; empty when it has none.
    virtual EngineString GetScriptClassName(Object& scriptBehaviour) = 0;
    // Raises a script error with the message in the script that called into the engine.
    virtual void RaiseScriptError(const char* message) = 0;
    // Raises the script runtime's null-argument error for the named argument.
    virtual void RaiseNullArgumentError(const char* argument) = 0;
    // Whether the script object's class is the class or derives from it.
    virtual bool IsInstanceOfClass(ScriptingObject* object, ScriptingClass* scriptClass) = 0;
    // The script object of the game object's first component of the class; null when none has it.
    virtual ScriptingObject* FindComponentOfClass(GameObject& gameObject, ScriptingClass* scriptClass) = 0;
};
