#pragma once
#include "Runtime/animation/events/AnimatorRecords.h"

class AnimationClip;

// One clip's events due in this evaluation, as a clip playable collects them for the Animator to fire: the
// clip, the state and clip records attached to each event, the direction of travel (its sign tells whether
// the events fire backwards) and the interval in clip seconds.
struct AnimationClipEventEntry
{
    AnimationClip* clip = nullptr;
    AnimatorStateInfo stateInfo;
    AnimatorClipInfo clipInfo;
    float direction = 1.0f;
    float from = 0.0f;
    float to = 0.0f;
};
