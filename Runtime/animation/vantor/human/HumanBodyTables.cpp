/*
 * Holds the constant tables of the human body model and answers lookups into them by index. Names
 * of five kinds share one array, and each name getter adds the start of its section to the index
 * it is given. The other tables link bones and phalanges to muscles, and limb goals to their bones
 * and orientation offsets. They rely on one shared numbering of bones, muscles and goals, so
 * reordering any of these means changing every table that uses it. An answer of -1 stands for
 * none, and apart from GetTDoFBoneIndex the getters expect an index already in range.
 */
#include "Runtime/animation/vantor/human/HumanBodyTables.h"

#include "Runtime/animation/vantor/human/Human.h"

#include <bit>
#include <iterator>

namespace vantor
{
namespace
{
// Every name of the body model in one array: fingers, phalanges, finger muscles, bones, muscles.
constexpr const char* kBodyNames[] = {"Thumb",
                                      "Index",
                                      "Middle",
                                      "Ring",
                                      "Little",

                                      "Proximal",
                                      "Intermediate",
                                      "Distal",

                                      "1 Stretched",
                                      "Spread",
                                      "2 Stretched",
                                      "3 Stretched",

                                      "Hips",
                                      "LeftUpperLeg",
                                      "RightUpperLeg",
                                      "LeftLowerLeg",
                                      "RightLowerLeg",
                                      "LeftFoot",
                                      "RightFoot",
                                      "Spine",
                                      "Chest",
                                      "Neck",
                                      "Head",
                                      "LeftShoulder",
                                      "RightShoulder",
                                      "LeftUpperArm",
                                      "RightUpperArm",
                                      "LeftLowerArm",
                                      "RightLowerArm",
                                      "LeftHand",
                                      "RightHand",
                                      "LeftToes",
                                      "RightToes",
                                      "LeftEye",
                                      "RightEye",
                                      "Jaw",

                                      "Spine Front-Back",
                                      "Spine Left-Right",
                                      "Spine Twist Left-Right",
                                      "Chest Front-Back",
                                      "Chest Left-Right",
                                      "Chest Twist Left-Right",
                                      "Neck Nod Down-Up",
                                      "Neck Tilt Left-Right",
                                      "Neck Turn Left-Right",
                                      "Head Nod Down-Up",
                                      "Head Tilt Left-Right",
                                      "Head Turn Left-Right",
                                      "Left Eye Down-Up",
                                      "Left Eye In-Out",
                                      "Right Eye Down-Up",
                                      "Right Eye In-Out",
                                      "Jaw Close",
                                      "Jaw Left-Right",
                                      "Left Upper Leg Front-Back",
                                      "Left Upper Leg In-Out",
                                      "Left Upper Leg Twist In-Out",
                                      "Left Lower Leg Stretch",
                                      "Left Lower Leg Twist In-Out",
                                      "Left Foot Up-Down",
                                      "Left Foot Twist In-Out",
                                      "Left Toes Up-Down",
                                      "Right Upper Leg Front-Back",
                                      "Right Upper Leg In-Out",
                                      "Right Upper Leg Twist In-Out",
                                      "Right Lower Leg Stretch",
                                      "Right Lower Leg Twist In-Out",
                                      "Right Foot Up-Down",
                                      "Right Foot Twist In-Out",
                                      "Right Toes Up-Down",
                                      "Left Shoulder Down-Up",
                                      "Left Shoulder Front-Back",
                                      "Left Arm Down-Up",
                                      "Left Arm Front-Back",
                                      "Left Arm Twist In-Out",
                                      "Left Forearm Stretch",
                                      "Left Forearm Twist In-Out",
                                      "Left Hand Down-Up",
                                      "Left Hand In-Out",
                                      "Right Shoulder Down-Up",
                                      "Right Shoulder Front-Back",
                                      "Right Arm Down-Up",
                                      "Right Arm Front-Back",
                                      "Right Arm Twist In-Out",
                                      "Right Forearm Stretch",
                                      "Right Forearm Twist In-Out",
                                      "Right Hand Down-Up",
                                      "Right Hand In-Out"};

// Each section starts where the one before it ends: phalanges at 5, finger muscles at 8, bones at
// 12 and muscles at 36.
constexpr uint32_t kFirstPhalangeName = kFingerCount;
constexpr uint32_t kFirstFingerMuscleName = kFirstPhalangeName + kPhalangeCount;
constexpr uint32_t kFirstBoneName = kFirstFingerMuscleName + kFingerMuscleCount;
constexpr uint32_t kFirstMuscleName = kFirstBoneName + kHumanBoneCount;
// Ties the array to the counts (36 + 52 = 88 names). It catches a name added or lost, but not two
// names swapped or one moved to another section.
static_assert(std::size(kBodyNames) == kFirstMuscleName + kHumanMuscleCount);

// Listed in the order of the translation degrees of freedom, not by bone number: entry 3 is the
// left upper leg, which is bone 1. An entry left out at the end would silently become 0, the hips.
constexpr int32_t kTDoFBones[kHumanTDoFCount] = {kSpine,         kChest,        kNeck,         kLeftUpperLeg,
                                                 kRightUpperLeg, kLeftShoulder, kRightShoulder};

// Per bone: the muscles of its x (twist), y and z axes.
constexpr int32_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23},
    {-1, 32, 31}, {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34},
    {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41},
    {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16}};

