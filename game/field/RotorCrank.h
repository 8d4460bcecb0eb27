#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct BoxCollider;
}

namespace Morrowcart
{
// Turns its object about y as a ratchet crank: while the control's box is on, every unit the control rises
// turns it forward by the rate, round past a whole turn, and a control that sinks slips back without turning
// it, so that strokes add up. The kind-19 sequence watches the angle, whose targets lie half a turn apart
// beyond any height the control can travel in one stroke; player two's pointer-steered actor carries the
// control.
struct RotorCrank : OxlenEngine::MonoBehaviour
{
    OxlenEngine::BoxCollider* control;
    // Degrees per unit of the control's travel up or down.
    float degreesPerUnit;
    // Degrees in [0, 360).
    float angle;
    // The control's world height the last frame its box was on.
    float lastHeight;
    bool gripped;

    // The control's rise since the last frame turns the object; a control whose box is off lets go.
    void Update();
};

void RegisterRotorCrank(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
