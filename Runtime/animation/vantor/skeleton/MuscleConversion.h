#pragma once
#include "Runtime/animation/vantor/skeleton/Skeleton.h"

#include <cstdint>

// A humanoid joint is animated through three muscle values instead of a quaternion. The node's axes turn its
// local rotation into a joint frame (pre- and post-rotation), give each axis a sign and an angle range, and
// choose how the joint-frame rotation splits into three angles: x the twist about the bone, y and z the two
// swings. A muscle of -1 is the axis's lower limit, +1 its upper one. Angles are radians; muscles travel in
// the x, y and z of a float4 whose w is 0 on output and ignored on input.
namespace vantor
{
// Per axis: a negative angle over the size of the lower limit, a positive one over the upper limit. A limit
// of 0 on the angle's side gives 0; a limit of the other sign (a lower limit above 0, an upper one below 0)
// passes the angle through.
float4 AngleToMuscle(const float4& angle, const float4& min, const float4& max);
// The inverse of AngleToMuscle, by the same rules.
float4 MuscleToAngle(const float4& muscle, const float4& min, const float4& max);
// Each angle brought into [-pi, pi] by whole turns.
float4 WrapAngle(const float4& angle);
// tan (angle / 2) per axis with the runtime's fast sine and cosine, the half angle clamped a little inside
// +-pi/2 so that the tangent stays finite.
float4 HalfAngleTangent(const float4& angle);

// The half-angle tangents of a joint-frame rotation split as the axes type composes it (type 1 swing after
// twist, 2 twist after swing, any other but 3 both at once), without the axes' signs; a w of exactly 0
// counts as 0.000001.
float4 JointFrameTangents(const float4& q, uint32_t type);

// The muscles of a joint-frame rotation through the axes: normalise (conj (pre) q post) split by the axes'
// type, the angles turned into muscles by the limits.
float4 AxesRotationToMuscles(const Axes& axes, const float4& q);
// The local rotation of the muscles through the axes: pre Q conj (post) with Q made by the axes' type.
float4 AxesMusclesToRotation(const Axes& axes, const float4& muscles);

// The muscles of the node's local rotation in the pose; a node without axes gives the rotation's x, y, z
// over its w.
float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Writes the node's local rotation in the pose from the muscles (translation and scale stay); a node without
// axes gets normalise (x, y, z, 1).
void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node);
} // namespace vantor
