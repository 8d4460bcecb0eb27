/*
 * Copies the enabled flag, weight and time of a component's animation states to and from plain
 * network records. Records are matched to states by position alone, so both ends need the same
 * states in the same order.
 */
#include "Runtime/animation/module/AnimationStateNetworkProvider.h"

#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

namespace
{
AnimationStateNetworkProvider* s_NetworkProvider = nullptr;
} // namespace

int32_t AnimationStateNetworkProvider::GetStateCount(Animation& animation)
{
    // The states are built on demand, so they have to be brought up to date before they are
    // counted.
    animation.EnsureStatesBuilt();
    return static_cast<int32_t>(animation.GetStates().size());
}

void AnimationStateNetworkProvider::WriteStates(Animation& animation, AnimationNetworkState* states,
                                                int32_t count)
{
    // The array must hold count records, and count must not exceed what GetStateCount returns, as
    // the index goes straight into the state list.
    for (int32_t index = 0; index < count; ++index)
    {
        animation.EnsureStatesBuilt();
        const AnimationState& state = *animation.GetStates()[static_cast<size_t>(index)];
        states[index].enabled = state.IsEnabled() ? 1 : 0;
        states[index].weight = state.GetWeight();
        states[index].time = static_cast<float>(state.GetTime());
    }
}

void AnimationStateNetworkProvider::ReadStates(Animation& animation, const AnimationNetworkState* states,
                                               int32_t count)
{
    for (int32_t index = 0; index < count; ++index)
    {
        animation.EnsureStatesBuilt();
        AnimationState& state = *animation.GetStates()[static_cast<size_t>(index)];
        // A nonzero flag enables the state, the reverse of the 1 or 0 that WriteStates stores.
        state.SetEnabled(states[index].enabled != 0);
        state.SetWeight(false, states[index].weight);
        state.SetTime(states[index].time);
    }
}

void CreateAnimationStateNetworkProvider()
{
    if (s_NetworkProvider != nullptr)
        return;
    s_NetworkProvider = OXLEN_NEW(AnimationStateNetworkProvider, kMemAnimation);
    SetAnimationStateNetworkProvider(s_NetworkProvider);
}

void DestroyAnimationStateNetworkProvider()
{
    // Withdrawn from the engine before it is freed, so the registered pointer does not outlive the
    // object.
    SetAnimationStateNetworkProvider(nullptr);
    OXLEN_DELETE(s_NetworkProvider, kMemAnimation);
    s_NetworkProvider = nullptr;
}
