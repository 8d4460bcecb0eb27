#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Replaces its own object by another when told to by name; while it runs it keeps the input hub in being.
struct PanelHandoff : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* target;

    // The target on, the behaviour's own object off.
    void Handoff();
    // Fetches the input hub, which makes one where the scene has none.
    void Update();
};

void RegisterPanelHandoff(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
