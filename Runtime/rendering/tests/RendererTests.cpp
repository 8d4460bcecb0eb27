/*
 * Follows a renderer from its defaults through registration in the scene, visibility, materials
 * and static batching to its bounds. Registration is deferred: activation only queues the
 * renderer, and FlushPendingSceneUpdates creates its scene node, whereas disabling removes the
 * node at once. The renderer and its node keep separate dirty marks, cleared by reading the bounds
 * and by UpdateDirtyBounds, so tests settle these marks before checking what sets them again. The
 * renderer tests start from one of the fixture's three stages: a renderer alone, one on a game
 * object, or one already flushed into the scene.
 */
#include "RendererFixture.h"

#include "Runtime/rendering/renderer/RendererBounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
TEST(RendererSortingKey, PacksLayerValueAndOrderInUnsignedOrder)
{
    struct Case
    {
        int16_t layerValue;
        int16_t order;
        uint32_t key;
    };
    // Each half is shifted by 32768 so that negative values sort below positive ones when the key
    // is compared unsigned. Layer -1 becomes 0x7FFF and 0 becomes 0x8000; order -32768 becomes 0
    // and 32767 becomes 0xFFFF.
    for (const Case& c : {Case{0, 0, 0x80008000u}, Case{-1, 0, 0x7FFF8000u}, Case{0, -32768, 0x80000000u},
                          Case{1, 32767, 0x8001FFFFu}})
        EXPECT_EQ(BaseRenderer::ComputeSortingKey(c.layerValue, c.order), c.key)
            << c.layerValue << " " << c.order;
}

TEST_F(RendererTest, ANewRendererHasTheBaseDefaults)
{
    TestRenderer* renderer = NewRenderer();
    EXPECT_EQ(renderer->GetRendererType(), kRendererMesh);
    EXPECT_EQ(renderer->GetLightmapIndex(), BaseRenderer::kNoLightmap);
    EXPECT_FALSE(renderer->IsLightmapped());
    EXPECT_EQ(renderer->GetLightProbeUsage(), 1);
    EXPECT_EQ(renderer->GetReflectionProbeUsage(), 1);
    EXPECT_EQ(renderer->GetSortingKey(), BaseRenderer::kDefaultSortingKey);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    // Both marks start set, so the first read of the bounds has to compute them.
    EXPECT_TRUE(renderer->IsTransformDirty());
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_EQ(renderer->GetMaterialCount(), 0);

    // 65534 counts as not lightmapped too, just like kNoLightmap; an ordinary index such as 3 does
    // count.
    renderer->SetLightmapIndex(65534);
    EXPECT_FALSE(renderer->IsLightmapped());
    renderer->SetLightmapIndex(3);
    EXPECT_TRUE(renderer->IsLightmapped());
}

TEST_F(RendererTest, AwakeRecomputesTheSortingKeyFromTheOrder)
{
    TestRenderer* renderer = NewRenderer();
    renderer->SetSortingOrder(-32768);
    // Setting the order stores it but leaves the key alone; the key follows only when the renderer
    // awakes.
    EXPECT_EQ(renderer->GetSortingKey(), BaseRenderer::kDefaultSortingKey);
    renderer->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(renderer->GetSortingKey(), 0x80000000u);
}

TEST_F(RendererTest, AnAwakeRendererOnAnActiveObjectIsRegisteredAtTheFlush)
{
    TestRenderer* renderer = NewRendererObject(Vector3f(5.0f, 0.0f, 0.0f));
    EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);

    Renderer::FlushPendingSceneUpdates(true);
    // The handle is the node's index, 0 for the first renderer. The lines below index the scene's
    // arrays with it, hence the assertion.
    ASSERT_EQ(renderer->GetSceneHandle(), 0);
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
    EXPECT_EQ(Scene().GetNodes()[0].renderer, renderer);
    // The local box is centred on the origin, so the world centre is simply the object's position.
    EXPECT_EQ(Scene().GetBounds()[0].m_Center, Vector3f(5.0f, 0.0f, 0.0f));
}

