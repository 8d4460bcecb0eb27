/*
 * Applies the button's state changes. A change either takes effect at once, ending the running
 * transition and starting the one chosen by the old and new states, or is queued while a
 * transition into Pressed must finish. runningTransition, queuedTransition, queuedState and
 * followUpPending carry the progress from one call to the next.
 */
#include "sprite_ui/controls/UIButton.h"

#include "sprite_ui/controls/ButtonSupport.h"

#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/tweens/KitTransition.h"

// The button's state changes and the transitions into its states.

namespace SpriteUI
{
namespace
{
constexpr int32_t kButtonStatePressed = static_cast<int32_t>(ButtonState::Pressed);
} // namespace

int32_t UIButton::GetTransitionIndex(int32_t newState, int32_t previousState)
{
    return ButtonTransitionIndex(newState, previousState);
}

KitTransition* UIButton::TransitionOf(int32_t state, int32_t index)
{
    KitTransitionList* list = GetStateTransitions(state);
    if (list == nullptr || list->list == nullptr || index < 0 ||
        static_cast<uint64_t>(index) >= list->list->length)
        return nullptr;
    return (*list->list)[static_cast<size_t>(index)];
}

void UIButton::SetControlStateShowingEnd(int32_t state, bool showEnd)
{
    // A controlState of -1 equals no ButtonState, so a state applied again from there passes this
    // test.
    if (state == controlState)
        return;
    // Returns before controlState, text, collider and layers are touched, so the button keeps its
    // present look while the change waits.
    if (finishPressTransition && IsPressTransitionRunning(stateTransitions, runningTransition))
    {
        QueueTransition(state, showEnd);
        return;
    }
    const int32_t previous = controlState;
    controlState = state;
    // A state without frames leaves the frame shown so far; the text, collider and layers below
    // still change.
    if (animations != nullptr && state >= 0 && static_cast<uint64_t>(state) < animations->length)
        if (UVAnimation* anim = (*animations)[static_cast<size_t>(state)];
            anim != nullptr && anim->get_FrameCount() > 0)
            ShowState(state);
    ApplyStateText(state);
    inputEnabled = state != static_cast<int32_t>(ButtonState::Disabled);
    FitCollider();
    ShowLayers(state);
    // Must come before StartTransition, which overwrites the only pointer used here to end the old
    // transition.
    if (runningTransition != nullptr)
        runningTransition->End();
    StartTransition(state, previous, showEnd);
}

void UIButton::StartTransition(int32_t state, int32_t previousState, bool showEnd)
{
    runningTransition = TransitionOf(state, GetTransitionIndex(state, previousState));
    if (runningTransition == nullptr)
        return;
    // A transition with nothing to animate counts as none, so runningTransition does not point at
    // one that was not started.
    if (runningTransition->animationParams == nullptr || runningTransition->animationParams->length == 0)
    {
        runningTransition = nullptr;
        return;
    }
    runningTransition->Start();
    if (showEnd)
        runningTransition->StopSafe();
}

void UIButton::QueueTransition(int32_t state, bool showEnd)
{
    // The running transition leads into Pressed, so Pressed is the previous state whatever was
    // requested before.
    queuedTransition = TransitionOf(state, GetTransitionIndex(state, kButtonStatePressed));
    queuedState = state;
    if (!showEnd)
    {
        // One delegate serves several requests: Over followed by Normal replaces the queued values
        // and leaves a single callback, which finds Normal.
        if (!followUpPending)
            runningTransition->AddTransitionEndDelegate(QueuedEndDelegate());
        followUpPending = true;
        return;
    }
    runningTransition->StopSafe();
    runningTransition = queuedTransition;
    if (runningTransition == nullptr)
        return;
    runningTransition->Start();
    runningTransition->StopSafe();
}

void UIButton::OnQueuedTransitionEnd(KitTransition* transition)
{
    FinishQueuedTransition(*this, transition);
}

TransitionEndDelegate* UIButton::QueuedEndDelegate()
{
    return NewDelegateTo<TransitionEndDelegate, UIButton>(this, "OnQueuedTransitionEnd");
}
} // namespace SpriteUI
