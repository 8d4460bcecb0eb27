// The bindings of a clip set: which transform channels stay constant, the value order and slots, each
// clip's map from value to curve and the values no slot holds.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"

#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/values/KnownValueNames.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
constexpr uint32_t kArm = 0x1234;
constexpr uint32_t kLeg = 0x99;
} // namespace

class ClipSetBindingsTest : public LegacyAnimationTest
{
protected:
    void TearDown() override
    {
        DestroyClipSetBindings(bindings, heap);
        LegacyAnimationTest::TearDown();
    }

    void Build(std::vector<AnimationClip*> clips)
    {
        bindings = BuildClipSetBindings(clips.data(), static_cast<uint32_t>(clips.size()), heap);
        ASSERT_NE(bindings, nullptr);
        set = bindings->m_AnimationSet;
    }

    vantor::memory::VantorAllocator heap{kMemAnimation};
    ClipSetBindings* bindings = nullptr;
    vantor::ClipBindingSet* set = nullptr;
};

TEST_F(ClipSetBindingsTest, AChannelIsConstantOnlyWhileEveryClipGivesItTheSameValue)
{
    const std::vector<ClipGenericBinding> channels = {TransformChannel(kArm, 1), TransformChannel(kArm, 3)};
    Build({MakeConstantClip({1, 2, 3, 1, 1, 1}, channels), MakeConstantClip({1, 2, 3, 2, 2, 2}, channels)});

    // The scale differs between the clips and varies; the position is constant and comes after it.
    ASSERT_EQ(bindings->m_TransformCount, 2u);
    EXPECT_EQ(bindings->m_VaryingTransformCount, 1u);
    EXPECT_EQ(bindings->m_TransformBindings[0].attribute, 3u);
    EXPECT_EQ(bindings->m_TransformBindings[1].attribute, 1u);
    ASSERT_EQ(bindings->m_ConstantValueCount, 3u);
    EXPECT_EQ(std::vector<float>(bindings->m_ConstantValues, bindings->m_ConstantValues + 3),
              (std::vector<float>{1, 2, 3}));
    // Each clip samples up to its last varying curve only.
    EXPECT_EQ(set->m_Clips[0].m_CurveCount, 6u);
    EXPECT_EQ(set->m_Clips[0].m_PositionCurves[0], 0);
    EXPECT_EQ(set->m_Clips[0].m_ScaleCurves[0], 3);
}

TEST_F(ClipSetBindingsTest, AFloatIsNeverConstantAndTheValuesKeepTheBindingOrder)
{
    const std::vector<ClipGenericBinding> bound = {
        GenericValue(kLeg, 7, ClassID::MeshRenderer), TransformChannel(kLeg, 2),
        GenericValue(kArm, vantor::GetKnownValueID(vantor::kKnownValueGravityWeight), ClassID::Animator),
        GenericValue(kArm, 5, ClassID::MeshRenderer, 0, 1)};
    Build({MakeConstantClip({4, 0, 0, 0, 1, 0.5f, 9}, bound),
           MakeConstantClip({4, 0, 0, 0, 1, 0.5f, 9}, bound)});

    // The renderer's float (class 23) before the Animator's (class 95); the rotation, constant in both,
    // sits after them in the value array.
    ASSERT_EQ(bindings->m_FloatCount, 2u);
    EXPECT_EQ(bindings->m_FloatBindings[0].classID, ClassID::MeshRenderer);
    EXPECT_EQ(bindings->m_FloatBindings[1].classID, ClassID::Animator);
    EXPECT_EQ(set->m_GravityWeightIndex, 1);
    ASSERT_EQ(bindings->m_ObjectCount, 1u);
    EXPECT_EQ(bindings->m_VaryingTransformCount, 0u);
    EXPECT_EQ(bindings->m_ConstantValueCount, 4u);
    const vantor::ValueArrayConstant& values = *set->m_ValueConstant;
    ASSERT_EQ(values.m_Count, 4u);
    // (ID, type, index within the type) of the floats, the object and the rotation.
    const uint32_t gravity = vantor::GetKnownValueID(vantor::kKnownValueGravityWeight);
    const std::vector<std::array<uint32_t, 3>> expected = {
        {7, 1, 0}, {gravity, 1, 1}, {5, 3, 0}, {kLeg, 7, 0}};
    for (uint32_t i = 0; i < values.m_Count; ++i)
    {
        const vantor::ValueConstant& value = values.m_ValueArray[i];
        EXPECT_EQ((std::array<uint32_t, 3>{value.m_ID, value.m_Type, value.m_Index}), expected[i]) << i;
    }
    EXPECT_EQ(set->m_Clips[1].m_FloatCurves[0], 0);
    EXPECT_EQ(set->m_Clips[1].m_QuaternionCurves[0], 1);
    EXPECT_EQ(set->m_Clips[1].m_IntCurves[0], 6);
}

TEST_F(ClipSetBindingsTest, ClipsShareASlotWithTheirOwnCurvesAndMissOthers)
{
    AnimationClip* both = MakeDenseClip(
        {1, 2}, {3, 4},
        {GenericValue(kArm, 7, ClassID::MeshRenderer), GenericValue(kLeg, 7, ClassID::MeshRenderer)});
    AnimationClip* one = MakeDenseClip({5}, {6}, {GenericValue(kLeg, 7, ClassID::MeshRenderer)});
    Build({both, nullptr, one});

    ASSERT_EQ(bindings->m_FloatCount, 2u);
    EXPECT_EQ(bindings->m_FloatBindings[0].path, kLeg);
    EXPECT_EQ(set->m_Clips[0].m_FloatCurves[0], 1);
    EXPECT_EQ(set->m_Clips[0].m_FloatCurves[1], 0);
    EXPECT_EQ(set->m_Clips[2].m_FloatCurves[0], 0);
    EXPECT_EQ(set->m_Clips[2].m_FloatCurves[1], -1);
    // A missing clip keeps an entry of its own that animates nothing.
    EXPECT_EQ(set->m_Clips[1].m_Clip, nullptr);
    EXPECT_EQ(set->m_Clips[1].m_FloatCurves[0], -1);
    EXPECT_EQ(set->m_IntTableStride, 4);
    EXPECT_EQ(set->m_GravityWeightIndex, -1);
}

TEST_F(ClipSetBindingsTest, TheAnimatorsOwnCustomValueTakesNoSlot)
{
    Build({MakeDenseClip(
        {1, 2}, {1, 3},
        {GenericValue(kArm, 7, ClassID::Animator, 8), GenericValue(kArm, 8, ClassID::Animator)})});
    ASSERT_EQ(bindings->m_FloatCount, 1u);
    EXPECT_EQ(bindings->m_FloatBindings[0].attribute, 8u);
    EXPECT_EQ(set->m_ValueConstant->m_Count, 1u);
    EXPECT_EQ(set->m_Clips[0].m_FloatCurves[0], 1);
    EXPECT_EQ(set->m_Clips[0].m_CurveCount, 2u);
}
