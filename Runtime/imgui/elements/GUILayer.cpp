/*
 * Draws the active GUI elements through a camera and finds the topmost one under a point. Both
 * jobs look up the camera on the layer's own game object, walk the shared element set by instance
 * ID, turn each ID back into an object and filter by the camera's culling mask. Rendering first
 * applies the queued joins and leaves, while the hit test reads the set as it stands.
 */
#include "Runtime/imgui/elements/GUILayer.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUIElementSet.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <limits>

namespace
{
// Layer 2 ("Ignore Raycast") is drawn but never hit.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

// Null when the layer has no game object or that object holds no camera; both callers then do
// nothing.
Camera* CameraOf(const GUILayer& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponentDerived(Camera::kClassID))
                                 : nullptr;
}

// An element without a game object is on no layer. Layer 5, for example, passes when the mask has
// bit 1 << 5 = 32.
bool OnLayers(const GUIElement& element, uint32_t mask)
{
    const GameObject* gameObject = element.GetGameObject();
    return gameObject != nullptr && (mask & (1u << gameObject->GetLayer())) != 0;
}
} // namespace

template <typename TransferFunction> void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(GUILayer)

void GUILayer::Render()
{
    // Comes before the early returns, so the queue is emptied even when nothing can be drawn.
    ApplyGUIElementChanges();
    if (GetGUIElementCount() == 0)
        return;
    dynamic_array<GUIElement*> elements(kMemTempAlloc);
    // The member count is an upper bound: IDs that no longer give an element are skipped below.
    elements.reserve(static_cast<size_t>(GetGUIElementCount()));
    VisitGUIElements(
        [&elements](int32_t instanceID)
        {
            if (GUIElement* element = DereferencePPtr<GUIElement>(instanceID))
                elements.push_back(element);
        });
    // Ascending, so the greatest depth is drawn last and covers the others: depths 3, -1 and 0 are
    // drawn as -1, 0, 3.
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b)
              { return GetGUIElementDepth(*a) < GetGUIElementDepth(*b); });

    Camera* camera = CameraOf(*this);
    if (camera == nullptr || !IsGfxDeviceCreated())
        return;
    const uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetPixelRect();
    GfxDevice& device = GetGfxDevice();
    // The previous setting is put back after the loop, so what is drawn next finds the device as
    // it was.
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    for (GUIElement* element : elements)
        if (OnLayers(*element, mask))
            element->RenderGUIElement(cameraRect);
    device.SetSRGBWrite(sRGBWrite);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPoint)
{
    Camera* camera = CameraOf(*this);
    ScreenManager* screen = GetScreenManager();
    if (camera == nullptr || screen == nullptr)
        return nullptr;
    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPoint.x, screenPoint.y, camera->GetNear()));
    // Written as a negated "inside" test, so a NaN coordinate counts as outside too. The upper
    // bounds are exclusive.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    // The viewport fraction is scaled by the whole screen, not by the camera's rectangle: x 0.25
    // on a screen 800 wide gives 200.
    const Vector2f point(static_cast<float>(screen->GetWidth()) * viewport.x,
                         static_cast<float>(screen->GetHeight()) * viewport.y);
    const Rectf cameraRect = camera->GetPixelRect();
    const uint32_t mask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;
    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    VisitGUIElements(
        [&](int32_t instanceID)
        {
            GUIElement* element = DereferencePPtr<GUIElement>(instanceID);
            if (element == nullptr || !OnLayers(*element, mask) || !element->HitTest(point, cameraRect))
                return;
            const float depth = GetGUIElementDepth(*element);
            // Strictly greater, because the visit runs in ascending ID order: of IDs 10 and 20 at
            // equal depth, 10 comes first and stays.
            if (depth > bestDepth)
            {
                best = element;
                bestDepth = depth;
            }
        });
    return best;
}

void RenderGUILayer(Behaviour& layer)
{
    static_cast<GUILayer&>(layer).Render();
}

void RegisterGUILayerClass()
{
    RegisterClassOf<GUILayer>(&CreateGUIElementSet, nullptr, &DestroyGUIElementSet);
}
