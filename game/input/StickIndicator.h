#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The on-screen stick: a knob drawn off its base against the aim.
struct StickIndicator : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* stickBase;
    OxlenEngine::GameObject* knob;
    // World units between the base and the knob of a held stick.
    float radius;

    // The knob at the base's position minus the normalised (x, y) times the radius, each coordinate
    // rounded.
    void Show(float x, float y);
};

void RegisterStickIndicator(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
