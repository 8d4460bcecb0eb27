/*
 * Runs a panel that is either open or closed and turns taps, presses, pointer exits and show
 * requests into changes between the two. These paths meet in SetPanelState, which ignores a
 * repeated state, keeps the manager's press listener in step, plays the base panel's transition
 * and then tells the state delegate. While the panel is open, that listener brings presses from
 * elsewhere to OnPressAnywhere, which may close it again. The kind of the last pointer decides
 * which listener list is used.
 */
#include "sprite_ui/panels/UIBiStateInteractivePanel.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIInteractivePanel.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kMouseAndTouch = 3;

// A kind with no bit beyond the mouse's and the touch's listens with the pointer listeners, any other with
// the ray listeners.
bool IsMouseOrTouch(int32_t kind)
{
    // Kinds 1, 2 and 3 pass; kind 4 leaves 0 after the mask and kind 5 leaves 1, so both go to the
    // ray listeners.
    return (kind & kMouseAndTouch) == kind;
}
} // namespace

void UIBiStateInteractivePanel::StateChangedDelegate::Invoke(PanelState newState)
{
    // The array holds the address of the parameter, so it is valid only during this call.
    void* arguments[] = {&newState};
    InvokeWithArguments(arguments);
}

void UIBiStateInteractivePanel::Construct()
{
    transitions = NewPanelTransitions();
    tapOnly = true;
    touchOpensOnly = true;
    closeOnPressOverNothing = true;
    openWhenChildTouched = true;
    initialState = PanelState::Closed;
    // No action has been handled yet. Both kinds below start as mouse and touch, so a panel opened
    // from code before any input uses the pointer listeners.
    lastActionId = -1;
    lastPointerKind = kMouseAndTouch;
    listenerPointerKind = kMouseAndTouch;
    UIPanelBase::Construct();
}

void UIBiStateInteractivePanel::StartTransition(ShowMode mode)
{
    // This relies on the dismiss modes following the bring-in modes in ShowMode. The back variants
    // are not kept apart: BringInBack opens the panel with the BringInForward transition, and a
    // request for the state it already has plays nothing.
    SetPanelState(mode >= ShowMode::DismissForward ? PanelState::Closed : PanelState::Open);
}

void UIBiStateInteractivePanel::OnInput(POINTER_INFO ptr)
{
    if (!inputEnabled)
        return;
    // The handler sees the event before the panel acts on it.
    if (inputHandler != nullptr)
        inputHandler->Invoke(ptr);
    // Must be stored before the switch, because SetPanelState picks the listener list from it when
    // the panel opens.
    lastPointerKind = static_cast<int32_t>(ptr.kind);
    switch (ptr.evt)
    {
    case PointerEvent::MoveOff:
    case PointerEvent::ReleaseOff:
    {
        bool hasCollider = false;
        // Leaving closes the panel only if it has a collider of its own and the pointer is no
        // longer over it; without one, there is no area to have left.
        if (!StillOverOwnCollider(this, ptr, hasCollider) && hasCollider && closeOnLeave &&
            state == PanelState::Open)
            SetPanelState(PanelState::Closed);
        break;
    }
    case PointerEvent::Tap:
        ProcessTouch(ptr);
        break;
    case PointerEvent::Press:
        // With tapOnly off, both the Press and the Tap that may follow reach ProcessTouch, where
        // the action id stops the second one.
        if (!tapOnly)
            ProcessTouch(ptr);
        break;
    default:
        break;
    }
    UIPanelBase::OnInput(ptr);
}

void UIBiStateInteractivePanel::ProcessTouch(POINTER_INFO ptr)
{
    // One action changes the panel at most once. If the press of action 12 toggles it open, the
    // tap of action 12 returns here instead of toggling it closed.
    if (ptr.actionId == lastActionId)
        return;
    lastActionId = ptr.actionId;
    // Input that comes from a child control follows its own two flags and never reaches the toggle
    // below.
    if (ptr.fromControl)
    {
        if (state == PanelState::Open && closeWhenChildUsed)
            SetPanelState(PanelState::Closed);
        else if (state == PanelState::Closed && openWhenChildTouched)
            SetPanelState(PanelState::Open);
        return;
    }
    if (!touchOpensOnly)
        Toggle();
    else
        SetPanelState(PanelState::Open);
}

void UIBiStateInteractivePanel::SetPanelState(PanelState newState)
{
    if (newState == state)
        return;
    // Stored before the listeners, transition and delegate run, so a handler that asks for the
    // same state again returns at the test above.
    state = newState;
    if (closeOnPressOverNothing || closeOnPressOutside)
    {
        UIManager* manager = UIManager::get_Instance();
        // A new delegate is made for each change, so removal depends on the manager matching by
        // target and method and not by identity.
        auto* listener = NewDelegateTo<PointerListener, UIBiStateInteractivePanel>(this, "OnPressAnywhere");
        if (manager != nullptr && newState == PanelState::Closed)
        {
            // Removal goes by the kind noted when the listener was added, as the last pointer may
            // differ by now: opened with kind 4 and closed after input of kind 1, it must still
            // leave the ray listeners.
            if (IsMouseOrTouch(listenerPointerKind))
                manager->RemovePointerListener(listener);
            else
                manager->RemoveRayListener(listener);
        }
        else if (manager != nullptr)
        {
            if (IsMouseOrTouch(lastPointerKind))
                manager->AddPointerListener(listener);
            else
                manager->AddRayListener(listener);
            listenerPointerKind = lastPointerKind;
        }
    }
    // The base version is named explicitly; this class's own StartTransition would only come back
    // to SetPanelState.
    UIPanelBase::StartTransition(newState == PanelState::Closed ? ShowMode::DismissForward
                                                                : ShowMode::BringInForward);
    if (stateChangedDelegate != nullptr)
        stateChangedDelegate->Invoke(newState);
}

