/*
 * Applies a pose's inverse-kinematics targets to a skeleton pose in three stages: the look-at,
 * then each limb's position and hint, and last the hand and foot rotations. The stages share a
 * local and a global pose. A turn is made on one node's global rotation and converted back to its
 * local one, which leaves the nodes below it outdated in the global pose; LocalToGlobalChain
 * brings them up to date for the steps that follow. The local pose carries the result, while the
 * global pose may end up partly outdated.
 */
#include "Runtime/animation/vantor/human/HumanGoals.h"

#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/human/HumanTwist.h"
#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <algorithm>
#include <cmath>

namespace vantor
{
namespace
{
// In axes space a head looks along its -y axis and an eye along its +x axis; the look-at's point lies
// against the look axis (eye - rotate (orientation, distance axis)), so these are their negatives.
constexpr float4 kHeadLookAxis{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float4 kEyeLookAxis{-1.0f, 0.0f, 0.0f, 0.0f};
constexpr int kHeadPasses = 3;
// What the middle joint keeps of its bend before the limb is solved.
constexpr float kKeptBend = 0.9f;
// A share of the limb's length, upper plus lower part. A middle joint that stands off the line
// from top to end by 5% of that length or less ignores the hint; from 10% on the hint acts in
// full.
constexpr float kLimbStraightness = 0.05f;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The distance over all four components.
float Distance4(const float4& a, const float4& b)
{
    float4 d = a - b;
    return std::sqrt(Dot(d, d));
}

// The weighted blend from a toward b, b sign-aligned to a first.
float4 BlendRotation(const float4& a, const float4& b, float weight)
{
    // q and -q are the same rotation, so b is flipped where needed to blend the shorter way round.
    // For unit inputs and a weight in [0, 1] this also keeps the sum below away from zero length,
    // so it can be normalised.
    float4 aligned = Dot(a, b) < 0.0f ? -b : b;
    return NormalizeQuaternion(a + weight * (aligned - a));
}

// The look-at's bones and their nodes (-1 for a bone the avatar lacks).
struct LookAtBones
{
    const Human& m_Human;
    const Skeleton& m_Skeleton;
    int32_t m_Spine, m_Chest, m_Neck, m_Head, m_LeftEye, m_RightEye;
};

// The centre of the eyes from the head's global transform and the eyes' reference translations; the head's
// position when either eye is missing.
float4 EyeCentre(const LookAtBones& bones, const SkeletonPose& globalPose)
{
    const xform& head = globalPose.m_X[bones.m_Head];
    if (bones.m_LeftEye < 0 || bones.m_RightEye < 0)
        return head.t;
    // The eyes' offsets come from the reference pose, so turning an eye does not move the centre,
    // and the eyes' own global transforms need not be up to date here.
    const SkeletonPose& reference = *bones.m_Human.m_SkeletonPose;
    float4 eyes = 0.5f * (reference.m_X[bones.m_LeftEye].t + reference.m_X[bones.m_RightEye].t);
    return head.t + Rotate(head.q, head.s * eyes);
}

// global = normalise (r global), then the node's local rotation from it.
void ApplyRotation(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node,
                   const float4& r)
{
    // r is a turn in global space, hence its place on the left. Nodes below this one keep their
    // old global transforms until a chain update passes over them.
    globalPose.m_X[node].q = NormalizeQuaternion(QuaternionMultiply(r, globalPose.m_X[node].q));
    GlobalToLocalRotationChain(skeleton, globalPose, localPose, node, node);
}

// Turns the bone so that the head looks toward the target by the weight.
void TurnHeadToward(const LookAtBones& bones, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node,
                    const float4& target, float weight)
{
    // The gaze is the head's even when the spine, chest or neck is the bone being turned. It is
    // taken to axes space because kHeadLookAxis is defined there.
    const float4 orientation =
        HumanBoneToAxesSpace(bones.m_Human, bones.m_Head, globalPose.m_X[bones.m_Head].q);
    float4 r = LookAtRotation(globalPose.m_X[node].t, EyeCentre(bones, globalPose), orientation,
                              kHeadLookAxis, target, weight);
    ApplyRotation(bones.m_Skeleton, localPose, globalPose, node, r);
}

// The target pulled toward the look direction when it lies more than (1 - clamp) 180 degrees off it.
float4 ClampedTarget(const LookAtBones& bones, const SkeletonPose& globalPose, const float4& target,
                     float clamp)
{
    float4 orientation = HumanBoneToAxesSpace(bones.m_Human, bones.m_Head, globalPose.m_X[bones.m_Head].q);
    float4 eyes = EyeCentre(bones, globalPose);
    float4 toTarget = target - eyes;
    float4 look = Rotate(orientation, {0.0f, -VectorLength(toTarget), 0.0f, 0.0f});
    float4 r = WeightedArcRotation(look, toTarget, 1.0f);
    // With w made non-negative it is the cosine of half the angle between gaze and target, which
    // can be compared with c.
    if (r.w < 0.0f)
        r = -r;
    // At clamp 0.5, c = cos 45 = 0.707, so targets up to 90 degrees off the gaze pass unchanged.
    float c = FastCos((1.0f - clamp) * kHalfPi);
    if (!(c > r.w))
        return target;
    // c exceeds r.w, which is not negative here, so the divisor is above zero. Example with c =
    // 0.707 and a target 120 degrees off: r.w = 0.5, k = 0.293, the vector part shrinks from 0.866
    // to 0.612 and w becomes 0.793, a turn of about 75 degrees. At the limit itself k is 0, so the
    // target does not jump there.
    float k = (c - r.w) / c;
    float4 pulled{r.x * (1.0f - k), r.y * (1.0f - k), r.z * (1.0f - k), c + (1.0f - c) * k};
    // The pulled rotation is used as it is, not renormalised.
    return eyes + Rotate(pulled, look);
}

// Turns the bones from the spine outward, so each later bone has to make up just what the earlier
// ones left. A missing chest, neck or eye is passed over; without a head the eyes are still
// turned, toward the unclamped target.
void SolveLookAt(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t* nodes = human.m_HumanBoneIndex;
    const LookAtBones bones{human,        skeleton,     nodes[kSpine],   nodes[kChest],
                            nodes[kNeck], nodes[kHead], nodes[kLeftEye], nodes[kRightEye]};
    const float clamp = Clamp01(pose.m_LookAtWeight.x);
    const float body = Clamp01(pose.m_LookAtWeight.y);
    const float head = Clamp01(pose.m_LookAtWeight.z);
    const float eyes = Clamp01(pose.m_LookAtWeight.w);
    // The chains below start at the spine, so without one the eyes are not turned either.
    if (bones.m_Spine < 0)
        return;
    float4 target = pose.m_LookAtPosition;
    if (bones.m_Head >= 0)
    {
        // Clamped once, against the gaze before any bone has turned; body, head and eyes then all
        // aim at the same point.
        if (clamp > 0.0f)
            target = ClampedTarget(bones, globalPose, target, clamp);
        if (body > 0.0f)
        {
            LocalToGlobalChain(skeleton, localPose, globalPose, bones.m_Head, bones.m_Spine);
            // With a chest present the spine takes half the body weight and the chest follows with
            // the full one, after the chain update has shown it where the spine's turn left the
            // head.
            TurnHeadToward(bones, localPose, globalPose, bones.m_Spine, target,
                           bones.m_Chest >= 0 ? body * 0.5f : body);
            if (bones.m_Chest >= 0)
            {
                LocalToGlobalChain(skeleton, localPose, globalPose, bones.m_Head, bones.m_Spine);
                TurnHeadToward(bones, localPose, globalPose, bones.m_Chest, target, body);
            }
        }
        if (head > 0.0f)
        {
            LocalToGlobalChain(skeleton, localPose, globalPose, bones.m_Head, bones.m_Spine);
            if (bones.m_Neck >= 0)
                TurnHeadToward(bones, localPose, globalPose, bones.m_Neck, target, head * 0.5f);
            // Turning the head also moves the centre of the eyes, which lies off the head's pivot,
            // so one turn need not land on the target and the step is repeated. The squared weight
            // softens low settings: head 0.5 gives 0.25 per pass, 1 stays 1.
            for (int pass = 0; pass < kHeadPasses; ++pass)
            {
                TurnHeadToward(bones, localPose, globalPose, bones.m_Head, target, head * head);
                LocalToGlobalChain(skeleton, localPose, globalPose, bones.m_Head, bones.m_Head);
            }
        }
    }
    if (eyes > 0.0f)
    {
        for (int32_t eye : {bones.m_LeftEye, bones.m_RightEye})
        {
            if (eye < 0)
                continue;
            // The head and the bones under it may have turned since the eye's global transform was
            // computed.
            LocalToGlobalChain(skeleton, localPose, globalPose, eye, bones.m_Spine);
            const float4 position = globalPose.m_X[eye].t;
            float4 r =
                LookAtRotation(position, position, HumanBoneToAxesSpace(human, eye, globalPose.m_X[eye].q),
                               kEyeLookAxis, target, eyes);
            ApplyRotation(skeleton, localPose, globalPose, eye, r);
        }
    }
}

// The nodes of a goal's limb; false when the avatar lacks one of them.
bool GoalLimbNodes(const Human& human, uint32_t goal, int32_t& top, int32_t& middle, int32_t& end)
{
    // The three outputs are written even on failure and may then hold -1, so they must not be used
    // as indices unless the result is true.
    const HumanGoalChain& chain = GetGoalChain(goal);
    top = human.m_HumanBoneIndex[chain.m_TopBone];
    middle = human.m_HumanBoneIndex[chain.m_MiddleBone];
    end = human.m_HumanBoneIndex[chain.m_EndBone];
    return top >= 0 && middle >= 0 && end >= 0;
}

bool IsFootGoal(uint32_t goal)
{
    return goal == kLeftFootGoal || goal == kRightFootGoal;
}
} // namespace

void HumanSolveGoals(const Human& human, const HumanPose& pose, SkeletonPose& localPose,
                     SkeletonPose& globalPose, SkeletonPose& scratchPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    // Chains from the hips; a body without hips runs them from the root.
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    // Comes before the limbs because it turns the spine and chest that carry the arms; run later,
    // it would pull solved hands off their goals.
    SolveLookAt(human, pose, localPose, globalPose);

    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        int32_t top, middle, end;
        if (!GoalLimbNodes(human, goal, top, middle, end))
            continue;
        const HumanGoal& g = pose.m_GoalArray[goal];
        const float weight = Clamp01(g.m_WeightT);
        if (weight > 0.0f)
        {
            LocalToGlobalChain(skeleton, localPose, globalPose, end, hips);
            const float4 endPosition = globalPose.m_X[end].t;
            // The stretch aims at a point part of the way to the goal, so a low weight does not
            // lengthen the limb for the whole distance. LimbSolve gets the goal itself and does
            // its own weighting.
            const float4 target = endPosition + weight * (g.m_X.t - endPosition);
            const float stretch = IsFootGoal(goal) ? human.m_LegStretch : human.m_ArmStretch;
            LimbStretch(skeleton, top, middle, end, target, weight * stretch, localPose, globalPose);
            // LimbStretch changes local translations alone; LimbSolve needs the lengthened limb's
            // global positions.
            LocalToGlobalChain(skeleton, localPose, globalPose, end, top);
            LimbSolve(skeleton, top, middle, end, g.m_X.t, localPose, globalPose, weight);
        }
        if (g.m_HintWeightT > 0.0f)
        {
            LocalToGlobalChain(skeleton, localPose, globalPose, end, top);
            LimbHint(skeleton, top, middle, end, g.m_HintT, localPose, globalPose,
                     std::min(g.m_HintWeightT, 1.0f), kLimbStraightness);
        }
    }

