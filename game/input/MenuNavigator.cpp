/*
 * Moves a menu focus between sprite controls with stick and buttons, and presses the focused
 * control through the kit's ray pointer. Controls enter a list by registration; axis events pick a
 * neighbour by link or by distance, and button events click. Select is where a new focus takes
 * hold: it sets the pointer, highlight, ray and current control together. Update then keeps these
 * in step, drops a focus that can no longer be used, chooses a default and reopens stick movement
 * after a release. Held panels confine the focus to their children, and blockers suspend input.
 */
#include "game/input/MenuNavigator.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/input/InputSourceRegistry.h"
#include "game/input/NavigatorTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"

#include <cmath>
#include <limits>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using SpriteUI::Exists;
using SpriteUI::SpriteControlBase;
using SpriteUI::UIButton;
using SpriteUI::UISlider;

namespace
{
using ControlList = ScriptingList<SpriteControlBase*>;

constexpr float kDefaultDeadZone = 0.05f;
constexpr float kDefaultClickInterval = 0.3f;
constexpr float kDefaultHoldOffTime = 0.25f;
// Below this height a control's pointer sits a quarter of its height below its position.
constexpr float kTallControlHeight = 1000.0f;
// Taken off the ray offset's z, so that the ray starts in front of the control rather than on it.
constexpr float kClickDepthOffset = 100.0f;
constexpr float kCursorDepth = -490.0f;
// Share of the slider's range per second at full deflection: from 0 to 1 takes two seconds.
constexpr float kSliderRate = 0.5f;
// The other mode is 0, in which the stick moves the focus.
constexpr int32_t kSliderMode = 1;

// The platform's input lock; without a platform service nothing is locked.
bool InputLocked()
{
    return PlatformServices::get_IsCreated() && PlatformServices::InputMappingFlag();
}

// Presses are ignored in the game-over scene (and cannot be told apart without a scene controller).
bool IsIgnoredScene()
{
    if (!api::Object::op_Implicit(SceneController::Instance))
        return false;
    ScriptingString* level = SceneController::get_LoadedLevelName();
    return level != nullptr && Utf8(level) == SceneTexts::kGameOverScene;
}

// On the encounter screen the aim's vertical axis moves the focus only for a player in the secondary-stick
// mode (player 1's shared pad mode keeps it too).
bool IgnoresAimOnEncounterScreen(int32_t deviceIndex)
{
    if (!api::Object::op_Implicit(EncounterScreen::get_Instance()))
        return false;
    const int32_t mode = deviceIndex == 0 ? GameStateStore::InputSchemeA : GameStateStore::InputSchemeB;
    // True means the aim is ignored: modes 0 and 1 for either player, mode 3 for device index 0
    // only. Mode 2 lets the aim through.
    return mode == static_cast<int32_t>(ControlMode::DualStick) ||
           mode == static_cast<int32_t>(ControlMode::PrimaryStick) ||
           (deviceIndex == 0 && mode == static_cast<int32_t>(ControlMode::SharedPad));
}

float Now()
{
    // Real time keeps running while the game's time is paused, so click intervals and hold-offs
    // still expire in a pause menu.
    return api::Time::get_realtimeSinceStartup();
}

ControlList* NewControlList()
{
    return script_runtime::New<ControlList>();
}

bool Lists(ControlList* list, SpriteControlBase* control)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == control)
            return true;
    return false;
}

UIButton* AsButton(SpriteControlBase* control)
{
    return api::AsInstanceOf<UIButton>(control);
}

UISlider* AsSlider(SpriteControlBase* control)
{
    return api::AsInstanceOf<UISlider>(control);
}

// The slider with a knob, or none.
UISlider* SliderWithKnob(SpriteControlBase* control)
{
    UISlider* slider = Exists(control) ? AsSlider(control) : nullptr;
    return slider != nullptr && Exists(slider->get_Knob()) ? slider : nullptr;
}

void SwitchRayPointer(bool on)
{
    if (SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance())
        manager->set_RayPointerOn(on);
}

void SetRayPointer(const api::Vector3& offset, SpriteUI::RayButtonState state, bool setState)
{
    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    if (manager == nullptr)
        return;
    // The offset can move without touching the button state; with setState false the state
    // argument has no effect.
    manager->set_RayOffset(offset);
    if (setState)
        manager->set_RayActive(state);
}

api::Vector3 RayCameraPosition()
{
    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    // Without a camera the position is zero, so an offset computed from it equals the control's
    // own world position.
    if (manager == nullptr || !api::Object::op_Implicit(manager->rayTransform))
        return {};
    return manager->rayTransform->get_position();
}

// The kit's ray offset that casts at the control (at the pointer without one), from in front of it.
api::Vector3 RayOffsetTo(SpriteControlBase* control, const api::Vector3& pointer)
{
    api::Vector3 offset =
        Exists(control)
            ? api::Vector3::op_Subtraction(control->get_transform()->get_position(), RayCameraPosition())
            : pointer;
    offset.z -= kClickDepthOffset;
    return offset;
}

