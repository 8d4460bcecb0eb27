#pragma once
#include "ui_package/event_system/PhysicsRaycaster.h"

namespace UIPackage
{
// Finds the 2D colliders under a pointer: a flat cast along the camera's ray at every depth, the hits in the
// order found, sorted later by their sprite renderers' sorting.
struct Physics2DRaycaster : PhysicsRaycaster
{
    void Construct() { PhysicsRaycaster::Construct(); }

    void Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList) override;
};

void RegisterPhysics2DRaycaster(script_runtime::ImageBuilder& image);
} // namespace UIPackage
