#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "ui_package/event_system/UIBehaviour.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct RectTransform;
} // namespace OxlenEngine

namespace UIPackage
{
struct RectangularVertexClipper;

// Clips the maskable graphics registered with it to its own rectangle intersected with those of the rect
// masks above it (up to the canvas), without the stencil buffer; the clipper registry runs it each frame.
struct RectMask2D : UIBehaviour
{
    RectangularVertexClipper* m_VertexClipper;
    OxlenEngine::RectTransform* m_RectTransform;
    // The registered clippables, in registration order, without duplicates.
    ScriptingList<ScriptingObject*>* m_ClipTargets;
    bool m_ShouldRecalculateClipRects;
    ScriptingList<RectMask2D*>* m_Clippers;
    OxlenEngine::Rect m_LastClipRectCanvasSpace;
    bool m_LastClipRectValid;

    void Construct();

    OxlenEngine::Rect get_canvasRect();
    OxlenEngine::RectTransform* get_rectTransform();
    bool IsRaycastLocationValid(OxlenEngine::Vector2 sp, OxlenEngine::Camera* eventCamera);
    // Sends the rect to the targets only when it changed; culls every target every time.
    virtual void PerformClipping();
    // Registers the clippable once and sends it the last rect and cull state at once.
    void AddClippable(ScriptingObject* clippable);
    // Switches the clippable's rect clipping off, then forgets it.
    void RemoveClippable(ScriptingObject* clippable);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
};

void RegisterRectMask2D(script_runtime::ImageBuilder& image);
} // namespace UIPackage
