#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/gameobject/GameObject.h"

// Destroys an object now; every refusal is reported (mode 1), nothing is returned. A component leaves its
// game object first (refused while its game object is being activated or destroyed, while immediate
// destroys are forbidden, and, without force, when another component depends on it or it is the
// transform); a game object takes its whole hierarchy with it; any other object is destroyed, except an
// asset bundle. Null does nothing.
void DestroyObjectImmediate(Object* object, bool force);

// Tears down a game object and all its descendants: deactivated, marked as being destroyed, taken from its
// parent, then handed to deletion batches of at most 256 objects, children before parents and each game
// object's components before it.
void DestroyGameObjectHierarchy(GameObject& root);

// Destroys the object (without force) through the delayed call manager once the time has passed; a null
// object is scheduled under ID 0.
void DestroyObjectDelayed(Object* object, float seconds);
