/*
 * Drives skinned mesh renderers against a device that keeps buffer bytes and notes skinning calls,
 * so results are checked as vertex positions, call counts and flags. Deformation is reached by a
 * frame step over the listed renderers, by a direct PrepareSkin, by a Render that deforms on
 * demand, or by the physics update for cloth. The usual quad binds vertices 0 and 1 to bone 0 and
 * vertices 2 and 3 to bone 1, so expected positions follow from two bone transforms. A frame step
 * can leave a deformation pending, which has to be finished before the output bytes are read.
 * Tests that install a module or create the job queue undo it themselves before returning.
 */
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"
#include "Runtime/meshes/tests/SkinnedMeshRendererFixture.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/player/services/MeshServices.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/JobWorkerCounts.h"

#include "Runtime/meshes/tests/MeshPhysicsModuleDouble.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using ::testing::ElementsAre;

namespace
{
// Searched for as a substring of the captured console lines, so text around it does not matter,
// but its wording has to stay in step with the renderer's message.
const char* const kBonesDoNotMatch = "Bone influences do not match bones.";

// Reaches the update through the registered mesh service instead of calling the renderer class, so
// the slot has to be filled by the library start in SetUp before this runs.
void RunFrameStep()
{
    ServiceSlot<MeshServices>::Get()->UpdateAllSkinnedMeshes();
}
} // namespace

TEST_F(SkinnedMeshRendererTest, OnlyVisibleEnabledActiveRenderersAreInTheSkinningListAndSkinnedByTheFrame)
{
    Mesh* mesh = MakeSkinnedMesh();
    SkinnedMeshRenderer& unseen = NewRenderer(mesh);
    SetBones(unseen, {&NewTransform({0, 0, 0}), &NewTransform({0, 0, 0})});
    EXPECT_FALSE(unseen.IsInSkinningList());
    // The renderer has a mesh and bones but was never announced visible, so this step has nothing
    // to skin.
    RunFrameStep();
    EXPECT_TRUE(device->executeCounts.empty()) << "nothing listed: the device gets no call";

    unseen.RendererBecameVisible();
    EXPECT_TRUE(unseen.IsInSkinningList());
    EXPECT_TRUE(unseen.IsSkinDirty());
    unseen.SetEnabled(false);
    // Disabling alone is not what the test relies on: the scene registration is brought up to date
    // here, and the list is checked after that.
    unseen.UpdateSceneRegistration();
    EXPECT_FALSE(unseen.IsInSkinningList()) << "a disabled renderer leaves the scene and the list";
    unseen.SetEnabled(true);
    unseen.RendererBecameVisible();
    RunFrameStep();
    // The device keeps its notes for the whole test, so a single entry of 1 also shows that the
    // earlier step with nothing listed added no call.
    EXPECT_THAT(device->executeCounts, ElementsAre(1));
    EXPECT_FALSE(unseen.IsSkinDirty());
    unseen.RendererBecameInvisible();
    EXPECT_FALSE(unseen.IsInSkinningList());
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsDecideTheCountAndTheGPUChoice)
{
    AllowGPUSkinning();
    struct Case
    {
        std::vector<float> weights;
        // One past the index of the last weight that counts as set, not the number of set weights.
        int32_t count;
        bool gpu;
    };
    // Weights of 0.0001 and below count as zero here, so the second case gives 0. In {0, 0.5, 0}
    // the last set index is 1, giving 2; in {0.2, 0, 0.9} it is 2, giving 3 although the middle
    // weight is zero. GPU skinning is expected only where the count is 0.
    const Case cases[] = {
        {{}, 0, true},
        {{0.0001f, 0.00005f, 0.0f}, 0, true},
        {{0.0f, 0.5f, 0.0f}, 2, false},
        {{0.2f, 0.0f, 0.9f}, 3, false},
    };
    // Three channels make the weight indices 0 to 2 used by the cases valid.
    Mesh* mesh = MakeSkinnedMesh(3);
    for (const Case& item : cases)
    {
        SkinnedMeshRenderer& renderer = NewRenderer(mesh);
        SetBones(renderer, {&NewTransform({0, 0, 0}), &NewTransform({0, 0, 0})});
        for (size_t index = 0; index < item.weights.size(); ++index)
            renderer.SetBlendShapeWeight(static_cast<uint32_t>(index), item.weights[index]);
        SkinMeshInfo* info = renderer.PrepareSkin(SkinnedMeshRenderer::kAllowGPUSkinningFlag, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->blendShapeWeightCount, item.count);
        EXPECT_EQ(info->gpuSkinning, item.gpu);
        // The buffer's usage mode follows the choice just made, so it is read before the second
        // PrepareSkin decides again without the flag.
        EXPECT_EQ(renderer.GetOutputBuffer()->usageMode, item.gpu ? 3 : 2);
        // PrepareSkin hands its info to the caller, so both results of an iteration are deleted
        // here.
        DeleteSkinMeshInfo(info);
        SkinMeshInfo* unallowed = renderer.PrepareSkin(0, nullptr);
        EXPECT_FALSE(unallowed->gpuSkinning) << "without the flag no renderer is skinned on the GPU";
        DeleteSkinMeshInfo(unallowed);
    }
}

