#pragma once
#include "Runtime/objects/modules/AnimationInterface.h"

// The states of legacy `Animation` components as legacy networking sends and receives them.
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    int32_t GetStateCount(Animation& animation) override;
    void WriteStates(Animation& animation, AnimationNetworkState* states, int32_t count) override;
    void ReadStates(Animation& animation, const AnimationNetworkState* states, int32_t count) override;
};

// Made and installed (SetAnimationStateNetworkProvider) by the `Animation` class's initialisation, freed and
// cleared by its clean-up.
void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();
