/*
 * Holds a sprite control's input off from Start until the delay has run out on the scene clock,
 * then sets it once and does nothing more.
 */
#include "game/field/DelayedControlEnable.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/SpriteControlBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void DelayedControlEnable::Construct()
{
    delay = 1.0f;
}

void DelayedControlEnable::Start()
{
    Required(GetComponent<SpriteUI::SpriteControlBase>())->set_InputEnabled(false);
    startTime = SceneController::get_GameTime();
}

void DelayedControlEnable::Update()
{
    // With a stamp of 10 and a delay of 1, the first frame with the clock above 11 goes on.
    if (done || SceneController::get_GameTime() <= startTime + delay)
        return;
    // Passing the behaviour's own flag, not a plain true, keeps the control off if the behaviour
    // is disabled.
    Required(GetComponent<SpriteUI::SpriteControlBase>())->set_InputEnabled(get_enabled());
    done = true;
}

void RegisterDelayedControlEnable(script_runtime::ImageBuilder& image)
{
    image.Class<DelayedControlEnable, api::MonoBehaviour>("", "DelayedControlEnable")
        .Field<&DelayedControlEnable::delay>("delay")
        .Field<&DelayedControlEnable::startTime>("startTime")
        .Field<&DelayedControlEnable::done>("done")
        .Constructor<&DelayedControlEnable::Construct>()
        .Method<&DelayedControlEnable::Start>("Start")
        .Method<&DelayedControlEnable::Update>("Update");
}
} // namespace Morrowcart
