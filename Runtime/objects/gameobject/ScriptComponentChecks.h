#pragma once
#include "Runtime/objects/gameobject/AddComponent.h"

// The further checks of adding a script behaviour running the script class: the script must be valid and
// outside the editor folder, its one-per-game-object type must not be present yet, and the components the
// script declares as required are brought into the add list. Refusals write their message into the error
// text when one is given. Without a script runtime there is nothing to check.
bool PassesScriptChecks(GameObject& gameObject, ScriptingClass* scriptClass,
                        dynamic_array<ComponentToAdd>& addList, dynamic_array<ComponentToAdd>& visited,
                        EngineString* error);
