// An Animator's root motion reaching physics: a character controller moves by the clip's delta and slides
// along a wall; a body's velocity follows the delta, its fall kept by the clip's gravity weight.
#include "AnimatorClipSupport.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/animation/vantor/clips/GenericBindingNames.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/values/KnownValueNames.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/serialization/startup/SerializationStartup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Plays a walking clip on an Animator attached to physics objects and checks where its root motion
// ends up: in a character controller's move, in a body's velocity or in the root motion record
// itself. The fixture starts serialization, physics, animation and time, builds the clip from
// hand-written curves and wraps it in a one-clip controller. AddWalkingAnimator attaches and binds
// the Animator, and RunFrame then evaluates and writes one frame. The tests run a first frame
// before they measure, and the expected numbers follow from the clip's speed of 2 units per second
// along x and z.
constexpr uint32_t kWalkTrigger = 31;

// Adds animation to the collider fixture; the tests share one frame length and one allocator for
// the controllers they build.
class AnimatorPhysicsTest : public ColliderTest
{
protected:
    void SetUp() override
    {
        StartSerialization();
        ColliderTest::SetUp();
        StartAnimation();
        TimeManager& time = StartTime();
        time.ResetTime(true);
        time.Update();
        time.Update();
        // Read once, so every RunFrame advances by the same amount and expected distances can be
        // written as speed times frameDelta.
        frameDelta = time.GetDeltaTime();
    }
    void TearDown() override
    {
        // The collider fixture is torn down while animation and serialization are still running;
        // serialization, started first, stops last.
        ColliderTest::TearDown();
        StopAnimation();
        StopSerialization();
    }
    void RegisterClasses() override
    {
        ColliderTest::RegisterClasses();
        RegisterCharacterControllerClass();
        RegisterAnimationClipClass();
        RegisterAnimatorControllerTestClasses();
        RegisterAvatarClass();
        RegisterDirectorPlayerClass();
        RegisterAnimatorClass();
    }
    // A looping clip of a second whose motion transform (and the root it animates) walks (2, 0, 2), its
    // gravity weight as given: dense curves root x, y, z, the weight, then the motion's rotation.
    static AnimationClip* MakeWalkClip(float gravityWeight)
    {
        TestClipCurves curves;
        curves.denseCount = 8;
        curves.frameCount = 2;
        curves.sampleRate = 1.0f;
        // Two frames of eight values, one second apart at a rate of 1. The first row is the start,
        // the second the end: x and z go from 0 to 2, y stays at 0, and the rotation is the
        // identity in both.
        curves.samples = {0, 0, 0, gravityWeight, 0, 0, 0, 1, 2, 0, 2, gravityWeight, 0, 0, 0, 1};
        vantor::memory::ChainedAllocator chain(4096);
        std::vector<std::pair<uint32_t, int32_t>> channels;
        // The motion position reads curves 0 to 2, the same ones that the root's position binding
        // uses, so the motion and the animated root agree.
        for (uint32_t axis = 0; axis < 3; ++axis)
            channels.emplace_back(vantor::kMotionChannel + axis, static_cast<int32_t>(axis));
        // The rotation follows the three position channels but reads curves 4 to 7, because curve
        // 3 holds the gravity weight.
        for (uint32_t component = 0; component < 4; ++component)
            channels.emplace_back(vantor::kMotionChannel + 3 + component,
                                  static_cast<int32_t>(4 + component));
        // One pair for each curve, its values at the start and the stop of the clip. They must
        // agree with the samples above: {0, 2} for x and z, {1, 1} for the rotation's last
        // component.
        vantor::ClipMuscleConstant& constant = *MakeClipConstant(
            curves, {{0, 2}, {0, 0}, {0, 2}, {gravityWeight, gravityWeight}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
            channels, chain);
        constant.m_StopTime = 1.0f;
        // Without looping the walk would end after one second; with it the root keeps its speed
        // across the wrap.
        constant.m_LoopTime = true;
        ClipBindingConstant bindings;
        // Bindings take curves in order: the position uses the first three and the weight the
        // fourth. The four rotation curves have no binding and are reached only through the motion
        // channels.
        bindings.genericBindings = {
            TransformChannel(0, kAnimatorChannelPosition),
            GenericValue(0, vantor::GetKnownValueID(vantor::kKnownValueGravityWeight), ClassID::Animator)};
        AnimationClip* plain = Produce<AnimationClip>();
        AnimationClip* made = Produce<AnimationClip>();
        ReadFromBytes<StreamReadTransfer>(*made, BytesWithCompiledPart(*plain, constant, bindings), 16);
        return made;
    }
    Animator& AddWalkingAnimator(GameObject& gameObject, float gravityWeight)
    {
        auto* animator = Produce<Animator>();
        animator->Reset();
        gameObject.AddComponentInternal(animator);
        animator->SetRuntimeAnimatorController(
            MakeStoredController(MakeWalkClip(gravityWeight), OneClipController(kWalkTrigger), chain));
        animator->SetApplyRootMotion(true);
        // Binds at once, so that the first RunFrame starts from a bound Animator.
        EXPECT_TRUE(animator->EnsureBound());
        return *animator;
    }
    void RunFrame(Animator& animator)
    {
        // A batch of one. Both calls get the same batch and delta, and the write comes second
        // because it uses what the evaluation produced.
        Animator* const batch[] = {&animator};
        PrepareAndEvaluate(batch, frameDelta, true);
        WriteAndIK(batch, frameDelta, true);
    }
    static Vector3f PositionOf(const GameObject& gameObject)
    {
        return gameObject.GetTransformComponent()->GetPosition();
    }

    float frameDelta = 0.0f;
    vantor::memory::ChainedAllocator chain{4096};
};
} // namespace