    // Rotations wait until the limbs are placed, since moving a limb would turn its hand or foot
    // again.
    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        int32_t top, middle, end;
        const float weight = Clamp01(pose.m_GoalArray[goal].m_WeightR);
        if (!(weight > 0.0f) || !GoalLimbNodes(human, goal, top, middle, end))
            continue;
        LocalToGlobalChain(skeleton, localPose, globalPose, end, hips);
        // The goal's rotation is blended in axes space, so the current one is converted to it and
        // the result converted back.
        float4 current = HumanBoneToAxesSpace(human, end, globalPose.m_X[end].q);
        float4 turned = BlendRotation(current, pose.m_GoalArray[goal].m_X.q, weight);
        ApplyGoalRotation(human, HumanBoneFromAxesSpace(human, end, turned), goal, localPose, globalPose,
                          scratchPose);
    }
}

float4 LookAtRotation(const float4& bonePosition, const float4& eyePosition, const float4& orientation,
                      const float4& lookAxis, const float4& target, float weight)
{
    // The gaze point is put at the target's distance. If the target coincides with the eyes the
    // distance is 0, both vectors become the same and there is nothing to turn.
    float distance = VectorLength(target - eyePosition);
    float4 looking = eyePosition - Rotate(orientation, distance * lookAxis) - bonePosition;
    return WeightedArcRotation(looking, target - bonePosition, weight);
}

