/*
 * Samples one full turn and one sine wave of height at even time steps, stores each sample with
 * its derivative as a key, and returns a new looping clip holding both curves, or null when no
 * clip object is produced.
 */
#include "tools/datafolder/TurningClip.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"

#include <cmath>

namespace
{
constexpr int kTurningClipSegments = 16;
constexpr float kFullTurn = 6.28318530717959f;
} // namespace

AnimationClip* MakeTurningClip(const char* name, const Quaternionf& start, const Vector3f& centre,
                               float turnSeconds, float bobHeight)
{
    auto* clip = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    clip->SetName(name);
    clip->SetLegacy(true);
    clip->SetWrapMode(kWrapModeLoop);
    const float rate = kFullTurn / turnSeconds;
    QuaternionCurve turn;
    Vector3Curve bob;
    // The inclusive bound gives 17 keys, the last at turnSeconds itself: for 8 seconds they stand
    // 0.5 seconds and 22.5 degrees apart. There the half angle is pi, so the key is the start
    // quaternion negated, which is the same rotation.
    for (int i = 0; i <= kTurningClipSegments; ++i)
    {
        const float time = turnSeconds * static_cast<float>(i) / kTurningClipSegments;
        const float angle = rate * time;
        // The turn about up, applied after the start rotation, and its rate of change.
        const Quaternionf up(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
        // The half angle grows at rate / 2, hence that factor in both parts.
        const Quaternionf upRate(0.0f, rate / 2.0f * std::cos(angle / 2.0f), 0.0f,
                                 -rate / 2.0f * std::sin(angle / 2.0f));
        const Quaternionf value = up * start;
        const Quaternionf slope = upRate * start;
        turn.curve.AddKey(KeyframeTpl<Quaternionf>(time, value, slope, slope));
        // The sine is zero at both ends, so the loop meets itself at centre.
        const Vector3f position(centre.x, centre.y + bobHeight * std::sin(angle), centre.z);
        const Vector3f velocity(0.0f, bobHeight * rate * std::cos(angle), 0.0f);
        bob.curve.AddKey(KeyframeTpl<Vector3f>(time, position, velocity, velocity));
    }
    clip->GetRotationCurves().push_back(turn);
    clip->GetPositionCurves().push_back(bob);
    clip->ClipWasModified();
    return clip;
}
