#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct OptionsPanel;

// Passes one event on to the options screen's view toggle, the first time only.
struct OneShotForwarder : OxlenEngine::MonoBehaviour
{
    bool done;
    OptionsPanel* optionsController;

    void Forward();
};

void RegisterOneShotForwarder(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
