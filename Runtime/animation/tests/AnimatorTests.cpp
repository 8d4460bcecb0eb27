// The Animator component: its stored form, binding a stored controller to a generic hierarchy and playing
// it, triggers by name, culling by its renderers and clearing while a job of it runs.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "AvatarTestData.h"
#include "Runtime/animation/controller/ControllerDescription.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/animator/AnimatorMatchTarget.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/animation/module/OptimizedSkinning.h"
#include "Runtime/animation/playables/AnimationClipPlayable.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/skinning/SkinMesh.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/JobWorkerCounts.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace ct = controllerdescription;

namespace
{
// The ID under which the controllers built here know their trigger; the tests fire it by this
// number.
constexpr uint32_t kJumpTrigger = 31;

// The component as version 2 stored it: the physics flag instead of the update mode.
struct Version2Animator
{
    PPtr<Object> avatar;
    PPtr<Object> controller;
    int32_t cullingMode = 0;
    bool applyRootMotion = false;
    bool animatePhysics = true;

    // The stored type has to carry the component's own name, not that of this struct.
    static const char* GetTypeString() { return "Animator"; }
    // The order and the names here are the stored layout that MakeStoredForm records. No version
    // is set, so the test that uses it writes version 2 into the type tree itself.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(avatar, "m_Avatar");
        transfer.Transfer(controller, "m_Controller");
        transfer.Transfer(cullingMode, "m_CullingMode");
        transfer.Transfer(applyRootMotion, "m_ApplyRootMotion");
        transfer.Transfer(animatePhysics, "m_AnimatePhysics");
        // Pads the data after the two flags.
        transfer.Align();
    }
};
// A script that moves its object itself: it counts the "OnAnimatorMove" calls and notes the layer of each
// "OnAnimatorIK" call with whether the Animator was in its IK pass then.
class AnimatorMoveListener : public Component
{
    OXLEN_CLASS_WITH_ID(AnimatorMoveListener, Component, 315, false)

public:
    using Component::Component;
    // One for each "OnAnimatorMove" received.
    int calls = 0;
    // Layers in the order the calls came, across frames, so both order and count can be checked.
    std::vector<int32_t> ikLayers;
    // Has to be set before the first frame with an IK pass; a call that finds it null turns
    // alwaysInIKPass false.
    Animator* animator = nullptr;
    // Starts true, and one call outside the IK pass turns it false for good. It also stays true
    // when no call comes, so it means something only together with ikLayers.
    bool alwaysInIKPass = true;
};

// Handed to RegisterClassOf along with the class. The parameter kinds differ: the move message
// carries nothing, while the IK message carries the layer as an integer.
void RegisterAnimatorMoveListenerMessages()
{
    RegisterMessageCallback(
        AnimatorMoveListener::kClassID, Messages::OnAnimatorMove,
        [](Component* component, int32_t, MessageData&)
        { ++static_cast<AnimatorMoveListener*>(component)->calls; },
        kMessageParameterNone);
    RegisterMessageCallback(
        AnimatorMoveListener::kClassID, Messages::OnAnimatorIK,
        [](Component* component, int32_t, MessageData& data)
        {
            auto& listener = *static_cast<AnimatorMoveListener*>(component);
            listener.ikLayers.push_back(data.GetData<int32_t>());
            listener.alwaysInIKPass =
                listener.alwaysInIKPass && listener.animator != nullptr && listener.animator->IsInIKPass();
        },
        kMessageParameterInt);
}

// The component's current stored form without a transform hierarchy.
struct OptimisedAnimatorForm
{
    PPtr<Object> avatar;
    PPtr<Object> controller;
    int32_t cullingMode = 0;
    int32_t updateMode = 0;
    bool applyRootMotion = false;
    bool linearVelocityBlending = false;
    // The value this form exists for: it makes the Animator that reads it an optimised one, whose
    // bones are skeleton nodes and not transforms.
    bool hasTransformHierarchy = false;
    bool allowConstantClipSamplingOptimization = true;

    static const char* GetTypeString() { return "Animator"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Version 3 holds the update mode as a number, where version 2 held the physics flag.
        transfer.SetVersion(3);
        transfer.Transfer(avatar, "m_Avatar");
        transfer.Transfer(controller, "m_Controller");
        transfer.Transfer(cullingMode, "m_CullingMode");
        transfer.Transfer(updateMode, "m_UpdateMode");
        transfer.Transfer(applyRootMotion, "m_ApplyRootMotion");
        transfer.Transfer(linearVelocityBlending, "m_LinearVelocityBlending");
        transfer.Align();
        transfer.Transfer(hasTransformHierarchy, "m_HasTransformHierarchy");
        transfer.Transfer(allowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
        transfer.Align();
    }
};
} // namespace

class AnimatorTest : public LegacyAnimationTest
{
protected:
    void RegisterClasses() override
    {
        LegacyAnimationTest::RegisterClasses();
        RegisterAnimatorControllerTestClasses();
        RegisterAvatarClass();
        RegisterDirectorPlayerClass();
        RegisterAnimatorClass();
        // Registered with its message callbacks; without them neither "OnAnimatorMove" nor
        // "OnAnimatorIK" would reach the listener.
        RegisterClassOf<AnimatorMoveListener>(&RegisterAnimatorMoveListenerMessages);
        RegisterMeshClass();
        RegisterSkinnedMeshRendererClass();
    }
    // Both passes of one frame over the Animator.
    static void RunFrame(Animator& animator, float delta, bool forced)
    {
        Animator* const batch[] = {&animator};
        // The first pass computes the values and the second writes them to the transforms, so the
        // order cannot be swapped. An Animator that is not bound yet is bound on the way, and
        // several tests rely on that.
        PrepareAndEvaluate(batch, delta, forced);
        WriteAndIK(batch, delta, forced);
    }

