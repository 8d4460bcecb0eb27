#pragma once
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Material;

// Where a canvas is drawn, as the engine numbers it. Only the root canvas's mode counts.
enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

// Canvas.CanvasRenderCallback: told before the canvases are drawn.
struct CanvasRenderCallback : Delegate
{
    void Invoke();
};

// The handle of an engine canvas. The value getters that only a root canvas keeps answer for the canvas that
// governs this one (the root, or for the sorting order the nearest canvas up that overrides sorting); the
// setters go to this canvas. The script side adds the before-render event the engine raises once a frame.
struct Canvas : Behaviour
{
    // The handlers told before the canvases are drawn, in the order they were added.
    static inline CanvasRenderCallback* beforeCanvasRender = nullptr;

    RenderMode get_renderMode();
    void set_renderMode(RenderMode value);
    bool get_isRootCanvas();
    Camera* get_worldCamera();
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    void set_pixelPerfect(bool value);
    int32_t get_renderOrder();
    bool get_overrideSorting();
    void set_overrideSorting(bool value);
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t get_sortingLayerID();
    void set_sortingLayerID(int32_t value);
    static Material* GetDefaultCanvasMaterial();

    // A handler that is no CanvasRenderCallback raises System.InvalidCastException.
    static void add_beforeCanvasRender(CanvasRenderCallback* value);
    static void remove_beforeCanvasRender(CanvasRenderCallback* value);
    // Called by the engine before it draws the canvases: tells the handlers, when there are any.
    static void SendWillRenderCanvases();
    // Tells the handlers at once.
    static void ForceCanvasUpdate();
};

// ICanvasRaycastFilter: whether a raycast at a screen point, seen through the event camera, may hit the
// element; the canvas group and the user-interface package's components answer it.
struct CanvasRaycastFilterInterface : script_runtime::ScriptInterface
{
};

// The handle of an engine canvas group.
struct CanvasGroup : Behaviour
{
    float get_alpha();
    void set_alpha(float value);
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // The group's raycast filter (its ICanvasRaycastFilter.IsRaycastLocationValid): blocksRaycasts, whatever
    // the point and the camera.
    bool AcceptsRaycast(Vector2 sp, Camera* eventCamera);
};

// The raycast filter interface, Canvas with its delegate and render mode, and CanvasGroup.
void RegisterCanvas(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