// Does the kit's ray from the control meet the control (or what stands for it) first? A slider's ray comes
// from its knob, the one piece of it that takes a ray: from the slider's middle it met what lies behind the
// bar (which takes no ray) whenever the knob stood off the middle, and a slider at either end was never
// focused.
bool IsUncovered(SpriteControlBase* control)
{
    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    // With no ray to cast, nothing can be shown to cover the control, so it counts as uncovered.
    if (manager == nullptr || !api::Object::op_Implicit(manager->rayTransform))
        return true;
    UISlider* knobbed = SliderWithKnob(control);
    api::Transform* from =
        knobbed != nullptr ? knobbed->get_Knob()->get_transform() : control->get_transform();
    api::Ray ray{};
    ray.m_Origin = api::Vector3::op_Addition(from->get_position(), manager->rayTransform->get_position());
    ray.m_Direction = manager->rayTransform->get_forward();
    api::RaycastHit hit{};
    // A ray that hits nothing also means uncovered, so a control does not need a collider of its
    // own to pass.
    if (!api::Physics::Raycast(ray, hit, manager->rayDepth, manager->rayMask))
        return true;
    api::Collider* collider = SpriteUI::HitColliderOf(hit);
    if (collider == nullptr)
        return false;
    // Whatever is hit without being a sprite control counts as a cover.
    auto* hitControl = collider->get_gameObject()->GetComponent<SpriteControlBase>();
    if (hitControl == nullptr)
        return false;
    // For a slider the hit has to be its knob, or a control that is marked to be ignored as a
    // cover. Other controls have to be hit themselves; the mark does not help them.
    if (UISlider* slider = AsSlider(control))
        return hitControl->navIgnoreOcclusion ||
               static_cast<SpriteControlBase*>(reinterpret_cast<SpriteControlBase*>(slider->get_Knob())) ==
                   hitControl;
    return hitControl == control;
}
} // namespace

void MenuNavigator::InitializeStatics()
{
    // Both lists of static state start empty; the blocker list is made when the first blocker is
    // added.
    blockers = nullptr;
    instance = nullptr;
}

void MenuNavigator::Construct()
{
    deadZone = kDefaultDeadZone;
    directionWeight = 1.0f;
    clickInterval = kDefaultClickInterval;
    holdOffTime = kDefaultHoldOffTime;
    // Made here rather than in Awake, so that controls can register before the navigator wakes.
    // The priority list does not exist until Awake, which is why its users test it for null.
    controls = NewControlList();
    // NaN means no click yet, which lets the first click pass the interval test.
    lastClickTime = std::numeric_limits<float>::quiet_NaN();
}

void MenuNavigator::Awake()
{
    // A second navigator returns before subscribing, so one stick movement does not reach two
    // navigators. A destroyed instance tests false and can be replaced.
    if (api::Object::op_Implicit(instance))
    {
        LogErrorLine(NavigatorTexts::kSecondNavigator);
        return;
    }
    instance = this;
    InputSourceRegistry::SubscribeAll(SpriteUI::NewDelegateTo<ButtonEventHandler>(this, "OnButton"),
                                      SpriteUI::NewDelegateTo<AxisEventHandler>(this, "OnAxis"));
    priorityControls = NewControlList();
    // The level is noted now, so that the first Update does not take it for a change and empty the
    // lists.
    registeredLevel = api::Application::get_loadedLevelName();
    api::Object::DontDestroyOnLoad(get_gameObject());
}

void MenuNavigator::OnDestroy()
{
    // A navigator that was turned away in Awake must not clear the live one's instance.
    if (instance != this)
        return;
    InputSourceRegistry::UnsubscribeAll(SpriteUI::NewDelegateTo<ButtonEventHandler>(this, "OnButton"),
                                        SpriteUI::NewDelegateTo<AxisEventHandler>(this, "OnAxis"));
    instance = nullptr;
}

void MenuNavigator::Update()
{
    if (SceneController::textureViewMode)
        InputHub::get_Instance();
    // The stick counts as released once a whole interval between two Updates brought no axis event
    // above the dead zone. After a move the latches are set, so this Update keeps moved; if the
    // stick is still held, its next event latches again, otherwise the following Update reopens
    // movement.
    if (moved && !latchHorizontal && !latchVertical)
        moved = false;
    latchHorizontal = false;
    latchVertical = false;
    DropEarlierControls();
    // The states are tested from 3 down, so one Update advances one step. A request sets 1; the
    // first Update makes it 2, the second selects the default, the third returns to 0. The wait
    // lets the controls of a new screen finish registering, and another request in between starts
    // it again.
    if (reselectState == 3)
        reselectState = 0;
    else if (reselectState == 2)
    {
        reselectState = 3;
        SelectDefault();
    }
    else if (reselectState == 1)
        reselectState = 2;

    // A missing focus is filled only when there is something to prefer: a priority control or a
    // held panel. Otherwise it stays empty until the player moves or clicks.
    if (!Exists(current) &&
        ((priorityControls != nullptr && priorityControls->GetCount() > 0) || get_TopPanel() != nullptr))
        SelectDefault();
    else if (Exists(current) && (!IsNavigable(current) || IsHeldOut(current)))
    {
        // The lost control is handed over before current is emptied, so that it can become the one
        // to restore later. As current is already empty, Clear changes no control's highlight; a
        // replacement is looked for in the next Update.
        StartFocusRoutine(current);
        current = nullptr;
        Clear();
    }
    if (!Exists(current))
    {
        // The focus is gone: so is its marker.
        if (api::Object::op_Implicit(cursor) && cursor->get_activeSelf())
            HideCursor();
        return;
    }
    // Selecting the same control again makes the pointer and the ray follow it when it moves.
    // Since the control is unchanged, this neither unhighlights it nor records a previous one.
    if (mode == 0)
        Select(current);
    else if (UISlider* slider = SliderWithKnob(current); slider != nullptr && mode == kSliderMode)
    {
        // Only x follows the knob; y stays where it was when slider mode began.
        pointer = {slider->get_Knob()->get_transform()->get_position().x, pointer.y, 0.0f};
        pointerActive = true;
    }
    // The marker shows the player where the focus is, following it.
    ShowCursor();
}

