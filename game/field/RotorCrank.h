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
// Turns its object about y as a crank: while the control's box is on, every unit the control rises turns it
// forward by the rate and every unit it sinks turns it back, never behind its starting angle of 0 nor past a
// whole turn. The kind-19 sequence watches the angle; player two's pointer-steered actor carries the control.
struct RotorCrank : OxlenEngine::MonoBehaviour
{
    OxlenEngine::BoxCollider* control;
    // Degrees per unit of the control's travel up or down.
    float degreesPerUnit;
    float angle;
    // The control's world height the last frame its box was on.
    float lastHeight;
    bool gripped;

    // The control's travel since the last frame turns the object; a control whose box is off lets go.
    void Update();
};

void RegisterRotorCrank(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
