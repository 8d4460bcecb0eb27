#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"

// An active game object of the name with a transform under the parent (none for a root), for the animation
// benchmarks' hierarchies.
inline GameObject& MakeBenchGameObject(const char* name, Transform* parent)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    gameObject->Activate();
    return *gameObject;
}
