// The animation playable base and its evaluation steps, the mixer, the layer mixer and the pose playable,
// over leaf playables that write fixed results.
#include "PlayableTestSupport.h"

#include "Runtime/animation/playables/AnimationLayerMixerPlayable.h"
#include "Runtime/animation/playables/AnimationMixerPlayable.h"
#include "Runtime/animation/playables/AnimationPosePlayable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// NaN equals nothing, itself included, so EXPECT_EQ against a value that came through as this
// marker would fail. A leaf's float set to it counts as not written, and the tests then expect
// that float's default.
constexpr float kUnwritten = std::numeric_limits<float>::quiet_NaN();

// The weight goes to the input with the highest index, which relies on port -1 having appended the
// connection. A failed ASSERT leaves this helper alone: the calling test runs on with the failure
// recorded.
void Attach(AnimationPlayable& input, AnimationPlayable& destination, float weight)
{
    ASSERT_TRUE(ConnectAnimationPlayables(&input, &destination, 0, -1));
    SetInputWeight(&destination, static_cast<int32_t>(destination.GetInputCount()) - 1, weight);
}
} // namespace

using AnimationPlayableTest = PlayableEvaluationTest;

TEST_F(AnimationPlayableTest, APlayableWithoutInputsLeavesEveryValueAtItsDefault)
{
    AnimationPlayable plain;
    AnimationMixerPlayable mixer;
    AnimationLayerMixerPlayable layers;
    // The three roots share one output, so both floats are set again before each evaluation.
    // Without that, the defaults left by the first root would let the next ones pass unexamined.
    for (AnimationPlayable* root :
         {static_cast<AnimationPlayable*>(&plain), static_cast<AnimationPlayable*>(&mixer),
          static_cast<AnimationPlayable*>(&layers)})
    {
        output->m_Values->m_FloatValues[0] = 1.0f;
        output->m_Values->m_FloatValues[1] = 2.0f;
        EvaluateRoot(*root);
        // 10 and 20 are the defaults of the two floats. They differ from the 1 and 2 stored above,
        // so a root that left the output untouched would fail here.
        EXPECT_EQ(Float(0), 10.0f);
        EXPECT_EQ(Float(1), 20.0f);
        // After the evaluation the mask marks what nothing wrote.
        EXPECT_TRUE(output->m_ValueMask->m_FloatValues[0]);
    }
}

TEST_F(AnimationPlayableTest, OperationsRecurseIntoTheInputs)
{
    AnimationMixerPlayable root;
    AnimationMixerPlayable middle;
    FixedResultPlayable leaf("leaf", nullptr);
    // The chain is leaf into middle into root, each link at weight 0.5. The calls below are made
    // on the root, and what they show about the leaf or the middle has to travel down this chain.
    Attach(middle, root, 0.5f);
    Attach(leaf, middle, 0.5f);
    EXPECT_FALSE(root.RunsWithoutScript());
    EXPECT_FALSE(root.HasConnectionsChanged());

    // Parameters reach no controller: the answer is 1 alone.
    const float value = 3.0f;
    EXPECT_EQ(root.SetFloat(7, &value), 1);
    bool flag = false;
    EXPECT_EQ(root.GetBool(7, &flag), 1);
    EXPECT_EQ(root.SetTrigger(7), 1);

    dynamic_array<AnimationClipEventEntry> events(kMemTempAlloc);
    root.CollectAnimationEvents(events, 1.0f);
    // The starting weight is multiplied at each link: 1.0 * 0.5 * 0.5 = 0.25. The leaf is asked
    // once.
    EXPECT_EQ(leaf.collectedWeights, std::vector<float>{0.25f});

    // A connection made through the Playable calls marks the destination until poses are captured.
    FixedResultPlayable other("other", nullptr);
    ASSERT_TRUE(Connect(&other, &middle, 0, -1));
    // The connection was made at the middle mixer, while the question goes to the root, so the
    // mark is found by descending. Capturing at the root clears it the same way, even with no
    // output to capture from.
    EXPECT_TRUE(root.HasConnectionsChanged());
    root.CapturePoses(constant, nullptr);
    EXPECT_FALSE(root.HasConnectionsChanged());
    // Index 1 is the input just connected, the leaf holding index 0. Taking a connection away does
    // not set the mark.
    DisconnectAnimationInput(&middle, 1);
    EXPECT_FALSE(root.HasConnectionsChanged());
}

