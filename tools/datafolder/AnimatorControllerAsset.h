#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AnimationClip;
class AnimatorController;

// A move between two states of a written controller when its trigger is set, blended over the duration.
struct ControllerTriggerTransition
{
    uint32_t from = 0;
    uint32_t to = 0;
    std::string trigger;
    float duration = 0.0f;
};

// A stored animator controller for a game's shared assets: one layer whose state i loops clips[i], starting
// in state 0, with one trigger parameter (named by its hash, as the Animator's trigger calls name it) for
// each trigger the transitions name, however many share it. Null when a transition names a state the
// controller does not have.
AnimatorController* MakeAnimatorController(const char* name, const std::vector<AnimationClip*>& clips,
                                           const std::vector<ControllerTriggerTransition>& transitions);
