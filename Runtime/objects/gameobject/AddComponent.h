#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/script/ScriptTypeService.h"

#include <cstdint>

// The checked way of adding a component from code. A request is refused for a game object being
// destroyed, for a class that is not a component or is abstract, for a class that conflicts with a
// component present or about to be added, for a second instance of a single-instance class and for a
// generated prefab; otherwise every required component that is missing is added first, depth first.
// Refusals write their message into the error text when one is given.

// One component to add: its class and, for a script behaviour, the script class it runs (null otherwise).
struct ComponentToAdd
{
    int32_t classID;
    ScriptingClass* scriptClass;
};

// Adds the component and what it requires; answers the component of the class asked for, or null.
// Components created before a later creation failed stay on the game object.
Component* AddComponentInternal(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                EngineString* error);

// Checks the class against the game object and appends it to the add list after every requirement it
// brings in; `visited` holds every class looked at in this request. Answers false on the first refusal.
bool FindComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                         dynamic_array<ComponentToAdd>& addList, dynamic_array<ComponentToAdd>& visited,
                         EngineString* error);

// An abstract required class cannot be added on its own: refused with the classes that could be added.
bool CheckAbstractRequirement(GameObject& gameObject, int32_t requiredClassID, EngineString* error);

// Produces, attaches, resets and wakes one component of the class; a second Transform is refused, and a
// new transform becomes the game object's only one. Null when it could not be created.
Component* CreateComponent(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                           EngineString* error);