void MenuNavigator::DropEarlierControls()
{
    ScriptingString* level = api::Application::get_loadedLevelName();
    ScriptingString* earlier = registeredLevel;
    // Stored before the comparison, so that one level change empties the lists once and controls
    // registered afterwards stay.
    registeredLevel = level;
    // After a level change both lists are emptied whole; GetNavigable refills an empty list from
    // the scene when it is next asked.
    if (level != nullptr && earlier != nullptr && Utf8(level) != Utf8(earlier))
    {
        for (ControlList* list : {controls, priorityControls})
            if (list != nullptr)
                list->Clear();
        return;
    }
    DropDestroyedControls();
}

void MenuNavigator::DropDestroyedControls()
{
    // Runs from the end, because RemoveAt shifts the later entries down and a forward loop would
    // skip one.
    for (ControlList* list : {controls, priorityControls})
        if (list != nullptr)
            for (int32_t i = list->GetCount() - 1; i >= 0; --i)
                if (!Exists((*list)[i]))
                    list->RemoveAt(i);
}

void MenuNavigator::OnAxis(AxisAction action, ScriptingString*, int32_t deviceIndex, float value)
{
    if (InputLocked())
        return;
    // While the hub's flag is set, an event serves only to place the focus. The test comes before
    // the dead zone, so even a value near 0 does this.
    if (Exists(InputHub::instance) && InputHub::instance->keyInputSeen)
    {
        SelectDefault();
        return;
    }
    // A value below the dead zone must not reach the latches either: that silence is how Update
    // notices the release.
    if (HasBlockers() || std::fabs(value) < deadZone)
        return;
    if (action == AxisAction::AimY && IgnoresAimOnEncounterScreen(deviceIndex))
        return;
    // Raw vertical values are positive downwards while the navigator counts up as positive: a
    // stick pulled down gives 0.8, becomes -0.8 and moves to a lower control.
    if (action == AxisAction::MoveY || action == AxisAction::AltMoveY || action == AxisAction::AimY)
        value = -value;
    const bool horizontal =
        action == AxisAction::MoveX || action == AxisAction::AimX || action == AxisAction::AltMoveX;
    const bool vertical =
        action == AxisAction::MoveY || action == AxisAction::AimY || action == AxisAction::AltMoveY;
    if (!horizontal && !vertical)
        return;
    // One deflection makes one move. Until the stick is released, further events only set a latch;
    // slider moves do not set moved, so a held stick keeps driving the slider.
    if (!moved)
    {
        if (horizontal)
            Move(value, 0.0f);
        else
            Move(0.0f, value);
    }
    else if (horizontal)
        latchHorizontal = true;
    else
        latchVertical = true;
}

void MenuNavigator::OnButton(ButtonAction action, ButtonState state, ScriptingString*, int32_t)
{
    // Tested before the lock and the blockers, and for releases as well as presses.
    if (Exists(InputHub::instance) && InputHub::instance->keyInputSeen)
    {
        SelectDefault();
        return;
    }
    if (InputLocked() || HasBlockers() || state != ButtonState::Pressed)
        return;
    const auto code = static_cast<int32_t>(action);
    if (mode == kSliderMode)
    {
        // The codes from 5 to 17 leave slider mode, the four directions 1 to 4 do not. The return
        // keeps the same press from also clicking.
        if (code >= 5 && code <= 17)
            SetMode(0);
        return;
    }
    if (IsIgnoredScene())
        return;
    // Codes 5 and 7 to 10 all confirm. If just one control can be reached it is focused first, so
    // the click needs no earlier movement; otherwise the click goes to the present focus.
    if (code == 5 || (code >= 7 && code <= 10))
    {
        SelectOnlyNavigable();
        Click();
    }
    else if (action == ButtonAction::Back)
    {
        // Back presses a lone control, then looks for the control marked for going back. When both
        // are found, the click interval stops the second press, as the first has just set the
        // click time.
        if (SelectOnlyNavigable())
            Click();
        if (SpriteControlBase* back = FindBackControl())
        {
            Select(back);
            Click();
        }
    }
}

bool MenuNavigator::SelectOnlyNavigable()
{
    // Building this list can itself focus a priority control when there was no focus.
    ControlList* navigable = GetNavigable();
    if (navigable->GetCount() != 1)
        return false;
    Select((*navigable)[0]);
    return true;
}

MenuNavigator* MenuNavigator::get_Instance()
{
    return instance;
}

