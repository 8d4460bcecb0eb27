#pragma once
#include "Runtime/animation/vantor/math/Float4.h"

#include <cstdint>

// The fixed body model of the humanoid runtime: 24 bones, 52 muscles, five fingers of three phalanges with
// four finger muscles each, seven bones that may carry a translation and four limb goals. The names are the
// ones shown to users and the stems of the goals', muscles' and translations' value names.
namespace vantor
{
constexpr uint32_t kHumanMuscleCount = 52;
constexpr uint32_t kHumanTDoFCount = 7;
constexpr uint32_t kHumanGoalCount = 4;
constexpr uint32_t kFingerCount = 5;
constexpr uint32_t kPhalangeCount = 3;
constexpr uint32_t kFingerMuscleCount = 4;
// The finger values of one hand: four per finger, finger by finger.
constexpr uint32_t kHandMuscleCount = kFingerCount * kFingerMuscleCount;

// The human bones by index.
enum HumanBone : int32_t
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};

// The finger muscles within a finger's block of four.
enum FingerMuscle : int32_t
{
    kFingerStretch1 = 0,
    kFingerSpread,
    kFingerStretch2,
    kFingerStretch3,
};

// The goals, in the order of a pose's goal array.
enum HumanGoalIndex : uint32_t
{
    kLeftFootGoal = 0,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
};

// The names of entry i of each list; i is not checked (0-4, 0-2, 0-3, 0-23, 0-51).
const char* GetFingerName(uint32_t i);
const char* GetPhalangeName(uint32_t i);
const char* GetFingerMuscleName(uint32_t i);
const char* GetBoneName(uint32_t i);
const char* GetMuscleName(uint32_t i);

// The human bone of translation degree of freedom i (Spine, Chest, Neck, the upper legs, the shoulders), -1
// for i of 7 and above.
int32_t GetTDoFBoneIndex(uint32_t i);

// The muscle that drives the bone's joint axis (0 x, the twist about the bone; 1 y and 2 z, the two swings),
// -1 for none. Each of the 52 muscles drives exactly one axis; Hips has none.
int32_t GetBoneMuscleIndex(uint32_t bone, uint32_t axis);
// The finger muscle (within a finger's block) that drives the phalanx's joint axis, -1 for none: the
// proximal phalanx takes the spread and the first stretch, the other two their own stretch only.
int32_t GetPhalanxMuscleIndex(uint32_t phalanx, uint32_t axis);

// The bones of a limb goal: the goal's own bone and the chain from the top joint through the middle one to
// the end.
struct HumanGoalChain
{
    int32_t m_GoalBone;
    int32_t m_TopBone;
    int32_t m_MiddleBone;
    int32_t m_EndBone;
};
const HumanGoalChain& GetGoalChain(uint32_t goal);

// The fixed rotation a goal's stored rotation is composed with when the goal is moved; goal is not checked.
float4 GetGoalOrientationOffset(uint32_t goal);
} // namespace vantor
