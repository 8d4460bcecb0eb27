#pragma once
#include "Runtime/foundation/math/AABB.h"

class GameObject;

// The world bounds of the game object's renderer (class 25): true when an extent is not zero; the zero box
// and false without a renderer.
bool GetRendererWorldBounds(GameObject& gameObject, AABB& out);
AABB GetRendererWorldBounds(GameObject& gameObject);

// The renderer's local bounds relative to the game object (its transform info refreshed, and both dirty
// flags cleared, when either is set): true when an extent is not zero; the zero box and false otherwise.
bool GetRendererLocalBounds(GameObject& gameObject, AABB& out);
