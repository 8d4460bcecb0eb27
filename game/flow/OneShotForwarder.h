#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Passes one event on to the options screen's view toggle, the first time only.
struct OneShotForwarder : OxlenEngine::MonoBehaviour
{
    bool done;
    // The options screen (a behaviour until the options screen is part of the game).
    OxlenEngine::MonoBehaviour* optionsController;

    void Forward();
};

void RegisterOneShotForwarder(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