void MenuNavigator::Focus(SpriteControlBase* control)
{
    if (!api::Object::op_Implicit(instance))
        return;
    if (control == nullptr)
        instance->Clear();
    else
        instance->Select(control);
}

void MenuNavigator::FocusPanel(api::GameObject* panel)
{
    if (!api::Object::op_Implicit(instance) || !api::Object::op_Implicit(panel))
        return;
    // Must run before the registrations: after a level change it empties the lists, and done later
    // it would throw out the panel's own controls.
    instance->DropEarlierControls();
    instance->RegisterUnlisted(api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteControlBase>()));
    // The scene search finds active controls; this one adds the panel's inactive children too, so
    // they are listed by the time they are shown.
    instance->RegisterUnlisted(panel->GetComponentsInChildren<SpriteControlBase>(true));
    // If the panel has no navigable control, the present focus stays.
    if (SpriteControlBase* focus = FirstOfTopPriorityIn(panel))
        instance->Select(focus);
}

void MenuNavigator::HoldFocusIn(api::GameObject* panel)
{
    if (!api::Object::op_Implicit(instance) || !api::Object::op_Implicit(panel))
        return;
    FocusPanel(panel);
    if (instance->heldPanels == nullptr)
        instance->heldPanels = script_runtime::New<ScriptingList<api::GameObject*>>();
    // Removed first so that a panel is listed once and moves to the end, which is the top. Holding
    // A, B and then A again leaves B, A.
    instance->heldPanels->Remove(panel);
    instance->heldPanels->Add(panel);
}

SpriteControlBase* MenuNavigator::FirstOfTopPriorityIn(api::GameObject* panel)
{
    ScriptingArrayOf<SpriteControlBase*>* own = panel->GetComponentsInChildren<SpriteControlBase>(true);
    SpriteControlBase* focus = nullptr;
    // A strict comparison keeps the first of equals: with priorities 0, 2 and 2 the second control
    // wins.
    for (uint64_t i = 0; own != nullptr && i < own->length; ++i)
        if (SpriteControlBase* control = (*own)[i];
            IsNavigable(control) && (focus == nullptr || control->navPriority > focus->navPriority))
            focus = control;
    return focus;
}

api::GameObject* MenuNavigator::get_TopPanel()
{
    if (heldPanels == nullptr)
        return nullptr;
    // The newest active panel is the top one. Destroyed panels are taken out on the way, while
    // inactive ones stay listed and hold the focus again once they are active.
    for (int32_t i = heldPanels->GetCount() - 1; i >= 0; --i)
    {
        api::GameObject* panel = (*heldPanels)[i];
        if (!api::Object::op_Implicit(panel))
            heldPanels->RemoveAt(i);
        else if (panel->get_activeInHierarchy())
            return panel;
    }
    return nullptr;
}

bool MenuNavigator::IsHeldOut(SpriteControlBase* control)
{
    api::GameObject* top = get_TopPanel();
    // Without a top panel nothing is held out. A transform counts as a child of itself, so a
    // control on the panel object itself is inside.
    return top != nullptr && Exists(control) && !control->get_transform()->IsChildOf(top->get_transform());
}

void MenuNavigator::RegisterUnlisted(ScriptingArray* found)
{
    if (found == nullptr)
        return;
    auto* all = static_cast<ScriptingArrayOf<SpriteControlBase*>*>(found);
    // Register does not look for duplicates, so the check has to be made here.
    for (uint64_t i = 0; i < all->length; ++i)
        if (!Lists(controls, (*all)[i]))
            Register((*all)[i]);
}

void MenuNavigator::AddBlocker(api::GameObject* blocker)
{
    if (blockers == nullptr)
        blockers = script_runtime::New<ScriptingList<api::GameObject*>>();
    // The same object added twice is listed twice and has to be removed twice before input
    // resumes.
    blockers->Add(blocker);
}

void MenuNavigator::RemoveBlocker(api::GameObject* blocker)
{
    if (blockers != nullptr)
        blockers->Remove(blocker);
}

bool MenuNavigator::HasBlockers()
{
    return blockers != nullptr && blockers->GetCount() > 0;
}

void MenuNavigator::Select(SpriteControlBase* control)
{
    const api::Vector2 position = PointerPositionOf(control);
    pointer = {position.x, position.y, 0.0f};
    pointerActive = true;
    // Has to come before current changes, because the highlight methods act on current.
    if (current != control)
        Unhighlight();
    // Hands over the control being left, provided that both it and the new one exist; selecting
    // nothing records no previous control.
    if (current != control && Exists(control) && Exists(current))
        StartFocusRoutine(current);
    current = control;
    Highlight();
    // Selecting nothing ends here, with the pointer at (0, 0) and no message sent.
    if (!Exists(current))
        return;
    // The ray pointer rests on the focus, so that its hover lights the focused control only.
    SetRayPointer(RayOffsetTo(current, pointer), SpriteUI::RayButtonState::Up, false);
    api::GameObject* observer =
        api::GameObject::FindGameObjectWithTag(NewString(NavigatorTexts::kFocusObserverTag));
    // The message goes out on repeated selections too: in mode 0 Update sends it every frame while
    // a focus is held, so the receiver has to bear repeats.
    if (api::Object::op_Implicit(observer))
        observer->SendMessage(NewString(NavigatorTexts::kFocusMessage), current, api::SendMessageOptions{});
}

