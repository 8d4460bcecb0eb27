#pragma once
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanPose.h"

#include <cstdint>

// The humanoid IK: the look-at of spine, chest, neck, head and eyes, and the limb goals (stretch, bend and
// swing to the goal position, bend toward the hint, turn hand or foot to the goal rotation). The steps work
// on the human skeleton's local pose and its global pose, which the caller has computed from it; bones are
// human bone indices, and a step whose bones the avatar lacks is skipped. Rotations between opposite
// directions have no axis: such a turn is left out.
namespace vantor
{
// The look-at with the pose's four weights (clamp, body, head, eyes, each held in [0, 1]), then every goal's
// position and hint, then every goal's rotation. The scratch pose is the roll transfer's global pose.
void HumanSolveGoals(const Human& human, const HumanPose& pose, SkeletonPose& localPose,
                     SkeletonPose& globalPose, SkeletonPose& scratchPose);

// The turn that moves where a bone at position bonePosition looks (the point the look axis, in the
// orientation of the eyes at eyePosition, reaches at the target's distance) onto the target, its vector part
// weighted.
float4 LookAtRotation(const float4& bonePosition, const float4& eyePosition, const float4& orientation,
                      const float4& lookAxis, const float4& target, float weight);

// Lengthens the limb (the middle and end nodes' local translations) by up to the stretch share when the
// target lies beyond (1 - stretch) of its reach. Reads the global pose.
void LimbStretch(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                 float stretch, SkeletonPose& localPose, const SkeletonPose& globalPose);
// Bends the middle joint so that the limb reaches the goal's distance and swings the top joint toward it; the
// middle joint keeps its twist and 0.9 of its bend first. The weight blends the middle joint from its
// rotation before the step and the top joint back by (1 - weight)^4.
void LimbSolve(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
               SkeletonPose& localPose, SkeletonPose& globalPose, float weight);
// Turns the top joint about the limb's line so that its bend points toward the hint; a limb straighter than
// the straightness share of its length has no bend to turn and is left as it is.
void LimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& hint,
              SkeletonPose& localPose, SkeletonPose& globalPose, float weight, float straightness);
} // namespace vantor