TEST_F(RendererTest, DisablingAVisibleRendererRemovesItAtOnceAndReportsInvisibleTwice)
{
    TestRenderer* renderer = NewRegisteredRenderer();
    // The listeners must be in place before the culling result, or the change to visible would go
    // unnoticed.
    VisibilityListener& listener = ListenTo(*renderer);
    std::vector<int32_t>& codes = RecordEvents(*renderer);
    // 0 is the index of the only node, and being listed makes its renderer visible.
    CullSees({0});
    EXPECT_TRUE(renderer->IsVisible());

    renderer->SetEnabled(false);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(Scene().GetNodeCount(), 0u);
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible", "OnBecameInvisible"));
    // Code 0 tells of becoming visible and code 1 of becoming invisible. The event listeners hear
    // the latter twice, the game object's components only once.
    EXPECT_THAT(codes, ElementsAre(0, 1, 1));
}

TEST_F(RendererTest, EnablingUnderAnInactiveObjectQueuesNothingUntilTheObjectIsActivated)
{
    TestRenderer* renderer = NewRendererObject(Vector3f(), false);
    // Switching off first makes the next call a real change, so it is the inactive object that
    // keeps the queue empty.
    renderer->SetEnabled(false);
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());

    renderer->GetGameObject()->Activate();
    EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_NE(renderer->GetSceneHandle(), kInvalidSceneHandle);
}

TEST_F(RendererTest, SettingTheCurrentMaterialCountMarksNothing)
{
    TestRenderer* renderer = NewRegisteredRenderer();
    renderer->SetMaterialCount(2);
    // Reading the bounds clears the renderer's mark and the update clears the node's; without both
    // steps the checks below could not tell an old mark from a new one.
    renderer->GetWorldAABB();
    Scene().UpdateDirtyBounds();

    renderer->SetMaterialCount(2);
    EXPECT_FALSE(renderer->IsBoundsDirty());
    EXPECT_EQ(Scene().GetNodes()[0].dirty, 0);

    renderer->SetMaterialCount(3);
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_EQ(Scene().GetNodes()[0].dirty, 1);
    // A slot gained by growing holds material 0.
    EXPECT_EQ(renderer->GetMaterialID(2), 0);
}

TEST_F(RendererTest, SubsetIndicesStartAsTheIdentityAndFollowTheMaterialCount)
{
    TestRenderer* renderer = NewRenderer();
    renderer->SetMaterialCount(3);
    // With no table stored, a slot's subset index is the slot itself.
    EXPECT_EQ(renderer->GetSubsetIndex(2), 2);
    renderer->GetWorldAABB();

    // Slot 5 does not exist, so the 9 is stored nowhere, but the call still creates the identity
    // table and marks the bounds.
    renderer->SetSubsetIndex(5, 9);
    EXPECT_THAT(renderer->GetSubsetIndices(), ElementsAre(0u, 1u, 2u));
    EXPECT_TRUE(renderer->IsBoundsDirty());
    renderer->SetSubsetIndex(1, 7);
    renderer->SetMaterialCount(4);
    // Growing keeps the edited 7 and continues with the identity, 3 for the new slot.
    EXPECT_THAT(renderer->GetSubsetIndices(), ElementsAre(0u, 7u, 2u, 3u));
    renderer->ClearSubsetIndices();
    EXPECT_TRUE(renderer->GetSubsetIndices().empty());
}

TEST_F(RendererTest, TheRenderTransformFollowsTheStaticBatchTable)
{
    TestRenderer* renderer = NewRendererObject(Vector3f(2.0f, 0.0f, 0.0f));
    Transform* root = NewRendererObject(Vector3f(0.0f, 4.0f, 0.0f))->GetGameObject()->GetTransformComponent();
    Transform* own = renderer->GetGameObject()->GetTransformComponent();

    // Without a table the root is ignored.
    renderer->SetStaticBatchRoot(root->GetInstanceID());
    EXPECT_EQ(renderer->GetRenderTransform(), own);

    renderer->SetMaterialCount(1);
    // The value is what slot 0 would give anyway; what matters is that a table now exists, which
    // makes the root count.
    renderer->SetSubsetIndex(0, 0);
    EXPECT_EQ(renderer->GetRenderTransform(), root);

    // A root that does not resolve draws with the shared identity transform.
    renderer->SetStaticBatchRoot(0);
    ASSERT_NE(Renderer::GetSharedIdentityTransform(), nullptr);
    EXPECT_EQ(renderer->GetRenderTransform(), Renderer::GetSharedIdentityTransform());
    // The object stands at x = 2, but under the identity transform its box stays at the origin.
    EXPECT_EQ(renderer->GetWorldAABB().m_Center, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Renderer::GetSharedIdentityTransform()->GetGameObject()->GetHideFlags(), 61u);
    EXPECT_EQ(Renderer::GetSharedIdentityTransform()->GetMemoryLabel(), kMemBaseObject);
}