TEST_F(SkinnedMeshRendererTest, AllRenderersOnTheGPUStillHandTheDeviceAnEmptyJobArray)
{
    AllowGPUSkinning();
    Mesh* mesh = MakeSkinnedMesh();
    for (int32_t index = 0; index < 2; ++index)
    {
        SkinnedMeshRenderer& renderer = NewRenderer(mesh, 2);
        SetBones(renderer, {&NewTransform({0, 0, 0}), &NewTransform({0, 0, 0})});
        renderer.RendererBecameVisible();
    }
    RunFrameStep();
    // One call with a count of 0, which differs from the empty list seen when no renderer is
    // listed: there the device is not called at all.
    EXPECT_THAT(device->executeCounts, ElementsAre(0));
    // The fields are vertices, bones per vertex and the last flag, so "gpu 4 2 1" is four vertices
    // with the quality of 2 given above, in the final skinning of the step.
    EXPECT_THAT(device->gpuSkins, ElementsAre("gpu 4 2 0", "gpu 4 2 1")) << "the last is told so";
    // One pose upload per renderer, each with the mesh's two bones.
    EXPECT_THAT(device->poseUploads, ElementsAre(2, 2));
    EXPECT_EQ(device->frameStats.skinnedMeshes, 2);
    // Two renderers of four vertices each give 8.
    EXPECT_EQ(device->frameStats.skinnedVertices, 8);
}

TEST_F(SkinnedMeshRendererTest, ExplicitBonesDeformTheDrawnOutputAndMissingBonesLeaveItUndeformed)
{
    Mesh* mesh = MakeSkinnedMesh();
    SkinnedMeshRenderer& bent = NewRenderer(mesh);
    SetBones(bent, {&NewTransform({0, 0, 0}), &NewTransform({0, 5, 0})});
    // No visibility call or frame step comes before this, so the draw itself has to prepare and
    // run the deformation. Bone 1 stands at y = 5 and the bind poses are the identity, so vertices
    // 2 and 3 rise by 5 while 0 and 1 stay.
    bent.Render(0, VertexInputMap{});
    EXPECT_THAT(OutputPositions(bent, *mesh),
                ElementsAre(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 5, 0), Vector3f(3, 5, 0)));
    EXPECT_THAT(device->drawnStream0, ElementsAre(bent.GetOutputBuffer())) << "stream 0 is the output";
    EXPECT_FALSE(bent.HasPendingDeformation()) << "the draw waited for its job";

    SkinnedMeshRenderer& loose = NewRenderer(mesh);
    loose.Render(0, VertexInputMap{});
    EXPECT_THAT(OutputPositions(loose, *mesh),
                ElementsAre(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(3, 0, 0)))
        << "no bones and no animator: drawn undeformed";

    ConsoleCapture console;
    SkinnedMeshRenderer& shortOfBones = NewRenderer(mesh);
    // One bone for two bind poses. Unlike having no bones at all, which draws the mesh as it is,
    // this makes the preparation give null and the draw do nothing.
    SetBones(shortOfBones, {&NewTransform({0, 0, 0})});
    EXPECT_EQ(shortOfBones.PrepareSkin(0, nullptr), nullptr);
    shortOfBones.Render(0, VertexInputMap{});
    // The two entries come from the draws of the earlier renderers; this one adds none.
    EXPECT_EQ(device->drawnStream0.size(), 2u) << "fewer bones than bind poses: nothing drawn";
    // A short bone list is passed over without a message, in contrast to a bone index outside the
    // bind poses, which is reported.
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(SkinnedMeshRendererTest, EveryFrameDeformsWithTheBonesOfThatFrame)
{
    // The renderer's device request carries a new record each frame once the last one is released.
    Mesh* mesh = MakeSkinnedMesh();
    SkinnedMeshRenderer& renderer = NewRenderer(mesh);
    Transform& moving = NewTransform({0, 0, 0});
    SetBones(renderer, {&NewTransform({0, 0, 0}), &moving});
    renderer.RendererBecameVisible();
    // Consecutive heights differ and one is negative, so output left over from the previous frame,
    // or heights added up over frames, would fail the comparison.
    for (const float height : {5.0f, -2.0f, 7.0f})
    {
        SCOPED_TRACE(height);
        moving.SetPosition({0, height, 0});
        RunFrameStep();
        EXPECT_TRUE(renderer.HasPendingDeformation());
        // Finishes the deformation before the bytes are read, and frees the request for the next
        // frame's record.
        renderer.ReleasePendingDeformation();
        EXPECT_FALSE(renderer.HasPendingDeformation());
        EXPECT_THAT(OutputPositions(renderer, *mesh),
                    ElementsAre(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, height, 0),
                                Vector3f(3, height, 0)));
    }
}

