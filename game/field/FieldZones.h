#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
// A field body that enters it is startled.
struct StartleZone : OxlenEngine::MonoBehaviour
{
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// Player one's actor that enters it is beaten.
struct DefeatZone : OxlenEngine::MonoBehaviour
{
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterFieldZones(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
