#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"

// A new named game object with its Transform, inactive, so that a test adds its components before it wakes
// them with Activate.
inline GameObject* NewInactiveObjectWithTransform(const char* name)
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    return gameObject;
}
