/*
 * Switches an arcade run between running and paused and passes left and right input on to the
 * steering body. Button events change the held push or toggle the menu, axis events push at once,
 * and Update repeats a held push and watches for the end of the run. Opening and closing both go
 * through SetMenu, where the forced flag overrides a request to close. The running flag and the
 * navigator's blocker change together, so that the navigator and the steering do not react to the
 * same input.
 */
#include "game/input/PauseMenuInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/SteeringBody.h"
#include "game/input/ListenerSubscription.h"
#include "game/input/MenuNavigator.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Update compares with a strict greater-than, so a dead count of 5 still runs and 6 ends the run.
constexpr int32_t kGameOverCount = 5;

// +1 for the buttons that push right, -1 for those that push left, 0 for the others.
float PushOf(ButtonAction action)
{
    switch (static_cast<int32_t>(action))
    {
    case 2:
    case 6:
    case 10:
    case 12:
        return 1.0f;
    case 4:
    case 7:
    case 9:
    case 11:
        return -1.0f;
    default:
        return 0.0f;
    }
}

void SetShown(api::GameObject* object, bool shown)
{
    // A panel that is not set is skipped here, while FocusFirstControlIn passes its object through
    // Required.
    if (api::Object::op_Implicit(object))
        object->SetActive(shown);
}

void FocusFirstControlIn(api::GameObject* object)
{
    MenuNavigator::Focus(Required(object)->GetComponentInChildren<SpriteUI::SpriteControlBase>());
}
} // namespace

void PauseMenuInput::Construct()
{
    speed = 1.0f;
    sensitivity = 1.0f;
    deadZone = 0.05f;
}

void PauseMenuInput::OnEnable()
{
    SubscribeListener(this);
    SetMenu(false);
    SetShown(resumeControl, true);
}

void PauseMenuInput::OnDisable()
{
    // The running flag must be read before it is cleared, since it tells whether this object has a
    // blocker to take back.
    UnsubscribeListener(this);
    // A running listener is a blocker; one left behind by its scene would hold the navigator idle for good.
    if (running)
        MenuNavigator::RemoveBlocker(get_gameObject());
    running = false;
}

void PauseMenuInput::ShowScreens(bool shown)
{
    for (api::Component* screen : {screenD, screenE})
        if (api::Object::op_Implicit(screen))
            screen->get_gameObject()->SetActive(shown);
}

void PauseMenuInput::SetMenu(bool open)
{
    // Once forced is set, a call with false also ends in OpenMenu, so callers cannot close the
    // menu by accident.
    if (open || forced)
        OpenMenu();
    else
        CloseMenu();
}

void PauseMenuInput::OpenMenu()
{
    SetShown(Required(game)->endPanel2, true);
    SetShown(panelA, true);
    SetShown(panelB, !forced);
    // The focus has to land on a panel that is shown: panelB is hidden when forced, so panelA
    // takes the focus then.
    FocusFirstControlIn(forced ? panelA : panelB);
    api::Time::set_timeScale(0.0f);
    running = false;
    MenuNavigator::RemoveBlocker(get_gameObject());
    ShowScreens(false);
    menuOpen = true;
}

void PauseMenuInput::CloseMenu()
{
    ShowScreens(true);
    SetShown(Required(game)->endPanel2, false);
    SetShown(panelA, false);
    SetShown(panelB, false);
    // Undoes the zero time scale set by OpenMenu; without it the run would stay frozen behind a
    // closed menu.
    api::Time::set_timeScale(1.0f);
    running = true;
    MenuNavigator::AddBlocker(get_gameObject());
    menuOpen = false;
}

void PauseMenuInput::Toggle()
{
    SetMenu(!menuOpen);
    // SetMenu has already updated menuOpen, so this line sees the new state: opening from closed
    // sets it to true and hides the resume control. When forced, the menu stays open and the
    // control stays hidden.
    SetShown(resumeControl, !menuOpen);
}

void PauseMenuInput::CloseIfOpen()
{
    if (!menuOpen)
        return;
    SetMenu(false);
    SetShown(resumeControl, true);
    // Set only after a menu was really open, so a call with the menu closed does not cost the
    // player a button event.
    swallowNext = true;
}

