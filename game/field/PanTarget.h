#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The point the play field's view pans to while the field's input is handed to it: each frame the object
// moves to the point.
struct PanTarget : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector2 point;

    // Where the object is now: its local x and y.
    virtual OxlenEngine::Vector2 GetPosition();
    // Moves the object to the point (its z stays).
    void Update();
};

void RegisterPanTarget(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