TEST_F(AnimationPlayableTest, ANodeOfAnotherFamilyAmongTheInputsIsNoAnimationInput)
{
    AnimationMixerPlayable mixer;
    Playable plain;
    FixedResultPlayable leaf("leaf", nullptr);
    ASSERT_TRUE(Connect(&plain, &mixer, 0, -1));
    Attach(leaf, mixer, 1.0f);
    // The foreign node keeps its place and reads as null, so the leaf stays at index 1. Code that
    // walks the inputs has to expect null between valid entries.
    EXPECT_EQ(mixer.GetAnimationInput(0), nullptr);
    EXPECT_EQ(mixer.GetAnimationInput(1), &leaf);
}

TEST_F(AnimationPlayableTest, GraphMemoryGoesParentsFirstAndComesBackChildrenFirst)
{
    std::vector<std::string> log;
    CountingVantorAllocator allocator;
    // The nodes come from the allocator and are held by raw pointers. DestroySubtree on the root
    // gives all four back, so the test must not delete them itself.
    auto* root = NewAnimationPlayable<FixedResultPlayable>(allocator, "root", &log);
    auto* left = NewAnimationPlayable<FixedResultPlayable>(allocator, "left", &log);
    auto* leaf = NewAnimationPlayable<FixedResultPlayable>(allocator, "leaf", &log);
    auto* right = NewAnimationPlayable<FixedResultPlayable>(allocator, "right", &log);
    Attach(*left, *root, 1.0f);
    Attach(*leaf, *left, 1.0f);
    Attach(*right, *root, 1.0f);

    AllocateGraphMemory(*root, constant);
    EXPECT_TRUE(leaf->IsMemoryAllocated());
    ReleaseGraphMemory(*root);
    EXPECT_FALSE(leaf->IsMemoryAllocated());
    root->DestroySubtree(allocator);
    // Allocation visits a node before its inputs: root, left, leaf, right. Release and destruction
    // visit the inputs first: leaf, left, right, root. Siblings go in connection order both ways,
    // so a node's inputs are still alive when its own turn to be released or destroyed comes.
    EXPECT_EQ(log, (std::vector<std::string>{"root allocated", "left allocated", "leaf allocated",
                                             "right allocated", "leaf released", "left released",
                                             "right released", "root released", "leaf destroyed",
                                             "left destroyed", "right destroyed", "root destroyed"}));
    EXPECT_EQ(allocator.deallocations, 4);
}

TEST_F(AnimationPlayableTest, TheEndOfTheEvaluationTurnsTheMotionIntoVelocities)
{
    Bind(true, false);
    struct Case
    {
        float deltaTime;
        bool linear;
        float velocity;
    };
    // Without linear blending the leaf's 4 is a motion over the step: 4 / 0.5 = 8. A step of zero
    // gives 0 instead of a division by zero. With linear blending the 4 is already a velocity and
    // stays 4.
    for (const Case& c : {Case{0.5f, false, 8.0f}, Case{0.0f, false, 0.0f}, Case{0.5f, true, 4.0f}})
    {
        FixedResultPlayable leaf("leaf", nullptr);
        leaf.velocity = vantor::float4{4.0f, 0.0f, 0.0f, 0.0f};
        avatarInput.m_DeltaTime = c.deltaTime;
        avatarInput.m_LinearVelocityBlending = c.linear;
        EvaluateRoot(leaf);
        EXPECT_EQ(output->m_Motion->m_DeltaTime, c.deltaTime);
        EXPECT_EQ(output->m_Motion->m_Velocity.x, c.velocity) << c.deltaTime << " " << c.linear;
    }
}