TEST_F(SkinnedMeshRendererTest, ABoneIndexAtTheBindPoseCountIsReportedAtEachPreparation)
{
    Mesh* mesh = MakeSkinnedMesh();
    // Zeroed influences bind all four vertices to bone 0; the loop then gives each its full
    // weight.
    BoneInfluence skin[4] = {};
    for (BoneInfluence& influence : skin)
        influence.weight[0] = 1.0f;
    // With two bind poses the valid indices are 0 and 1, so 2 is the first one out of range. A
    // single bad vertex is enough to refuse the whole mesh.
    skin[3].boneIndex[0] = 2;
    // The mesh accepts the weights as given; the index is checked only when a renderer prepares
    // its skin.
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));
    SkinnedMeshRenderer& renderer = NewRenderer(mesh);
    SetBones(renderer, {&NewTransform({0, 0, 0}), &NewTransform({0, 0, 0})});
    ConsoleCapture console;
    EXPECT_EQ(renderer.PrepareSkin(0, nullptr), nullptr);
    // Repeated on purpose: a failed preparation must report again instead of staying quiet after
    // the first time.
    EXPECT_EQ(renderer.PrepareSkin(0, nullptr), nullptr);
    int32_t reports = 0;
    for (const ConsoleCapture::Line& line : console.Texts())
        reports += line.text.find(kBonesDoNotMatch) != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 2);
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsGrowToTheChannelCountAndRefuseOtherIndices)
{
    SkinnedMeshRenderer& renderer = NewRenderer(MakeSkinnedMesh(5));
    // The first write to index 3 makes room for all five channels, so indices 0 to 2 and 4 can be
    // read as 0.
    renderer.SetBlendShapeWeight(3, 0.5f);
    std::vector<float> weights;
    for (uint32_t index = 0; index < 5; ++index)
        weights.push_back(renderer.GetBlendShapeWeight(index));
    EXPECT_THAT(weights, ElementsAre(0.0f, 0.0f, 0.0f, 0.5f, 0.0f));
    // Reading past the channels gives 0.
    EXPECT_EQ(renderer.GetBlendShapeWeight(7), 0.0f);
    ConsoleCapture console;
    // Index 5 equals the channel count and is therefore the first one refused.
    renderer.SetBlendShapeWeight(5, 1.0f);
    EXPECT_TRUE(console.Contains("Array index (5) is out of bounds (size=5)"));
}

