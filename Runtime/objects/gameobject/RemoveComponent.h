#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/gameobject/Component.h"

// Whether the component may be taken off its game object: not a Transform, and not the last component of
// its class that another component of the game object requires. A refusal writes its reason into the
// error text when one is given (a detached or unlisted component is refused without one); success empties
// it.
bool CanRemoveComponent(Component& component, EngineString* error);
