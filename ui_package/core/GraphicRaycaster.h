#pragma once
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "ui_package/event_system/BaseRaycaster.h"

#include <cstdint>

namespace OxlenEngine
{
struct Canvas;
}

namespace UIPackage
{
struct Graphic;

// The event system's raycaster for the canvas on its game object: the canvas's graphics under the pointer,
// greatest depth first, without those facing away (when told) or behind the 3D or 2D colliders it is told to
// block with (never on an overlay canvas).
struct GraphicRaycaster : BaseRaycaster
{
    enum class BlockingObjects : int32_t
    {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };

    bool m_IgnoreReversedGraphics;
    BlockingObjects m_BlockingObjects;
    OxlenEngine::LayerMask m_BlockingMask;
    OxlenEngine::Canvas* m_Canvas;
    // The graphics under the pointer of the last raycast, reused by every raycast.
    ScriptingList<Graphic*>* m_RaycastResults;

    // The list the static hit test sorts in, shared by every raycaster; a static of the program's data.
    static inline ScriptingList<Graphic*>* s_SortedGraphics = nullptr;

    // Reversed graphics ignored, nothing blocking, every layer.
    void Construct();

    int32_t get_sortOrderPriority() override;
    int32_t get_renderOrderPriority() override;
    bool get_ignoreReversedGraphics() { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    OxlenEngine::Canvas* get_canvas();
    // None for an overlay canvas and for a camera canvas without a camera; else the canvas's camera, or the
    // main camera when it has none.
    OxlenEngine::Camera* get_eventCamera() override;
    void Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList) override;

    // The canvas's raycast-target graphics drawn by a canvas whose rect holds the point and whose filters let
    // it through, appended greatest depth first.
    static void RaycastGraphics(OxlenEngine::Canvas* canvas, OxlenEngine::Camera* eventCamera,
                                OxlenEngine::Vector2 pointerPosition, ScriptingList<Graphic*>* results);
};

void RegisterGraphicRaycaster(script_runtime::ImageBuilder& image);
} // namespace UIPackage
