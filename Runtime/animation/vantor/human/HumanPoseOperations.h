#pragma once
#include "Runtime/animation/vantor/human/HumanPose.h"

// Making, copying, combining and mirroring human poses. "Transforms" are the root's and the four goals'
// (their m_X); "values" are the muscles, both hands' finger values and the translation degrees of freedom.
// An output may be the same record as an input.
namespace vantor
{
// Transforms to the identity; values to 0. Look-at, goal weights and hints, hand transforms and the hands'
// reserved floats stay.
void HumanPoseReset(HumanPose& pose);
// The start of a weighted sum: transforms to position 0, rotation (0, 0, 0, 0) and scale 1; values to 0.
void HumanPoseZero(HumanPose& pose);
// Every part whose mask bit is clear goes back to the identity or 0.
void HumanPoseClearMasked(HumanPose& pose, const HumanPoseMask& mask);

HumanPoseMask HumanPoseMaskFull();
bool HumanPoseMaskHasLeftFootGoal(const HumanPoseMask& mask);
bool HumanPoseMaskHasRightFootGoal(const HumanPoseMask& mask);

// The 20 finger values.
void HandPoseCopyFingers(const HandPose& source, HandPose& destination);
// The values, and the transforms unless musclesOnly.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// Each maskable part copied where its bit is set and reset where it is clear; the full mask copies exactly
// what HumanPoseCopy does.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);

// a followed by b: transforms composed (b in a's frame), values added.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
// a relative to b: transforms made relative to b's (scale 1, not divided), values subtracted.
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
// Positions and values times w, rotations weakened towards the identity by w, scales 1.
void HumanPoseScale(HumanPose& out, const HumanPose& in, float w);
// sum += w in: values and positions added, rotations added sign-aligned to the sum; scales not gathered.
void HumanPoseWeightedAdd(HumanPose& sum, const HumanPose& in, float w);
// Fills the weight a sum lacks (1 - total, within [0, 1]) with the identity rotation and normalises the
// rotations.
void HumanPoseWeightedAddFinish(HumanPose& sum, float weightTotal);
// Lays the source over the destination with weight w where the mask is set: a weight of 1 or more copies,
// a smaller one interpolates. Nothing happens unless w > 0.
void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask,
                            float w);
// Adds w of the source onto the destination where the mask is set: values added, transforms composed with
// the source's position times w and its rotation weakened by w. Nothing happens unless w > 0.
void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask,
                            float w);
// Mirrors the pose left to right in place: the body's sideways muscles change sign, left and right limbs,
// goals, fingers and translations change places, transforms reflect across the body's x = 0 plane. Look-at
// stays.
void HumanPoseMirror(HumanPose& pose);
} // namespace vantor