TEST_F(SkinnedMeshRendererTest, UpdateWhenOffscreenBoundsFollowTheBonesAndCachedBoundsOnlyMove)
{
    Mesh* mesh = MakeSkinnedMesh();
    Transform& first = NewTransform({0, 0, 0});
    Transform& second = NewTransform({0, 0, 0});
    SkinnedMeshRenderer& following = NewRenderer(mesh);
    SetBones(following, {&first, &second});
    following.SetUpdateWhenOffscreen(true);
    SkinnedMeshRenderer& cached = NewRenderer(mesh);
    SetBones(cached, {&first, &second});

    // Both bones are at the origin, so the bounds end at the quad's last vertex, x = 3. The cached
    // renderer has to be asked now, before the bone moves, because this call fills its cache.
    EXPECT_EQ(following.UpdateTransformInfo().worldAABB.GetMax(), Vector3f(3, 0, 0));
    EXPECT_EQ(cached.UpdateTransformInfo().worldAABB.GetMax(), Vector3f(3, 0, 0));
    EXPECT_FALSE(cached.IsBoundsCacheDirty());
    // Only the bone of vertices 2 and 3 moves. The following renderer's maximum rises to y = 4,
    // while the cached one keeps the bounds of the old pose.
    second.SetPosition(Vector3f(0, 4, 0));
    EXPECT_EQ(following.UpdateTransformInfo().worldAABB.GetMax(), Vector3f(3, 4, 0));
    EXPECT_EQ(cached.UpdateTransformInfo().worldAABB.GetMax(), Vector3f(3, 0, 0)) << "computed once";
    // The cached bounds are kept relative to the root, so moving the root by 10 carries the
    // maximum from 3 to 13 without computing from the bones again.
    cached.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(10, 0, 0));
    EXPECT_EQ(cached.UpdateTransformInfo().worldAABB.GetMax(), Vector3f(13, 0, 0)) << "moved with the root";
}

TEST_F(SkinnedMeshRendererTest, AScaledRootGivesAMatrixWithoutScaleAndTheTypeOfItsMirrorAndBones)
{
    struct Case
    {
        Vector3f scale;
        int32_t quality;
        int32_t type;
    };
    // More than one bone per vertex adds 2, with 2 and 4 bones giving the same, and a mirrored
    // scale adds 4. So {-1, 2, 3} with four bones gives 4 + 2 = 6, and the unmirrored, non-uniform
    // scale with one bone stays at 0.
    const Case cases[] = {
        {{1, 2, 3}, 1, 0},
        {{1, 2, 3}, 2, 2},
        {{-1, 2, 3}, 1, 4},
        {{-1, 2, 3}, 4, 6},
    };
    Mesh* mesh = MakeSkinnedMesh();
    for (const Case& item : cases)
    {
        SkinnedMeshRenderer& renderer = NewRenderer(mesh, item.quality);
        Transform& root = *renderer.GetGameObject()->GetTransformComponent();
        root.SetLocalScale(item.scale);
        root.SetPosition(Vector3f(1, 2, 3));
        const TransformInfo& info = renderer.UpdateTransformInfo();
        EXPECT_EQ(info.transformType, item.type);
        // Only the position is expected: neither the scale nor its mirror may show in the matrix,
        // which is why the type has to carry the mirror.
        Matrix4x4f expected;
        expected.SetTranslation(Vector3f(1, 2, 3));
        for (int32_t element = 0; element < 16; ++element)
            EXPECT_EQ(info.worldMatrix.m_Data[element], expected.m_Data[element]);
    }
}

TEST_F(SkinnedMeshRendererTest, DestroyingOrEditingWithADeformationPendingWaitsForIt)
{
    CreateJobQueue();
    Mesh* mesh = MakeSkinnedMesh();
    SkinnedMeshRenderer& destroyed = NewRenderer(mesh);
    SetBones(destroyed, {&NewTransform({0, 0, 0}), &NewTransform({0, 1, 0})});
    destroyed.RendererBecameVisible();
    SkinnedMeshRenderer& edited = NewRenderer(mesh);
    SetBones(edited, {&NewTransform({0, 0, 0}), &NewTransform({0, 1, 0})});
    edited.RendererBecameVisible();
    RunFrameStep();
    EXPECT_TRUE(destroyed.HasPendingDeformation());
    // The renderer is gone after this call, so the reference must not be used again; its pending
    // deformation has to be finished inside the destruction.
    DestroyObjectByInstanceID(destroyed.GetInstanceID());

    EXPECT_TRUE(edited.HasPendingDeformation());
    const std::vector<Vector3f> moved(4, Vector3f(7, 7, 7));
    // Replaces the vertices that the pending deformation reads from, so the edit must not disturb
    // a job still running on them.
    mesh->SetVertices(moved.data(), 4);
    edited.SetSharedMesh(nullptr);
    EXPECT_FALSE(edited.HasPendingDeformation());
    // One ended write for each of the two renderers, so the destroyed one closed its output buffer
    // too.
    EXPECT_EQ(device->writesEnded, 2);
    DestroyJobQueue();
}

