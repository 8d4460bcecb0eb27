#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/objects/behaviours/Behaviour.h"

class GUIElement;

// The component of a camera's game object that draws the GUI elements after the camera rendered and finds
// the element under a screen point (class 92). It is kept in no list; its class's start-up and clean-up make
// and free the GUI element set.
class GUILayer final : public Behaviour
{
    OXLEN_CLASS(GUILayer, Behaviour)

public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // The behaviour's fields only.
    OXLEN_DECLARE_TRANSFER

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Applies the queued joins and leaves, then draws the members on the camera's culling mask into its pixel
    // rectangle by depth, greater depth on top, with sRGB writing off.
    void Render();
    // The member of greatest depth (the lower instance ID among equals) whose screen rectangle holds the
    // point, on the camera's culling mask without layer 2; null outside the camera's viewport. Queued changes
    // are not applied.
    GUIElement* HitTest(const Vector2f& screenPoint);
};

// The rendering pipeline's step for a camera's GUI layer (the layer is a GUILayer).
void RenderGUILayer(Behaviour& layer);

void RegisterGUILayerClass();
