/*
 * Turns the muscle values of a human pose into node rotations and measures skeleton poses in the
 * terms of the human body. On the muscle side, folding comes first, then each bone or phalanx
 * gathers up to three muscles through the body tables and hands them to MusclesToRotation. On the
 * measuring side, positions found through the human's bone-to-node map give segment centres, the
 * centre of mass, the body rotation and the limb hints. The muscle side writes local rotations
 * while the measures compare positions of different nodes, so a pose has to be made global between
 * the two. Nothing is kept between calls.
 */
#include "Runtime/animation/vantor/human/HumanBody.h"

#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/RotationConversion.h"

namespace vantor
{
namespace
{
constexpr float kOneThird = 0.33333334f;
// What a missing shoulder's down-up and front-back muscles give to the arm's.
constexpr float kShoulderDownUpToArm = 0.15f;
constexpr float kShoulderFrontBackToArm = 0.28125f;
// The knee hint's distance from the knee, in the human's scale.
constexpr float kKneeHintDistance = 0.25f;

// Node 0 is a valid node, so only negative entries mean a missing bone. The bone number itself is
// not checked and must lie in 0..23.
bool HasBone(const Human& human, int32_t bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

// The node index comes from the human but is used on the pose, so the pose must belong to the
// human's own skeleton. A missing bone's origin still counts in an average and drags it there,
// which is why the spine and chest segments test for bones first.
float4 BonePosition(const Human& human, const SkeletonPose& pose, int32_t bone)
{
    int32_t node = human.m_HumanBoneIndex[bone];
    return node >= 0 ? pose.m_X[node].t : float4{};
}

// Muscles from..from+count added to to..to+count with the factor, then cleared.
void FoldMuscles(HumanPose& pose, uint32_t from, uint32_t to, uint32_t count, float factor)
{
    // The source is cleared after it is added, so folding the same pose again adds only zeros. The
    // two ranges must not overlap, or a sum just written could be cleared.
    for (uint32_t i = 0; i < count; ++i)
    {
        pose.m_DoFArray[to + i] += factor * pose.m_DoFArray[from + i];
        pose.m_DoFArray[from + i] = 0.0f;
    }
}

// A missing shoulder's two muscles (down-up, front-back) folded into the arm's two that follow them.
void FoldShoulderMuscles(HumanPose& pose, uint32_t shoulder, uint32_t arm)
{
    // One muscle at a time because the factors differ: a shoulder down-up of 1 on an arm down-up
    // of 0.2 gives 0.2 + 0.15 * 1 = 0.35.
    FoldMuscles(pose, shoulder, arm, 1, kShoulderDownUpToArm);
    FoldMuscles(pose, shoulder + 1, arm + 1, 1, kShoulderFrontBackToArm);
}

float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The x, y, z direction (w 0); false for a vector without length.
bool NormalizeDirection(const float4& v, float4& direction)
{
    float squared = Dot3(v, v);
    // Written as a negated comparison so that a NaN length is refused along with zero.
    if (!(squared > 0.0f))
        return false;
    float scale = ReciprocalSquareRootEstimate(squared);
    direction = {scale * v.x, scale * v.y, scale * v.z, 0.0f};
    return true;
}

// The rotation whose matrix has the columns x, y, z.
float4 RotationOfAxes(const float4& x, const float4& y, const float4& z)
{
    // The conversion presumes a pure rotation, so the three axes must be perpendicular, of unit
    // length and right-handed (x cross y = z).
    Matrix3x3f matrix;
    matrix.SetColumn(0, Vector3f(x.x, x.y, x.z));
    matrix.SetColumn(1, Vector3f(y.x, y.y, y.z));
    matrix.SetColumn(2, Vector3f(z.x, z.y, z.z));
    Quaternionf q = MatrixToQuaternion(matrix);
    return {q.x, q.y, q.z, q.w};
}

// The body rotation measured from hips and upper arms, the identity when the directions have no length.
float4 MeasuredBodyRotation(const Human& human, const SkeletonPose& pose)
{
    float4 leftLeg = BonePosition(human, pose, kLeftUpperLeg);
    float4 rightLeg = BonePosition(human, pose, kRightUpperLeg);
    float4 leftArm = BonePosition(human, pose, kLeftUpperArm);
    float4 rightArm = BonePosition(human, pose, kRightUpperArm);
    float4 up, side, z;
    // The up direction runs from the midpoint of the upper legs to that of the upper arms; the
    // side direction adds the hip and arm lines. The third test also catches up and side being
    // parallel, where the cross product vanishes. The order matters, since z needs both earlier
    // results.
    if (!NormalizeDirection(0.5f * (leftArm + rightArm) - 0.5f * (leftLeg + rightLeg), up) ||
        !NormalizeDirection((rightLeg - leftLeg) + (rightArm - leftArm), side) ||
        !NormalizeDirection(Cross(side, up), z))
        return kIdentityQuaternion;
    // The measured side need not be perpendicular to up, so x is rebuilt from up and z. Up is kept
    // as measured and any tilt is taken out of the side.
    return RotationOfAxes(Cross(up, z), up, z);
}

// The post-rotation of the node's axes, the identity for a node without axes.
float4 AxesPostRotation(const Human& human, int32_t node)
{
    int32_t axesId = human.m_Skeleton->m_Node[node].m_AxesId;
    return axesId >= 0 ? human.m_Skeleton->m_AxesArray[axesId].m_PostQ : kIdentityQuaternion;
}

// The tables answer -1 for an axis without a muscle; that axis gets 0 instead of a read before the
// array.
float MuscleOrZero(const float* muscles, int32_t index)
{
    return index >= 0 ? muscles[index] : 0.0f;
}
} // namespace

// Works in place and has to run before the muscles are applied: a bone without a node is skipped
// there, so its unfolded muscles would have no effect.
void HumanFoldMissingMuscles(const Human& human, HumanPose& pose)
{
    // First muscle of each group in the order of GetMuscleName, such as 34 for "Left Shoulder
    // Down-Up" and 36 for "Left Arm Down-Up". A change to the muscle order must be repeated here.
    constexpr uint32_t kSpineMuscles = 0, kChestMuscles = 3, kNeckMuscles = 6, kHeadMuscles = 9;
    constexpr uint32_t kLeftShoulderMuscles = 34, kLeftArmMuscles = 36;
    constexpr uint32_t kRightShoulderMuscles = 43, kRightArmMuscles = 45;
    if (!HasBone(human, kNeck))
        FoldMuscles(pose, kNeckMuscles, kHeadMuscles, 3, 1.0f);
    if (!HasBone(human, kChest))
        FoldMuscles(pose, kChestMuscles, kSpineMuscles, 3, 1.0f);
    if (!HasBone(human, kLeftShoulder))
        FoldShoulderMuscles(pose, kLeftShoulderMuscles, kLeftArmMuscles);
    if (!HasBone(human, kRightShoulder))
        FoldShoulderMuscles(pose, kRightShoulderMuscles, kRightArmMuscles);
}

void HumanMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose)
{
    // The hips have no muscles in the table, so including them would overwrite their rotation with
    // one made from three zeros.
    for (int32_t bone = kHips + 1; bone < static_cast<int32_t>(kHumanBoneCount); ++bone)
        HumanBoneMusclesToSkeletonPose(human, pose, skeletonPose, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        HandFingersToSkeletonPose(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, skeletonPose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        HandFingersToSkeletonPose(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, skeletonPose);
}

void HumanBoneMusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose,
                                    int32_t bone)
{
    int32_t node = human.m_HumanBoneIndex[bone];
    if (node < 0)
        return;
    float4 muscles{MuscleOrZero(pose.m_DoFArray, GetBoneMuscleIndex(bone, 0)),
                   MuscleOrZero(pose.m_DoFArray, GetBoneMuscleIndex(bone, 1)),
                   MuscleOrZero(pose.m_DoFArray, GetBoneMuscleIndex(bone, 2)), 0.0f};
    MusclesToRotation(*human.m_Skeleton, skeletonPose, muscles, node);
}

void HandFingersToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                               SkeletonPose& skeletonPose)
{
    for (uint32_t finger = 0; finger < kFingerCount; ++finger)
    {
        // Two strides are in play: four muscles but three nodes per finger. For finger 1 and
        // phalanx 2 the muscles start at 4 and the node is entry 5.
        const float* fingerMuscles = handPose.m_DoFArray + finger * kFingerMuscleCount;
        for (uint32_t phalanx = 0; phalanx < kPhalangeCount; ++phalanx)
        {
            int32_t node = hand.m_HandBoneIndex[finger * kPhalangeCount + phalanx];
            if (node < 0)
                continue;
            float4 muscles{MuscleOrZero(fingerMuscles, GetPhalanxMuscleIndex(phalanx, 0)),
                           MuscleOrZero(fingerMuscles, GetPhalanxMuscleIndex(phalanx, 1)),
                           MuscleOrZero(fingerMuscles, GetPhalanxMuscleIndex(phalanx, 2)), 0.0f};
            MusclesToRotation(skeleton, skeletonPose, muscles, node);
        }
    }
}

float4 HumanSegmentCenter(const Human& human, const SkeletonPose& skeletonPose, int32_t bone)
{
    auto p = [&](int32_t b) { return BonePosition(human, skeletonPose, b); };
    switch (bone)
    {
    case kHips:
        return kOneThird * (p(kLeftUpperLeg) + p(kRightUpperLeg) + p(kSpine));
    // Left and right bones alternate in the numbering, so adding 2 keeps the side: left upper leg
    // 1, left lower leg 3, left foot 5.
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        // To the next joint of the same side: knee, foot, upper arm, elbow, hand.
        return 0.5f * (p(bone) + p(bone + 2));
    case kSpine:
        // The weights 0.1 + 2 * 0.45 sum to 1, so this stays a true average; it lies near the arms
        // because the segment then spans the whole trunk.
        if (!HasBone(human, kChest))
            return 0.1f * p(kSpine) + 0.45f * (p(kLeftUpperArm) + p(kRightUpperArm));
        return 0.5f * (p(kSpine) + p(kChest));
    case kChest:
        // All three optional bones are needed, since a single missing one would pull the mean
        // towards the origin.
        if (HasBone(human, kNeck) && HasBone(human, kLeftShoulder) && HasBone(human, kRightShoulder))
            return 0.25f * (p(kChest) + p(kNeck) + p(kLeftShoulder) + p(kRightShoulder));
        return kOneThird * (p(kChest) + p(kLeftUpperArm) + p(kRightUpperArm));
    case kNeck:
        return 0.5f * (p(kNeck) + p(kHead));
    default:
        return p(bone);
    }
}

float4 HumanCenterOfMass(const Human& human, const SkeletonPose& skeletonPose)
{
    float4 weighted{};
    float massSum = 0.0f;
    for (int32_t bone = 0; bone < static_cast<int32_t>(kHumanBoneCount); ++bone)
    {
        if (!HasBone(human, bone))
            continue;
        float mass = human.m_HumanBoneMass[bone];
        weighted = weighted + mass * HumanSegmentCenter(human, skeletonPose, bone);
        massSum += mass;
    }
    // The sum is divided out because absent bones take their share with them: the default masses
    // without the chest sum to about 0.71 (58.5 / 82.5).
    if (massSum == 0.0f)
        return {};
    return ReciprocalEstimate(massSum) * weighted;
}

float4 HumanBodyRotation(const Human& human, const SkeletonPose& skeletonPose)
{
    float4 body = MeasuredBodyRotation(human, skeletonPose);
    // The conjugate undoes the root rotation only if that is a unit quaternion. A body measured
    // exactly at the root rotation gives the identity.
    return NormalizeQuaternion(QuaternionMultiply(body, Conjugate(human.m_RootX.q)));
}

float4 HumanBoneToAxesSpace(const Human& human, int32_t node, const float4& rotation)
{
    return NormalizeQuaternion(QuaternionMultiply(rotation, AxesPostRotation(human, node)));
}

// Undoes HumanBoneToAxesSpace for the same node, as the post-rotation and its conjugate cancel
// when it has unit length.
float4 HumanBoneFromAxesSpace(const Human& human, int32_t node, const float4& rotation)
{
    return NormalizeQuaternion(QuaternionMultiply(rotation, Conjugate(AxesPostRotation(human, node))));
}

float4 HumanGoalHintPosition(const Human& human, const SkeletonPose& skeletonPose, uint32_t goal)
{
    const HumanGoalChain& chain = GetGoalChain(goal);
    float4 middle = BonePosition(human, skeletonPose, chain.m_MiddleBone);
    int32_t end = human.m_HumanBoneIndex[chain.m_EndBone];
    // A foot without a node leaves the plain knee position, and leaving here also keeps -1 from
    // indexing the pose below.
    if (goal == kLeftHandGoal || goal == kRightHandGoal || end < 0)
        return middle;
    float4 r = HumanBoneToAxesSpace(human, end, skeletonPose.m_X[end].q);
    // The second column of the rotation matrix of r, which is the joint's y axis. It needs a unit
    // quaternion; the identity gives (0, 1, 0), so at scale 1 the hint lies 0.25 below the knee
    // along y.
    float4 y{2.0f * (r.x * r.y - r.z * r.w), 2.0f * (r.y * r.y + r.w * r.w) - 1.0f,
             2.0f * (r.y * r.z + r.x * r.w), 0.0f};
    return middle - (kKneeHintDistance * human.m_Scale) * y;
}
} // namespace vantor
