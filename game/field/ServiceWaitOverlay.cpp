/*
 * Shows an animated waiting message and lets a button end the wait once it has lasted long enough.
 * Start decides whether the overlay stays up; after that Update checks, in order, the debug key,
 * the lifecycle's ready state, the hint, the text and the button. waitStart is the shared mark:
 * both the hint and TryCancel measure from it.
 */
#include "game/field/ServiceWaitOverlay.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/WaitOverlayTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

void ServiceWaitOverlay::Construct()
{
    dots = 1;
}

void ServiceWaitOverlay::Start()
{
    const bool shown = PlatformServices::NeedsServiceWait() && !GameStateStore::OptionFlagB &&
                       Utf8(api::Application::get_loadedLevelName()) == WaitOverlayTexts::kScene;
    if (shown)
        Required(label)->get_gameObject()->SetActive(true);
    else
        get_gameObject()->SetActive(false);
}

void ServiceWaitOverlay::Update()
{
    if (api::Debug::get_isDebugBuild() && api::Input::GetKeyDownInt(kRightShift))
    {
        PlatformServices::StopPendingWait();
        Close();
        return;
    }
    AppLifecycle* lifecycle = Required(AppLifecycle::get_Instance());
    if (lifecycle->get_Ready())
    {
        Required(label)->get_gameObject()->SetActive(false);
        Close();
        return;
    }
    // While get_ServicesReady is false, waitStart follows the clock, so the 15 s count from the
    // last frame on which it was false. With waitStart at 10 the hint appears after 25 and a
    // button cancels after 25.75.
    const bool waiting = lifecycle->get_ServicesReady();
    const float now = SceneController::get_GameTime();
    if (!waiting)
        waitStart = now;
    if (!Required(cancelHint)->get_activeInHierarchy() && waiting && now > waitStart + kHintDelay)
        cancelHint->SetActive(true);
    if (Required(label)->get_gameObject()->get_activeInHierarchy())
    {
        ShowMessage(waiting && cancelHint->get_activeInHierarchy());
        dotTimer += api::Time::get_deltaTime();
        if (dotTimer >= kDotStep)
        {
            // Runs 1, 2, 3, 1: from 3 the remainder is 0, which the clamp lifts to 1.
            dots = api::Mathf::ClampInt((dots + 1) % 4, 1, 3);
            dotTimer = 0.0f;
        }
    }
    if (InputHub::get_Instance()->AnyButtonPressed(0))
        TryCancel();
}

void ServiceWaitOverlay::TryCancel()
{
    // Update calls this on any button press, however early, so both the hint and the time are
    // checked here.
    if (!Required(cancelHint)->get_activeInHierarchy() ||
        SceneController::get_GameTime() <= waitStart + kHintDelay + kCancelGrace)
        return;
    PlatformServices::StopPendingWait();
    Close();
}

void ServiceWaitOverlay::Close()
{
    get_gameObject()->SetActive(false);
}

void ServiceWaitOverlay::ShowMessage(bool cancelOffered)
{
    std::string text(cancelOffered ? WaitOverlayTexts::kCancel : WaitOverlayTexts::kWaiting);
    for (int32_t i = 0; i < dots; ++i)
        text += WaitOverlayTexts::kDot;
    // Fillers make up the count to three, so one dot is followed by two fillers and the number of
    // pieces stays the same while dots cycles.
    for (int32_t i = dots; i < 3; ++i)
        text += WaitOverlayTexts::kFiller;
    label->set_Text(NewString(text));
}

void RegisterServiceWaitOverlay(script_runtime::ImageBuilder& image)
{
    image.Class<ServiceWaitOverlay, api::MonoBehaviour>("", "ServiceWaitOverlay")
        .Field<&ServiceWaitOverlay::label>("label")
        .Field<&ServiceWaitOverlay::cancelHint>("cancelHint")
        .Field<&ServiceWaitOverlay::waitStart>("waitStart")
        .Field<&ServiceWaitOverlay::dots>("dots")
        .Field<&ServiceWaitOverlay::dotTimer>("dotTimer")
        .Constructor<&ServiceWaitOverlay::Construct>()
        .Method<&ServiceWaitOverlay::Start>("Start")
        .Method<&ServiceWaitOverlay::Update>("Update")
        .Method<&ServiceWaitOverlay::TryCancel>("TryCancel");
}
} // namespace Morrowcart
