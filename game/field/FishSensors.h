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
struct PondFish;

// The fish's mouth: a hook that enters it is taken when the hook's board can hold the fish.
struct FishBiteSensor : OxlenEngine::MonoBehaviour
{
    PondFish* fish;

    // Ignored while the fish is hooked or escaping.
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// The fish's wide range: a swimming fish approaches a hook that enters it, and gives up when the hook leaves
// or its board already holds another fish.
struct FishLureSensor : OxlenEngine::MonoBehaviour
{
    PondFish* fish;

    void OnTriggerEnter(OxlenEngine::Collider* other);
    void OnTriggerStay(OxlenEngine::Collider* other);
    void OnTriggerExit(OxlenEngine::Collider* other);
};

// Makes the fish break away when a hook enters it, unless the fish is hooked or landed.
struct FishEscapeSensor : OxlenEngine::MonoBehaviour
{
    PondFish* fish;

    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterFishSensors(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
