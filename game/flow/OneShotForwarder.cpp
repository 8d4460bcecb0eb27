/*
 * Lets a registered script method switch the options screen's texture view once per component,
 * with the done field remembering that the event was spent.
 */
#include "game/flow/OneShotForwarder.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/OptionsPanel.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void OneShotForwarder::Forward()
{
    if (done)
        return;
    // Set before the call, so a Forward reached again from inside the toggle returns at once.
    done = true;
    Required(optionsController)->ToggleTextureView();
}

void RegisterOneShotForwarder(script_runtime::ImageBuilder& image)
{
    image.Class<OneShotForwarder, api::MonoBehaviour>("", "OneShotForwarder")
        .Field<&OneShotForwarder::done>("done")
        .Field<&OneShotForwarder::optionsController>("optionsController")
        .Method<&OneShotForwarder::Forward>("Forward");
}
} // namespace Morrowcart