namespace
{
// The animator stand-in under its real ID.
class Animator : public Component
{
    OXLEN_CLASS_WITH_ID(Animator, Component, ClassID::Animator, false)

public:
    using Component::Component;
};

// An animation module whose skeleton index of a name hash is the hash itself, whose evaluation job is a job
// the test schedules, and whose skin matrices move bone i up by its skeleton index; it notes whether the
// evaluation had finished when the matrices were made. It registers no custom bindings.
class TestAnimation final : public IAnimation
{
public:
    bool GetSkeletonIndices(Component&, const uint32_t* hashes, size_t count, uint16_t* indices) override
    {
        // Keeps the low 16 bits of each hash, so the tests have to use hashes below 65536 to get
        // the same number back.
        for (size_t index = 0; index < count; ++index)
            indices[index] = static_cast<uint16_t>(hashes[index]);
        return true;
    }
    void RegisterBinding(int32_t, int32_t, IAnimationBinding*) override {}
    // Returned by reference so that the renderer can wait on the evaluation and then put its own
    // bone job in the same place.
    JobWaitHandle& GetAnimatorJobFence(Component&) override { return fence; }
    void CalculateSkinMatrices(const AnimatorSkinJobData& data) override
    {
        // Sampled when the matrices are made; a bone job that did not wait for the evaluation
        // would note false here.
        afterEvaluation = evaluated.load();
        for (int32_t bone = 0; bone < data.boneCount; ++bone)
            data.output[bone].SetTranslation(Vector3f(0, static_cast<float>(data.skeletonIndices[bone]), 0));
    }
    void UnregisterBinding(int32_t, int32_t) override {}

    JobWaitHandle fence;
    // Atomic because the evaluation job sets it while another job may read it.
    std::atomic<bool> evaluated{false};
    // A plain bool, so the test reads it only after waiting for a job scheduled behind the bone
    // job.
    bool afterEvaluation = false;
};

void Evaluate(void* animation)
{
    // Holds the evaluation back long enough for the frame step to schedule the bone job meanwhile,
    // so a missing dependency would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    static_cast<TestAnimation*>(animation)->evaluated = true;
}

// Only marks that the job ran; that it ran after others follows from the fence it is scheduled
// behind.
void NoteEvaluated(void* seen)
{
    *static_cast<bool*>(seen) = true;
}

class SkinnedMeshAnimatorTest : public SkinnedMeshRendererTest
{
protected:
    void RegisterClasses() override
    {
        // The base call has to stay, as it registers the renderer and mesh classes; the animator
        // is added to them.
        SkinnedMeshRendererTest::RegisterClasses();
        RegisterClassOf<Animator>();
    }
};
} // namespace