void MenuNavigator::Clear()
{
    // Click and ShowCursor switch the ray pointer on again. The field current is left as it is
    // here.
    SwitchRayPointer(false);
    pointerActive = false;
    Unhighlight();
}

void MenuNavigator::SetHighlight(bool on)
{
    if (!Exists(current))
        return;
    // Buttons and toggles are lit by their state; for a slider or another control nothing changes
    // here and the cursor alone marks the focus.
    if (UIButton* button = AsButton(current))
        button->SetControlState(on ? 1 : 0);
    else if (auto* toggle = api::AsInstanceOf<SpriteUI::UIToggleButton>(current))
        toggle->SetToggleState(on ? 1 : 0);
}

void MenuNavigator::Highlight()
{
    SetHighlight(true);
}

void MenuNavigator::Unhighlight()
{
    SetHighlight(false);
}

void MenuNavigator::SelectDefault()
{
    SpriteControlBase* candidate = nullptr;
    // The first choice is the control that was left last, if it asks to be restored, is still
    // listed and can be reached.
    if (Exists(previous))
        for (int32_t i = 0; i < controls->GetCount(); ++i)
        {
            SpriteControlBase* control = (*controls)[i];
            if (control->navRestoreSelection && control == previous && IsNavigable(control) &&
                !IsHeldOut(control))
                candidate = control;
        }
    if (candidate == nullptr && priorityControls != nullptr)
        for (int32_t i = 0; i < priorityControls->GetCount(); ++i)
        {
            SpriteControlBase* control = (*priorityControls)[i];
            if (!IsNavigable(control) || IsHeldOut(control))
                continue;
            // The higher priority wins, and among equals the one enabled last. With priority 1
            // enabled at 10 s and two of priority 2 enabled at 3 s and 8 s, the one from 8 s is
            // chosen.
            if (candidate == nullptr || control->navPriority > candidate->navPriority ||
                (control->navPriority == candidate->navPriority &&
                 control->enableTime > candidate->enableTime))
                candidate = control;
        }
    // A panel on top without a default of its own keeps a focus it holds, or gives it to its first control of
    // the top priority.
    if (api::GameObject* top = get_TopPanel(); candidate == nullptr && top != nullptr)
        candidate = IsNavigable(current) && !IsHeldOut(current) ? current : FirstOfTopPriorityIn(top);
    // An unchanged focus returns without a hold-off, so repeated calls do not keep blocking
    // clicks. With no candidate while a focus exists, the focus is emptied.
    if (candidate == current)
        return;
    Select(candidate);
    // A press made for the earlier focus should not land on the new default, so clicks pause
    // briefly.
    StartHoldOff();
}

void MenuNavigator::Click()
{
    const float now = Now();
    // After a click at 10.0 s with the interval of 0.3 s, the next one passes only later than 10.3
    // s. Both limits have to be over: the hold-off and the interval.
    if (now < holdOffEnd || (!std::isnan(lastClickTime) && !(now > lastClickTime + clickInterval)))
        return;
    // A slider is not pressed; a click switches between driving its knob and moving the focus, and
    // counts for the interval as well.
    if (Exists(current) && AsSlider(current) != nullptr)
    {
        SetMode(mode == 0 ? kSliderMode : 0);
        lastClickTime = now;
        return;
    }
    // A press needs the ray pointer, which a cleared focus switched off.
    SwitchRayPointer(true);
    // Without a focus the ray is aimed from the pointer position, so a click can still hit what
    // lies there.
    SetRayPointer(RayOffsetTo(current, pointer), SpriteUI::RayButtonState::Once, true);
    lastClickTime = now;
}

void MenuNavigator::SetMode(int32_t newMode)
{
    // On a real change the pointer jumps to the knob, which also fixes the height that Update
    // keeps during slider mode.
    if (newMode != mode)
        if (UISlider* slider = SliderWithKnob(current))
        {
            pointer = slider->get_Knob()->get_transform()->get_position();
            pointerActive = true;
        }
    mode = newMode;
}

void MenuNavigator::ShowCursor()
{
    SwitchRayPointer(true);
    pointerActive = true;
    if (!api::Object::op_Implicit(cursor))
        return;
    cursor->SetActive(true);
    api::Transform* transform = cursor->get_transform();
    // The offset is subtracted, so the marker's own hot spot lies on the pointer. Its depth is
    // then replaced by the fixed one, whatever the pointer's z is.
    transform->set_position({pointer.x - cursorOffset.x, pointer.y - cursorOffset.y, pointer.z});
    api::Vector3 position = transform->get_position();
    position.z = kCursorDepth;
    transform->set_position(position);
}

void MenuNavigator::HideCursor()
{
    InputHub::get_Instance();
    if (api::Object::op_Implicit(cursor))
        cursor->SetActive(false);
    // Resets the ray offset but not the button state, as setState is false.
    SetRayPointer({}, SpriteUI::RayButtonState::Up, false);
}

void MenuNavigator::SetPointer(bool clearCurrent, float x, float y)
{
    // If a focus is kept in mode 0, the next Update puts the pointer back on it. With the focus
    // cleared, the next move searches from (x, y), unless a default is chosen first.
    pointer = {x, y, 0.0f};
    pointerActive = true;
    if (clearCurrent)
        current = nullptr;
}

