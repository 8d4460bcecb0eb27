#pragma once
#include "script_api/math/Rect.h"
#include "ui_package/event_system/BaseRaycaster.h"

#include <cstdint>

namespace UIPackage
{
// Finds the 3D colliders under a pointer through its camera: the camera component of its own game object
// (a camera is required there), else the scene's main camera; within the camera's clipping range, on the
// layers both the camera and the raycaster's mask select; nearest first.
struct PhysicsRaycaster : BaseRaycaster
{
    static constexpr int32_t kNoEventMaskSet = -1;
    static constexpr int32_t kNoCameraDepth = 0xFFFFFF;

    OxlenEngine::Camera* m_EventCamera;
    OxlenEngine::LayerMask m_EventMask;

    // Every layer.
    void Construct();

    OxlenEngine::Camera* get_eventCamera() override;
    // The camera's depth truncated, 16777215 without a camera.
    virtual int32_t get_depth();
    // The camera's culling mask AND the event mask; -1 without a camera.
    int32_t get_finalEventMask();
    OxlenEngine::LayerMask get_eventMask() { return m_EventMask; }
    void set_eventMask(OxlenEngine::LayerMask value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList) override;
};

void RegisterPhysicsRaycaster(script_runtime::ImageBuilder& image);
} // namespace UIPackage
