#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A decoration whose look follows the run's stage; from stage 2 to 4 it moves the object linked to it once.
// Chase runners that reach it defeat the actor they chase, and shots fly past it.
struct StageDecor : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* linkedObject;

    // The sprite plays the stage's animation; at stages 2, 3 and 4 the linked object moves by (−34, −4, 0).
    void Start();
};

void RegisterStageDecor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
