/*
 * Copies, resets, combines, blends and mirrors humanoid poses. Most operations are a small
 * function handed to two walkers, one over the root and goal transforms and one over the muscles,
 * fingers and translation degrees of freedom, which also look up each part's mask bit. Look-at
 * data, goal weights and hints, and hand transforms lie outside both walks and keep their values
 * in every operation here. A weighted average is built in order: HumanPoseZero, one
 * HumanPoseWeightedAdd per input, then HumanPoseWeightedAddFinish.
 */
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"

#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vantor
{
namespace
{
constexpr float4 kUnitScale{1.0f, 1.0f, 1.0f, 1.0f};
// The rotation is all zeros, so it adds nothing to a sum, but it is no valid rotation until the
// sum is finished. The scale is already one because the weighted add does not accumulate scales.
constexpr xform kZeroSumTransform{{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, kUnitScale};

// The parts a mask selects: whether the bit is set, or every part when there is no mask.
bool IsSelected(const HumanPoseMask* mask, uint32_t bit)
{
    return mask == nullptr || mask->Test(bit);
}

// Calls f (out, a, b, selected) for the root's and every goal's transform.
template <typename F>
void ForEachTransform(HumanPose& out, const HumanPose& a, const HumanPose& b, const HumanPoseMask* mask, F f)
{
    // Each part is visited once together with its own counterparts, so out may be the same pose as
    // a or b as long as f copes with its output being one of its inputs.
    f(out.m_RootX, a.m_RootX, b.m_RootX, IsSelected(mask, kMaskRootBit));
    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
        f(out.m_GoalArray[goal].m_X, a.m_GoalArray[goal].m_X, b.m_GoalArray[goal].m_X,
          IsSelected(mask, kMaskFirstGoalBit + goal));
}

template <typename F>
void ForEachFinger(HandPose& out, const HandPose& a, const HandPose& b, bool selected, F& f)
{
    // The mask has a single bit per hand, so the twenty values are taken or left together.
    for (uint32_t i = 0; i < kHandMuscleCount; ++i)
        f(out.m_DoFArray[i], a.m_DoFArray[i], b.m_DoFArray[i], selected);
}

// Calls f (out, a, b, selected) for every muscle, finger value (floats) and translation DoF (float4).
template <typename F>
void ForEachValue(HumanPose& out, const HumanPose& a, const HumanPose& b, const HumanPoseMask* mask, F f)
{
    // Bits 1 to 52 are the muscles, 57 and 58 the hands and 59 to 65 the translations; 53 to 56
    // belong to the goals in ForEachTransform.
    for (uint32_t i = 0; i < kHumanMuscleCount; ++i)
        f(out.m_DoFArray[i], a.m_DoFArray[i], b.m_DoFArray[i], IsSelected(mask, kMaskFirstMuscleBit + i));
    ForEachFinger(out.m_LeftHandPose, a.m_LeftHandPose, b.m_LeftHandPose, IsSelected(mask, kMaskLeftHandBit),
                  f);
    ForEachFinger(out.m_RightHandPose, a.m_RightHandPose, b.m_RightHandPose,
                  IsSelected(mask, kMaskRightHandBit), f);
    for (uint32_t i = 0; i < kHumanTDoFCount; ++i)
        f(out.m_TDoFArray[i], a.m_TDoFArray[i], b.m_TDoFArray[i], IsSelected(mask, kMaskFirstTDoFBit + i));
}

// Copies from the source what the mask selects and resets what it leaves out.
void CopyOrReset(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // Destination and source may be the same pose: selected parts are then assigned to themselves
    // and the rest is reset in place.
    ForEachTransform(destination, source, source, &mask,
                     [](xform& out, const xform& in, const xform&, bool selected)
                     { out = selected ? in : xform{}; });
    ForEachValue(destination, source, source, &mask,
                 [](auto& out, const auto& in, const auto&, bool selected)
                 { out = selected ? in : std::decay_t<decltype(out)>{}; });
}

template <typename Value> void SwapRanges(Value* left, Value* right, uint32_t count)
{
    std::swap_ranges(left, left + count, right);
}

// Reflects a transform across the x = 0 plane: position x and rotation y and z negated.
void ReflectTransform(xform& x)
{
    // A mirror reverses turns about axes lying in its plane and keeps those about its normal, so
    // the x part of the rotation stays and y and z change sign.
    x.t.x = -x.t.x;
    x.q.y = -x.q.y;
    x.q.z = -x.q.z;
}

// Front-back, nod and close keep their sign under a mirror; left-right, tilt, turn, twist and the eyes'
// in-out change it.
constexpr float kMirrorMuscleSign[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
// The blocks fill the 52 muscles without gaps: 0-17 body and head, 18-25 and 26-33 the legs, 34-42
// and 43-51 the arms. Any change to one start or count must keep the pairs equally long and apart.
constexpr uint32_t kFirstLeftLegMuscle = 18;
constexpr uint32_t kFirstRightLegMuscle = 26;
constexpr uint32_t kLegMuscleCount = 8;
constexpr uint32_t kFirstLeftArmMuscle = 34;
constexpr uint32_t kFirstRightArmMuscle = 43;
constexpr uint32_t kArmMuscleCount = 9;
// The half-turn that brings a reflected foot or hand goal back to the other side's joint frame.
constexpr float4 kMirroredFootTurn{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float4 kMirroredHandTurn{0.0f, 0.0f, 1.0f, 0.0f};
} // namespace

void HumanPoseReset(HumanPose& pose)
{
    // An empty mask selects nothing, so every maskable part is reset.
    HumanPoseClearMasked(pose, HumanPoseMask{});
}

// Prepares a pose as the target of HumanPoseWeightedAdd. Unlike a reset pose it holds no usable
// rotations until HumanPoseWeightedAddFinish has run.
void HumanPoseZero(HumanPose& pose)
{
    HumanPoseReset(pose);
    ForEachTransform(pose, pose, pose, nullptr,
                     [](xform& out, const xform&, const xform&, bool) { out = kZeroSumTransform; });
}

void HumanPoseClearMasked(HumanPose& pose, const HumanPoseMask& mask)
{
    CopyOrReset(pose, pose, mask);
}

HumanPoseMask HumanPoseMaskFull()
{
    // 66 bits take two full words and the lowest two bits of the third. The unused bits stay 0
    // because masks are compared word by word.
    return {{0xFFFFFFFFu, 0xFFFFFFFFu, 0x3u}};
}

bool HumanPoseMaskHasLeftFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskFirstGoalBit + kLeftFootGoal);
}

bool HumanPoseMaskHasRightFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskFirstGoalBit + kRightFootGoal);
}

