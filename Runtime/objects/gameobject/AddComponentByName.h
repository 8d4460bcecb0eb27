#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/gameobject/GameObject.h"

#include <cstdint>

// Adding components and creating game objects from component names. A name is an engine component class
// (with or without the "OxlenEngine." prefix) or the class name of a script, which is added as a script
// behaviour; the name lists end with null.

// Adds the named component through the checked add path; null with the reason in the error text on refusal.
Component* AddComponentByName(GameObject& gameObject, const char* className, EngineString* error);

// Adds each named component in order and reports each failure as an error. A null first name adds nothing.
void AddComponentsByName(GameObject& gameObject, const char* firstName, ...);

// A new, registered, named and active game object, to which the named components are then added.
GameObject& CreateGameObject(const char* name, const char* firstComponentName, ...);

// As CreateGameObject, with the hide flags set right after registration; with `activate` clear the game
// object stays inactive.
GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* firstComponentName, ...);
