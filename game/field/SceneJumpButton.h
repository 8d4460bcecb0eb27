#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A button's target that leaves the field for the route scene, without the loader's cover.
struct SceneJumpButton : OxlenEngine::MonoBehaviour
{
    // Invoked by name from the button.
    void Go();
};

void RegisterSceneJumpButton(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