TEST_F(AnimationPlayableTest, TheMixerAddsItsInputsByWeightAndCompletesFromTheDefaults)
{
    Bind(true, true);
    // With this flag the velocities stay plain weighted sums. Otherwise the end of the evaluation
    // would divide them by the delta time and the expected values below would not hold.
    avatarInput.m_LinearVelocityBlending = true;
    const float a = 2.0f;
    const float b = 6.0f;
    struct Case
    {
        std::vector<float> weights;
        float expected;
        float velocity;
    };
    // A total weight below 1 is filled up from the default: one input at 0.5 gives 0.5 * 2 + 0.5 *
    // 10 = 6, and two at 0.25 give 0.5 + 1.5 + 5 = 7. A total above 1 is not scaled back: two at
    // 0.75 give 1.5 + 4.5 = 6 and a velocity of 3 + 6 = 9. Velocities get no default share, so 0.5
    // alone gives 2.
    const std::vector<Case> cases = {
        {{1.0f}, a, 4.0f},
        {{0.5f}, 0.5f * a + 0.5f * 10.0f, 2.0f},
        {{0.25f, 0.25f}, 0.25f * a + 0.25f * b + 0.5f * 10.0f, 0.25f * 4.0f + 0.25f * 8.0f},
        {{0.75f, 0.75f}, 0.75f * a + 0.75f * b, 0.75f * 4.0f + 0.75f * 8.0f},
        {{0.0f, 1.0f}, b, 8.0f},
    };
    for (const Case& c : cases)
    {
        AnimationMixerPlayable mixer;
        // The mixer is connected to the leaves by address. Owning each through a pointer keeps
        // those addresses valid when the vector grows.
        std::vector<std::unique_ptr<FixedResultPlayable>> leaves;
        for (size_t i = 0; i < c.weights.size(); ++i)
        {
            leaves.push_back(std::make_unique<FixedResultPlayable>("leaf", nullptr));
            leaves.back()->floats = {i == 0 ? a : b, kUnwritten};
            leaves.back()->velocity = vantor::float4{i == 0 ? 4.0f : 8.0f, 0.0f, 0.0f, 0.0f};
            // A half turn about z has w = 0 and the identity has z = 0, so in the blended result z
            // shows the inputs' share and w the identity's.
            leaves.back()->rotation = vantor::float4{0.0f, 0.0f, 1.0f, 0.0f};
            Attach(*leaves.back(), mixer, c.weights[i]);
        }
        EvaluateRoot(mixer);
        // Exact comparison works because these weights and values are small multiples of powers of
        // two, which floats hold without rounding.
        EXPECT_EQ(Float(0), c.expected) << c.weights[0];
        EXPECT_EQ(Float(1), 20.0f);
        EXPECT_EQ(output->m_Motion->m_Velocity.x, c.velocity);
        // This includes the input of weight 0 in the last case: the mixer evaluates it all the
        // same, whereas the layer mixer skips a layer of weight 0.
        for (const auto& leaf : leaves)
            EXPECT_EQ(leaf->evaluations, 1);
        // The motion's and the human root's rotations lean towards the identity by the weight the inputs
        // lack.
        const float total = c.weights.size() == 2 ? c.weights[0] + c.weights[1] : c.weights[0];
        const float missing = std::clamp(1.0f - total, 0.0f, 1.0f);
        for (const vantor::float4& q : {output->m_Motion->m_MotionX.q, output->m_HumanPose->m_RootX.q})
        {
            // At weight 0.5 both shares are 0.5 and the length is about 0.707, so z and w are each
            // about 0.707. At 0.75 twice the missing share is clamped to 0, which leaves z = 1 and
            // w = 0.
            EXPECT_NEAR(q.z, total / std::hypot(total, missing), 1e-5f) << c.weights[0];
            EXPECT_NEAR(q.w, missing / std::hypot(total, missing), 1e-5f);
        }
    }
}

TEST_F(AnimationPlayableTest, OneLayerIgnoresItsWeightAndALayerOfWeightZeroIsNotEvaluated)
{
    AnimationLayerMixerPlayable layers;
    FixedResultPlayable base("base", nullptr);
    base.floats = {1.0f, 2.0f};
    Attach(base, layers, 1.0f);
    // The layer's weight is separate from the input weight that Attach sets. With a single layer
    // even 0 lets its values through in full.
    layers.GetLayerInput(0).weight = 0.0f;
    AllocateGraphMemory(layers, constant);
    EvaluateRoot(layers);
    EXPECT_EQ(Float(0), 1.0f);
    EXPECT_EQ(Float(1), 2.0f);

    // A second layer records its place exactly; at weight 0 it is not evaluated, above 0 it overrides where
    // its value mask lets it.
    FixedResultPlayable top("top", nullptr);
    top.floats = {5.0f, 7.0f};
    // Attach gives the input weight 1, but the new layer's own weight is still 0, which is why the
    // first evaluation below passes it over.
    Attach(top, layers, 1.0f);
    // With two layers the base's weight counts, so the 0 from above has to go.
    layers.GetLayerInput(0).weight = 1.0f;
    EvaluateRoot(layers);
    EXPECT_EQ(top.evaluations, 0);
    EXPECT_EQ(Float(1), 2.0f);

    // The mask lets the first float through alone: the top's 5 replaces the base's 1, while its 7
    // is held back and the base's 2 remains.
    vantor::ValueArrayMask* firstOnly = vantor::CreateValueArrayMask(*valuesConstant, chain);
    firstOnly->m_FloatValues[0] = true;
    layers.GetLayerInput(1).weight = 1.0f;
    layers.GetLayerInput(1).valueMask = firstOnly;
    EvaluateRoot(layers);
    EXPECT_EQ(top.evaluations, 1);
    EXPECT_EQ(Float(0), 5.0f);
    EXPECT_EQ(Float(1), 2.0f);
    // A layer without a connected input is passed by.
    DisconnectAnimationInput(&layers, 1);
    EvaluateRoot(layers);
    // The 5 from the evaluation before is gone: each evaluation builds its result anew from the
    // connected layers.
    EXPECT_EQ(Float(0), 1.0f);
    ReleaseGraphMemory(layers);
}

