#pragma once
#include "Runtime/objects/Object.h"

class GameObject;

// The native side of a script's request to add a component of a type: a script behaviour class gets a
// script behaviour, any other class must name a registered engine class. Answers the script object of the
// new component, or null after reporting why none was added.
ScriptingObject* AddComponentForScripting(GameObject& gameObject, ScriptingObject* type);