    // A stored controller over the clip, read back from its stored form.
    AnimatorController* StoredController(AnimationClip* clip)
    {
        return MakeStoredController(clip, OneClipController(kJumpTrigger), chain);
    }
    // Adds an Animator but does not bind it. A test then calls EnsureBound or runs a frame.
    // Without a controller there is no controller playable.
    Animator& AddAnimator(GameObject& gameObject, RuntimeAnimatorController* controller = nullptr)
    {
        auto* animator = Produce<Animator>();
        animator->Reset();
        gameObject.AddComponentInternal(animator);
        if (controller != nullptr)
            animator->SetRuntimeAnimatorController(controller);
        return *animator;
    }
    // An avatar of the name holding the constant, read as the engine reads one.
    Avatar* AvatarOf(vantor::AvatarConstant& constant, const char* name)
    {
        auto* avatar = Produce<Avatar>();
        // The constant goes through its stored bytes, so the avatar holds a copy of its own; later
        // changes to the constant do not reach it. The fields added around it have to keep the
        // order in which Avatar reads them.
        std::vector<uint8_t> constantBytes = WriteToBytes(constant);
        StreamBytes bytes;
        bytes.AddString(name).Add<uint32_t>(0).AddRaw(
            std::string(constantBytes.begin(), constantBytes.end()));
        bytes.Add<int32_t>(0);
        ReadFromBytes<StreamReadTransfer>(*avatar, bytes.Bytes());
        return avatar;
    }
    // A generic avatar of three nodes in a chain (IDs 0, 101, 102), each a unit above its parent in the
    // default pose.
    Avatar* ChainAvatar()
    {
        // The parents -1, 0, 1 make a chain, so node 2 lies two units above node 0 once the local
        // offsets are added up.
        vantor::Skeleton* skeleton = MakeTestSkeleton({-1, 0, 1}, chain, {0, 101, 102});
        vantor::SkeletonPose* defaults = vantor::CreateSkeletonPose(*skeleton, chain);
        for (uint32_t node = 1; node < 3; ++node)
            defaults->m_X[node].t = {0.0f, 1.0f, 0.0f, 0.0f};
        // The offsets are in the default pose alone; the other pose stays as created. The name
        // "Hero" comes back in the report about bones that do not match.
        return AvatarOf(*vantor::CreateAvatarConstant(skeleton, vantor::CreateSkeletonPose(*skeleton, chain),
                                                      defaults, nullptr, nullptr, -1, vantor::xform(), chain),
                        "Hero");
    }
    // The flag for a missing transform hierarchy gets into the component through its stored form,
    // so the Animator is read from bytes and not set up by calls. It is read before it joins the
    // game object.
    Animator& AddOptimisedAnimator(GameObject& gameObject, Avatar* avatar)
    {
        OptimisedAnimatorForm stored;
        stored.avatar = avatar;
        StoredForm form = MakeStoredForm(stored);
        auto* animator = Produce<Animator>();
        animator->Reset();
        ReadGuided(*animator, form.tree, form.bytes);
        gameObject.AddComponentInternal(animator);
        return *animator;
    }
    VisibilityTestRenderer& AddRenderer(GameObject& gameObject)
    {
        auto* renderer = Produce<VisibilityTestRenderer>();
        gameObject.AddComponentInternal(renderer);
        return *renderer;
    }
    // A body whose Arm child carries a renderer, its Animator playing a clip that moves the arm.
    struct ArmRig
    {
        GameObject* arm = nullptr;
        VisibilityTestRenderer* renderer = nullptr;
        Animator* animator = nullptr;
    };
    // The arm runs from (0, 0, 0) to (2, 4, 6) over the clip, so its height is 4 times the
    // normalized time. The pointers are for looking at the objects; the struct does not own them.
    ArmRig MakeArmRig()
    {
        GameObject& body = MakeGameObject("Body");
        GameObject& arm = MakeGameObject("Arm", &body);
        VisibilityTestRenderer& renderer = AddRenderer(arm);
        Animator& animator = AddAnimator(
            body,
            StoredController(MakeDenseClip({0, 0, 0}, {2, 4, 6}, {TransformChannel(PathHash("Arm"), 1)})));
        return {&arm, &renderer, &animator};
    }
    // The state machines stepped by the time step, then the graph evaluated with the Animator's records.
    vantor::AnimationPlayableEvaluationOutput* Evaluate(Animator& animator, double previous, double time)
    {
        AnimatorControllerPlayable& playable = *animator.GetControllerPlayable();
        DirectorFrameData frame;
        // Goes up with each call, so the playable sees a new frame each time.
        frame.frameCounter = ++frameID;
        frame.previousTime = previous;
        frame.time = time;
        // Moves the state machine on; the evaluation below reads the clip times this leaves.
        playable.PrepareFrame(frame);
        playable.EndFirstEvaluation();
        const vantor::AnimationPlayableEvaluationConstant& constant = animator.GetEvaluationConstant();
        // The output is made afresh for each call and belongs to the fixture. A pointer from an
        // earlier call is dead from here on. The first call passes null.
        vantor::DestroyEvaluationOutput(output, heap);
        output = vantor::CreateEvaluationOutput(*constant.m_ValuesConstant, false, false, false, heap);
        vantor::AnimationPlayableEvaluationInput input;
        input.m_AvatarInput = animator.GetAvatarInput();
        // Opens the output for the playable's values, and EndEvaluation closes it. The three calls
        // work on the same constant and output and have to stay in this order.
        BeginEvaluation(constant, *output);
        playable.Evaluate(constant, input, *output);
        EndEvaluation(constant, input, *output);
        return output;
    }
    // The last evaluation's output is still held here, or null in a test that did not call
    // Evaluate.
    void TearDown() override
    {
        vantor::DestroyEvaluationOutput(output, heap);
        LegacyAnimationTest::TearDown();
    }

    // Holds skeletons, poses and controller records for the length of the test; they are not freed
    // one by one.
    vantor::memory::ChainedAllocator chain{4096};
    vantor::memory::VantorAllocator heap{kMemAnimation};
    // The output of the last Evaluate call, null before the first.
    vantor::AnimationPlayableEvaluationOutput* output = nullptr;
    int32_t frameID = 0;
};

TEST_F(AnimatorTest, StringToHashIsTheNamesCrcAndNothingForNullOrEmpty)
{
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // A fixed number pins the hash function itself. Comparing two calls with each other would not
    // notice a changed polynomial or start value.
    EXPECT_EQ(Animator::StringToHash("Jump"), 125937960);
}

TEST_F(AnimatorTest, AGenericHierarchyBoundToAStoredControllerTakesTheClipsValues)
{
    GameObject& rig = MakeGameObject("Rig");
    GameObject& arm = MakeGameObject("Arm", &rig);
    AnimationClip* clip = MakeDenseClip({0, 0, 0}, {2, 4, 6}, {TransformChannel(PathHash("Arm"), 1)});
    Animator& animator = AddAnimator(rig, StoredController(clip));
    // Setting the controller alone binds nothing; EnsureBound does.
    EXPECT_FALSE(animator.IsInitialized());
    ASSERT_TRUE(animator.EnsureBound());
    ASSERT_NE(animator.GetControllerPlayable(), nullptr);
    EXPECT_EQ(animator.GetCurrentPlayable(), animator.GetControllerPlayable());

    // The evaluation at time 0 enters the state, and the next one then moves it on by half a
    // second.
    Evaluate(animator, 0.0, 0.0);
    vantor::AnimationPlayableEvaluationOutput& evaluated = *Evaluate(animator, 0.0, 0.5);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetControllerPlayable()->GetAnimatorStateInfo(0, 0, info));
    // At time 0 the checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(info.normalizedTime, 0.0f);
    // Writes the values into the bound transforms. The flush then passes on the changes gathered
    // on the way, so it has to come second.
    WriteTransformValues(*animator.GetCurveBindings(), *evaluated.m_Values, nullptr);
    FlushTransformChanges(*animator.GetCurveBindings(), *rig.GetTransformComponent());
    const Vector3f& position = arm.GetTransformComponent()->GetLocalPosition();
    // The expected place comes from the state's own normalized time, not from an assumed clip
    // length. At 0.5, for example, x would be 1 and z would be 3.
    EXPECT_NEAR(position.x, 2.0f * info.normalizedTime, 1e-5f);
    EXPECT_NEAR(position.z, 6.0f * info.normalizedTime, 1e-5f);
}

TEST_F(AnimatorTest, TriggersReachThePlayableAndANameTheControllerLacksChangesNothing)
{
    GameObject& rig = MakeGameObject("Rig");
    Animator& bare = AddAnimator(MakeGameObject("Bare"));
    // With no playable to take the trigger, both calls answer with a code of their own, which
    // tells this case from a trigger that was set.
    EXPECT_EQ(bare.SetTrigger(kJumpTrigger), Animator::kNoControllerPlayable);
    EXPECT_EQ(bare.ResetTrigger(kJumpTrigger), Animator::kNoControllerPlayable);

    Animator& animator = AddAnimator(rig, StoredController(MakeDenseClip({0}, {1}, {})));
    ASSERT_TRUE(animator.EnsureBound());
    EXPECT_EQ(animator.SetTrigger(kJumpTrigger), 1);
    const vantor::ValueArray& values = *animator.GetControllerPlayable()->GetControllerMemory()->m_Values;
    // A copy of the values, taken while the trigger is set. Both mistakes would show against it: a
    // bool set by the unknown name and the known trigger cleared by it.
    const std::vector<bool> before(values.m_BoolValues.Get(), values.m_BoolValues.Get() + values.m_BoolCount);
    ReportCapture reports;
    animator.SetTrigger("Missing");
    animator.ResetTrigger("Missing");
    // An unknown name goes by in silence, without even a warning.
    EXPECT_TRUE(reports.Reports().empty());
    EXPECT_EQ(std::vector<bool>(values.m_BoolValues.Get(), values.m_BoolValues.Get() + values.m_BoolCount),
              before);
}

