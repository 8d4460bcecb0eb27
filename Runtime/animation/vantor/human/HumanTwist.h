#pragma once
#include "Runtime/animation/vantor/human/Human.h"

#include <cstdint>

// The corrections that move the roll of a limb bone about its own length between the bone and its child,
// keeping both pointing where they pointed and the child's orientation as it was. Bones are human bone
// indices; a bone the avatar lacks makes its step do nothing. Only rotations are read and written. The
// global pose is scratch space: the upper bone's parent gets the identity rotation and the chain below it is
// recomputed relative to that parent.
namespace vantor
{
// ConstrainBoneToAxes on the eight pairs of the arms and legs, forearm and lower leg first on each side:
// lower arm - hand, upper arm - lower arm (left, then right), then the same for the legs.
void HumanLimbTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose);
// The upper bone's local rotation passed through its axes (angles outside the limits' sides vanish, angles
// wrap into [-pi, pi]), its axis direction restored, and the lower bone's local rotation set so that its
// orientation stays. An upper bone without axes is left unchanged.
void ConstrainBoneToAxes(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose,
                         int32_t upperBone, int32_t lowerBone);
// Turns the rotation (the node's local one) so that the node's axis (x of rotation post) points where the
// previous rotation pointed it, keeping the new roll about it. A node without axes, or axes pointing in
// opposite directions, leave the rotation unchanged.
void AlignBoneAxis(const Skeleton& skeleton, const float4& previous, float4& rotation, int32_t node);
// Sets the goal's end bone (hand or foot) to the global goal rotation, over its parent's rotation in the
// global pose, then hands its roll to the middle bone with one RollTransfer pass (0.05 degrees) on the local
// pose over the scratch pose.
void ApplyGoalRotation(const Human& human, const float4& goalRotation, uint32_t goal, SkeletonPose& localPose,
                       SkeletonPose& globalPose, SkeletonPose& scratchPose);
// Moves the end bone's roll (its type-1 twist, whatever its axes type) to the middle bone, up to count
// passes: the first gives the middle bone the end bone's whole rotation over both neutral joint rotations,
// the later ones take the remaining roll off the end bone. Stops when the roll falls below the threshold in
// degrees, or grows after the second pass. A bone without axes turns by the identity pre- and
// post-rotations.
void RollTransfer(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t middleBone,
                  int32_t endBone, int32_t count, float thresholdDegrees);
} // namespace vantor
