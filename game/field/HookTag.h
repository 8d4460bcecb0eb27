#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct FishingGameBase;

// Marks a fishing hook: the fish's sensors know the hook by it and find its board.
struct HookTag : OxlenEngine::MonoBehaviour
{
    FishingGameBase* board;
};

void RegisterHookTag(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