TEST_F(AnimatorPhysicsTest, ACharacterControllerMovesByTheClipsDeltaAndSlidesAlongAWall)
{
    // The floor is centred at -0.5 with a height of 1, so its top is at y = 0.
    AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, -0.5f, 0.0f)),
                             [](BoxCollider& box) { box.SetSize(Vector3f(40.0f, 1.0f, 40.0f)); });
    // A wall whose face stands at x = 1.
    AddCollider<BoxCollider>(NewObject(Vector3f(1.5f, 2.0f, 0.0f)),
                             [](BoxCollider& box) { box.SetSize(Vector3f(1.0f, 4.0f, 40.0f)); });
    GameObject& walker = NewObject(Vector3f(0.0f, 1.08f + 0.001f, 0.0f));
    AddCollider<CharacterController>(walker);
    Animator& animator = AddWalkingAnimator(walker, 1.0f);
    RunFrame(animator);
    // Taken after one frame, so the step below covers exactly one later frame. With a frame of
    // 0.02 seconds, for example, it would be 0.04 along both x and z.
    const Vector3f start = PositionOf(walker);
    RunFrame(animator);
    const Vector3f step = PositionOf(walker) - start;
    EXPECT_NEAR(animator.GetRootMotion().deltaPosition.x, 2.0f * frameDelta, 1e-4f);
    EXPECT_NEAR(step.x, 2.0f * frameDelta, 1e-3f);
    EXPECT_NEAR(step.z, 2.0f * frameDelta, 1e-3f);

    // Into the wall: x stops at its face less the capsule's radius and skin, z goes on.
    const int32_t frames = static_cast<int32_t>(0.8f / frameDelta);
    for (int32_t frame = 0; frame < frames; ++frame)
        RunFrame(animator);
    const Vector3f reached = PositionOf(walker);
    // 0.62, with some slack for the contact itself.
    EXPECT_NEAR(reached.x, 1.0f - 0.3f - 0.08f, 0.02f);
    EXPECT_GT(reached.z, start.z + 1.5f);
}

TEST_F(AnimatorPhysicsTest, ABodysVelocityFollowsTheDeltaAndTheGravityWeightKeepsItsFall)
{
    for (const float weight : {0.0f, 1.0f})
    {
        SCOPED_TRACE(weight);
        GameObject& walker = NewObject(Vector3f(0.0f, 10.0f, 0.0f));
        // Added before the Animator is bound, so the motion goes to this body and not straight to
        // the transform.
        Rigidbody& body = AddBody(walker);
        Animator& animator = AddWalkingAnimator(walker, weight);
        RunFrame(animator);
        // Set between the two frames, so the second one meets a fall that it must either keep or
        // replace.
        body.SetVelocity(Vector3f(0.0f, -3.0f, 0.0f));
        RunFrame(animator);
        const Vector3f velocity = body.GetVelocity();
        // The delta divided by the frame's time, 2 * frameDelta / frameDelta, so the result does
        // not depend on the frame length.
        EXPECT_NEAR(velocity.x, 2.0f, 1e-3f);
        EXPECT_NEAR(velocity.z, 2.0f, 1e-3f);
        // Weight 1 keeps the body's own fall; weight 0 follows the clip, which does not fall.
        EXPECT_NEAR(velocity.y, weight * -3.0f, 1e-3f);
        EXPECT_EQ(PositionOf(walker).y, 10.0f) << "the body moves itself in the physics step";
    }
}

TEST_F(AnimatorPhysicsTest, TheRootMotionIsZeroAgainOnceTheClipsNoLongerMoveTheRoot)
{
    // Neither a body nor a character controller here: the test looks only at the Animator's own
    // record of its motion.
    GameObject& walker = NewObject(Vector3f(0.0f, 0.0f, 0.0f));
    NewObject(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &walker).SetName("Arm");
    Animator& animator = AddWalkingAnimator(walker, 1.0f);
    RunFrame(animator);
    RunFrame(animator);
    // Makes sure there is motion to clear; otherwise the comparison at the end would prove
    // nothing.
    ASSERT_GT(animator.GetRootMotion().deltaPosition.x, 0.0f);
    ASSERT_GT(animator.GetRootMotion().velocity.x, 0.0f);

    // A clip that moves a child only: the last step's motion must not linger.
    animator.SetRuntimeAnimatorController(MakeStoredController(
        MakeDenseClip({0, 0, 0}, {5, 0, 0}, {TransformChannel(PathHash("Arm"), kAnimatorChannelPosition)}),
        OneClipController(kWalkTrigger), chain));
    // EnsureBound is not called after the change of controller, so the frame itself has to take up
    // the new clip.
    RunFrame(animator);
    const AnimatorRootMotion none;
    // Compares every byte with a default record, so each field is covered, and even a -0.0 would
    // count as a difference.
    EXPECT_EQ(std::memcmp(&animator.GetRootMotion(), &none, sizeof(none)), 0);
}
