/*
 * Leaves the current scene by asynchronous loads, either from a button or unprompted after a short
 * wait. Both buttons share one helper that resets the time scale and level name first, and differ
 * only in the scene they name. The delayed load counts its updates, then polls the app object each
 * frame until it is ready.
 */
#include "game/field/RunExits.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"

#include <string_view>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Frames that pass before the earliest load: it is asked for on the fourth.
constexpr int32_t kFramesBeforeLoad = 3;

void ExitTo(std::string_view scene)
{
    api::Time::set_timeScale(1.0f);
    SceneController::set_CurrentLevelName(NewString(""));
    api::Application::LoadLevelAsync(NewString(scene), -1, false, false);
}
} // namespace

void RunExitButtons::Restart()
{
    ExitTo(ArcadeTexts::kRestartScene);
}

void RunExitButtons::Leave()
{
    ExitTo(ArcadeTexts::kLeaveScene);
}

void DelayedSceneLoad::Update()
{
    if (requested)
        return;
    // Updates one to three raise the count from 0 to 3 and return; the fourth is the first to get
    // past.
    if (frames < kFramesBeforeLoad)
    {
        ++frames;
        return;
    }
    AppLifecycle* lifecycle = AppLifecycle::get_Instance();
    // A missing app object counts as not ready, so the wait goes on.
    if (lifecycle == nullptr || !lifecycle->get_Ready())
    {
        ++frames;
        return;
    }
    // Stays set, as Update can run again while the asynchronous load is under way.
    requested = true;
    api::Application::LoadLevelAsync(NewString(ArcadeTexts::kRestartScene), -1, false, false);
}

void RegisterRunExits(script_runtime::ImageBuilder& image)
{
    image.Class<RunExitButtons, api::MonoBehaviour>("", "RunExitButtons")
        .Method<&RunExitButtons::Restart>("Restart")
        .Method<&RunExitButtons::Leave>("Leave");
    image.Class<DelayedSceneLoad, api::MonoBehaviour>("", "DelayedSceneLoad")
        .Field<&DelayedSceneLoad::frames>("frames")
        .Field<&DelayedSceneLoad::requested>("requested")
        .Method<&DelayedSceneLoad::Update>("Update");
}
} // namespace Morrowcart
