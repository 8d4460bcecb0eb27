#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/OwnClipSound.h"

#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
}

namespace SpriteUI
{
struct KitTransition;
struct KitTransitionList;
struct SpriteText;

// What the sprite button and the 3D button share: their four states, their transition lists and the pointer
// rules.
inline constexpr int32_t kButtonStateCount = 4;
inline constexpr int32_t kNoStateChange = -2;

// The transition list of each state, one transition per state the button can come from, named by it.
ScriptingArrayOf<KitTransitionList*>* NewButtonTransitionLists();
// A toggle's two transition lists, of one transition each: into a state, and into the disabled state.
ScriptingArrayOf<KitTransitionList*>* NewToggleTransitionLists();
// The keep marker as the text of every state.
ScriptingArrayOf<ScriptingString*>* NewKeepTexts(int32_t count);
// A release or tap lights a button up: a pointer that is no finger whose ray hit the button's own collider.
bool ReleasedOverOwnCollider(const POINTER_INFO& ptr, OxlenEngine::GameObject* button);
// The state a pointer event asks for (kNoStateChange for none); a move over a button not yet Over sets
// playOverSound.
int32_t ButtonStateForEvent(const POINTER_INFO& ptr, int32_t currentState, OxlenEngine::GameObject* button,
                            bool& playOverSound);
// Whether the event clicks (and sounds): with repeatWhilePressed every event in Pressed clicks, sounding only
// at the click event; without it only the click event clicks and sounds.
bool IsClick(PointerEvent evt, PointerEvent invokeOnEvent, bool repeatWhilePressed, int32_t state,
             bool& withSound);
// The index of the transition into the new state in its list, by the previous state.
int32_t ButtonTransitionIndex(int32_t newState, int32_t previousState);
// The transition at the index of the state's list; null when either is missing.
KitTransition* ButtonTransitionOf(ScriptingArrayOf<KitTransitionList*>* lists, int32_t state, int32_t index);
// The running transition is one of the transitions into Pressed and still runs.
bool IsPressTransitionRunning(ScriptingArrayOf<KitTransitionList*>* lists, KitTransition* running);
// Calls fn with the state and every transition of every state list.
template <typename Fn> void ForEachButtonTransition(ScriptingArrayOf<KitTransitionList*>* lists, Fn fn);
// At a button's start: every transition of every state list moves the button's object, with its text child
// (when it has one) as a further subject.
void AimTransitionsAtButton(ScriptingArrayOf<KitTransitionList*>* lists, OxlenEngine::GameObject* own,
                            SpriteText* textChild);
// After a text was set: a text child that setting made (none before) joins, while playing, every transition
// of every state list as a subject.
void JoinNewTextChild(bool hadTextChild, SpriteText* textChild, ScriptingArrayOf<KitTransitionList*>* lists);

// The entry of a per-state array, a zero value outside it; storing answers whether the state is inside.
template <typename T> T StateEntry(ScriptingArrayOf<T>* entries, int32_t state)
{
    if (entries == nullptr || state < 0 || static_cast<uint64_t>(state) >= entries->length)
        return T{};
    return (*entries)[static_cast<size_t>(state)];
}
template <typename T> bool SetStateEntry(ScriptingArrayOf<T>* entries, int32_t state, T value)
{
    if (entries == nullptr || state < 0 || static_cast<uint64_t>(state) >= entries->length)
        return false;
    (*entries)[static_cast<size_t>(state)] = value;
    return true;
}

// The state's text stored among the texts; shown at once when the state is the one shown.
template <typename Control>
void SetShownStateText(Control& control, ScriptingArrayOf<ScriptingString*>* texts, int32_t state,
                       ScriptingString* text, int32_t shownState)
{
    if (SetStateEntry(texts, state, text) && state == shownState)
        control.ApplyStateText(state);
}

// A button's input guard: false for a deleted button; false too, after handing the record to the control's
// base handling (baseInput), when the button is blocked (disabled or hidden) before or after its input
// handler.
template <typename Button, typename Blocked, typename BaseInput>
bool PassesInputGuard(Button& button, POINTER_INFO& ptr, Blocked blocked, BaseInput baseInput)
{
    if (button.destroyed)
        return false;
    if (!blocked() && button.inputHandler != nullptr)
        button.inputHandler->Invoke(ptr);
    if (!blocked())
        return true;
    baseInput(ptr);
    return false;
}

// A button's input, as the sprite button and the 3D button take it: the guard (blocked answers whether the
// button is disabled or hidden), the state the event asks for with the over sound, the control's base
// handling; true when the event clicks the button, withSound telling whether the click sounds.
template <typename Button, typename Blocked, typename BaseInput>
bool ButtonInputClicks(Button& button, POINTER_INFO& ptr, Blocked blocked, BaseInput baseInput,
                       bool& withSound)
{
    withSound = false;
    if (!PassesInputGuard(button, ptr, blocked, baseInput))
        return false;
    bool playOverSound = false;
    const int32_t state =
        ButtonStateForEvent(ptr, button.controlState, button.get_gameObject(), playOverSound);
    if (state != kNoStateChange)
        button.SetControlState(state);
    if (playOverSound)
        PlayOwnClip(button.overSound);
    baseInput(ptr);
    return IsClick(ptr.evt, button.invokeOnEvent, button.repeatWhilePressed, button.controlState, withSound);
}

// The click settings (target, method, event, delay) taken from another control of the kind.
template <typename Control> void CopyClickSettings(Control& target, const Control& source)
{
    target.invokeTarget = source.invokeTarget;
    target.invokeMethod = source.invokeMethod;
    target.invokeOnEvent = source.invokeOnEvent;
    target.invokeDelay = source.invokeDelay;
}

// The click settings and the click sound taken from another control of the kind, as far as the parts copied
// hold the callbacks and the sounds.
template <typename Control>
void CopyClickParts(Control& target, const Control& source, ControlCopyParts parts)
{
    if (HasPart(parts, ControlCopyParts::Callbacks))
        CopyClickSettings(target, source);
    if (HasPart(parts, ControlCopyParts::Sounds))
        target.clickSound = source.clickSound;
}

// The first transition of the control's list for the state; null when there is none.
template <typename Control> KitTransition* FirstTransitionOf(Control& control, int32_t state);
// The running transition ended and the transition (none for null) started as the running one.
template <typename Control> void EndRunningAndStart(Control& control, KitTransition* transition);
// A push button's state, sounds and options taken from another of the kind, as far as the parts copied hold
// them: its running transition and (while playing) its state, the click settings, both sounds, the repeat
// option.
template <typename Button>
void CopyPushButtonParts(Button& target, const Button& source, ControlCopyParts parts);
// A push button enabled again after its start: while playing, the state of its enabled flag shown at its
// transition's end, from no state.
template <typename Button> void ShowPushButtonStateAtEnable(Button& button);
// The end of the transition a button's queued state waited for: the handler unregistered; unless the button
// is being destroyed, the queue cleared and the queued state applied.
template <typename Button> void FinishQueuedTransition(Button& button, KitTransition* transition);
// A button's disable: a queued state dropped, a running transition finished at its end (with the press
// transition's wait off), none left running.
template <typename Button> void SettleButtonTransitions(Button& button);
} // namespace SpriteUI

