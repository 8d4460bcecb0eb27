#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The boot scene's hand-on: once the life cycle reports the platform services started and the save loaded,
// the title loads (once).
struct BootHandOff : OxlenEngine::MonoBehaviour
{
    bool handedOn;

    void Update();
};

void RegisterBootHandOff(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
