#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/objects/behaviours/Behaviour.h"

// A component drawn in screen space by every camera that carries a GUI layer (class 133, abstract). While
// enabled on an active game object it is a member of the GUI element set; joining and leaving are queued
// and take effect at the next GUI layer render. Its subclass draws it and says where it lies on the screen.
class GUIElement : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(GUIElement, Behaviour)

public:
    GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // Queue the element's joining and leaving of the element set.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element for a camera of that pixel rectangle.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // Where the element lies on the screen (x, y, width, height) for a camera of that pixel rectangle.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // Whether the screen point lies in the element's screen rectangle: left and bottom edges in, right and
    // top edges out.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);
};

// The depth of an element, its sort key: the z of its transform's local position (0 without a transform).
float GetGUIElementDepth(const GUIElement& element);

void RegisterGUIElementClass();
