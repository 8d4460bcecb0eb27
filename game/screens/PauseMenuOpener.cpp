/*
 * Opens the pause menu on the menu action, unless something else has a claim on the moment. Update
 * filters the key press and Open checks the state of the game, so callers that reach Open directly
 * pass the same checks. Opening sets the shared pauseMenuOpen flag and stops time, and PauseMenu's
 * handlers undo this.
 */
#include "game/screens/PauseMenuOpener.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"

namespace Morrowcart
{
void PauseMenuOpener::Awake()
{
    Instance = this;
}

void PauseMenuOpener::OnDestroy()
{
    // Only the current instance clears the pointer. If a newer opener has already awakened,
    // destroying the older one must not wipe out its registration.
    if (Instance == this)
        Instance = nullptr;
}

void PauseMenuOpener::Update()
{
    InputHub* hub = InputHub::get_Instance();
    // The same key is the navigator's back action: a panel with a back control shown takes it instead.
    if ((hub->GetActionDown(0, ButtonAction::Menu) || hub->GetActionDown(1, ButtonAction::Menu)) &&
        MenuNavigator::FindBackControl() == nullptr)
        Open();
}

void PauseMenuOpener::Open()
{
    // A negative stored value, a running scene transition or an open menu each make the call do
    // nothing.
    if (GameStateStore::get_StoreIntB() < 0 || SceneController::IsTransitionActive() ||
        SceneController::pauseMenuOpen)
        return;
    // The blocking object is optional and counts only while it and its parents are active.
    if (OxlenEngine::Object::op_Inequality(blockingObject, nullptr) &&
        blockingObject->get_activeInHierarchy())
        return;
    LogLine(TitleTexts::kPauseOpenedLog);
    Required(SceneController::get_UiRoot())->SetActive(true);
    // The menu shows over the scene: keys and pads stay among its controls while it is open.
    MenuNavigator::HoldFocusIn(SceneController::get_UiRoot());
    // Set together with the stopped time, so a second press cannot open the menu twice.
    SceneController::pauseMenuOpen = true;
    OxlenEngine::Time::set_timeScale(0.0f);
}

void RegisterPauseMenuOpener(script_runtime::ImageBuilder& image)
{
    // Open is registered under two names, and both lead to the same method.
    image.Class<PauseMenuOpener, OxlenEngine::MonoBehaviour>("", "PauseMenuOpener")
        .Field<&PauseMenuOpener::blockingObject>("blockingObject")
        .StaticField("Instance", &PauseMenuOpener::Instance)
        .Method<&PauseMenuOpener::get_Instance>("get_Instance")
        .Method<&PauseMenuOpener::set_Instance>("set_Instance")
        .Method<&PauseMenuOpener::Awake>("Awake")
        .Method<&PauseMenuOpener::OnDestroy>("OnDestroy")
        .Method<&PauseMenuOpener::Update>("Update")
        .Method<&PauseMenuOpener::Open>("Open")
        .Method<&PauseMenuOpener::Open>("OpenPauseMenu");
    PauseMenuOpener::InitializeStatics();
}
} // namespace Morrowcart