TEST_F(SkinnedMeshAnimatorTest, AnAnimatorsBonesComeFromAJobAfterItsEvaluationThatReplacesItsFence)
{
    CreateJobQueue();
    TestAnimation animation;
    SetVantorAnimation(&animation);
    Mesh* mesh = MakeSkinnedMesh();
    // Replaces the hashes 0 and 1, so both bones move and a result taken from bone numbers instead
    // of skeleton indices would differ.
    const uint32_t hashes[] = {3, 6};
    mesh->SetBoneNameHashes(hashes, 2);
    // No explicit bones are set, so the pose has to come from the animator on the same game
    // object.
    SkinnedMeshRenderer& renderer = NewRenderer(mesh);
    auto* animator = Produce<Animator>();
    renderer.GetGameObject()->AddComponentInternal(animator);
    renderer.RendererBecameVisible();

    // The evaluation must be in the fence before the frame step, since that is where the bone job
    // picks up what to wait for.
    ScheduleSingleJob(animation.fence, &Evaluate, &animation);
    RunFrameStep();
    EXPECT_TRUE(renderer.HasAnimatorBinding());
    EXPECT_FALSE(renderer.GetBoneJobFence().IsEmpty());
    bool seen = false;
    JobWaitHandle later;
    // Waits on whatever the fence holds now. With the bone job in it, the wait on this later job
    // also covers the skin matrices, which makes afterEvaluation ready to read.
    ScheduleSingleJobAfter(later, &NoteEvaluated, &seen, animation.fence);
    WaitForJobGroup(later);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(animation.afterEvaluation) << "the bone job ran after the evaluation";
    renderer.Render(0, VertexInputMap{});
    // Bone 0 has skeleton index 3 and bone 1 has 6, so vertices 0 and 1 rise by 3 and vertices 2
    // and 3 by 6.
    EXPECT_THAT(OutputPositions(renderer, *mesh),
                ElementsAre(Vector3f(0, 3, 0), Vector3f(1, 3, 0), Vector3f(2, 6, 0), Vector3f(3, 6, 0)));

    DestroyObjectByInstanceID(animator->GetInstanceID());
    EXPECT_FALSE(renderer.HasAnimatorBinding()) << "a destroyed animator is forgotten";
    // Called with the binding already gone, so clearing twice has to be harmless.
    renderer.ClearAnimatorBinding();
    // The module is a local of this test, so the global pointer to it is reset before it goes out
    // of scope.
    SetVantorAnimation(nullptr);
    DestroyJobQueue();
}

namespace
{
// A physics module that notes the skinned vertices each cloth gets ("<vertices> <stride> <normals> <new>",
// with the first vertex's x) and answers a fixed world box.
class ClothPhysics final : public MeshPhysicsModuleDouble
{
public:
    PhysicsCollisionMesh* CreateMeshFromBakedData(bool, const void*, size_t) override { return nullptr; }
    PhysicsCollisionMesh* CreateMeshFromMesh(Mesh&, bool, const Matrix4x4f&, uint32_t) override
    {
        return nullptr;
    }
    void ReleaseTriangleMesh(PhysicsCollisionMesh*) override {}
    void ReleaseConvexMesh(PhysicsCollisionMesh*) override {}
    void SetClothSkinnedVertices(PhysicsCloth&, const void* vertices, const void* normals, const void*,
                                 int32_t stride, int32_t vertexCount, bool newMesh) override
    {
        Vector3f first;
        std::memcpy(&first, vertices, sizeof(first));
        // The x is cut to a whole number, so tests should place the first vertex at whole
        // positions.
        calls.push_back(std::to_string(vertexCount) + " " + std::to_string(stride) + " " +
                        (normals != nullptr ? "normals" : "none") + " " + (newMesh ? "new" : "frame") + " " +
                        std::to_string(static_cast<int32_t>(first.x)));
    }
    AABB GetClothWorldBounds(const PhysicsCloth&) override
    {
        // A box centred at x = 5, while the quad's own centre lies at 1.5, so bounds taken from
        // the cloth can be told from those of the mesh.
        return AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    }

    std::vector<std::string> calls;
};
} // namespace

TEST_F(SkinnedMeshRendererTest, AClothRendererIsSkinnedByThePhysicsStepOnlyAndGetsItsBoundsFromTheCloth)
{
    ClothPhysics physics;
    SetPhysicsModule(&physics);
    // Only its address serves as the cloth; the module double never reads through the reference.
    int32_t clothStandIn = 0;
    Mesh* mesh = MakeSkinnedMesh();
    SkinnedMeshRenderer& renderer = NewRenderer(nullptr);
    renderer.SetCloth(reinterpret_cast<PhysicsCloth*>(&clothStandIn));
    // The cloth is set before the mesh and the bones come after, so this call hands over the new
    // mesh while its vertices are still undeformed.
    renderer.SetSharedMesh(mesh);
    SetBones(renderer, {&NewTransform({2, 0, 0}), &NewTransform({0, 0, 0})});
    renderer.RendererBecameVisible();

    RunFrameStep();
    EXPECT_TRUE(device->executeCounts.empty()) << "the rendering step leaves cloth renderers to the physics";
    dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &prepared);
    ASSERT_EQ(prepared.size(), 1u);
    // Stride 24 is a position and a normal of 12 bytes each. The first x is 0 before the bones are
    // known and 2 once bone 0 at x = 2 moves vertex 0. Exactly two entries also show that the
    // rendering step handed the cloth nothing.
    EXPECT_THAT(physics.calls, ElementsAre("4 24 normals new 0", "4 24 normals frame 2"))
        << "the new mesh at once with its bones unknown, then each physics step";

    SkinnedMeshRenderer::UploadClothVertices(prepared.data(), prepared.size());
    const std::vector<Vector3f> uploaded = OutputPositions(renderer, *mesh);
    EXPECT_EQ(uploaded[0], Vector3f(2, 0, 0));
    EXPECT_EQ(renderer.GetLocalBounds().m_Center, Vector3f(5, 0, 0));
    EXPECT_FALSE(renderer.IsBoundsCacheDirty());
    // The cloth is detached while the module is still set, and the module, a local, is unset
    // before it goes out of scope.
    renderer.SetCloth(nullptr);
    SetPhysicsModule(nullptr);
}

