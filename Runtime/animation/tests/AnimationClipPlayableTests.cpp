// The clip playable over compiled test clips: sampling into the bound values, a clip the Animator does not
// bind, the clip evaluation input, additive clips and the events it collects.
#include "AnimationTestFixture.h"
#include "CompiledClipSupport.h"
#include "PlayableTestSupport.h"
#include "VantorClipTestSupport.h"

#include "Runtime/animation/playables/AnimationClipPlayable.h"
#include "Runtime/animation/playables/AnimationMixerPlayable.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Holds one playable, one clip and the binding entry that joins the clip's curves to the bound
// values. The entry and the curve index arrays are members because the constant keeps pointers to
// them while a test evaluates. Tests that need another binding or clip replace these parts before
// they allocate graph memory.
class AnimationClipPlayableTest : public LegacyAnimationTest, public PlayableEvaluationBench
{
protected:
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        // The binding comes first, then the clip whose curves are to drive its one float and one
        // position.
        Bind(false, false, {vantor::kValueTypeFloat, vantor::kValueTypePosition});
        MakeBoundClip(false);
    }

    // The bound float and position animated by four dense curves over two frames a second apart: the
    // position's x, y and z by curves 0 to 2, the float by curve 3.
    void MakeBoundClip(bool keepHeight)
    {
        TestClipCurves curves;
        curves.denseCount = 4;
        curves.frameCount = 2;
        curves.sampleRate = 1.0f;
        // Frame by frame: the first four numbers are curves 0 to 3 at 0 s, the next four the same
        // curves at 1 s. The start and stop pairs below repeat them curve by curve, so 1 and 3
        // belong to curve 0.
        curves.samples = {1.0f, 2.0f, 3.0f, 4.0f, 3.0f, 5.0f, 7.0f, 11.0f};
        clip = MakeCompiledClip(curves, {{1.0f, 3.0f}, {2.0f, 5.0f}, {3.0f, 7.0f}, {4.0f, 11.0f}}, {},
                                keepHeight);
        ASSERT_NE(clip->GetRuntimeClip(), nullptr);

        // Ties the clip to the binding. Changing the clip alone is not enough, since the entry
        // must name the same clip the playable is given.
        entry.m_Clip = clip;
        entry.m_CurveCount = 4;
        entry.m_PositionCurves = positionCurves;
        entry.m_FloatCurves = floatCurves;
        constant.m_ClipEntries = &entry;
        constant.m_ClipCount = 1;
        playable.SetClip(clip);
    }
    void TearDown() override
    {
        // Done while the base fixture is still set up, in the reverse order of SetUp.
        ReleaseGraphMemory(playable);
        LegacyAnimationTest::TearDown();
    }

    // A clip whose compiled part holds the curves, their start and stop values and the channels' curves.
    AnimationClip* MakeCompiledClip(const TestClipCurves& curves,
                                    const std::vector<vantor::ValueDelta>& deltas,
                                    const std::vector<std::pair<uint32_t, int32_t>>& channels,
                                    bool keepHeight = false)
    {
        vantor::ClipMuscleConstant* compiled = MakeClipConstant(curves, deltas, channels, chain);
        // Set before the compiled part is written to bytes, or the clip read back would not carry
        // it.
        compiled->m_KeepOriginalPositionY = keepHeight;
        auto* made = Produce<AnimationClip>();
        AnimationClip* plain = Produce<AnimationClip>();
        ClipBindingConstant none;
        // The clip is made by reading serialized bytes, with the compiled part placed among those
        // of a plain clip, so the tests run on a clip that went through loading.
        ReadFromBytes<StreamReadTransfer>(*made, BytesWithCompiledPart(*plain, *compiled, none), 16);
        return made;
    }

    // Every curve of the clip sampled at the time with a cache of its own.
    std::vector<float> Sample(float time)
    {
        // The reference result, taken from the curve sampler without the playable. The cache and
        // the copied range are sized for the four curves of MakeBoundClip. The values are copied
        // out before the sampler's output is destroyed.
        const vantor::ClipCurveData& curves = *clip->GetRuntimeClip()->m_Clip;
        vantor::ClipCurveCache* cache = vantor::CreateClipCurveCache(curves, 4, heap);
        vantor::ClipCurveOutput* samples = vantor::CreateClipCurveOutput(curves, heap);
        vantor::SampleAllCurves(curves, *cache, time, *samples);
        std::vector<float> values(samples->m_Values, samples->m_Values + 4);
        vantor::DestroyClipCurveOutput(samples, heap);
        vantor::DestroyClipCurveCache(cache, heap);
        return values;
    }

    AnimationClip* clip = nullptr;
    // Each bound value names its first curve: position 0 starts at curve 0 and takes three, float
    // 0 takes curve 3.
    int16_t positionCurves[1] = {0};
    int16_t floatCurves[1] = {3};
    vantor::ClipBindingEntry entry;
    AnimationClipPlayable playable;
};