void LimbStretch(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& target,
                 float stretch, SkeletonPose& localPose, const SkeletonPose& globalPose)
{
    const float4 a = globalPose.m_X[top].t;
    const float4 b = globalPose.m_X[middle].t;
    const float4 c = globalPose.m_X[end].t;
    // Written as a negated comparison so that a NaN ratio, from a limb without length whose target
    // is at its top joint, also returns.
    float ratio = Distance4(target, a) / (Distance4(b, a) + Distance4(c, b));
    if (!(ratio > 1.0f - stretch))
        return;
    // With stretch 0.1 the limb starts to grow at ratio 0.9: ratio 1.0 gives k = 0.5 and scale
    // 1.025, ratio 1.1 gives k = 1 and scale 1.1, the most it can grow. The square makes the
    // growth set in gradually.
    float k = std::clamp((ratio + stretch - 1.0f) / (2.0f * stretch), 0.0f, 1.0f);
    float scale = 1.0f + stretch * k * k;
    localPose.m_X[middle].t = scale * localPose.m_X[middle].t;
    localPose.m_X[end].t = scale * localPose.m_X[end].t;
}

void LimbSolve(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
               SkeletonPose& localPose, SkeletonPose& globalPose, float weight)
{
    const float4 middleBefore = localPose.m_X[middle].q;
    const float4 topBefore = localPose.m_X[top].q;
    // The second muscle value is dropped, which leaves the joint its twist and its bend about z.
    float4 m = RotationToMuscles(skeleton, localPose, middle);
    MusclesToRotation(skeleton, localPose, {m.x, 0.0f, kKeptBend * m.z, 0.0f}, middle);
    LocalToGlobalChain(skeleton, localPose, globalPose, end, middle);

    const float4 a = globalPose.m_X[top].t;
    const float4 b = globalPose.m_X[middle].t;
    const float4 c = globalPose.m_X[end].t;
    float upper = VectorLength(b - a);
    float lower = VectorLength(c - b);
    float reach = VectorLength(c - a);
    float wanted = VectorLength(goal - a);
    float4 bendAxis = Cross(b - a, c - b);
    float bendAxisLength = VectorLength(bendAxis);
    // Bones without length, or a straight limb, have no bend to change.
    if (upper > 0.0f && lower > 0.0f && bendAxisLength > 0.0f)
    {
        float twice = 2.0f * upper * lower;
        // Law of cosines for the angle between the two bones at the middle joint. The clamp covers
        // goals out of reach: too far gives -1, a straight limb, and too near gives 1, a folded
        // one.
        float cosCurrent = std::clamp((upper * upper + lower * lower - reach * reach) / twice, -1.0f, 1.0f);
        float cosTarget = std::clamp((upper * upper + lower * lower - wanted * wanted) / twice, -1.0f, 1.0f);
        // The difference of arcsines equals current angle minus wanted angle, the amount of bend
        // to add. For bones of length 1, reach 1.732 and wanted 1, the cosines are -0.5 and 0.5
        // and theta is 60 degrees, closing the joint from 120 to 60.
        float theta = FastAsin(cosTarget) - FastAsin(cosCurrent);
        float4 n = (1.0f / bendAxisLength) * bendAxis;
        float s = FastSin(0.5f * theta);
        float4 bend{n.x * s, n.y * s, n.z * s, FastCos(0.5f * theta)};
        globalPose.m_X[middle].q = NormalizeQuaternion(QuaternionMultiply(bend, globalPose.m_X[middle].q));
        GlobalToLocalChain(skeleton, globalPose, localPose, middle, middle);
    }
    localPose.m_X[middle].q = BlendRotation(middleBefore, localPose.m_X[middle].q, weight);
    LocalToGlobalChain(skeleton, localPose, globalPose, end, middle);

    // Measured after the weighted bend has been carried to the end node, so the swing lines up
    // where the limb's end really is with the goal.
    float4 swing = WeightedArcRotation(globalPose.m_X[end].t - a, goal - a, 1.0f);
    globalPose.m_X[top].q = NormalizeQuaternion(QuaternionMultiply(swing, globalPose.m_X[top].q));
    GlobalToLocalChain(skeleton, globalPose, localPose, top, top);

    // (1 - weight)^4 as the runtime computes it: 2^(4 log2 (1 - weight)), held at 2^-127.
    float back = FastPow2(FastFourLog2(1.0f - weight));
    // At weight 0.5 the top joint goes back by just 0.0625, so it swings nearly all the way while
    // the middle joint has half its change. The global pose still holds the full swing; update the
    // chain from the top before reading it.
    localPose.m_X[top].q = BlendRotation(localPose.m_X[top].q, topBefore, back);
}

void LimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& hint,
              SkeletonPose& localPose, SkeletonPose& globalPose, float weight, float straightness)
{
    const float4 a = globalPose.m_X[top].t;
    const float4 b = globalPose.m_X[middle].t;
    const float4 c = globalPose.m_X[end].t;
    const float4 axis = c - a;
    float axisSquared = VectorDot(axis, axis);
    if (!(axisSquared > 0.0f))
        return;
    // Leaves the part of a vector perpendicular to the line from top to end. Turning one such part
    // onto another is a turn about that line, so the limb's end stays where LimbSolve put it.
    auto acrossAxis = [&](const float4& v) { return v - (VectorDot(v, axis) / axisSquared) * axis; };
    float4 bend = acrossAxis(b - a);
    float4 toward = acrossAxis(hint - a);
    float bendLength = VectorLength(bend);
    if (!(bendLength > 0.0f) || !(VectorLength(toward) > 0.0f))
        return;
    float length = VectorLength(b - a) + VectorLength(c - b);
    if (bendLength <= straightness * length)
        return;
    // Fades the hint in so that a limb passing through straight does not snap round. With
    // straightness 0.05 and length 1, a bend of 0.075 gives f = 0.5 and anything above 0.1 gives
    // 1.
    float f = bendLength > 2.0f * straightness * length ? 1.0f : bendLength / (straightness * length) - 1.0f;
    float4 r = WeightedArcRotation(bend, toward, weight * f);
    globalPose.m_X[top].q = NormalizeQuaternion(QuaternionMultiply(r, globalPose.m_X[top].q));
    GlobalToLocalChain(skeleton, globalPose, localPose, top, top);
}
} // namespace vantor
