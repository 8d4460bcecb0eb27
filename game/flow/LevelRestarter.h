#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Restarts the game from the boot scene, which creates fresh persistent objects; controls invoke its two
// handlers by name.
struct LevelRestarter : OxlenEngine::MonoBehaviour
{
    // The boot scene's switcher shows the configured panel.
    void RestartToPanel();
    // The boot scene's switcher shows its own panel.
    void Restart();

private:
    static void RestartSteps();
};

void RegisterLevelRestarter(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
