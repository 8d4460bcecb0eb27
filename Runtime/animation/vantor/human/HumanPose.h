#pragma once
#include "Runtime/animation/vantor/human/HumanBodyTables.h"
#include "Runtime/animation/vantor/human/StaticArrayTransfer.h"
#include "Runtime/animation/vantor/math/Xform.h"

#include <cstdint>

// A humanoid pose as the clips produce it and the playables blend it: a root (body) transform, four limb
// goals, a look-at target, the 52 muscle values, the finger muscles of both hands and seven translation
// degrees of freedom. Plain records without pointers, copied byte for byte; stored (in a clip's delta pose)
// field by field under their own names, the fixed arrays as "staticvector".
namespace vantor
{
// One inverse-kinematics goal: where the hand or foot should be, how strongly, and the hint that places the
// elbow or knee.
struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;
    float4 m_HintT;
    float m_HintWeightT = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
        transfer.Transfer(m_HintT, "m_HintT");
        transfer.Transfer(m_HintWeightT, "m_HintWeightT");
    }
};

// The fingers of one hand: for each finger (Thumb, Index, Middle, Ring, Little) its four finger muscles.
struct HandPose
{
    xform m_HandX;
    float m_DoFArray[kHandMuscleCount] = {};
    // Carried along with the hand and zero from the start; no pose operation reads or writes them.
    float m_Reserved[4] = {};

    static const char* GetTypeString() { return "HandPose"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_HandX, "m_HandX");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
        TransferStaticArray(transfer, m_Reserved, "m_Reserved");
    }
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kHumanGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kHumanMuscleCount] = {};
    float4 m_TDoFArray[kHumanTDoFCount];

    static const char* GetTypeString() { return "HumanPose"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        TransferStaticArray(transfer, m_GoalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
        TransferStaticArray(transfer, m_TDoFArray, "m_TDoFArray");
    }
};

// Selects parts of a pose, one bit each: the root, the 52 muscles, the four goals' transforms, the two
// hands' fingers, the seven translation degrees of freedom. Bit n is bit n mod 32 of word n / 32; the bits
// above 65 stay 0. Look-at, goal weights and hints and hand transforms are never selected.
struct HumanPoseMask
{
    uint32_t m_Words[3] = {};

    bool Test(uint32_t bit) const { return (m_Words[bit / 32] >> (bit % 32) & 1u) != 0; }
    void Set(uint32_t bit, bool value)
    {
        uint32_t flag = 1u << (bit % 32);
        m_Words[bit / 32] = value ? m_Words[bit / 32] | flag : m_Words[bit / 32] & ~flag;
    }

    friend constexpr bool operator==(const HumanPoseMask&, const HumanPoseMask&) = default;
};

constexpr uint32_t kMaskRootBit = 0;
constexpr uint32_t kMaskFirstMuscleBit = 1;
constexpr uint32_t kMaskFirstGoalBit = kMaskFirstMuscleBit + kHumanMuscleCount;
constexpr uint32_t kMaskLeftHandBit = kMaskFirstGoalBit + kHumanGoalCount;
constexpr uint32_t kMaskRightHandBit = kMaskLeftHandBit + 1;
constexpr uint32_t kMaskFirstTDoFBit = kMaskRightHandBit + 1;
constexpr uint32_t kHumanPoseMaskBitCount = kMaskFirstTDoFBit + kHumanTDoFCount;
static_assert(kHumanPoseMaskBitCount == 66);
} // namespace vantor