bool MenuNavigator::IsNavigable(SpriteControlBase* control)
{
    // Accepts null, so callers can pass a link or the focus unchecked. The cheap tests come first
    // and the ray cast last.
    if (!Exists(control) || !control->get_gameObject()->get_activeInHierarchy() ||
        !control->get_gameObject()->get_activeSelf())
        return false;
    if (UIButton* button = AsButton(control); button != nullptr && !button->IsAvailable())
        return false;
    if (!control->navSelectable)
        return false;
    // A button on the same object that names no method to invoke would do nothing when pressed, so
    // the focus passes it by.
    auto* ownButton = control->get_gameObject()->GetComponent<UIButton>();
    if (Exists(ownButton) && (ownButton->invokeMethod == nullptr || ownButton->invokeMethod->length == 0))
        return false;
    return IsUncovered(control);
}

api::Vector2 MenuNavigator::PointerPositionOf(SpriteControlBase* control)
{
    if (!Exists(control))
        return {};
    api::Transform* transform = control->get_transform();
    // The control's own offset runs along its up direction, so it turns with a rotated control.
    const api::Vector3 p = api::Vector3::op_Addition(
        transform->get_position(),
        api::Vector3::op_MultiplyVectorScalar(transform->get_up(), control->navPointOffset));
    float y = p.y;
    // A control 80 high at y 100 gets its pointer at 80; from a height of 1000 on, y stays
    // unchanged.
    if (control->height < kTallControlHeight)
        y -= control->height / 4.0f;
    // Rounded to whole units before the extra offset is added, so a fractional offset is kept.
    api::Vector2 position{std::nearbyint(p.x), std::nearbyint(y)};
    if (auto* offset = control->get_gameObject()->GetComponent<NavPointerOffset>(); Exists(offset))
    {
        position.x += offset->x;
        position.y += offset->y;
    }
    return position;
}

SpriteControlBase* MenuNavigator::FindBackControl()
{
    // Searches the scene instead of the list, so a control that was not registered is found too.
    // If several are marked, the first in the search's order is taken.
    ScriptingArray* all = api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteControlBase>());
    if (all == nullptr)
        return nullptr;
    auto* found = static_cast<ScriptingArrayOf<SpriteControlBase*>*>(all);
    for (uint64_t i = 0; i < found->length; ++i)
    {
        SpriteControlBase* control = (*found)[i];
        if (IsNavigable(control) && control->navFirstSelection &&
            !(api::Object::op_Implicit(instance) && instance->IsHeldOut(control)))
            return control;
    }
    return nullptr;
}

void MenuNavigator::Register(SpriteControlBase* control)
{
    controls->Add(control);
    // Priorities below 1 can be reached by moving but are not candidates for the priority default.
    if (control->navPriority < 1)
        return;
    if (priorityControls != nullptr)
        priorityControls->Add(control);
    // An equal priority also asks for a new choice, since the newer control may win the tie: with
    // a focus of priority 2, registering 2 or 3 asks, registering 1 does not.
    if (!Exists(current) || control->navPriority >= current->navPriority)
        reselectState = 1;
}

void MenuNavigator::Unregister(SpriteControlBase* control)
{
    // A control that was not listed changes nothing. A focus with priority 0 asks for no new
    // default here; Update drops it once it cannot be navigated.
    if (!controls->Remove(control) || control->navPriority < 1)
        return;
    if (priorityControls != nullptr)
        priorityControls->Remove(control);
    if (control == current)
        reselectState = 1;
}

ControlList* MenuNavigator::GetNavigable()
{
    // The list is empty after a level change or before anything registered, so the scene is
    // searched as a fallback.
    if (controls->GetCount() == 0)
        RegisterUnlisted(api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteControlBase>()));
    ControlList* navigable = NewControlList();
    for (int32_t i = 0; i < controls->GetCount(); ++i)
    {
        SpriteControlBase* control = (*controls)[i];
        if (!IsNavigable(control) || IsHeldOut(control))
            continue;
        navigable->Add(control);
        // A side effect to know before calling: with no focus, the first reachable priority
        // control gets it. From then on current exists, so the rest of the loop selects nothing
        // more.
        if (control->navPriority > 0 && !Exists(current))
        {
            LogLine(std::string(NavigatorTexts::kFirstPriorityControl) + Utf8(control->get_name()));
            Select(control);
        }
    }
    return navigable;
}

void MenuNavigator::LatchAll()
{
    // Both latches are set along with moved; otherwise the next Update would see no latch and
    // allow another move while the stick is still held.
    latchHorizontal = true;
    latchVertical = true;
    moved = true;
}

void MenuNavigator::StartHoldOff()
{
    holdOffEnd = Now() + holdOffTime;
}

bool MenuNavigator::QueryCurrentFlag()
{
    if (!Exists(current))
        return false;
    return optionFlag ? !current->navModeOnFlag : current->navModeOffFlag;
}

void MenuNavigator::Move(float h, float v)
{
    if (mode == kSliderMode)
        MoveSlider(h);
    else if (mode == 0)
        MoveByDirection(h, v);
    else
        LogErrorLine(std::string(NavigatorTexts::kUnknownMode) + std::to_string(mode));
}

