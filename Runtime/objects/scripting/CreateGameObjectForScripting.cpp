/*
 * Forwards to CreateGameObject with one component name; the null ends the name list.
 */
#include "Runtime/objects/scripting/CreateGameObjectForScripting.h"

#include "Runtime/objects/gameobject/AddComponentByName.h"

GameObject& CreateGameObjectForScripting(const char* name)
{
    return CreateGameObject(name != nullptr ? name : "New Game Object", "Transform", nullptr);
}
