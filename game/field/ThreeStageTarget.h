#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A target that takes three hits: each hit shows its next stage, and the third takes it off the field.
struct ThreeStageTarget : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<OxlenEngine::GameObject*>* stages;
    int32_t stageIndex;

    // The target comes on at its first stage: stage 0 shown, the others hidden, the sprite's first animation
    // and its reveal over one second.
    void Begin();
    // A hit: the current stage hidden; the first two hits show the next stage and its animation, the third
    // hides the target.
    void Advance();
};

void RegisterThreeStageTarget(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