void PauseMenuInput::OnButton(ButtonAction action, ButtonState state, ScriptingString*, int32_t)
{
    // While paused, the Menu button alone gets through. Because this test comes first, other
    // buttons dropped during a pause do not use up swallowNext.
    if (!running && action != ButtonAction::Menu)
        return;
    if (swallowNext)
    {
        swallowNext = false;
        return;
    }
    if (const float amount = PushOf(action); amount != 0.0f)
    {
        // Presses add up, but releasing a push button clears the whole sum: two right presses give
        // 2, and the first release gives 0.
        if (state == ButtonState::Pressed)
            push += amount;
        else if (state == ButtonState::Released)
            push = 0.0f;
    }
    else if (action == ButtonAction::Menu && state == ButtonState::Pressed && !forced)
        Toggle();
}

void PauseMenuInput::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    // The extra test against zero matters when deadZone is set to 0, because PushBySign would take
    // a value of 0 as a push to the right.
    if (running && IsHorizontal(action) && std::fabs(value) >= deadZone && value != 0.0f)
        PushBySign(value);
}

void PauseMenuInput::Update()
{
    ArcadeRunManager& steering = *Required(game);
    // Clearing running keeps this branch from repeating on the next update. It leaves menuOpen and
    // the time scale alone and moves the focus into endPanel2.
    if (running && steering.deadCount > kGameOverCount)
    {
        forced = true;
        running = false;
        MenuNavigator::RemoveBlocker(get_gameObject());
        ShowScreens(false);
        FocusFirstControlIn(steering.endPanel2);
    }
    else if (api::Object::op_Implicit(steering.endPanel) && steering.endPanel->get_activeSelf())
    {
        // Forced is set before SetMenu so that OpenMenu already hides panelB and focuses panelA.
        // The menuOpen test keeps later updates from opening the menu and moving the focus again.
        forced = true;
        if (!menuOpen)
            SetMenu(true);
    }
    if (push != 0.0f)
        PushBySign(push);
}

void PauseMenuInput::MarkRunning()
{
    // Changes the flag and the blocker only; panels, time scale and menuOpen stay as they are,
    // unlike in CloseMenu.
    running = true;
    MenuNavigator::AddBlocker(get_gameObject());
}

void PauseMenuInput::MarkPaused()
{
    running = false;
    MenuNavigator::RemoveBlocker(get_gameObject());
}

void PauseMenuInput::PushBySign(float value)
{
    // Only the sign counts, so a push of 2 presses once per call, just like a push of 1. Callers
    // filter out 0 beforehand.
    SteeringBody& steered = *Required(body);
    if (value < 0.0f)
        steered.PressLeft();
    else
        steered.PressRight();
}

void RegisterPauseMenuInput(script_runtime::ImageBuilder& image)
{
    image.Class<PauseMenuInput, api::MonoBehaviour>("", "PauseMenuInput")
        .Field<&PauseMenuInput::speed>("speed")
        .Field<&PauseMenuInput::sensitivity>("sensitivity")
        .Field<&PauseMenuInput::deadZone>("deadZone")
        .Field<&PauseMenuInput::game>("game")
        .Field<&PauseMenuInput::body>("body")
        .Field<&PauseMenuInput::panelA>("panelA")
        .Field<&PauseMenuInput::panelB>("panelB")
        .Field<&PauseMenuInput::resumeControl>("resumeControl")
        .Field<&PauseMenuInput::running>("running")
        .Field<&PauseMenuInput::menuOpen>("menuOpen")
        .Field<&PauseMenuInput::forced>("forced")
        .Field<&PauseMenuInput::push>("push")
        .Field<&PauseMenuInput::swallowNext>("swallowNext")
        .Field<&PauseMenuInput::screenD>("screenD")
        .Field<&PauseMenuInput::screenE>("screenE")
        .Constructor<&PauseMenuInput::Construct>()
        .Method<&PauseMenuInput::OnEnable>("OnEnable")
        .Method<&PauseMenuInput::OnDisable>("OnDisable")
        .Method<&PauseMenuInput::SetMenu>("SetMenu")
        .Method<&PauseMenuInput::Toggle>("Toggle")
        .Method<&PauseMenuInput::CloseIfOpen>("CloseIfOpen")
        .Method<&PauseMenuInput::OnButton>("OnButton")
        .Method<&PauseMenuInput::OnAxis>("OnAxis")
        .Method<&PauseMenuInput::Update>("Update")
        .Method<&PauseMenuInput::MarkRunning>("MarkRunning")
        .Method<&PauseMenuInput::MarkPaused>("MarkPaused")
        .Method<&PauseMenuInput::AddToPush>("AddToPush")
        .Method<&PauseMenuInput::ClearPush>("ClearPush")
        .Method<&PauseMenuInput::PushBySign>("PushBySign")
        .Method<&PauseMenuInput::IsRunning>("IsRunning");
}
} // namespace Morrowcart