TEST_F(SkinnedMeshRendererTest, TwoHundredRenderersSkinTheSameBytesOverThreeHundredFramesWithEveryWorkerCount)
{
    Mesh* mesh = MakeSkinnedMesh();
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<Transform*> movingBones;
    for (int32_t index = 0; index < 200; ++index)
    {
        SkinnedMeshRenderer& renderer = NewRenderer(mesh);
        Transform& moving = NewTransform({0, 0, 0});
        // The fixed bone stands at x = index, so no two renderers have the same output and a
        // mix-up between them changes the bytes.
        SetBones(renderer, {&NewTransform({static_cast<float>(index), 0, 0}), &moving});
        renderer.RendererBecameVisible();
        renderers.push_back(&renderer);
        movingBones.push_back(&moving);
    }
    // Each frame turns and moves every second bone; the output bytes of every 30th frame are kept.
    const auto skinFrames = [&]
    {
        std::vector<uint8_t> outputs;
        for (int32_t frame = 0; frame < 300; ++frame)
        {
            for (size_t index = 0; index < movingBones.size(); ++index)
            {
                // Depends on frame and index alone, so each run of the lambda repeats the same
                // poses although the renderers are shared by the runs. Frame 30 and index 10 give
                // 1.5 + 1 = 2.5.
                const float angle = 0.05f * static_cast<float>(frame) + 0.1f * static_cast<float>(index);
                movingBones[index]->SetPosition(
                    {static_cast<float>(index), std::sin(angle), std::cos(angle)});
                movingBones[index]->SetRotation(
                    Quaternionf(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)));
            }
            RunFrameStep();
            for (SkinnedMeshRenderer* renderer : renderers)
            {
                // Releasing the deformation waits for its job.
                renderer->ReleasePendingDeformation();
                // Frames 0, 30 and so on up to 270 are kept, which makes ten. The release above
                // runs in the other frames too, so no deformation is carried into the next step.
                if (frame % 30 == 0)
                {
                    const std::vector<uint8_t>& bytes = device->contents.at(renderer->GetOutputBuffer());
                    outputs.insert(outputs.end(), bytes.begin(), bytes.end());
                }
            }
        }
        return outputs;
    };
    // The run without a job queue is the reference that the runs with workers are held to.
    const std::vector<uint8_t> alone = WithJobWorkers(kWithoutJobQueue, skinFrames);
    // Ten kept frames, each different from the one before.
    ASSERT_EQ(alone.size() % 10, 0u);
    const size_t frameBytes = alone.size() / 10;
    ASSERT_GT(frameBytes, 0u);
    // Compares the first kept frame with the second, since equal bytes across worker counts would
    // prove little if the output did not change at all.
    EXPECT_FALSE(std::equal(alone.begin(), alone.begin() + frameBytes, alone.begin() + frameBytes));
    for (const int32_t workers : kJobWorkerCounts)
    {
        SCOPED_TRACE(workers);
        // Compares bytes without a tolerance: splitting the work differently may not change even
        // the last bit of a float, nor the order of the renderers' outputs.
        EXPECT_TRUE(WithJobWorkers(workers, skinFrames) == alone);
    }
}