TEST_F(AnimationPlayableTest, AHandTheAvatarLacksKeepsItsFingerValues)
{
    Bind(false, true);
    vantor::Human human;
    human.m_HasLeftHand = false;
    human.m_HasRightHand = true;
    vantor::AvatarConstant avatar;
    avatar.m_Human.Set(&human);
    // The constant refers to the avatar and the human by address, so both locals must outlive the
    // evaluation below.
    constant.m_AvatarConstant = &avatar;
    AnimationLayerMixerPlayable layers;
    FixedResultPlayable below("below", nullptr);
    FixedResultPlayable above("above", nullptr);
    below.finger = 0.25f;
    above.finger = 0.75f;
    Attach(below, layers, 1.0f);
    Attach(above, layers, 1.0f);
    layers.GetLayerInput(0).weight = 1.0f;
    layers.GetLayerInput(1).weight = 1.0f;
    AllocateGraphMemory(layers, constant);
    EvaluateRoot(layers);
    // Neither 0.25 nor 0.75 reaches the missing left hand. On the right hand the upper layer at
    // weight 1 overrides the lower one completely.
    EXPECT_EQ(output->m_HumanPose->m_LeftHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(output->m_HumanPose->m_RightHandPose.m_DoFArray[0], 0.75f);
    ReleaseGraphMemory(layers);
}

TEST_F(AnimationPlayableTest, APoseHoldsWhatItCapturedOnce)
{
    AnimationPosePlayable pose;
    pose.SetCaptureFlag(true);
    AllocateGraphMemory(pose, constant);
    // Nothing captured yet (no output handed over): nothing written.
    pose.CapturePoses(constant, nullptr);
    // The capture without an output leaves the flag set, so the real capture further down can
    // still take place.
    EvaluateRoot(pose);
    EXPECT_EQ(Float(0), 10.0f);

    // The layer's result as the controller hands it over: evaluated, its mask marking what it wrote.
    FixedResultPlayable layer("layer", nullptr);
    vantor::AnimationPlayableEvaluationOutput* layerResult =
        vantor::CreateEvaluationOutput(*valuesConstant, false, false, false, heap);
    layer.floats = {3.0f, kUnwritten};
    layer.Evaluate(constant, input, *layerResult);
    pose.CapturePoses(constant, layerResult);
    // The first successful capture clears the flag. The second CapturePoses call therefore takes
    // nothing, although the layer's result has changed to 4 by then.
    EXPECT_FALSE(pose.GetCaptureFlag());
    layer.floats = {4.0f, 4.0f};
    layer.Evaluate(constant, input, *layerResult);
    pose.CapturePoses(constant, layerResult);
    EvaluateRoot(pose);
    // The pose owns a copy: it returns 3 after the layer's output was overwritten with 4. The
    // second float was unwritten when captured, so it stays at its default of 20 and not at the
    // later 4.
    EXPECT_EQ(Float(0), 3.0f);
    EXPECT_EQ(Float(1), 20.0f);
    vantor::DestroyEvaluationOutput(layerResult, heap);
    ReleaseGraphMemory(pose);
}

TEST_F(AnimationPlayableTest, AMixerInputThatWritesNothingAddsNothing)
{
    AnimationMixerPlayable mixer;
    FixedResultPlayable leaf("leaf", nullptr);
    leaf.floats = {2.0f, kUnwritten};
    // The base playable writes no value, so its half of the weight falls to the default: 0.5 * 2 +
    // 0.5 * 10 = 6. Counting it as a zero would give 1.
    AnimationPlayable silent;
    Attach(leaf, mixer, 0.5f);
    Attach(silent, mixer, 0.5f);
    EvaluateRoot(mixer);
    EXPECT_EQ(Float(0), 0.5f * 2.0f + 0.5f * 10.0f);
}
