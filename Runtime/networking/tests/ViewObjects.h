#pragma once
#include "Runtime/networking/NetworkView.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>

// What a made view observes.
enum class ViewObserves
{
    Nothing,
    Transform,
    // The view itself: a component of no kind whose state travels.
    Itself,
};

// A game object with a transform and a network view of the mode observing what is asked, awake in the
// manager's lists under the ID, and active.
inline NetworkView& MakeViewObject(const NetworkViewID& viewID, int32_t mode, ViewObserves observes)
{
    GameObject* object = Produce<GameObject>();
    object->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    object->AddComponentInternal(transform);
    NetworkView* view = Produce<NetworkView>();
    view->Reset();
    object->AddComponentInternal(view);
    if (observes == ViewObserves::Transform)
        view->SetObserved(transform);
    else if (observes == ViewObserves::Itself)
        view->SetObserved(view);
    view->SetStateSynchronization(mode);
    view->AwakeFromLoad(kAwakePlain);
    view->AssignViewID(viewID);
    object->Activate();
    return *view;
}