// Four finger muscles serve three phalanges: each phalanx has its own stretch on z, and the spread
// acts on y of the first one alone. No phalanx twists about x.
constexpr int32_t kPhalanxMuscles[kPhalangeCount][3] = {
    {-1, kFingerSpread, kFingerStretch1}, {-1, -1, kFingerStretch2}, {-1, -1, kFingerStretch3}};

// One row per goal: left foot, right foot, left hand, right hand, the same order as the offsets
// below. The knee or elbow of a row is the lower leg or lower arm, because a bone's position is
// that of the joint it starts at.
constexpr HumanGoalChain kGoalChains[kHumanGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

// 0.70710701: a little above the float nearest to the square root of one half, as the offsets were written.
constexpr float kHalfSqrtTwoOffset = std::bit_cast<float>(0x3F3504F7u);
// Unit quaternions in x, y, z, w order. Both feet share a turn of 120 degrees about (1, -1, 1).
// The hands differ: the left is a half turn about the axis midway between x and z (w is 0), the
// right a quarter turn about y.
constexpr float4 kGoalOrientationOffsets[kHumanGoalCount] = {
    {0.5f, -0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f, 0.5f},
    {kHalfSqrtTwoOffset, 0.0f, kHalfSqrtTwoOffset, 0.0f},
    {0.0f, kHalfSqrtTwoOffset, 0.0f, kHalfSqrtTwoOffset}};
} // namespace

// Fingers open the array, so no start is added. The index must stay below kFingerCount, as 5 would
// already read the first phalange name.
const char* GetFingerName(uint32_t i)
{
    return kBodyNames[i];
}

// Counted from the phalanx nearest the palm: 1 reads entry 5 + 1, "Intermediate".
const char* GetPhalangeName(uint32_t i)
{
    return kBodyNames[kFirstPhalangeName + i];
}

// The digit in a name is not its index, because the spread stands second: 0 is "1 Stretched", 1 is
// "Spread" and 2 is "2 Stretched".
const char* GetFingerMuscleName(uint32_t i)
{
    return kBodyNames[kFirstFingerMuscleName + i];
}

// Bone 13 reads entry 12 + 13 = 25, "LeftUpperArm".
const char* GetBoneName(uint32_t i)
{
    return kBodyNames[kFirstBoneName + i];
}

// Muscle 36 reads entry 36 + 36 = 72, "Left Arm Down-Up". These are the positions that HumanPose's
// muscle array and the per-bone table use.
const char* GetMuscleName(uint32_t i)
{
    return kBodyNames[kFirstMuscleName + i];
}

// Past the last entry the answer is -1, so a caller can pass any index but must test the result
// before using it as a bone.
int32_t GetTDoFBoneIndex(uint32_t i)
{
    return i < kHumanTDoFCount ? kTDoFBones[i] : -1;
}

// Axis 0 is x, 1 is y and 2 is z. The left upper arm (13) gives 38, 37 and 36: twist, front-back
// and down-up. The left lower leg (3) gives 22, -1 and 21, having no muscle on y. The foot's twist
// sits on y rather than x, and the hips have -1 throughout.
int32_t GetBoneMuscleIndex(uint32_t bone, uint32_t axis)
{
    return kBoneMuscles[bone][axis];
}

// The result counts within one finger's four muscles, so the caller first moves to that finger's
// group, as HandFingersToSkeletonPose does.
int32_t GetPhalanxMuscleIndex(uint32_t phalanx, uint32_t axis)
{
    return kPhalanxMuscles[phalanx][axis];
}

// The reference points into constant static storage, so it stays valid for the whole run and needs
// no release.
const HumanGoalChain& GetGoalChain(uint32_t goal)
{
    return kGoalChains[goal];
}

// Returned by value in the goal order of the chains, so the same index serves both lookups.
float4 GetGoalOrientationOffset(uint32_t goal)
{
    return kGoalOrientationOffsets[goal];
}
} // namespace vantor