TEST_F(RendererTest, InstantiatedMaterialsAreStoredInTheirSlot)
{
    TestRenderer* renderer = NewRenderer();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(5, 0);

    EXPECT_EQ(renderer->GetInstantiatedMaterial(0), 5 + FakeShaderServices::kInstanceOffset);
    // The instance replaces the original in its slot, so later reads of the slot see 1005 instead
    // of 5.
    EXPECT_EQ(renderer->GetMaterialID(0), 5 + FakeShaderServices::kInstanceOffset);
    // Already the renderer's own instance: returned as it is.
    EXPECT_EQ(renderer->GetInstantiatedMaterial(0), 5 + FakeShaderServices::kInstanceOffset);

    // Past the last slot: an instance of the "Standard" material, the slots grown to hold it.
    EXPECT_EQ(renderer->GetInstantiatedMaterial(2),
              shaders.standardMaterial + FakeShaderServices::kInstanceOffset);
    EXPECT_EQ(renderer->GetMaterialCount(), 3);
    EXPECT_EQ(renderer->GetMaterialID(1), 0);
    // The second call reaches the service as well, with 1005; it is the service that gives an
    // existing instance back unchanged.
    EXPECT_THAT(shaders.calls, ElementsAre("Instantiate 5", "Instantiate 1005", "Instantiate 77"));
}

TEST_F(RendererTest, TheTransformAndLayerMessagesReachTheSceneNode)
{
    TestRenderer* renderer = NewRegisteredRenderer();
    Scene().UpdateDirtyBounds();
    // Moving the object only marks renderer and node; the node's bounds change at the next update.
    renderer->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(renderer->IsTransformDirty());
    EXPECT_EQ(Scene().GetNodes()[0].dirty, 1);
    Scene().UpdateDirtyBounds();
    EXPECT_EQ(Scene().GetBounds()[0].m_Center, Vector3f(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Scene().GetNodes()[0].dirty, 0);

    renderer->GetGameObject()->SetLayer(9);
    // The layer is written to the node straight away, with no update in between.
    EXPECT_EQ(Scene().GetNodes()[0].layer, 9);
}

TEST_F(RendererTest, RendererBoundsOfAGameObject)
{
    GameObject* bare = Produce<GameObject>();
    bare->Reset();
    // Starts away from zero so that the checks can see a failed query reset the box.
    AABB box(Vector3f(1.0f, 1.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(GetRendererWorldBounds(*bare, box));
    EXPECT_EQ(box.m_Center, Vector3f());
    EXPECT_EQ(box.m_Extent, Vector3f());
    EXPECT_FALSE(GetRendererLocalBounds(*bare, box));

    TestRenderer* renderer = NewRendererObject(Vector3f(4.0f, 0.0f, 0.0f));
    GameObject& gameObject = *renderer->GetGameObject();
    renderer->localBounds = AABB(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(GetRendererWorldBounds(gameObject, box));
    // The position (4, 0, 0) plus the local centre (0, 1, 0).
    EXPECT_EQ(box.m_Center, Vector3f(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(GetRendererWorldBounds(gameObject).m_Extent, Vector3f(2.0f, 1.0f, 1.0f));

    renderer->SetBoundsDirty();
    // Asking for the local bounds brings the renderer up to date first, which clears both marks.
    EXPECT_TRUE(GetRendererLocalBounds(gameObject, box));
    EXPECT_FALSE(renderer->IsTransformDirty());
    EXPECT_FALSE(renderer->IsBoundsDirty());
    EXPECT_EQ(box.m_Center, Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(box.m_Extent, Vector3f(2.0f, 1.0f, 1.0f));

    // A flat renderer has no bounds.
    renderer->localBounds = AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f());
    // localBounds is only copied in when the bounds are recomputed, so without this mark the
    // former box would still be in use.
    renderer->SetBoundsDirty();
    EXPECT_FALSE(GetRendererWorldBounds(gameObject, box));
    EXPECT_FALSE(GetRendererLocalBounds(gameObject, box));
    // The box is zeroed, not filled with the flat box's centre at x = 1.
    EXPECT_EQ(box.m_Center, Vector3f());
}
} // namespace