void UIBiStateInteractivePanel::OnPressAnywhere(POINTER_INFO ptr)
{
    if (ptr.evt != PointerEvent::Press)
        return;
    // A press over nothing can close the panel under either flag: here, or at the end when only
    // closeOnPressOutside is set.
    if (ptr.target == nullptr && closeOnPressOverNothing)
    {
        SetPanelState(PanelState::Closed);
        return;
    }
    if (!closeOnPressOutside)
        return;
    if (ptr.target != nullptr)
    {
        // The cast requires the target to be a component. A press on something below the panel in
        // the hierarchy counts as inside and leaves it open.
        api::Transform* targetTransform = reinterpret_cast<api::Component*>(ptr.target)->get_transform();
        if (targetTransform->IsChildOf(get_transform()))
            return;
    }
    SetPanelState(PanelState::Closed);
}

void UIBiStateInteractivePanel::AddStateChangedDelegate(StateChangedDelegate* handler)
{
    // Combining yields a delegate that has to be stored back, because delegates are not changed in
    // place.
    stateChangedDelegate = Combined(stateChangedDelegate, handler);
}

void UIBiStateInteractivePanel::RemoveStateChangedDelegate(StateChangedDelegate* handler)
{
    stateChangedDelegate = Removed(stateChangedDelegate, handler);
}

UIBiStateInteractivePanel* UIBiStateInteractivePanel::Create(ScriptingString* name, api::Vector3 position)
{
    return CreateControl<UIBiStateInteractivePanel>(name, position);
}

UIBiStateInteractivePanel* UIBiStateInteractivePanel::CreateRotated(ScriptingString* name,
                                                                    api::Vector3 position,
                                                                    api::Quaternion rotation)
{
    return CreateRotatedControl<UIBiStateInteractivePanel>(name, position, rotation);
}

void RegisterUIBiStateInteractivePanel(script_runtime::ImageBuilder& image)
{
    using Panel = UIBiStateInteractivePanel;
    // The class is kept because the enum and the delegate below are nested in it. Both creators
    // are registered as "Create" and differ only by the rotation parameter.
    ScriptingClass* panel =
        image.Class<Panel, UIPanelBase>("", "UIBiStateInteractivePanel")
            .Field<&Panel::state>("state", kFieldAttributePrivate)
            .Field<&Panel::stateChangedDelegate>("stateChangedDelegate", kFieldAttributePrivate)
            .Field<&Panel::transitions>("transitions")
            .Field<&Panel::tapOnly>("tapOnly")
            .Field<&Panel::touchOpensOnly>("touchOpensOnly")
            .Field<&Panel::closeOnPressOverNothing>("closeOnPressOverNothing")
            .Field<&Panel::closeOnPressOutside>("closeOnPressOutside")
            .Field<&Panel::closeWhenChildUsed>("closeWhenChildUsed")
            .Field<&Panel::closeOnLeave>("closeOnLeave")
            .Field<&Panel::openWhenChildTouched>("openWhenChildTouched")
            .Field<&Panel::initialState>("initialState")
            .Field<&Panel::lastActionId>("lastActionId", kFieldAttributePrivate)
            .Field<&Panel::lastPointerKind>("lastPointerKind", kFieldAttributePrivate)
            .Field<&Panel::listenerPointerKind>("listenerPointerKind", kFieldAttributePrivate)
            .Constructor<&Panel::Construct>()
            .Method<&Panel::get_State>("get_State")
            .Method<&Panel::set_State>("set_State")
            .Method<&Panel::get_IsOpen>("get_IsOpen")
            .VirtualMethod<&Panel::get_Transitions>("get_Transitions")
            .Method<&Panel::Toggle>("Toggle")
            .VirtualMethod<&Panel::StartTransition>("StartTransition")
            .VirtualMethod<&Panel::OnInput>("OnInput")
            .Method<&Panel::ProcessTouch>("ProcessTouch")
            .Method<&Panel::SetPanelState>("SetPanelState")
            .Method<&Panel::OnPressAnywhere>("OnPressAnywhere")
            .Method<&Panel::AddStateChangedDelegate>("AddStateChangedDelegate")
            .Method<&Panel::RemoveStateChangedDelegate>("RemoveStateChangedDelegate")
            .Method<&Panel::SetStateChangedDelegate>("SetStateChangedDelegate")
            .Method<&Panel::Awake>("Awake")
            .Method<&Panel::Create>("Create")
            .Method<&Panel::CreateRotated>("Create")
            .Get();
    image.Enum<Panel::PanelState>("UIBiStateInteractivePanel", "PanelState").NestedIn(panel);
    api::RegisterDelegateClass<Panel::StateChangedDelegate>(image, "", "StateChangedDelegate")
        .NestedIn(panel);
}
} // namespace SpriteUI