void MenuNavigator::MoveByDirection(float h, float v)
{
    SpriteControlBase* link = nullptr;
    // A vertical value is considered before a horizontal one. Links set on the control take
    // precedence over the search by position.
    if (Exists(current))
        link = v > 0.0f   ? current->navUp
               : v < 0.0f ? current->navDown
               : h < 0.0f ? current->navLeft
               : h > 0.0f ? current->navRight
                          : nullptr;
    // A link that is hidden, covered or outside the held panel falls back to the search instead of
    // stopping the move.
    if (Exists(link) && IsNavigable(link) && !IsHeldOut(link))
        Select(link);
    else
    {
        // May give the focus to a priority control and so move the pointer from which the
        // distances below are measured.
        ControlList* candidates = GetNavigable();
        const bool alone = candidates->GetCount() == 1;
        SpriteControlBase* winner = nullptr;
        float best = 0.0f;
        for (int32_t i = 0; i < candidates->GetCount(); ++i)
        {
            SpriteControlBase* candidate = (*candidates)[i];
            const api::Vector2 position = PointerPositionOf(candidate);
            // A lone control is taken whatever the direction, so a focus can be regained from
            // anywhere; a button that already has the focus is not selected again.
            if (!alone)
            {
                if (candidate == current)
                    continue;
                // A candidate has to lie strictly on the side moved to; one at the same coordinate
                // does not count.
                if ((h < 0.0f && !(position.x < pointer.x)) || (h > 0.0f && !(position.x > pointer.x)) ||
                    (v < 0.0f && !(position.y < pointer.y)) || (v > 0.0f && !(position.y > pointer.y)))
                    continue;
            }
            else if (candidate == current && AsButton(current) != nullptr)
                continue;
            api::Vector2 d{position.x - pointer.x, position.y - pointer.y};
            // The weight scales the distance along the movement. For a move right to a control 100
            // across and 20 up, weight 1 scores 10400 and weight 0.5 scores 2900, so a smaller
            // weight favours controls in line.
            if (h != 0.0f && v == 0.0f)
                d.x *= directionWeight;
            else if (h == 0.0f && v != 0.0f)
                d.y *= directionWeight;
            const float score = d.x * d.x + d.y * d.y;
            // Squared distances are enough for comparing. On a tie the earlier listed candidate
            // stays.
            if (winner == nullptr || score < best)
            {
                winner = candidate;
                best = score;
            }
        }
        if (winner != nullptr)
            Select(winner);
    }
    // Latched even when nothing was found, so a held stick does not search again with every event.
    LatchAll();
}

void MenuNavigator::MoveSlider(float h)
{
    UISlider* slider = Exists(current) ? AsSlider(current) : nullptr;
    // Slider mode can outlive its slider, for instance when the focus is lost; the next horizontal
    // or vertical event then returns to mode 0.
    if (slider == nullptr)
    {
        LogWarningLine(NavigatorTexts::kNotASlider);
        SetMode(0);
        return;
    }
    if (!Exists(slider->get_Knob()))
    {
        LogWarningLine(NavigatorTexts::kSliderWithoutKnob);
        SetMode(0);
        return;
    }
    if (!pointerActive)
    {
        pointerActive = true;
        return;
    }
    const float value = slider->get_Value();
    // At an end, movement further outwards is dropped, while movement back inwards still passes.
    if ((h < 0.0f && value <= 0.0f) || (h > 0.0f && value >= 1.0f))
        return;
    // At full deflection and a frame of 0.02 s, a value of 0.5 becomes 0.51. Unscaled time keeps
    // the slider moving while the game is paused.
    slider->set_Value(value + h * kSliderRate * api::Time::get_unscaledDeltaTime());
}

void MenuNavigator::StartFocusRoutine(SpriteControlBase* control)
{
    StartCoroutine_Auto(api::EnumeratorOf(MenuFocusRoutine(control)));
}

script_runtime::ScriptIterator MenuNavigator::MenuFocusRoutine(SpriteControlBase* control)
{
    // Waits a frame before storing, so a default chosen within the same frame still sees the
    // control that was left before this one.
    co_yield nullptr;
    previous = control;
}

