#pragma once
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanPose.h"

#include <cstdint>

// The body-level steps of the humanoid runtime: the muscles of a pose applied to the avatar's bones and
// fingers, the muscles of optional bones the avatar lacks folded into their neighbours, and the measures of
// a skeleton pose (segment centres, centre of mass, body rotation, limb hints). The skeleton poses measured
// are read as the caller passes them (global poses). A human bone the avatar lacks is read at the origin.
namespace vantor
{
// Without Neck its muscles go to the head's, without Chest to the spine's; without a shoulder, 0.15 of its
// down-up and 0.28125 of its front-back muscle go to the arm's. The folded muscles become 0.
void HumanFoldMissingMuscles(const Human& human, HumanPose& pose);

// The local rotation of every node a human bone (Hips aside) or, for a hand the avatar has, a finger phalanx
// maps to, from the pose's muscles.
void HumanMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose);
// The same for one human bone; a bone the avatar lacks writes nothing.
void HumanBoneMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose,
                                    int32_t bone);
// The same for the 15 phalanges of one hand; phalanges without a node are skipped.
void HandFingersToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                               SkeletonPose& skeletonPose);

// The centre of the body segment that starts at the bone.
float4 HumanSegmentCenter(const Human& human, const SkeletonPose& skeletonPose, int32_t bone);
// The mass-weighted centre of the segments of the bones the avatar has; the origin when their masses sum to
// 0.
float4 HumanCenterOfMass(const Human& human, const SkeletonPose& skeletonPose);
// The body's rotation from hips and upper arms (y up from the legs to the arms, x from left to right),
// relative to the human's root rotation. A body whose up or side direction has no length measures as the
// identity before the root rotation is taken off.
float4 HumanBodyRotation(const Human& human, const SkeletonPose& skeletonPose);

// A rotation of the node turned into its joint frame (rotation post) and back (rotation conj (post)), by the
// post-rotation of the node's axes; a node without axes has none.
float4 HumanBoneToAxesSpace(const Human& human, int32_t node, const float4& rotation);
float4 HumanBoneFromAxesSpace(const Human& human, int32_t node, const float4& rotation);

// Where a limb goal's hint goes: the elbow for a hand goal; for a foot goal the knee, moved a quarter of the
// human's scale against the foot's joint-frame y axis.
float4 HumanGoalHintPosition(const Human& human, const SkeletonPose& skeletonPose, uint32_t goal);
} // namespace vantor
