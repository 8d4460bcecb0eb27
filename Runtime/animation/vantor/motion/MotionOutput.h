#pragma once
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/math/Xform.h"

// What every evaluation of an animation playable produces beside its values and poses: the root motion of
// the step, the clip's motion transform now and at its start and stop, the previous root and foot
// transforms of a human clip, the target of target matching, the gravity weight, the pivot factor and the
// feet's speeds. Mixers combine the outputs of their inputs with the operations below.
//
// Groups of the copies and blends: the root group (both velocities and the gravity weight) goes with "full",
// or with "human" and the mask's root bit; the motion group (motion, start and stop transforms) with "full";
// with "human", the previous root and target transforms go with the root bit and each previous foot
// transform with its goal bit, and the pivot factor and the foot speeds always. The time step and the
// previous motion transform are never copied or blended.
namespace vantor
{
struct alignas(16) MotionOutput
{
    float m_DeltaTime = 0.0f;
    float4 m_Velocity;
    float4 m_AngularVelocity;
    xform m_PrevMotionX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
    float m_PivotWeight = 0.0f;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
};

// Time step 0, velocities 0, every transform from the motion transform on the identity, gravity weight and
// pivot factor 0; the previous motion transform and the foot speeds stay.
void MotionOutputReset(MotionOutput& out);
// The start of a weighted sum: velocities 0, every transform from the motion transform on at position 0,
// rotation (0, 0, 0, 0) and scale 1, the gravity weight, pivot factor and foot speeds 0.
void MotionOutputClear(MotionOutput& out);
void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool full, bool human,
                      const HumanPoseMask& mask);
// accumulator += w source over the selected groups: rotations sign-aligned to the sum, scales not gathered,
// each foot speed the larger of the two.
void MotionOutputAddWeighted(MotionOutput& accumulator, const MotionOutput& source, bool full, bool human,
                             const HumanPoseMask& mask, float w);
// Finishes a weighted sum of total weight: the gravity weight and the pivot factor divided by it when it is
// above 0, and each selected rotation given the missing weight (1 - total within [0, 1]) of the identity
// and normalised.
void MotionOutputNormalize(MotionOutput& accumulator, bool full, bool human, const HumanPoseMask& mask,
                           float weightSum);
// From the destination towards the source by w over the selected groups; a weight of 1 or more copies.
void MotionOutputBlend(MotionOutput& destination, const MotionOutput& source, bool full, bool human,
                       const HumanPoseMask& mask, float w);

// The step's translation, rotation and both as a transform (scale 1): the root-motion delta.
float4 MotionDeltaPosition(const MotionOutput& motion);
float4 MotionDeltaRotation(const MotionOutput& motion);
xform MotionDeltaTransform(const MotionOutput& motion);
// The velocities that move by the translation or turn by the rotation over the time step; 0 for a time step
// of 0.
void SetMotionLinearVelocity(MotionOutput& motion, const float4& translation);
void SetMotionAngularVelocity(MotionOutput& motion, const float4& rotation);
void SetMotionVelocities(MotionOutput& motion, const xform& delta);
} // namespace vantor