void RegisterMenuNavigator(script_runtime::ImageBuilder& image)
{
    image.Class<NavPointerOffset, api::MonoBehaviour>("", "NavPointerOffset")
        .Field<&NavPointerOffset::x>("x")
        .Field<&NavPointerOffset::y>("y");
    auto navigator = image.Class<MenuNavigator, api::MonoBehaviour>("", "MenuNavigator");
    // The names OnButton and OnAxis have to stay as Awake and OnDestroy use them to make the
    // delegates. Unhighlight is registered under a second name, ClearHighlight, for script
    // callers.
    navigator.Field<&MenuNavigator::optionFlag>("optionFlag")
        .Field<&MenuNavigator::deadZone>("deadZone")
        .Field<&MenuNavigator::cursor>("cursor")
        .Field<&MenuNavigator::cursorOffset>("cursorOffset")
        .Field<&MenuNavigator::directionWeight>("directionWeight")
        .Field<&MenuNavigator::clickInterval>("clickInterval")
        .Field<&MenuNavigator::holdOffTime>("holdOffTime")
        .Field<&MenuNavigator::holdOffEnd>("holdOffEnd")
        .Field<&MenuNavigator::reselectState>("reselectState")
        .Field<&MenuNavigator::controls>("controls")
        .Field<&MenuNavigator::pointer>("pointer")
        .Field<&MenuNavigator::pointerActive>("pointerActive")
        .Field<&MenuNavigator::previous>("previous")
        .Field<&MenuNavigator::current>("current")
        .Field<&MenuNavigator::priorityControls>("priorityControls")
        .Field<&MenuNavigator::moved>("moved")
        .Field<&MenuNavigator::latchHorizontal>("latchHorizontal")
        .Field<&MenuNavigator::latchVertical>("latchVertical")
        .Field<&MenuNavigator::mode>("mode")
        .Field<&MenuNavigator::lastClickTime>("lastClickTime")
        .Field<&MenuNavigator::registeredLevel>("registeredLevel")
        .Field<&MenuNavigator::heldPanels>("heldPanels")
        .StaticField("blockers", &MenuNavigator::blockers)
        .StaticField("instance", &MenuNavigator::instance)
        .Constructor<&MenuNavigator::Construct>()
        .Method<&MenuNavigator::Awake>("Awake")
        .Method<&MenuNavigator::OnDestroy>("OnDestroy")
        .Method<&MenuNavigator::Update>("Update")
        .Method<&MenuNavigator::OnButton>("OnButton")
        .Method<&MenuNavigator::OnAxis>("OnAxis")
        .Method<&MenuNavigator::get_Instance>("get_Instance")
        .Method<&MenuNavigator::Focus>("Focus")
        .Method<&MenuNavigator::FocusPanel>("FocusPanel")
        .Method<&MenuNavigator::HoldFocusIn>("HoldFocusIn")
        .Method<&MenuNavigator::get_TopPanel>("get_TopPanel")
        .Method<&MenuNavigator::IsHeldOut>("IsHeldOut")
        .Method<&MenuNavigator::AddBlocker>("AddBlocker")
        .Method<&MenuNavigator::RemoveBlocker>("RemoveBlocker")
        .Method<&MenuNavigator::HasBlockers>("HasBlockers")
        .Method<&MenuNavigator::Select>("Select")
        .Method<&MenuNavigator::Clear>("Clear")
        .Method<&MenuNavigator::SelectDefault>("SelectDefault")
        .Method<&MenuNavigator::RestorePrevious>("RestorePrevious")
        .Method<&MenuNavigator::Highlight>("Highlight")
        .Method<&MenuNavigator::Unhighlight>("Unhighlight")
        .Method<&MenuNavigator::Unhighlight>("ClearHighlight")
        .Method<&MenuNavigator::Click>("Click")
        .Method<&MenuNavigator::SetMode>("SetMode")
        .Method<&MenuNavigator::ExitSliderMode>("ExitSliderMode")
        .Method<&MenuNavigator::IsSliderMode>("IsSliderMode")
        .Method<&MenuNavigator::get_Mode>("get_Mode")
        .Method<&MenuNavigator::get_Current>("get_Current")
        .Method<&MenuNavigator::set_Current>("set_Current")
        .Method<&MenuNavigator::ShowCursor>("ShowCursor")
        .Method<&MenuNavigator::HideCursor>("HideCursor")
        .Method<&MenuNavigator::SetPointer>("SetPointer")
        .Method<&MenuNavigator::get_PointerPosition>("get_PointerPosition")
        .Method<&MenuNavigator::IsNavigable>("IsNavigable")
        .Method<&MenuNavigator::PointerPositionOf>("PointerPositionOf")
        .Method<&MenuNavigator::FindBackControl>("FindBackControl")
        .Method<&MenuNavigator::Register>("Register")
        .Method<&MenuNavigator::Unregister>("Unregister")
        .Method<&MenuNavigator::GetNavigable>("GetNavigable")
        .Method<&MenuNavigator::LatchHorizontal>("LatchHorizontal")
        .Method<&MenuNavigator::LatchVertical>("LatchVertical")
        .Method<&MenuNavigator::LatchAll>("LatchAll")
        .Method<&MenuNavigator::get_Moved>("get_Moved")
        .Method<&MenuNavigator::ClearMoved>("ClearMoved")
        .Method<&MenuNavigator::StartHoldOff>("StartHoldOff")
        .Method<&MenuNavigator::QueryCurrentFlag>("QueryCurrentFlag")
        .Method<&MenuNavigator::Move>("Move")
        .Method<&MenuNavigator::MoveByDirection>("MoveByDirection")
        .Method<&MenuNavigator::MoveSlider>("MoveSlider")
        .Method<&MenuNavigator::MenuFocusRoutine>("MenuFocusRoutine");
    // Nested in the navigator's class, which therefore has to be registered first.
    image.Class<MenuNavigator::MenuNavigationRecord, ScriptingObject>("", "MenuNavigationRecord")
        .Field<&MenuNavigator::MenuNavigationRecord::enabled>("enabled")
        .Constructor<&MenuNavigator::MenuNavigationRecord::Construct>()
        .NestedIn(navigator.Get());
    MenuNavigator::InitializeStatics();
}
} // namespace Morrowcart
