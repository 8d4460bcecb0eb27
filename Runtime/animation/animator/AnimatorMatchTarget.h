#pragma once
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/events/AnimatorRecords.h"
#include "Runtime/animation/vantor/math/Xform.h"

namespace vantor
{
struct MotionOutput;
}

// The state of layer 0 that a match is checked against.
struct MatchTargetLayerState
{
    bool inTransition = false;
    AnimatorStateInfo current;
};

// One evaluation's step of a pending match (a human Animator's, in the evaluation job). The match is
// interrupted in a transition or in a state none of whose full path, name and tag hashes is the match's;
// before its start time nothing happens. The fraction c of what is left is 1 when interrupted or at the end
// time, else the step's share of the normalized time left, clamped to [0, 1]. The motion of the step then
// carries the body part (the motion's target transform: where the part is at the end time, in the avatar's
// space scaled by the human scale) c of the way to the target, per axis by the position weights, and turns
// it by c times the rotation weight of the rotation left (normalised interpolation from the identity). At
// c = 1 the match ends. avatar is the avatar transform the motion starts from; a time step of 0 moves
// nothing. Answers c (0 when nothing moved).
float StepMatchTarget(AnimatorMatchTarget& match, const MatchTargetLayerState& layer, float deltaTime,
                      const vantor::xform& avatar, float humanScale, vantor::MotionOutput& motion);
