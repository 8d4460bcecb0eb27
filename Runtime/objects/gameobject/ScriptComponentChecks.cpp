/*
 * Checks that a script behaviour may be added to a game object and gathers the components its
 * script class requires. PassesScriptChecks runs three steps: the validity of the script asset,
 * the one-per-object rule, then the declared requirements. The third step hands each unmet
 * requirement that resolves to FindComponentsToAdd together with the caller's addList and visited,
 * so one pair of lists serves the whole add. The first refusal ends the run.
 */
#include "Runtime/objects/gameobject/ScriptComponentChecks.h"

#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"

#include <cstring>

namespace
{
// Picks by priority, not only by code: -3 comes before the editor check, and the editor check
// before the other codes. An editor script with code -4 is thus reported as an editor script, not
// as abstract. Every text must keep exactly one %s, which CheckValidity fills with the class name.
const char* InvalidScriptMessage(const ScriptAssetState& state)
{
    if (state.validityCode == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class "
               "defined in the script!";
    if (state.isEditorScript)
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to "
               "be outside the 'Editor' folder.";
    switch (state.validityCode)
    {
    case -5:
        return "Can't add script behaviour %s. The script can't be an interface!";
    case -4:
        return "Can't add script behaviour %s. The script class can't be abstract!";
    case -1:
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has "
               "finished and try again.";
    case -6:
        return "Can't add script behaviour %s. Generic MonoBehaviours are not supported!";
    default:
        return "Can't add script behaviour %s. The script needs to derive from MonoBehaviour!";
    }
}

bool IsScriptBehaviour(int32_t classID)
{
    return IsDerivedFrom(classID, ClassID::MonoBehaviour);
}

// The script-side class of a component: a script behaviour's script class, else that of its engine class.
ScriptingClass* ScriptSideClass(ScriptTypeService& scripts, Component& component)
{
    if (IsScriptBehaviour(component.GetClassID()))
        return scripts.GetBehaviourScriptClass(component);
    return scripts.GetScriptClassOfEngineClass(component.GetClassID());
}

// A null script class counts as not of the type, so callers can pass on a lookup that gave
// nothing.
bool IsOfType(ScriptTypeService& scripts, ScriptingClass* scriptClass, ScriptingClass* type)
{
    return scriptClass != nullptr && scripts.IsScriptClassDerivedFrom(scriptClass, type);
}

// A class derived from the type meets the requirement too. The entries of visited are tried before
// the game object's own components, so either can satisfy it.
bool IsRequirementMet(ScriptTypeService& scripts, GameObject& gameObject,
                      const dynamic_array<ComponentToAdd>& visited, ScriptingClass* type)
{
    for (const ComponentToAdd& entry : visited)
    {
        // An entry without a script class is compared through the script-side class of its engine
        // class.
        ScriptingClass* entryClass = entry.scriptClass != nullptr
                                         ? entry.scriptClass
                                         : scripts.GetScriptClassOfEngineClass(entry.classID);
        if (IsOfType(scripts, entryClass, type))
            return true;
    }
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (IsOfType(scripts, ScriptSideClass(scripts, gameObject.GetComponentAtIndex(i)), type))
            return true;
    }
    return false;
}

bool CheckValidity(ScriptTypeService& scripts, ScriptingClass* scriptClass, EngineString* error)
{
    ScriptAssetState state{};
    // Only a found asset with a nonzero code refuses; a class without a script asset passes.
    if (!scripts.FindScriptAsset(scriptClass, state) || state.validityCode == 0)
        return true;
    if (error != nullptr)
        *error = Format(InvalidScriptMessage(state), scripts.GetScriptClassName(scriptClass));
    return false;
}

// The limit may come from a parent class. If Base allows one instance and A and B derive from it,
// adding B beside A is refused with the longer text, which names Base as the limit; when the
// component present is a Base itself, the shorter text is enough.
bool CheckSingleInstance(ScriptTypeService& scripts, GameObject& gameObject, ScriptingClass* scriptClass,
                         EngineString* error)
{
    ScriptingClass* single = scripts.GetParentTypeDisallowingMultipleInclusion(scriptClass);
    if (single == nullptr)
        return true;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = gameObject.GetComponentAtIndex(i);
        if (!IsScriptBehaviour(component.GetClassID()))
            continue;
        ScriptingClass* present = scripts.GetBehaviourScriptClass(component);
        if (!IsOfType(scripts, present, single))
            continue;
        if (error != nullptr)
        {
            const char* scriptName = scripts.GetScriptClassName(scriptClass);
            const char* presentName = scripts.GetScriptClassName(present);
            if (present == single)
                *error = Format("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                scriptName, gameObject.GetName(), presentName);
            else
                *error =
                    Format("Can't add '%s' to %s because a '%s' is already added to the game object!\nA "
                           "GameObject can only contain one '%s' component",
                           scriptName, gameObject.GetName(), presentName, scripts.GetScriptClassName(single));
        }
        return false;
    }
    return true;
}

// The engine class a required type stands for, or the script behaviour running it; false when the type is a
// script type without a script asset, which is ignored.
bool ResolveRequiredType(ScriptTypeService& scripts, ScriptingClass* type, ComponentToAdd& resolved)
{
    // A type in this namespace resolves to an engine class only if its name belongs to a component
    // class; otherwise it falls through to the script asset lookup like any other type.
    if (std::strcmp(scripts.GetScriptClassNamespace(type), "OxlenEngine") == 0)
    {
        const int32_t classID = GetClassIDFromName(scripts.GetScriptClassName(type));
        if (classID != -1 && IsDerivedFrom(classID, Component::kClassID))
        {
            resolved = {classID, nullptr};
            return true;
        }
    }
    ScriptAssetState state{};
    if (!scripts.FindScriptAsset(type, state))
        return false;
    resolved = {ClassID::MonoBehaviour, type};
    return true;
}

// Null types, types already met and types that resolve to nothing are skipped. One refused
// requirement refuses the whole add, and nothing put into addList or visited by then is taken out
// here.
bool AddDeclaredRequirements(ScriptTypeService& scripts, GameObject& gameObject, ScriptingClass* scriptClass,
                             dynamic_array<ComponentToAdd>& addList, dynamic_array<ComponentToAdd>& visited,
                             EngineString* error)
{
    dynamic_array<ScriptingClass*> types(kMemTempAlloc);
    scripts.GetRequiredComponents(scriptClass, types);
    for (ScriptingClass* type : types)
    {
        if (type == nullptr || IsRequirementMet(scripts, gameObject, visited, type))
            continue;
        ComponentToAdd required{};
        if (!ResolveRequiredType(scripts, type, required))
            continue;
        if (!CheckAbstractRequirement(gameObject, required.classID, error) ||
            !FindComponentsToAdd(gameObject, required.classID, required.scriptClass, addList, visited, error))
            return false;
    }
    return true;
}
} // namespace

bool PassesScriptChecks(GameObject& gameObject, ScriptingClass* scriptClass,
                        dynamic_array<ComponentToAdd>& addList, dynamic_array<ComponentToAdd>& visited,
                        EngineString* error)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    // A null script class passes too, as there is then no script to check.
    if (scripts == nullptr || scriptClass == nullptr)
        return true;
    // The order matters: && stops at the first refusal, so error keeps that check's text, and the
    // lists are not passed on unless the first two checks succeed.
    return CheckValidity(*scripts, scriptClass, error) &&
           CheckSingleInstance(*scripts, gameObject, scriptClass, error) &&
           AddDeclaredRequirements(*scripts, gameObject, scriptClass, addList, visited, error);
}
