#pragma once
#include <cstdint>

class Component;
class Object;
class GameObject;

// Searches over the scene's game objects.

// The first active tagged game object, in reading order, whose tag is the number; null when none.
GameObject* FindGameObjectWithTag(uint32_t tag);

// The first active game object tagged "MainCamera" whose camera component (exactly the camera class) is
// enabled; null when none.
GameObject* FindMainCamera();

// The first component of exactly the class on the game object, else on its parent's game object, and so
// on up to the root; null when none.
Component* FindComponentInParents(GameObject& gameObject, int32_t classID);

// For a class other than the script behaviour's, the first component deriving from it. For the script
// behaviour's class, the first script behaviour whose script class is the script asset's class or derives
// from it; null without a script asset or when its class is missing.
Component* FindComponentOfClassOrScript(GameObject& gameObject, int32_t classID, Object* script);
