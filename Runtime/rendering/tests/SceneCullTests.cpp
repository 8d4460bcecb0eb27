/*
 * Runs a cull over the renderer scene from registration to the visibility messages, and follows a
 * property block from its creation to its release. Both tests lean on the fixture's scene and its
 * recording shader services.
 */
#include "CullingFixture.h"
#include "RendererFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
TEST_F(RendererTest, ACullOfTheRendererSceneTellsTheVisibleRenderersAndTheirListeners)
{
    TestRenderer* near = NewRegisteredRenderer(Vector3f(1.0f, 0.0f, 0.0f));
    TestRenderer* far = NewRegisteredRenderer(Vector3f(50.0f, 0.0f, 0.0f));
    VisibilityListener& listener = ListenTo(*near);
    // Registration is queued, so the flush has to come before the scene handle is used as an index
    // into the nodes.
    Renderer::FlushPendingSceneUpdates(true);
    // The listener's wish reaches the node through the game object's message mask.
    ASSERT_EQ(Scene().GetNodes()[near->GetSceneHandle()].wantsWillRender, 1);

    CullResults results;
    SetBoxFrustum(results.parameters);
    SetCullingRendererLists(results.parameters, Scene(), nullptr);
    results.AllocateVisibleLists();
    CullScene(nullptr, results);
    // The results may be read only after the cull's jobs have finished.
    results.WaitForJobs();

    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible", "OnWillRenderObject"));
    ASSERT_EQ(results.visibleNodes.size(), 1u);
    EXPECT_EQ(results.visibleNodes[0].renderer, near);
    EXPECT_TRUE(near->IsVisible());
    EXPECT_FALSE(far->IsVisible());
}

TEST_F(RendererTest, APropertyBlockIsMadeOnceUnderTheRenderersLabelAndFreedWithIt)
{
    TestRenderer* renderer = NewRenderer();
    MaterialPropertyBlock* block = renderer->GetOrCreatePropertyBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(renderer->GetOrCreatePropertyBlock(), block);
    EXPECT_EQ(renderer->GetCustomProperties(), block);
    // Two requests, yet one label is logged: the second returned the existing block.
    EXPECT_THAT(shaders.blockLabels, ElementsAre(renderer->GetMemoryLabel()));

    renderer->ClearPropertyBlock();
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
    renderer->GetOrCreatePropertyBlock();
    DestroyObjectImmediate(renderer, false);
    // Block 0 went with the explicit clear, block 1 with the renderer's destruction.
    EXPECT_THAT(shaders.calls, ElementsAre("DestroyPropertyBlock 0", "DestroyPropertyBlock 1"));
}
} // namespace
