#pragma once
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/testsupport/Produce.h"

// A GUI element of a fixed screen rectangle, whatever the camera; it keeps the camera rectangle it was last
// asked for.
class FixedGUIElement final : public GUIElement
{
    OXLEN_CLASS_WITH_ID(FixedGUIElement, GUIElement, 311, false)

public:
    FixedGUIElement(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    void RenderGUIElement(const Rectf&) override {}
    Rectf GetScreenRect(const Rectf& cameraRect) override
    {
        lastCameraRect = cameraRect;
        return rect;
    }

    Rectf rect;
    Rectf lastCameraRect;
};

inline void RegisterGUIElementTestClasses()
{
    RegisterGUIElementClass();
    RegisterGUILayerClass();
    RegisterClassOf<FixedGUIElement>();
}

// An element over the rectangle on the game object.
inline FixedGUIElement* AddFixedGUIElement(GameObject& gameObject, const Rectf& rect)
{
    FixedGUIElement* element = Produce<FixedGUIElement>();
    element->rect = rect;
    gameObject.AddComponentInternal(element);
    return element;
}