void HandPoseCopyFingers(const HandPose& source, HandPose& destination)
{
    std::copy_n(source.m_DoFArray, kHandMuscleCount, destination.m_DoFArray);
}

// With musclesOnly the finger values and translation degrees of freedom are still copied; just the
// root and goal transforms are left as they were.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
        ForEachTransform(destination, source, source, nullptr,
                         [](xform& out, const xform& in, const xform&, bool) { out = in; });
    ForEachValue(destination, source, source, nullptr,
                 [](auto& out, const auto& in, const auto&, bool) { out = in; });
}

// Parts outside the mask are reset in the destination, whereas the masked blends leave such parts
// untouched.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // With every bit set this copies what HumanPoseCopy copies, part by part.
    CopyOrReset(destination, source, mask);
}

void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForEachTransform(out, a, b, nullptr,
                     [](xform& o, const xform& x, const xform& y, bool) { o = ComposeXform(x, y); });
    ForEachValue(out, a, b, nullptr, [](auto& o, const auto& x, const auto& y, bool) { o = x + y; });
}

void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForEachTransform(out, a, b, nullptr,
                     [](xform& o, const xform& x, const xform& y, bool)
                     {
                         // The conjugate is the inverse for unit rotations. The result is a
                         // expressed in b's frame: with a at (3, 0, 0) and b at (1, 0, 0) turned
                         // 90 degrees about z, the offset (2, 0, 0) becomes (0, -2, 0). Scales are
                         // not compared; the difference carries scale one.
                         float4 inverse = Conjugate(y.q);
                         o = {Rotate(inverse, x.t - y.t),
                              NormalizeQuaternion(QuaternionMultiply(inverse, x.q)), kUnitScale};
                     });
    ForEachValue(out, a, b, nullptr, [](auto& o, const auto& x, const auto& y, bool) { o = x - y; });
}

void HumanPoseScale(HumanPose& out, const HumanPose& in, float w)
{
    ForEachTransform(out, in, in, nullptr,
                     [w](xform& o, const xform& x, const xform&, bool) {
                         o = {w * x.t, ScaledQuaternion(x.q, w), kUnitScale};
                     });
    ForEachValue(out, in, in, nullptr, [w](auto& o, const auto& x, const auto&, bool) { o = w * x; });
}

void HumanPoseWeightedAdd(HumanPose& sum, const HumanPose& in, float w)
{
    ForEachTransform(sum, sum, in, nullptr,
                     [w](xform& o, const xform&, const xform& x, bool)
                     {
                         o.t = o.t + w * x.t;
                         // Rotations are summed by component, and q and -q mean the same one.
                         // Without the alignment to the running sum, two equal rotations stored
                         // with opposite signs would cancel out at equal weights.
                         o.q = o.q + SignAligned(w * x.q, o.q);
                     });
    ForEachValue(sum, sum, in, nullptr, [w](auto& o, const auto&, const auto& x, bool) { o = o + w * x; });
}