#include "script_api/application/Application.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
template <typename Fn> void ForEachButtonTransition(ScriptingArrayOf<KitTransitionList*>* lists, Fn fn)
{
    if (lists == nullptr)
        return;
    for (uint64_t state = 0; state < lists->length; ++state)
    {
        KitTransitionList* list = (*lists)[state];
        if (list == nullptr || list->list == nullptr)
            continue;
        for (uint64_t i = 0; i < list->list->length; ++i)
            if (KitTransition* transition = (*list->list)[i])
                fn(static_cast<int32_t>(state), transition);
    }
}

template <typename Control> KitTransition* FirstTransitionOf(Control& control, int32_t state)
{
    KitTransitionList* list = control.GetStateTransitions(state);
    if (list == nullptr || list->list == nullptr || list->list->length == 0)
        return nullptr;
    return (*list->list)[0];
}

template <typename Control> void EndRunningAndStart(Control& control, KitTransition* transition)
{
    if (control.runningTransition != nullptr)
        control.runningTransition->End();
    control.runningTransition = transition;
    if (transition != nullptr)
        transition->Start();
}

template <typename Button>
void CopyPushButtonParts(Button& target, const Button& source, ControlCopyParts parts)
{
    if (HasPart(parts, ControlCopyParts::State))
    {
        target.runningTransition = source.runningTransition;
        if (OxlenEngine::Application::get_isPlaying())
            target.SetControlState(source.controlState);
    }
    if (HasPart(parts, ControlCopyParts::Callbacks))
        CopyClickSettings(target, source);
    if (HasPart(parts, ControlCopyParts::Sounds))
    {
        target.overSound = source.overSound;
        target.clickSound = source.clickSound;
    }
    if (HasPart(parts, ControlCopyParts::Options))
        target.repeatWhilePressed = source.repeatWhilePressed;
}

template <typename Button> void ShowPushButtonStateAtEnable(Button& button)
{
    constexpr int32_t kNormalState = 0;
    constexpr int32_t kDisabledState = 3;
    if (!OxlenEngine::Application::get_isPlaying() || !button.started)
        return;
    button.controlState = -1;
    button.SetControlStateShowingEnd(button.get_InputEnabled() ? kNormalState : kDisabledState, true);
}

template <typename Button> void FinishQueuedTransition(Button& button, KitTransition* transition)
{
    if (transition != nullptr)
        transition->RemoveTransitionEndDelegate(button.QueuedEndDelegate());
    if (button.destroyed)
        return;
    button.runningTransition = nullptr;
    button.queuedTransition = nullptr;
    button.followUpPending = false;
    button.SetControlState(button.queuedState);
}

template <typename Button> void SettleButtonTransitions(Button& button)
{
    if (button.followUpPending)
    {
        if (button.runningTransition != nullptr)
            button.runningTransition->RemoveTransitionEndDelegate(button.QueuedEndDelegate());
        button.followUpPending = false;
    }
    if (KitAnimationPump::get_Exists() && !button.destroyed && button.runningTransition != nullptr &&
        button.runningTransition->IsRunning())
    {
        const bool finish = button.finishPressTransition;
        button.finishPressTransition = false;
        button.runningTransition->StopSafe();
        button.finishPressTransition = finish;
    }
    button.runningTransition = nullptr;
}
} // namespace SpriteUI