// The first binding makes the controller playable's behaviours from the controller's list alone: none for a
// controller without any, and a listed object without a script class keeps its place with no behaviour.
TEST_F(AnimatorTest, TheFirstBindingListsExactlyTheControllersBehaviours)
{
    struct Case
    {
        std::vector<int32_t> listed;
        std::vector<int32_t> made;
    };
    for (const Case& c : {Case{{}, {}}, Case{{987654}, {0}}})
    {
        AnimatorController* controller = StoredController(MakeDenseClip({0}, {1}, {}));
        // Has to happen before EnsureBound, as the first binding is what reads the list.
        for (int32_t id : c.listed)
            controller->GetBehaviours().emplace_back().SetInstanceID(id);
        Animator& animator = AddAnimator(MakeGameObject("Rig"), controller);
        ASSERT_TRUE(animator.EnsureBound());
        uint32_t count = 0;
        const int32_t* ids = animator.GetControllerPlayable()->GetBehaviourInstanceIDs(count);
        // The unusable entry turns up as 0 instead of being dropped, so the behaviours after it
        // would keep their positions.
        EXPECT_EQ(std::vector<int32_t>(ids, ids + count), c.made) << c.listed.size() << " listed";
        EXPECT_EQ(animator.GetControllerPlayable()->HasBehaviours(), !c.made.empty());
    }
}

TEST_F(AnimatorTest, CullingFollowsTheRenderersOfTheHierarchy)
{
    Animator& lonely = AddAnimator(MakeGameObject("Lonely"));
    // Without a renderer below it nothing can make this Animator visible, so the culling mode
    // alone decides: it counts as invisible here and as visible once it animates always.
    lonely.SetCullingMode(Animator::kCullingTransformsWhileInvisible);
    EXPECT_FALSE(lonely.IsVisible());
    lonely.SetCullingMode(Animator::kCullingAlwaysAnimate);
    EXPECT_TRUE(lonely.IsVisible());

    GameObject& body = MakeGameObject("Body");
    GameObject& limb = MakeGameObject("Limb", &body);
    // The renderer sits on a child, so the Animator on the parent has to find it down the
    // hierarchy.
    VisibilityTestRenderer& renderer = AddRenderer(limb);
    Animator& animator = AddAnimator(body);
    animator.SetCullingMode(Animator::kCullingCompletelyWhileInvisible);
    renderer.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(animator.IsVisible());
    renderer.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    // The only visible renderer goes.
    DestroyObjectImmediate(&renderer, false);
    // The renderer was still visible when it was destroyed and sent no notice of turning
    // invisible. The Animator has to drop it from its count all the same.
    EXPECT_FALSE(animator.IsVisible());
}