TEST_F(AnimationClipPlayableTest, TheBoundValuesAreTheSampledCurvesBitForBit)
{
    AllocateGraphMemory(playable, constant);
    ASSERT_EQ(playable.GetClipConstant(), clip->GetRuntimeClip());
    // 0.375 is exact in binary, so the playable's double time and the float time given to Sample
    // are the same instant.
    playable.SetTime(0.375);
    EvaluateRoot(playable);
    const std::vector<float> expected = Sample(0.375f);
    // Compared as bits, because a float comparison would accept 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(Float(0)), std::bit_cast<uint32_t>(expected[3]));
    const vantor::float4 position = output->m_Values->m_PositionValues[0];
    EXPECT_EQ(std::bit_cast<uint32_t>(position.x), std::bit_cast<uint32_t>(expected[0]));
    EXPECT_EQ(std::bit_cast<uint32_t>(position.y), std::bit_cast<uint32_t>(expected[1]));
    EXPECT_EQ(std::bit_cast<uint32_t>(position.z), std::bit_cast<uint32_t>(expected[2]));
}

TEST_F(AnimationClipPlayableTest, AClipTheAnimatorDoesNotBindWritesNothingOrTheBaseValues)
{
    // With no clip entries the playable finds no constant for its clip, though the clip itself is
    // still set.
    constant.m_ClipCount = 0;
    AllocateGraphMemory(playable, constant);
    EXPECT_EQ(playable.GetClipConstant(), nullptr);
    vantor::ValueArray* base = vantor::CreateValueArray(*valuesConstant, chain);
    base->m_FloatValues[0] = 42.0f;
    struct Case
    {
        bool writeDefaults;
        const vantor::ValueArray* base;
        bool written;
    };
    // Base values are written only when write defaults is off and a base is given. The first case
    // shows that write defaults wins over a base that is present, the last that a missing base
    // writes nothing.
    for (const Case& c : {Case{true, base, false}, Case{false, base, true}, Case{false, nullptr, false}})
    {
        playable.SetWriteDefaults(c.writeDefaults);
        input.m_BaseValues = c.base;
        // Put back for each case, since the second one leaves 42 here; 1 afterwards means the
        // value was not touched.
        output->m_Values->m_FloatValues[0] = 1.0f;
        playable.Evaluate(constant, input, *output);
        EXPECT_EQ(output->m_ValueMask->m_FloatValues[0], c.written) << c.writeDefaults;
        EXPECT_EQ(Float(0), c.written ? 42.0f : 1.0f);
    }
}

TEST_F(AnimationClipPlayableTest, TheClipInputClampsTheTargetAndKeepsTimesOfAClipWithoutLengthAtZero)
{
    playable.SetTime(0.5);
    // The target index is held to 0 to 5: 7 becomes 5, -1 becomes 0, and 3 passes unchanged.
    for (const auto& [target, clamped] : {std::pair{7, 5}, std::pair{-1, 0}, std::pair{3, 3}})
    {
        avatarInput.m_TargetIndex = target;
        EXPECT_EQ(playable.MakeClipEvaluationInput(avatarInput).m_TargetIndex, clamped);
    }
    EXPECT_EQ(playable.MakeClipEvaluationInput(avatarInput).m_Time, 0.5f);

    AnimationClip* still = MakeLegacyClip("Still", 0.0f);
    ASSERT_EQ(still->GetLength(), 0.0f);
    // The playable's time is still 0.5, so the zeros below come from the clip's missing length and
    // not from the time.
    playable.SetClip(still);
    const vantor::ClipEvaluationInput clipInput = playable.MakeClipEvaluationInput(avatarInput);
    EXPECT_EQ(clipInput.m_Time, 0.0f);
    EXPECT_EQ(clipInput.m_PreviousTime, 0.0f);
}

