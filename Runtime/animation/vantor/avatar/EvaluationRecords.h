#pragma once
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"
#include "Runtime/animation/vantor/values/ValueArray.h"
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"

#include <cstdint>

// The three records handed to every evaluation of an animation playable: what the Animator bound (fixed
// while it stays bound), what an evaluation is asked for (playables pass changed copies to their inputs) and
// where a playable writes its result.
namespace vantor
{
struct AnimationPlayableEvaluationConstant
{
    // The Animator's bound values, and the values written where nothing animated a value.
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    const ValueArray* m_DefaultValues = nullptr;
    const AvatarConstant* m_AvatarConstant = nullptr;
    // Per avatar skeleton node, its bound values.
    const SkeletonValueBinding* m_SkeletonBindings = nullptr;
    // The clip entries of the Animator's clip binding set.
    const ClipBindingEntry* m_ClipEntries = nullptr;
    uint32_t m_ClipCount = 0;
    // The float value index of the gravity weight, -1 for none.
    int32_t m_GravityWeightIndex = -1;
    int32_t m_IntTableStride = -1;
    // A clip's curve count comes from its clip entry instead of the clip.
    bool m_UseStoredCurveCounts = false;
    bool m_HasRootMotion = false;
    bool m_IsHuman = false;
    bool m_SingleHumanPose = false;
};

struct AnimationPlayableEvaluationInput
{
    const AvatarInput* m_AvatarInput = nullptr;
    // Set by the layer mixer for the inputs of additive layers.
    bool m_Additive = false;
    // The mask human poses are blended under; the full mask at the root.
    const HumanPoseMask* m_HumanMask = nullptr;
    // The values a clip without defaults starts from; null at the root.
    const ValueArray* m_BaseValues = nullptr;
};

struct alignas(8) AnimationPlayableEvaluationOutput
{
    ValueArray* m_Values = nullptr;
    // Per value, set when something wrote it.
    ValueArrayMask* m_ValueMask = nullptr;
    // Null when neither root motion nor human.
    MotionOutput* m_Motion = nullptr;
    // Null when not human; the second also with a single human pose.
    HumanPose* m_HumanPose = nullptr;
    HumanPose* m_SecondHumanPose = nullptr;
};

// Values and a value mask from the constant; a motion output with root motion or for a human; for a human a
// human pose and, unless withoutSecondPose, a second one. Null, with nothing kept, when an allocation is
// refused.
AnimationPlayableEvaluationOutput* CreateEvaluationOutput(const ValueArrayConstant& constant,
                                                          bool hasRootMotion, bool isHuman,
                                                          bool withoutSecondPose,
                                                          memory::Allocator& allocator);
// Releases the values, the value mask, the motion output, both human poses and the record.
void DestroyEvaluationOutput(AnimationPlayableEvaluationOutput* output, memory::Allocator& allocator);
// The values and value mask; the motion output's groups root motion and human select under the mask; for a
// human the first human pose under the mask and the second when the destination has one.
void CopyEvaluationOutput(const AnimationPlayableEvaluationOutput& source,
                          AnimationPlayableEvaluationOutput& destination, bool hasRootMotion, bool isHuman,
                          const HumanPoseMask& mask);
} // namespace vantor