void HumanPoseWeightedAddFinish(HumanPose& sum, float weightTotal)
{
    // Weight missing from a total of 1 is filled with the identity rotation: a total of 0.6 adds
    // 0.4 to w, and a total of 0 leaves plain identity instead of a zero quaternion. Positions and
    // values are not rescaled, so for them the missing share counts as zero. Totals above 1 add
    // nothing.
    float missing = std::clamp(1.0f - weightTotal, 0.0f, 1.0f);
    ForEachTransform(sum, sum, sum, nullptr,
                     [missing](xform& o, const xform&, const xform&, bool) {
                         o.q = NormalizeQuaternion(o.q + float4{0.0f, 0.0f, 0.0f, missing});
                     });
}

void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask,
                            float w)
{
    // The negated test also turns away a NaN weight.
    if (!(w > 0.0f))
        return;
    // From weight 1 on the source is taken exactly, without rounding, and larger weights do not
    // overshoot it.
    bool copies = w >= 1.0f;
    ForEachTransform(destination, destination, source, &mask,
                     [w, copies](xform& d, const xform&, const xform& s, bool selected)
                     {
                         if (!selected)
                             return;
                         if (copies)
                         {
                             d = s;
                             return;
                         }
                         d.t = d.t + w * (s.t - d.t);
                         // The source is sign-aligned first so that the blend takes the shorter
                         // way round.
                         d.q = NormalizeQuaternion(d.q + w * (SignAligned(s.q, d.q) - d.q));
                         d.s = d.s + w * (s.s - d.s);
                     });
    ForEachValue(destination, destination, source, &mask,
                 [w, copies](auto& d, const auto&, const auto& s, bool selected)
                 {
                     if (selected)
                         d = copies ? s : (1.0f - w) * d + w * s;
                 });
}

// The source is a difference pose, such as HumanPoseSub produces, laid on top of the destination.
// The weight has no upper limit: above 1 it exaggerates the difference. The destination keeps its
// own scale.
void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask,
                            float w)
{
    if (!(w > 0.0f))
        return;
    ForEachTransform(destination, destination, source, &mask,
                     [w](xform& d, const xform&, const xform& s, bool selected)
                     {
                         if (!selected)
                             return;
                         // The offset is given in the destination's frame, so it is scaled and
                         // rotated into place. This must happen before the next line changes d.q,
                         // or the offset would be turned by the new rotation.
                         d.t = d.t + Rotate(d.q, (w * s.t) * d.s);
                         d.q = NormalizeQuaternion(QuaternionMultiply(d.q, ScaledQuaternion(s.q, w)));
                     });
    ForEachValue(destination, destination, source, &mask,
                 [w](auto& d, const auto&, const auto& s, bool selected)
                 {
                     if (selected)
                         d = d + w * s;
                 });
}

// Mirrors the pose in place across x = 0, exchanging left and right. Applied twice it gives the
// pose back, up to rounding.
void HumanPoseMirror(HumanPose& pose)
{
    for (uint32_t i = 0; i < std::size(kMirrorMuscleSign); ++i)
        pose.m_DoFArray[i] *= kMirrorMuscleSign[i];
    // Limb muscles change sides without a change of sign, unlike the 18 central ones above, which
    // have no partner to swap with.
    SwapRanges(pose.m_DoFArray + kFirstLeftArmMuscle, pose.m_DoFArray + kFirstRightArmMuscle,
               kArmMuscleCount);
    SwapRanges(pose.m_DoFArray + kFirstLeftLegMuscle, pose.m_DoFArray + kFirstRightLegMuscle,
               kLegMuscleCount);

    HumanGoal* goals = pose.m_GoalArray;
    std::swap(goals[kLeftFootGoal].m_X, goals[kRightFootGoal].m_X);
    std::swap(goals[kLeftHandGoal].m_X, goals[kRightHandGoal].m_X);
    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        xform& x = goals[goal].m_X;
        ReflectTransform(x);
        bool foot = goal == kLeftFootGoal || goal == kRightFootGoal;
        // The half-turn stands on the right, so it acts in the goal's own frame. The root has no
        // opposite side and is reflected without one.
        x.q = NormalizeQuaternion(QuaternionMultiply(x.q, foot ? kMirroredFootTurn : kMirroredHandTurn));
    }
    ReflectTransform(pose.m_RootX);

    SwapRanges(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray, kHandMuscleCount);

    for (float4& translation : pose.m_TDoFArray)
        translation.x = -translation.x;
    // These indices follow the order of GetTDoFBoneIndex. Spine, chest and neck, 0 to 2, have no
    // partner, so negating x is all they need.
    constexpr uint32_t kLeftUpperLegTDoF = 3, kRightUpperLegTDoF = 4, kLeftShoulderTDoF = 5,
                       kRightShoulderTDoF = 6;
    std::swap(pose.m_TDoFArray[kLeftUpperLegTDoF], pose.m_TDoFArray[kRightUpperLegTDoF]);
    std::swap(pose.m_TDoFArray[kLeftShoulderTDoF], pose.m_TDoFArray[kRightShoulderTDoF]);
}
} // namespace vantor
