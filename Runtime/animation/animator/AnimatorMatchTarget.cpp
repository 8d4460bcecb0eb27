/*
 * Moves a pending match forward by correcting the motion of one evaluation. The layer state
 * decides which fraction of the remaining way to take, and a fraction of 1 ends the match. The
 * motion is then turned into a delta transform, its translation and rotation are corrected, and it
 * is packed back as velocities. A negative start time means that no match is pending.
 */
#include "Runtime/animation/animator/AnimatorMatchTarget.h"

#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

#include <algorithm>

namespace
{
bool StateMatches(const AnimatorStateInfo& state, int32_t hash)
{
    return state.fullPathHash == hash || state.stateHash == hash || state.tagHash == hash;
}
} // namespace

float StepMatchTarget(AnimatorMatchTarget& match, const MatchTargetLayerState& layer, float deltaTime,
                      const vantor::xform& avatar, float humanScale, vantor::MotionOutput& motion)
{
    if (match.startTime < 0.0f)
        return 0.0f;
    match.interrupted = layer.inTransition || !StateMatches(layer.current, match.stateHash);
    const float now = layer.current.normalizedTime;
    if (!match.interrupted && now < match.startTime)
        return 0.0f;
    float fraction = 1.0f;
    if (!match.interrupted)
    {
        const float remaining = std::max(0.0f, match.endTime - now);
        // With a clip length of 2, a step of 0.1 and 0.25 of normalized time left, the fraction is
        // 0.1 / 2 / 0.25 = 0.2. At or past the end time nothing is left to divide by and the
        // fraction stays 1.
        if (remaining > 0.0f)
            fraction = layer.current.length > 0.0f
                           ? std::clamp(deltaTime / layer.current.length / remaining, 0.0f, 1.0f)
                           : 1.0f;
    }
    if (fraction >= 1.0f)
        match.startTime = -1.0f;
    if (motion.m_DeltaTime == 0.0f || humanScale == 0.0f)
        return 0.0f;

    // The target in the avatar's space, translations scaled by the human scale as the body part's are.
    const vantor::float4 q = vantor::NormalizeQuaternion(avatar.q);
    const vantor::float4 away = {match.position.x - avatar.t.x, match.position.y - avatar.t.y,
                                 match.position.z - avatar.t.z, 0.0f};
    const vantor::float4 local = vantor::Rotate(vantor::Conjugate(q), away);
    const vantor::float4 target = {local.x / avatar.s.x, local.y / avatar.s.y, local.z / avatar.s.z, 0.0f};
    const vantor::xform& part = motion.m_TargetX;
    const vantor::float4 weights = {match.positionWeights.x, match.positionWeights.y, match.positionWeights.z,
                                    0.0f};
    vantor::xform delta = vantor::MotionDeltaTransform(motion);
    // The correction is added to the step's own motion. With a gap of 2 on x, a weight of 1, a
    // human scale of 1 and a fraction of 0.25, x gains 0.5.
    delta.t = delta.t + (fraction / humanScale) * weights * (target - part.t);
    const vantor::float4 wanted = vantor::QuaternionMultiply(
        vantor::Conjugate(q), {match.rotation.x, match.rotation.y, match.rotation.z, match.rotation.w});
    // The rotation that, applied after the part's, gives the wanted one, which is why it
    // multiplies delta.q from the left below.
    const vantor::float4 left =
        vantor::NormalizeQuaternion(vantor::QuaternionMultiply(wanted, vantor::Conjugate(part.q)));
    delta.q = vantor::NormalizeQuaternion(
        vantor::QuaternionMultiply(vantor::ScaledQuaternion(left, fraction * match.rotationWeight), delta.q));
    vantor::SetMotionVelocities(motion, delta);
    return fraction;
}
