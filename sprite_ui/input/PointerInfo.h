#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector3.h"
#include "script_api/physics/Physics.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Component;
}

namespace SpriteUI
{
struct IUIObject;

// The device a pointer record follows. Kinds are compared for equality, never used as an index; Reserved is
// declared and never assigned.
enum class PointerKind : int32_t
{
    Mouse = 1,
    Touch = 2,
    Ray = 4,
    Reserved = 8,
};

// What happened to a pointer this frame. MoveOff and ReleaseOff are never polled: the dispatcher writes them
// into the copies it sends to the control concerned.
enum class PointerEvent : int32_t
{
    None = 0,
    Press = 1,
    Release = 2,
    Tap = 3,
    Move = 4,
    MoveOff = 5,
    ReleaseOff = 6,
    Drag = 7,
};

// One pointer seen through one input camera. A plain value: a record handed to a control is its own copy.
// The camera is a component handle until cameras come to the script API.
struct POINTER_INFO
{
    PointerKind kind;
    OxlenEngine::Component* camera;
    // The pointer slot: a touch slot, the mouse's slot, -1 for the ray pointer.
    int32_t id;
    // The serial number of the press that began the current action.
    int32_t actionId;
    PointerEvent evt;
    // The last hit of ray; all zero when the last cast hit nothing.
    OxlenEngine::RaycastHit hit;
    bool isDown;
    // Screen pixels (z 0) for mouse and touch, for the ray pointer the world point at ray depth; for the
    // mouse, delta.z carries the frame's scroll-wheel amount.
    OxlenEngine::Vector3 screenPos;
    OxlenEngine::Vector3 pressPos;
    OxlenEngine::Vector3 delta;
    // True from the press until the pointer moved farther than the drag threshold from pressPos.
    bool isTap;
    OxlenEngine::Ray ray;
    OxlenEngine::Ray prevRay;
    float rayDepth;
    // The control the pointer is over (up) or pressed on (down); null when none.
    IUIObject* target;
    int32_t layerMask;
    // Set by a control or panel on the copy it hands on to its container; false in the manager's records.
    bool fromControl;
    // Game time of the press; 0 while the pointer is up.
    float pressTime;

    // Every field of other except fromControl, which keeps its value.
    void Copy(POINTER_INFO other);
    // The input state of other (event, action, down flag, positions, tap flag, press time); the hit is
    // cleared and the rest, the camera's own ray, depth, target and mask, stays.
    void CopyInputState(POINTER_INFO other);
    // Begins a new action: the input state, rays and hit are cleared and the tap flag set; kind, camera,
    // id, ray depth, target, layer mask and fromControl stay.
    void Reset(int32_t newActionId);
};

void RegisterPointerInfo(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
