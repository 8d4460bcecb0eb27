/*
 * Turns an element's joining and leaving into queued changes that carry its instance ID, not a
 * pointer, and answers hit tests from the subclass's screen rectangle.
 */
#include "Runtime/imgui/elements/GUIElement.h"

#include "Runtime/imgui/elements/GUIElementSet.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

void GUIElement::AddToManager()
{
    QueueGUIElementChange(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    QueueGUIElementChange(false, GetInstanceID());
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetScreenRect(cameraRect);
    // With x = 10 and width 5, 10 hits and 15 misses, so neighbours sharing an edge never both
    // take a point.
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y &&
           point.y < rect.y + rect.height;
}

float GetGUIElementDepth(const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

void RegisterGUIElementClass()
{
    RegisterClassOf<GUIElement>();
}