TEST_F(AnimationClipPlayableTest, AnAdditiveClipAtItsStartGivesZeroDifferences)
{
    AllocateGraphMemory(playable, constant);
    // The time was never set and is at the clip's start, where the curves are 1, 2, 3 and 4.
    // Taking off the start values, which are the same numbers, leaves 0 for each.
    input.m_Additive = true;
    playable.Evaluate(constant, input, *output);
    EXPECT_EQ(Float(0), 0.0f);
    EXPECT_EQ(output->m_Values->m_PositionValues[0], (vantor::float4{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimationClipPlayableTest, EventsAreCollectedWithTheWeightAlongThePath)
{
    AnimationClip* stepping = MakeLegacyClip("Stepping", 2.0f, kWrapModeDefault, {MakeEvent(0.0f, "Step")});
    playable.SetClip(stepping);
    dynamic_array<AnimationClipEventEntry> events(kMemTempAlloc);
    // At weight 0 and without an exit nothing is due.
    playable.CollectAnimationEvents(events, 0.0f);
    EXPECT_TRUE(events.empty());

    // Entering at time 0: the interval opens just before 0, so an event at 0 fires.
    playable.SetStateMessages(vantor::kStateMessageEnter);
    AnimationMixerPlayable outer;
    AnimationMixerPlayable inner;
    ASSERT_TRUE(ConnectAnimationPlayables(&inner, &outer, 0, -1));
    ASSERT_TRUE(ConnectAnimationPlayables(&playable, &inner, 0, -1));
    SetInputWeight(&outer, 0, 0.5f);
    SetInputWeight(&inner, 0, 0.5f);
    // The weight is multiplied along the path: 1 * 0.5 at the outer mixer, then * 0.5 at the inner
    // one, gives the 0.25 expected below.
    outer.CollectAnimationEvents(events, 1.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, stepping);
    EXPECT_EQ(events[0].clipInfo.weight, 0.25f);
    EXPECT_EQ(events[0].clipInfo.clipInstanceID, stepping->GetInstanceID());
    EXPECT_EQ(events[0].to, 0.0f);
    EXPECT_EQ(events[0].from, -0.000001f);
    // The playable belongs to the fixture and outlives the two local mixers, so the connections
    // are cut before those are destroyed.
    DisconnectAnimationInput(&inner, 0);
    DisconnectAnimationInput(&outer, 0);
}

TEST_F(AnimationClipPlayableTest, APlayingClipAdvancesOncePerFrame)
{
    DirectorFrameData frame;
    frame.frameCounter = 1;
    frame.time = 0.75;
    frame.previousTime = 0.25;
    // The frame lasts 0.75 - 0.25 = 0.5 s, which at speed 2 moves the clip by 1.
    playable.SetPlaybackSpeed(2.0f);
    playable.PrepareFrame(frame);
    // The same frame counter again, as when a playable is reached twice in one frame; a second
    // advance would give 2.
    playable.PrepareFrame(frame);
    EXPECT_EQ(playable.GetTime(), 1.0);
    EXPECT_EQ(playable.GetPreviousTime(), 0.0f);
    playable.SetPlayState(kPlayStatePaused);
    // A new counter, so that only the pause can be what holds the time at 1.
    frame.frameCounter = 2;
    playable.PrepareFrame(frame);
    EXPECT_EQ(playable.GetTime(), 1.0);
}

TEST_F(AnimationClipPlayableTest, RootMotionOfAGenericAvatarMovesOnlyTheRootMotionChain)
{
    // Avatar nodes 0 (root), 1, 2 (the root-motion bone) and 3 (a sibling off the chain), each with a bound
    // position; the clip moves its motion 2 along x and animates none of them.
    Bind(true, false,
         {vantor::kValueTypePosition, vantor::kValueTypePosition, vantor::kValueTypePosition,
          vantor::kValueTypePosition});
    // Node 1 on the chain and node 3 off it both have places other than zero, so a wrong write to
    // either would show.
    const vantor::float4 placed[] = {{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.0f, 1.0f, 0.0f, 0.0f},
                                     {1.0f, 0.0f, 0.0f, 0.0f},
                                     {5.0f, 5.0f, 5.0f, 0.0f}};
    for (uint32_t i = 0; i < 4; ++i)
        defaults->m_PositionValues[i] = placed[i];
    vantor::Skeleton* chainSkeleton = vantor::CreateSkeleton(3, 0, chain);
    // Each node's parent is the one before it, which makes the chain 0, 1, 2 with -1 as the root's
    // parent.
    for (int32_t i = 0; i < 3; ++i)
        chainSkeleton->m_Node[i].m_ParentId = i - 1;
    vantor::Skeleton* avatarSkeleton = vantor::CreateSkeleton(4, 0, chain);
    vantor::SkeletonPose* avatarPose = vantor::CreateSkeletonPose(*avatarSkeleton, chain);
    int32_t chainToAvatar[3] = {0, 1, 2};
    vantor::AvatarConstant avatar;
    avatar.m_AvatarSkeletonPose.Set(avatarPose);
    avatar.m_RootMotionBoneIndex = 2;
    avatar.m_RootMotionSkeleton.Set(chainSkeleton);
    avatar.m_RootMotionSkeletonIndexCount = 3;
    avatar.m_RootMotionSkeletonIndexArray.Set(chainToAvatar);
    // Node i takes position value i, so the results below can be read by node number.
    vantor::SkeletonValueBinding bindings[4];
    for (int32_t i = 0; i < 4; ++i)
        bindings[i].m_PositionIndex = i;
    constant.m_AvatarConstant = &avatar;
    constant.m_SkeletonBindings = bindings;

    TestClipCurves curves;
    // One constant curve of value 2 drives motion channel 0, with equal start and stop values, so
    // the motion does not depend on the time sampled.
    curves.constants = {2.0f};
    entry.m_Clip = MakeCompiledClip(curves, {{2.0f, 2.0f}}, {{vantor::kMotionChannel, 0}});
    entry.m_CurveCount = 1;
    // An index of -1 marks a position the clip does not animate, which leaves it to the defaults
    // placed above.
    int16_t unanimated[4] = {-1, -1, -1, -1};
    entry.m_PositionCurves = unanimated;
    entry.m_FloatCurves = nullptr;
    playable.SetClip(entry.m_Clip);
    AllocateGraphMemory(playable, constant);
    playable.SetTime(0.5);
    playable.Evaluate(constant, input, *output);

    EXPECT_EQ(output->m_Motion->m_MotionX.t.x, 2.0f);
    const vantor::float4* positions = output->m_Values->m_PositionValues.Get();
    EXPECT_EQ(positions[0], (vantor::float4{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(positions[1], placed[1]);
    // The bone's default x of 1 less the motion's 2 gives -1. Node 1 is on the chain too but keeps
    // its place, as does node 3 outside it.
    EXPECT_EQ(positions[2], (vantor::float4{-1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(positions[3], placed[3]);
    // With a root-motion bone the gravity weight follows the clip's kept height (not kept: 0).
    EXPECT_EQ(output->m_Motion->m_GravityWeight, 0.0f);
}

TEST_F(AnimationClipPlayableTest, TheGravityWeightIsTheWrittenValueOrFollowsTheKeptHeight)
{
    struct Case
    {
        bool isHuman;
        bool keepHeight;
        int32_t gravityIndex;
        float expected;
    };
    // The bound float at 0.375 s: 4 + 0.375 (11 - 4).
    const float sampled = 4.0f + 0.375f * 7.0f;
    // A human rig follows the kept height: 1 when kept, 0 when not. The generic rig, for which
    // this test sets no root-motion bone, has 1 although the height is not kept. In the last case
    // index 0 names the bound float, and its sampled 6.625 is used instead of the 0 that the
    // second case gives.
    for (const Case& c : {Case{true, true, -1, 1.0f}, Case{true, false, -1, 0.0f},
                          Case{false, false, -1, 1.0f}, Case{true, false, 0, sampled}})
    {
        // Each case binds anew with another rig and clip, so the memory allocated for the case
        // before is released first.
        ReleaseGraphMemory(playable);
        Bind(true, c.isHuman, {vantor::kValueTypeFloat, vantor::kValueTypePosition});
        MakeBoundClip(c.keepHeight);
        constant.m_GravityWeightIndex = c.gravityIndex;
        AllocateGraphMemory(playable, constant);
        playable.SetTime(0.375);
        playable.Evaluate(constant, input, *output);
        EXPECT_FLOAT_EQ(output->m_Motion->m_GravityWeight, c.expected) << c.isHuman << c.keepHeight;
        if (c.isHuman)
        {
            // For a human rig both pose outputs must match byte for byte.
            EXPECT_EQ(std::memcmp(output->m_HumanPose, output->m_SecondHumanPose, sizeof(vantor::HumanPose)),
                      0);
        }
    }
}