TEST_F(AnimatorTest, AModifiedAvatarWaitsForThePendingJobBeforeClearing)
{
    CreateJobQueue();
    GameObject& rig = MakeGameObject("Rig");
    Animator& animator = AddAnimator(rig, StoredController(MakeDenseClip({0}, {1}, {})));
    ASSERT_TRUE(animator.EnsureBound());
    // Static, so that the lambda can reach it without a capture and pass as a plain function
    // pointer. It is reset by hand because it outlives a single run of the test.
    static std::atomic<bool> finished;
    finished = false;
    ScheduleSingleJob(
        animator.GetJobFence(),
        [](void*)
        {
            // Long enough that a clear which did not wait would return with the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        },
        nullptr);
    MessageData none;
    // The message has to complete the job before it clears, as the job may still use what the
    // clear frees.
    SendMessageToComponent(&animator, Messages::OnDidModifyAvatar, none);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(animator.GetJobFence().IsEmpty());
    EXPECT_FALSE(animator.IsInitialized());
    // Clearing is not final: the next call binds the same Animator again.
    EXPECT_TRUE(animator.EnsureBound());
    DestroyJobQueue();
}

TEST_F(AnimatorTest, VersionTwoDataTakesTheUpdateModeFromThePhysicsFlag)
{
    for (const bool physics : {true, false})
    {
        Version2Animator old;
        old.animatePhysics = physics;
        StoredForm form = MakeStoredForm(old);
        // Node 0 is the type itself. Its version makes the reader look for the physics flag and
        // turn it into an update mode.
        form.tree.GetNode(0).m_Version = 2;
        auto* read = Produce<Animator>();
        read->Reset();
        ReadGuided(*read, form.tree, form.bytes);
        EXPECT_EQ(read->GetUpdateMode(), physics ? Animator::kUpdateAnimatePhysics : Animator::kUpdateNormal);
    }
    auto* current = Produce<Animator>();
    current->Reset();
    EXPECT_TRUE(current->GetHasTransformHierarchy());
    auto* read = Produce<Animator>();
    // The current form goes out and back in, and the flag for the transform hierarchy has to
    // survive that.
    ReadFromBytes<StreamReadTransfer>(*read, WriteToBytes(*current));
    EXPECT_TRUE(read->GetHasTransformHierarchy());
}

TEST_F(AnimatorTest, AMotionRecordIsKeptOnlyWhenTheClipsMoveTheRoot)
{
    // Path 0 is the game object itself and gives root motion. A clip that moves just the arm gives
    // none, so the Animator keeps no record for it.
    struct Case
    {
        uint32_t path;
        bool motion;
    };
    for (const Case& test : {Case{0, true}, Case{PathHash("Arm"), false}})
    {
        GameObject& rig = MakeGameObject("Rig");
        MakeGameObject("Arm", &rig);
        Animator& animator = AddAnimator(
            rig, StoredController(MakeDenseClip({0, 0, 0}, {1, 2, 3}, {TransformChannel(test.path, 1)})));
        ASSERT_TRUE(animator.EnsureBound());
        // Null when no clip moves the root, so code that reads the motion has to look first.
        const vantor::MotionOutput* motion = animator.GetAvatarOutput()->m_Motion;
        EXPECT_EQ(motion != nullptr, test.motion) << test.path;
        EXPECT_EQ(animator.GetEvaluationConstant().m_HasRootMotion, test.motion);
        if (motion != nullptr)
        {
            // No frame has run yet: the record starts unturned and at rest.
            EXPECT_EQ(motion->m_MotionX.q.w, 1.0f);
            EXPECT_EQ(motion->m_Velocity.x, 0.0f);
        }
        // Without an avatar skeleton the root is the game object's own transform and no skeleton is bound.
        EXPECT_EQ(animator.GetAvatarRoot(), rig.GetTransformComponent());
        EXPECT_EQ(animator.GetSkeletonBinding(), nullptr);
    }
}

TEST_F(AnimatorTest, AMeshsBonesMapToAnOptimisedAnimatorsSkeletonUpToTheFirstUnknownOne)
{
    Avatar* avatar = ChainAvatar();
    // 77 is no node of this skeleton, so it marks the places the call left alone.
    uint16_t indices[4] = {77, 77, 77, 77};
    // The skeleton's IDs are 0, 101 and 102 for nodes 0, 1 and 2. Hash 102 gives node 2, 101 gives
    // node 1, and 999 belongs to none.
    const uint32_t hashes[] = {102, 101, 999, 101};
    ReportCapture reports;
    Animator& hierarchy = AddAnimator(MakeGameObject("Hierarchy"));
    hierarchy.SetAvatar(avatar);
    EXPECT_FALSE(GetSkeletonBoneIndices(hierarchy, hashes, 2, indices));
    EXPECT_TRUE(reports.Reports().empty()) << "a hierarchy Animator's bones are its transforms";

    Animator& optimised = AddOptimisedAnimator(MakeGameObject("Optimised"), avatar);
    EXPECT_FALSE(optimised.GetHasTransformHierarchy());
    EXPECT_TRUE(GetSkeletonBoneIndices(optimised, hashes, 2, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 1);
    indices[0] = indices[1] = 77;
    // The search stops at 999, the third hash. The two results before it stay written, and the
    // fourth place keeps its 77 although 101 is a known bone.
    EXPECT_FALSE(GetSkeletonBoneIndices(optimised, hashes, 4, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(indices[2], 77);
    EXPECT_EQ(indices[3], 77);
    EXPECT_TRUE(reports.ExpectReports({"The input bones do not match the skeleton of the Avatar(Hero)."}));
}

TEST_F(AnimatorTest, SkinMatricesComeFromTheEvaluatedPoseTheDefaultPoseOrIdentity)
{
    GameObject& holder = MakeGameObject("Optimised");
    // Moved away from the origin on purpose. The matrices are relative to the root bone, so the 5
    // has to cancel out of them.
    holder.GetTransformComponent()->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Animator& animator = AddOptimisedAnimator(holder, ChainAvatar());
    ASSERT_NE(animator.GetAvatarConstant(), nullptr);
    ASSERT_NE(animator.GetAvatarOutput()->m_SkeletonPose, nullptr);

    // Listed from the top down: output[0] belongs to node 2 and output[1] to node 1.
    const uint16_t bones[] = {2, 1};
    const Matrix4x4f bindPoses[2] = {Matrix4x4f().SetTranslation(Vector3f(0.0f, 0.0f, 1.0f)),
                                     Matrix4x4f().SetIdentity()};
    Matrix4x4f output[2];
    AnimatorSkinJobData job;
    job.animator = &animator;
    job.skeletonIndices = bones;
    job.rootIndex = 0;
    job.boneCount = 2;
    job.bindPoses = bindPoses;
    job.output = output;
    // Not evaluated (culled): the default pose placed at the Animator, relative to the root bone.
    ComputeOptimizedSkinMatrices(job);
    // Node 2 lies 1 + 1 = 2 above the root. The bind pose of the first bone adds 1 along z, that
    // of the second adds nothing.
    EXPECT_NEAR(output[0].GetPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(output[0].GetPosition().z, 1.0f, 1e-5f) << "times the bind pose";
    EXPECT_NEAR(output[1].GetPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(output[1].GetPosition().x, 0.0f, 1e-5f);

    // An evaluated pose is taken as it is.
    vantor::SkeletonPose& evaluated = *animator.GetAvatarOutput()->m_SkeletonPose;
    // Root and node 2 share x = 1, so the relative x is 0. Node 2 is used as it stands, without
    // adding its parents' offsets.
    evaluated.m_X[0].t = {1.0f, 0.0f, 0.0f, 0.0f};
    evaluated.m_X[2].t = {1.0f, 0.0f, 4.0f, 0.0f};
    // This flag chooses between the evaluated and the default pose. An evaluation would set it;
    // the test has run none and sets it by hand, past the read-only accessor.
    const_cast<vantor::AvatarMemory*>(animator.GetAvatarMemory())->m_SkeletonPoseOutputReady = true;
    // Without bind poses z stays at the 4 of the pose; the bind pose of the first part would have
    // made it 5.
    job.bindPoses = nullptr;
    ComputeOptimizedSkinMatrices(job);
    EXPECT_NEAR(output[0].GetPosition().z, 4.0f, 1e-5f);
    EXPECT_NEAR(output[0].GetPosition().x, 0.0f, 1e-5f);

    // A hierarchy Animator keeps no skeleton pose: identity, reported.
    Animator& hierarchy = AddAnimator(MakeGameObject("Hierarchy"));
    ASSERT_NE(hierarchy.GetAvatarConstant(), nullptr);
    // The job still points at the matrices filled above, so finding the identity there shows that
    // they were overwritten.
    job.animator = &hierarchy;
    ReportCapture reports;
    ComputeOptimizedSkinMatrices(job);
    EXPECT_TRUE(reports.ExpectReports({"no animated pose. thread failure."}));
    // A tolerance of 0: the identity has to be exact.
    EXPECT_TRUE(output[0].IsIdentity(0.0f));
    EXPECT_TRUE(output[1].IsIdentity(0.0f));
}

TEST_F(AnimatorTest, ARingOfThreeKeepsTheLastThreeFramesOfFive)
{
    AvatarPlayback recorder(kMemAnimation);
    vantor::AvatarMemory memory;
    ReportCapture reports;
    // No capacity has been set yet, so there is no slot to record into. The failure is reported
    // and the recorder stays empty, with a stop time of -1.
    recorder.RecordFrame(memory, nullptr, 0.1f);
    EXPECT_TRUE(reports.ExpectReports({"Could not record Animator. Frame allocation has failed."}));
    EXPECT_EQ(recorder.GetStopTime(), -1.0f);

    recorder.SetFrameCapacity(3);
    // One memory serves all five frames, and x holds the frame number. The recorder has to copy
    // it, or the three frames kept would all show the last number.
    for (int32_t frame = 0; frame < 5; ++frame)
    {
        memory.m_AvatarX.t.x = static_cast<float>(frame);
        recorder.RecordFrame(memory, nullptr, 0.5f);
    }
    // Frames 2, 3 and 4 at 1.0, 1.5 and 2.0 s, from slot 2 round to slot 1.
    EXPECT_EQ(recorder.GetStartIndex(), 2);
    // Frame n goes to slot n % 3: frame 2 to slot 2, frame 3 to slot 0 and frame 4 to slot 1.
    // Frames 0 and 1 have been overwritten.
    EXPECT_EQ(recorder.GetEndIndex(), 1);
    EXPECT_EQ(recorder.GetStopTime(), 2.0f);
    float frameTime = 0.0f;
    float nextTime = 0.0f;
    const struct
    {
        float time;
        float frameTime;
        float nextTime;
        float x;
    } cases[] = {{0.2f, 1.0f, 1.5f, 2.0f}, {1.7f, 1.5f, 2.0f, 3.0f}, {9.0f, 2.0f, 2.0f, 4.0f}};
    // A time before the first kept frame gives that frame, at 1.0 s. 1.7 s gives the last frame
    // not after it, at 1.5 s, with 2.0 s as the next. A time past the end gives the last frame,
    // which is then also its own next.
    for (const auto& test : cases)
    {
        const AvatarPlaybackFrame* found = recorder.FindFrame(test.time, frameTime, nextTime);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(frameTime, test.frameTime) << test.time;
        EXPECT_EQ(nextTime, test.nextTime) << test.time;
        EXPECT_EQ(found->avatarMemory->m_AvatarX.t.x, test.x) << test.time;
        // The current time becomes that of the frame found, not the time asked for.
        EXPECT_EQ(recorder.GetCurrentTime(), test.frameTime) << test.time;
    }
}

TEST_F(AnimatorTest, PlayingBackBeforeTheFirstFrameGivesThatFrameAndANegativePendingStep)
{
    GameObject& rig = MakeGameObject("Rig");
    Animator& animator = AddAnimator(rig, StoredController(MakeDenseClip({0}, {1}, {})));
    ASSERT_TRUE(animator.EnsureBound());
    AvatarPlayback& recorder = animator.GetRecorder();
    // The capacity without a limit, so no frame is overwritten.
    recorder.SetFrameCapacity(AvatarPlayback::kUnbounded);
    vantor::AvatarMemory memory;
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        memory.m_AvatarX.t.y = static_cast<float>(frame + 1);
        // The controller's memory is recorded along with the avatar's, so that playback can
        // restore both.
        recorder.RecordFrame(
            memory,
            const_cast<vantor::ControllerMemory*>(animator.GetControllerPlayable()->GetControllerMemory()),
            0.25f);
    }
    // Frames at 0, 0.25 and 0.5 s; backwards from 0.1 s by 0.3 s.
    animator.SetSpeed(-1.0f);
    // The speed turns the step round: 0.1 - 0.3 = -0.2 s, before the first frame at 0. That frame,
    // with y = 1, is restored, and the part not covered by a recording, -0.2 s, is left pending.
    animator.PlaybackStep(0.1f, 0.3f);
    ASSERT_NE(animator.GetAvatarMemory(), nullptr);
    EXPECT_EQ(animator.GetAvatarMemory()->m_AvatarX.t.y, 1.0f);
    EXPECT_NEAR(animator.GetPendingPlaybackStep(), -0.2f, 1e-6f);
    EXPECT_NEAR(animator.GetRecorderPlaybackTime(), -0.2f, 1e-6f);
    EXPECT_NE(animator.GetControllerPlayable()->GetControllerMemory(), nullptr);

    animator.SetSpeed(1.0f);
    // 0.3 + 0.1 = 0.4 s falls between the frames at 0.25 and 0.5 s. The earlier one, with y = 2,
    // is restored and 0.4 - 0.25 = 0.15 s is left to step.
    animator.PlaybackStep(0.3f, 0.1f);
    EXPECT_EQ(animator.GetAvatarMemory()->m_AvatarX.t.y, 2.0f);
    EXPECT_NEAR(animator.GetPendingPlaybackStep(), 0.15f, 1e-6f);

    // Nothing recorded: only the pending step goes.
    Animator& fresh = AddAnimator(MakeGameObject("Fresh"), StoredController(MakeDenseClip({0}, {1}, {})));
    ASSERT_TRUE(fresh.EnsureBound());
    fresh.PlaybackStep(0.0f, 0.5f);
    // The step of 0.5 s is dropped and not left pending, as there is no frame it could start from.
    EXPECT_EQ(fresh.GetPendingPlaybackStep(), 0.0f);
}

TEST_F(AnimatorTest, BothPassesEvaluateOnJobsAndWriteTheHierarchy)
{
    CreateJobQueue();
    GameObject& rig = MakeGameObject("Rig");
    GameObject& arm = MakeGameObject("Arm", &rig);
    Animator& animator = AddAnimator(
        rig, StoredController(MakeDenseClip({0, 0, 0}, {2, 4, 6}, {TransformChannel(PathHash("Arm"), 1)})));
    // Nothing has called EnsureBound, so this frame also does the binding.
    RunFrame(animator, 0.0f, true);
    RunFrame(animator, 0.25f, true);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetControllerPlayable()->GetAnimatorStateInfo(0, 0, info));
    ASSERT_GT(info.normalizedTime, 0.0f);
    EXPECT_NEAR(arm.GetTransformComponent()->GetLocalPosition().y, 4.0f * info.normalizedTime, 1e-5f);
    EXPECT_EQ(animator.GetAvatarInput()->m_DeltaTime, 0.25f);
    EXPECT_EQ(animator.GetControllerPlayable()->GetControllerMemory()->m_FirstEval, 2u);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, AStateATriggerEntersWritesItsOwnClipsValuesFromThatFrameOn)
{
    CreateJobQueue();
    GameObject& rig = MakeGameObject("Rig");
    GameObject& arm = MakeGameObject("Arm", &rig);
    const std::vector<ClipGenericBinding> position = {TransformChannel(PathHash("Arm"), 1)};
    // Both clips hold one value from start to end, so the arm's height tells which clip is
    // playing, whatever the time within it.
    AnimationClip* rest = MakeDenseClip({1, 1, 1}, {1, 1, 1}, position);
    AnimationClip* raised = MakeDenseClip({5, 5, 5}, {5, 5, 5}, position);
    controllerdescription::Controller description = OneClipController(kJumpTrigger);
    // Copied before the transition is added, so the second state does not get the jump as well.
    controllerdescription::State second = description.stateMachines[0].states[0];
    // The index of the clip in the list given to MakeStoredController: 0 is rest, 1 is raised.
    second.blendTrees[0][0].clip = 1;
    controllerdescription::Transition jump;
    jump.destination = 1;
    // The one condition: the jump is taken once the trigger is set.
    jump.conditions = {{vantor::kConditionIf, kJumpTrigger, 0.0f}};
    description.stateMachines[0].states[0].transitions = {jump};
    description.stateMachines[0].states.push_back(second);
    Animator& animator = AddAnimator(rig, MakeStoredController({rest, raised}, description, chain));
    RunFrame(animator, 0.0f, true);
    RunFrame(animator, 0.1f, true);
    EXPECT_EQ(arm.GetTransformComponent()->GetLocalPosition().y, 1.0f);

    EXPECT_EQ(animator.SetTrigger(kJumpTrigger), 1);
    // The first round is the frame that takes the transition and the second the one after it. The
    // new clip's 5 has to be there in both, with no frame of old or default values between.
    for (int32_t frame = 0; frame < 2; ++frame)
    {
        RunFrame(animator, 0.1f, true);
        EXPECT_EQ(animator.GetControllerPlayable()
                      ->GetControllerMemory()
                      ->m_StateMachineMemory[0]
                      ->m_CurrentStateIndex,
                  1u);
        EXPECT_EQ(arm.GetTransformComponent()->GetLocalPosition().y, 5.0f) << frame;
    }
    DestroyJobQueue();
}

TEST_F(AnimatorTest, AnInvisibleAnimatorSkipsThePassesItsCullingModeCuts)
{
    CreateJobQueue();
    const ArmRig rig = MakeArmRig();
    GameObject& arm = *rig.arm;
    VisibilityTestRenderer& renderer = *rig.renderer;
    Animator& animator = *rig.animator;
    ASSERT_TRUE(animator.EnsureBound());

    // Transforms culled: the evaluation runs, the writes do not.
    animator.SetCullingMode(Animator::kCullingTransformsWhileInvisible);
    // Going visible and then invisible tells the Animator of its renderer, so the invisible state
    // below has really been reached.
    renderer.RendererBecameVisible();
    renderer.RendererBecameInvisible();
    ASSERT_FALSE(animator.IsVisible());
    RunFrame(animator, 0.0f, true);
    RunFrame(animator, 0.25f, true);
    // The step arrived at the evaluation, while the arm, checked next, has not moved.
    EXPECT_EQ(animator.GetAvatarInput()->m_DeltaTime, 0.25f);
    EXPECT_EQ(arm.GetTransformComponent()->GetLocalPosition().y, 0.0f);
    renderer.RendererBecameVisible();
    RunFrame(animator, 0.25f, true);
    EXPECT_GT(arm.GetTransformComponent()->GetLocalPosition().y, 0.0f);

    // Completely culled: once evaluated, an invisible Animator is not stepped.
    animator.SetCullingMode(Animator::kCullingCompletelyWhileInvisible);
    renderer.RendererBecameVisible();
    // Evaluates once while visible and leaves a step of 0.25 in the input. That number is the mark
    // for the check below.
    RunFrame(animator, 0.25f, false);
    renderer.RendererBecameInvisible();
    Animator* const batch[] = {&animator};
    // A step of 0.5 that has to be skipped: the input still holds the 0.25 of the frame before.
    PrepareAndEvaluate(batch, 0.5f, false);
    EXPECT_EQ(animator.GetAvatarInput()->m_DeltaTime, 0.25f);

    // Its first evaluation runs even while invisible.
    Animator& fresh = AddAnimator(MakeGameObject("Fresh"), StoredController(MakeDenseClip({0}, {1}, {})));
    fresh.SetCullingMode(Animator::kCullingCompletelyWhileInvisible);
    ASSERT_FALSE(fresh.IsVisible());
    Animator* const freshBatch[] = {&fresh};
    // This one has no renderer and is invisible too, yet its step of 0.5 is taken, so that it has
    // values at all.
    PrepareAndEvaluate(freshBatch, 0.5f, false);
    EXPECT_EQ(fresh.GetAvatarInput()->m_DeltaTime, 0.5f);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, AScriptThatHandlesTheMoveKeepsTheRootMotionFromTheTransform)
{
    CreateJobQueue();
    // With a listener the clip moves the root itself, path 0, and the script has to keep that
    // motion from the transform. Without one the clip moves just the arm, so applying the root
    // motion has nothing to add.
    const struct
    {
        bool listener;
        uint32_t path;
    } cases[] = {{true, 0}, {false, PathHash("Arm")}};
    for (const auto& test : cases)
    {
        GameObject& rig = MakeGameObject("Rig");
        MakeGameObject("Arm", &rig);
        // Away from the origin, so that an object put back to the avatar's start would be noticed.
        rig.GetTransformComponent()->SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
        AnimatorMoveListener* listener = nullptr;
        if (test.listener)
        {
            listener = Produce<AnimatorMoveListener>();
            rig.AddComponentInternal(listener);
        }
        Animator& animator = AddAnimator(
            rig, StoredController(MakeDenseClip({0, 0, 0}, {5, 0, 0}, {TransformChannel(test.path, 1)})));
        // Switched on in both cases; in the first the listener alone stands between the clip's
        // motion and the transform.
        animator.SetApplyRootMotion(true);
        RunFrame(animator, 0.0f, true);
        RunFrame(animator, 0.25f, true);
        const Vector3f position = rig.GetTransformComponent()->GetPosition();
        if (test.listener)
        {
            // One call for each frame, the one with a step of 0 included.
            EXPECT_EQ(listener->calls, 2);
            EXPECT_EQ(position.x, 3.0f) << "the script moves the object, not the Animator";
        }
        else
        {
            // Nothing moves the root: no velocity, and the object stays where the avatar transform is.
            EXPECT_EQ(animator.GetRootMotion().velocity, Vector3f(0.0f, 0.0f, 0.0f));
            EXPECT_NEAR(position.x, 3.0f, 1e-6f);
        }
    }
    DestroyJobQueue();
}

namespace
{
// Six vertices in three rows a unit apart up a strip: the lowest row on the hip, the middle one shared
// half and half, the top one on the knee; bind poses at the hip (y 1) and the knee (y 2).
Mesh* MakeTwoBoneStrip()
{
    auto* mesh = Produce<Mesh>();
    std::vector<Vector3f> positions;
    for (const float y : {1.0f, 2.0f, 3.0f})
    {
        positions.emplace_back(-0.5f, y, 0.0f);
        positions.emplace_back(0.5f, y, 0.0f);
    }
    mesh->SetVertices(positions.data(), 6);
    // Two quads of two triangles each, one between the lowest and the middle row and one between
    // the middle and the top.
    const uint32_t indices[] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
    EXPECT_TRUE(mesh->SetTriangles(0, indices, 12, kPrimitiveTriangles));
    BoneInfluence skin[6] = {};
    for (int32_t vertex = 0; vertex < 6; ++vertex)
    {
        // Vertices 0 and 1 are row 0, 2 and 3 row 1, 4 and 5 row 2. The weights of a vertex add up
        // to 1: row 0 is (1, 0), row 1 (0.5, 0.5), row 2 (1, 0) with the knee as its first bone.
        const int32_t row = vertex / 2;
        skin[vertex].boneIndex[0] = row == 2 ? 1 : 0;
        skin[vertex].weight[0] = row == 1 ? 0.5f : 1.0f;
        skin[vertex].boneIndex[1] = 1;
        skin[vertex].weight[1] = row == 1 ? 0.5f : 0.0f;
    }
    EXPECT_TRUE(mesh->SetBoneWeights(skin, 6));
    // A bind pose undoes the place the bone had when the mesh was bound, hence -1 for the hip at
    // height 1 and -2 for the knee at height 2.
    const Matrix4x4f bindPoses[2] = {Matrix4x4f().SetTranslation(Vector3f(0.0f, -1.0f, 0.0f)),
                                     Matrix4x4f().SetTranslation(Vector3f(0.0f, -2.0f, 0.0f))};
    mesh->SetBindposes(bindPoses, 2);
    // In the order of the bone indices and hashed from the same paths as the skeleton's IDs. The
    // renderer without bone transforms finds its nodes by them.
    const uint32_t bones[] = {PathHash("Hip"), PathHash("Hip/Knee")};
    mesh->SetBoneNameHashes(bones, 2);
    return mesh;
}

// The renderer's mesh deformed on the CPU with the bone matrices its preparation makes.
std::vector<Vector3f> SkinnedPositions(SkinnedMeshRenderer& renderer)
{
    SkinMeshInfo* info = renderer.PrepareSkin(SkinnedMeshRenderer::kNoOutputBufferFlag, nullptr);
    // An empty result stands for a failed preparation; the caller checks the size before it
    // compares vertices.
    if (info == nullptr)
        return {};
    // The preparation was asked for no output buffer, so the memory is supplied here. It has to
    // live until the positions are copied out.
    std::vector<uint8_t> bytes(static_cast<size_t>(info->outStride) * static_cast<size_t>(info->vertexCount));
    info->outVertices = bytes.data();
    SkinMesh(*info);
    std::vector<Vector3f> positions(static_cast<size_t>(info->vertexCount));
    // The position stands at the start of each vertex, one stride apart. It is copied bytewise, as
    // the buffer is a plain array of bytes.
    for (size_t vertex = 0; vertex < positions.size(); ++vertex)
        std::memcpy(&positions[vertex], bytes.data() + vertex * static_cast<size_t>(info->outStride),
                    sizeof(Vector3f));
    DeleteSkinMeshInfo(info);
    return positions;
}
} // namespace

TEST_F(AnimatorTest, OptimisedSkinningDeformsAMeshAsTheTransformHierarchyDoes)
{
    CreateJobQueue();
    VantorAnimation module;
    // The module is a local object behind a global pointer, so the pointer has to be set back to
    // null before the test returns.
    SetVantorAnimation(&module);
    // Root, hip and knee, each a unit above its parent as the hierarchy was when the avatar was made.
    vantor::Skeleton* skeleton =
        MakeTestSkeleton({-1, 0, 1}, chain, {0, PathHash("Hip"), PathHash("Hip/Knee")});
    vantor::SkeletonPose* madeIn = vantor::CreateSkeletonPose(*skeleton, chain);
    for (uint32_t node = 1; node < 3; ++node)
        madeIn->m_X[node].t = {0.0f, 1.0f, 0.0f, 0.0f};
    // Both poses of the avatar are alike here, so the comparison does not depend on which of them
    // is used.
    vantor::SkeletonPose* defaults = vantor::CreateSkeletonPose(*skeleton, chain);
    vantor::CopySkeletonPose(*madeIn, *defaults);
    Avatar* avatar = AvatarOf(*vantor::CreateAvatarConstant(skeleton, madeIn, defaults, nullptr, nullptr, -1,
                                                            vantor::xform(), chain),
                              "Leg");
    // The hip slides along x while the knee turns a quarter about z.
    AnimatorController* controller =
        StoredController(MakeDenseClip({0, 1, 0, 0, 0, 0, 1}, {0.5f, 1, 0, 0, 0, 0.70710678f, 0.70710678f},
                                       {TransformChannel(PathHash("Hip"), kAnimatorChannelPosition),
                                        TransformChannel(PathHash("Hip/Knee"), kAnimatorChannelRotation)}));
    Mesh* strip = MakeTwoBoneStrip();
    // The rigs stand off the origin and turned, so a path that left out the object's own transform
    // would give other vertices.
    const Vector3f standing(3.0f, 0.0f, -2.0f);
    const Quaternionf turned = EulerToQuaternion(Vector3f(0.0f, 0.6f, 0.0f));

    GameObject& rig = MakeGameObject("Rig");
    rig.GetTransformComponent()->SetPositionAndRotation(standing, turned);
    GameObject& hip = MakeGameObject("Hip", &rig);
    GameObject& knee = MakeGameObject("Knee", &hip);
    // The same offsets as in the avatar's pose. If the two differed, the rigs would already
    // disagree before the clip plays.
    for (GameObject* bone : {&hip, &knee})
        bone->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
    Animator& hierarchy = AddAnimator(rig, controller);
    hierarchy.SetAvatar(avatar);
    auto* hierarchySkin = Produce<SkinnedMeshRenderer>();
    rig.AddComponentInternal(hierarchySkin);
    hierarchySkin->SetSharedMesh(strip);
    // Two influences for a vertex, which the shared middle row needs.
    hierarchySkin->SetQuality(2);
    const int32_t bones[] = {hip.GetTransformComponent()->GetInstanceID(),
                             knee.GetTransformComponent()->GetInstanceID()};
    // This renderer gets its bones as transforms. The optimised one below gets none and has to go
    // through the Animator's skeleton.
    hierarchySkin->SetBones(bones, 2);

    GameObject& optimisedRig = MakeGameObject("Optimised");
    optimisedRig.GetTransformComponent()->SetPositionAndRotation(standing, turned);
    Animator& optimised = AddOptimisedAnimator(optimisedRig, avatar);
    optimised.SetRuntimeAnimatorController(controller);
    auto* optimisedSkin = Produce<SkinnedMeshRenderer>();
    optimisedRig.AddComponentInternal(optimisedSkin);
    optimisedSkin->SetSharedMesh(strip);
    optimisedSkin->SetQuality(2);

    // Both rigs take the same steps: 0 to enter the state, then 0.4 s into the clip.
    for (const float delta : {0.0f, 0.4f})
    {
        RunFrame(hierarchy, delta, true);
        RunFrame(optimised, delta, true);
    }
    // Shows that the optimised matrices come from the evaluated pose and not from the default one.
    ASSERT_TRUE(optimised.GetAvatarMemory()->m_SkeletonPoseOutputReady);
    const std::vector<Vector3f> fromTransforms = SkinnedPositions(*hierarchySkin);
    const std::vector<Vector3f> fromSkeleton = SkinnedPositions(*optimisedSkin);
    EXPECT_TRUE(optimisedSkin->HasAnimatorBinding());
    ASSERT_EQ(fromTransforms.size(), 6u);
    ASSERT_EQ(fromSkeleton.size(), 6u);
    // The mesh has to be really deformed. Two meshes left at rest would agree as well, and the
    // comparison below would prove nothing.
    EXPECT_GT(std::abs(fromTransforms[5].y - 3.0f), 0.1f) << "the knee bent the top row";
    EXPECT_GT(std::abs(fromTransforms[0].x + 0.5f), 0.1f) << "the hip moved the lowest row";
    for (size_t vertex = 0; vertex < 6; ++vertex)
    {
        SCOPED_TRACE(vertex);
        EXPECT_NEAR(fromSkeleton[vertex].x, fromTransforms[vertex].x, 1e-5f);
        EXPECT_NEAR(fromSkeleton[vertex].y, fromTransforms[vertex].y, 1e-5f);
        EXPECT_NEAR(fromSkeleton[vertex].z, fromTransforms[vertex].z, 1e-5f);
    }
    // The renderer lets go of the Animator while the module is still installed.
    optimisedSkin->ClearAnimatorBinding();
    SetVantorAnimation(nullptr);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, BecomingVisibleCatchesUpAtOnceByTheFrameTime)
{
    CreateJobQueue();
    const ArmRig rig = MakeArmRig();
    GameObject& arm = *rig.arm;
    VisibilityTestRenderer& renderer = *rig.renderer;
    Animator& animator = *rig.animator;
    animator.SetCullingMode(Animator::kCullingCompletelyWhileInvisible);
    ASSERT_TRUE(animator.EnsureBound());
    ASSERT_NE(animator.GetGraph(), nullptr);
    renderer.RendererBecameVisible();
    renderer.RendererBecameInvisible();
    RunFrame(animator, 0.0f, true);
    ASSERT_FALSE(animator.IsVisible());
    // A reference into the transform, so the later checks see each new write. The heights to
    // compare with are copied out by value.
    const Vector3f& position = arm.GetTransformComponent()->GetLocalPosition();
    ASSERT_EQ(position.y, 0.0f);

    // Completely culled: both passes run at once by the frame time.
    AdvanceClock(0.25);
    const double graphTime = animator.GetGraph()->frame.time;
    // No frame is run here: the notice from the renderer itself makes the Animator catch up,
    // before it is first drawn. The step and the graph's time both grow by the 0.25 s the clock
    // moved.
    renderer.RendererBecameVisible();
    EXPECT_EQ(animator.GetAvatarInput()->m_DeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(animator.GetGraph()->frame.time, graphTime + 0.25);
    const float caughtUp = position.y;
    EXPECT_GT(caughtUp, 0.0f);
    AdvanceClock(0.25);
    renderer.RendererBecameVisible();
    EXPECT_EQ(position.y, caughtUp) << "already visible: nothing to catch up";

    // Transforms culled: the evaluation kept running, so only the writes catch up.
    animator.SetCullingMode(Animator::kCullingTransformsWhileInvisible);
    renderer.RendererBecameInvisible();
    ASSERT_FALSE(animator.IsVisible());
    Animator* const batch[] = {&animator};
    // Evaluates while invisible and writes nothing; the values wait in the Animator.
    PrepareAndEvaluate(batch, 0.25f, true);
    EXPECT_EQ(position.y, caughtUp);
    AdvanceClock(0.5);
    // The clock has moved by 0.5 s, but the step stays at 0.25, so the arm moves by writing the
    // values already there.
    renderer.RendererBecameVisible();
    EXPECT_EQ(animator.GetAvatarInput()->m_DeltaTime, 0.25f) << "no second evaluation";
    EXPECT_GT(position.y, caughtUp);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, EachIKLayerOfAHumanAvatarGetsItsOwnIKCallEveryFrame)
{
    CreateJobQueue();
    // Three layers, each its own one-state machine; the first and the last run an IK pass.
    ct::Controller description = OneClipController(kJumpTrigger);
    // Layers 1 and 2 get copies of the first state machine, so each layer has one of its own to
    // point at.
    description.stateMachines.resize(3, description.stateMachines[0]);
    description.layers.resize(3);
    for (uint32_t layer = 0; layer < 3; ++layer)
    {
        description.layers[layer].stateMachine = layer;
        description.layers[layer].ikPass = layer != 1;
    }
    GameObject& body = MakeGameObject("Body");
    auto* listener = Produce<AnimatorMoveListener>();
    body.AddComponentInternal(listener);
    Animator& animator =
        AddAnimator(body, MakeStoredController(MakeDenseClip({0}, {1}, {}), description, chain));
    // Only a human avatar brings the IK pass about; the generic Animator at the end shows the
    // other case.
    animator.SetAvatar(AvatarOf(*MakeTestHumanAvatar(chain), "Human"));
    // Set before the first frame, as the listener asks the Animator whether it is in its IK pass.
    listener->animator = &animator;
    ASSERT_TRUE(animator.EnsureBound());
    ASSERT_TRUE(animator.GetEvaluationConstant().m_IsHuman);
    RunFrame(animator, 0.0f, true);
    RunFrame(animator, 0.25f, true);
    // Two frames, each calling for layer 0 and then layer 2. Layer 1 has its pass switched off.
    EXPECT_EQ(listener->ikLayers, (std::vector<int32_t>{0, 2, 0, 2}));
    EXPECT_TRUE(listener->alwaysInIKPass);
    // The state holds during the calls alone and is gone after the frame.
    EXPECT_FALSE(animator.IsInIKPass());

    // A generic Animator on the same controller runs no IK pass.
    GameObject& generic = MakeGameObject("Generic");
    auto* quiet = Produce<AnimatorMoveListener>();
    generic.AddComponentInternal(quiet);
    Animator& plain =
        AddAnimator(generic, MakeStoredController(MakeDenseClip({0}, {1}, {}), description, chain));
    RunFrame(plain, 0.25f, true);
    EXPECT_TRUE(quiet->ikLayers.empty());
    DestroyJobQueue();
}

TEST(AnimatorMatchTargetTest, TheMotionCarriesTheBodyPartTowardTheTargetByTheStepsShare)
{
    // The body part ends the clip at (1, 0, 0) of the avatar (at the origin, unturned); the target is
    // (3, 2, 0). A step of 0.25 s in a state of 1 s at normalized time 0.5 with the end at 1 takes half of
    // what is left; x is weighted fully, y not at all.
    const struct
    {
        const char* name;
        bool inTransition;
        int32_t stateHash;
        float now;
        float fraction;
        float expectedX;
        bool ends;
    } cases[] = {
        {"half of what is left", false, 7, 0.5f, 0.5f, 0.5f + 0.5f * 2.0f, false},
        {"before the start time", false, 7, 0.1f, 0.0f, 0.5f, false},
        {"at the end time", false, 7, 1.0f, 1.0f, 0.5f + 2.0f, true},
        {"in a transition", true, 7, 0.5f, 1.0f, 0.5f + 2.0f, true},
        {"in another state", false, 8, 0.5f, 1.0f, 0.5f + 2.0f, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        AnimatorMatchTarget match;
        match.startTime = 0.2f;
        // With the time at 0.5 and the end at 1, half a second of a 1 s state is left. A step of
        // 0.25 s covers half of it, hence the fraction 0.5.
        match.endTime = 1.0f;
        match.stateHash = 7;
        match.position = Vector3f(3.0f, 2.0f, 0.0f);
        // Weights for each axis. The target is 2 away along y, but with weight 0 nothing of that
        // may show; along z there is nothing to go.
        match.positionWeights = Vector3f(1.0f, 0.0f, 1.0f);
        MatchTargetLayerState layer;
        layer.inTransition = test.inTransition;
        layer.current.fullPathHash = test.stateHash;
        layer.current.length = 1.0f;
        layer.current.normalizedTime = test.now;
        vantor::MotionOutput motion;
        motion.m_DeltaTime = 0.25f;
        // The clip itself moves 2 * 0.25 = 0.5 along x in this step. The match adds its share of
        // the remaining 3 - 1 = 2, so half of it gives 0.5 + 1 = 1.5 and the whole gives 2.5.
        motion.m_Velocity = {2.0f, 0.0f, 0.0f, 0.0f};
        motion.m_TargetX.t = {1.0f, 0.0f, 0.0f, 0.0f};
        EXPECT_FLOAT_EQ(StepMatchTarget(match, layer, 0.25f, vantor::xform(), 1.0f, motion), test.fraction);
        const vantor::float4 delta = vantor::MotionDeltaPosition(motion);
        EXPECT_NEAR(delta.x, test.expectedX, 1e-5f);
        EXPECT_NEAR(delta.y, 0.0f, 1e-6f) << "y weighs nothing";
        // A finished match is marked by a negative start time. Reaching the end, a transition and
        // another state all finish it, and each takes the whole rest first; a match that has not
        // begun stays as it was.
        EXPECT_EQ(match.startTime < 0.0f, test.ends);
    }

    // The rotation turns by the fraction times the rotation weight of what is left, interpolated from the
    // identity and normalised: a quarter turn about y to go, at fraction 1 and weight 0.5, turns by
    // 2 atan(0.5).
    AnimatorMatchTarget match;
    match.startTime = 0.0f;
    match.stateHash = 7;
    match.rotationWeight = 0.5f;
    // The position is weighted out, so the rotation is tested alone.
    match.positionWeights = Vector3f(0.0f, 0.0f, 0.0f);
    const float half = std::sqrt(0.5f);
    match.rotation = Quaternionf(0.0f, half, 0.0f, half);
    MatchTargetLayerState layer;
    layer.current.fullPathHash = 7;
    layer.current.length = 1.0f;
    // At the end of the state the fraction is 1, which leaves the rotation weight as the one
    // factor.
    layer.current.normalizedTime = 1.0f;
    vantor::MotionOutput motion;
    motion.m_DeltaTime = 0.5f;
    StepMatchTarget(match, layer, 0.5f, vantor::xform(), 1.0f, motion);
    const vantor::float4 turn = vantor::MotionDeltaRotation(motion);
    // The length of the vector part over w is the tangent of half the angle, so this holds even
    // for a quaternion that is not quite normalised.
    const float angle =
        2.0f * std::atan2(std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z), turn.w);
    EXPECT_NEAR(angle, 2.0f * std::atan(0.5f), 2e-3f);
    // The angle above has no sign; y shows that the turn goes toward the target and not away from
    // it.
    EXPECT_GT(turn.y, 0.0f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorStepsByTheRealFrameTimeWhileTimeStands)
{
    CreateJobQueue();
    Animator& scaled = *MakeArmRig().animator;
    Animator& unscaled = *MakeArmRig().animator;
    ASSERT_TRUE(scaled.EnsureBound() && unscaled.EnsureBound());
    unscaled.SetUpdateMode(Animator::kUpdateUnscaledTime);
    time->SetTimeScale(0.0f);
    // The real clock moves on by 0.25 s while the scaled one stands still.
    AdvanceClock(0.25);
    Animator* const batch[] = {&scaled, &unscaled};
    // The batch's frame time follows the scaled clock: 0 at time scale 0.
    PrepareAndEvaluate(batch, 0.0f, true);
    EXPECT_EQ(scaled.GetAvatarInput()->m_DeltaTime, 0.0f);
    // Took its step from the clock and not from the 0 given to the batch, in the same call that
    // gave the other Animator 0.
    EXPECT_FLOAT_EQ(unscaled.GetAvatarInput()->m_DeltaTime, 0.25f);
    // Undone at the end, so that time runs on as usual.
    time->SetTimeScale(1.0f);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, APlayableTheDirectorHandsInReplacesTheOwnedOneAndBindsFromItsOwnClips)
{
    CreateJobQueue();
    ArmRig rig = MakeArmRig();
    Animator& animator = *rig.animator;
    ASSERT_TRUE(animator.EnsureBound());
    // Kept for comparing while the Animator still has it. Once the other playable is handed in,
    // the object is gone and the pointer must not be followed.
    AnimatorControllerPlayable* owned = animator.GetControllerPlayable();
    ASSERT_EQ(animator.GetCurrentPlayable(), owned);
    // The handed-in playable plays a clip that holds the arm at 7 on every axis.
    AnimationClipPlayable handed;
    handed.SetClip(MakeDenseClip({7, 7, 7}, {7, 7, 7}, {TransformChannel(PathHash("Arm"), 1)}));

    dynamic_array<PhaseBinding> bindings(kMemTempAlloc);
    // The binding names the graph, the Animator and the playable that drives it. The first run
    // hands in the Animator's own playable, which must not disturb the binding.
    bindings.push_back({animator.GetGraph(), &animator, 0, owned});
    RunAnimatorEvaluationPhase(bindings);
    EXPECT_EQ(animator.GetCurrentPlayable(), owned) << "its own playable: nothing changes";

    // The same binding with another root. That alone makes the Animator drop its own playable
    // together with the controller, and bind again from the clip of the new one.
    bindings[0].root = &handed;
    RunAnimatorEvaluationPhase(bindings);
    EXPECT_EQ(animator.GetCurrentPlayable(), &handed);
    EXPECT_EQ(animator.GetControllerPlayable(), nullptr) << "the owned playable is gone";
    EXPECT_EQ(animator.GetRuntimeAnimatorController(), nullptr);
    EXPECT_TRUE(animator.IsInitialized()) << "bound from the handed-in playable's clip";
    RunAnimatorWritePhase(bindings);
    // Exact equality works because the clip holds 7 from start to end, so no time enters the
    // result.
    EXPECT_EQ(rig.arm->GetTransformComponent()->GetLocalPosition(), Vector3f(7.0f, 7.0f, 7.0f));
    // The handed-in playable is a local, so the Animator has to let go of it before the test
    // returns.
    animator.SetCurrentPlayable(nullptr);
    DestroyJobQueue();
}

TEST_F(AnimatorTest, TwoHundredAnimatorsSampleTheSameValuesOverThreeHundredFramesWithEveryWorkerCount)
{
    AnimationClip* clip = MakeDenseClip({0, 0, 0}, {2, 4, 6}, {TransformChannel(PathHash("Arm"), 1)});
    // One controller shared by the 200 Animators of each run, so the jobs read the same clip data
    // side by side.
    AnimatorController* controller = StoredController(clip);
    // Fresh rigs for each run: 300 frames of uneven steps in one batch, the arms' positions of every 30th.
    const auto runFrames = [&]
    {
        std::vector<Animator*> animators;
        std::vector<Transform*> arms;
        for (int32_t index = 0; index < 200; ++index)
        {
            GameObject& rig = MakeGameObject("Rig");
            arms.push_back(MakeGameObject("Arm", &rig).GetTransformComponent());
            animators.push_back(&AddAnimator(rig, controller));
        }
        std::vector<float> sampled;
        for (int32_t frame = 0; frame < 300; ++frame)
        {
            // The steps go from 0.004 to 0.010 s and start over after seven frames, so the samples
            // do not fall on evenly spaced times.
            const float delta = 0.004f + 0.001f * static_cast<float>(frame % 7);
            PrepareAndEvaluate(animators, delta, true);
            WriteAndIK(animators, delta, true);
            // Frames 0, 30 and so on up to 270: ten samples of 200 arms with three numbers each,
            // 6000 in all.
            if (frame % 30 == 0)
                for (const Transform* arm : arms)
                {
                    const Vector3f& position = arm->GetLocalPosition();
                    sampled.insert(sampled.end(), {position.x, position.y, position.z});
                }
        }
        return sampled;
    };
    // The run without a job queue is the reference for the others.
    const std::vector<float> alone = WithJobWorkers(kWithoutJobQueue, runFrames);
    ASSERT_EQ(alone.size(), 10u * 200u * 3u);
    // The last arm has moved by the last sample. Runs in which nothing moved would be equal too.
    EXPECT_GT(alone.back(), 0.0f);
    for (const int32_t workers : kJobWorkerCounts)
    {
        SCOPED_TRACE(workers);
        const std::vector<float> other = WithJobWorkers(workers, runFrames);
        // The sizes have to agree first, since the comparison reads as many bytes from the one
        // list as the other holds.
        ASSERT_EQ(other.size(), alone.size());
        // Compared byte for byte, with no tolerance: the number of workers must not change even
        // the last bit of a value.
        EXPECT_EQ(std::memcmp(other.data(), alone.data(), alone.size() * sizeof(float)), 0);
    }
}
