#include "game/flow/LevelRestarter.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/services/PlatformServices.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void LevelRestarter::RestartToPanel()
{
    ScreenSwitcher::requestedPanel = NewString(SceneTexts::kRestartPanelName);
    RestartSteps();
}

void LevelRestarter::Restart()
{
    ScreenSwitcher::requestedPanel = nullptr;
    RestartSteps();
}

void LevelRestarter::RestartSteps()
{
    if (api::Object::op_Implicit(AppLifecycle::Instance))
        api::Object::Destroy(AppLifecycle::Instance->get_gameObject(), 0.0f);
    // The navigator goes at once: the reloaded boot scene's navigator may wake before a delayed destroy is
    // carried out (a restart asked for between frames is integrated first thing in the next one), and a
    // navigator waking while another is the instance stays idle.
    if (api::Object::op_Implicit(MenuNavigator::get_Instance()))
        api::Object::DestroyImmediateNow(MenuNavigator::get_Instance()->get_gameObject());
    // The boot scene makes a new controller and the new life-cycle object a new back end: the kept ones go
    // first, or each restart would leave them and their children behind.
    if (api::Object::op_Implicit(SceneController::Instance))
        api::Object::Destroy(SceneController::Instance->get_gameObject(), 0.0f);
    PlatformServices::DestroyServiceObject();
    api::Application::LoadLevelAsync(NewString(SceneTexts::kBootScene), -1, false, true);
}

void RegisterLevelRestarter(script_runtime::ImageBuilder& image)
{
    image.Class<LevelRestarter, api::MonoBehaviour>("", "LevelRestarter")
        .Method<&LevelRestarter::RestartToPanel>("RestartToPanel")
        .Method<&LevelRestarter::Restart>("Restart");
}
} // namespace Morrowcart
