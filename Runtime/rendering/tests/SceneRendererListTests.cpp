/*
 * Exercises the scene's dense renderer arrays, in which a renderer's handle is the index of its
 * node and a removal fills the gap with the last node. Removals made while the scene is locked
 * wait in a list until the camera's end, and the tests follow handles, bounds, visibility and
 * dirty marks through those moves. Others cover when visibility messages are sent and how queued
 * renderers enter the scene through a flush. Since handles change on removal, tests hold on to
 * renderer pointers and read the handles anew.
 */
#include "RendererFixture.h"

#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Adds helpers whose numbers make moves readable: a renderer registered at index i also sits at x
// = i, so the list of x values tells which node ended up where.
class SceneRendererListTest : public RendererTest
{
protected:
    // Registered renderers at x = 0, 1, 2, ...
    std::vector<TestRenderer*> Register(int32_t count)
    {
        std::vector<TestRenderer*> renderers;
        for (int32_t i = 0; i < count; ++i)
            renderers.push_back(NewRegisteredRenderer(Vector3f(static_cast<float>(i), 0.0f, 0.0f)));
        return renderers;
    }

    // The x of each node's bounds, in node order.
    static std::vector<float> NodeXs()
    {
        std::vector<float> xs;
        for (size_t i = 0; i < Scene().GetNodeCount(); ++i)
            xs.push_back(Scene().GetBounds()[i].m_Center.x);
        return xs;
    }
};

TEST_F(SceneRendererListTest, RemovingTheLastNodeOnlyShortensTheArrays)
{
    std::vector<TestRenderer*> renderers = Register(3);
    // Node 2 is the last of three, so nothing has to move and the handles of the others stay
    // valid.
    EXPECT_EQ(Scene().RemoveRenderer(2), renderers[2]);
    EXPECT_THAT(NodeXs(), ElementsAre(0.0f, 1.0f));
    EXPECT_EQ(renderers[1]->GetSceneHandle(), 1);
}

TEST_F(SceneRendererListTest, RemovingANodeMovesTheLastOneIntoItsPlace)
{
    std::vector<TestRenderer*> renderers = Register(10);
    // Marks left from registration are served first, so the mark found at node 3 later stems from
    // the SetBoundsDirty call below.
    Scene().UpdateDirtyBounds();
    Scene().GetVisibility()[9] = SceneRendererList::kVisibleLastFrame;
    renderers[9]->SetBoundsDirty();

    // Of ten nodes, node 9 moves into slot 3. Its bounds, visibility and dirty mark live in
    // separate places and must all move along, and the renderer's own handle must change from 9 to
    // 3.
    EXPECT_EQ(Scene().RemoveRenderer(3), renderers[3]);
    EXPECT_EQ(Scene().GetNodeCount(), 9u);
    EXPECT_EQ(Scene().GetNodes()[3].renderer, renderers[9]);
    EXPECT_EQ(Scene().GetBounds()[3].m_Center.x, 9.0f);
    EXPECT_EQ(Scene().GetVisibility()[3], SceneRendererList::kVisibleLastFrame);
    EXPECT_EQ(Scene().GetNodes()[3].dirty, 1);
    EXPECT_EQ(renderers[9]->GetSceneHandle(), 3);

    // The moved node's dirty mark is served at its new place.
    renderers[9]->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(20.0f, 0.0f, 0.0f));
    Scene().UpdateDirtyBounds();
    EXPECT_EQ(Scene().GetBounds()[3].m_Center.x, 20.0f);
}

TEST_F(SceneRendererListTest, RemovalsWhileLockedWaitAndRunFromTheHighestHandleDown)
{
    std::vector<TestRenderer*> renderers = Register(10);
    Scene().LockRemovals(true);
    // A locked scene takes no new nodes either; the invalid handle tells the caller that the
    // renderer was not added.
    EXPECT_EQ(Scene().AddRenderer(*NewRenderer()), kInvalidSceneHandle);
    // The handles are given out of order on purpose. Each call returns its renderer at once,
    // although the node stays in place, marked as pending.
    for (int32_t handle : {2, 7, 5})
        EXPECT_EQ(Scene().RemoveRenderer(handle), renderers[handle]);
    EXPECT_EQ(Scene().GetNodeCount(), 10u);
    EXPECT_EQ(Scene().GetNodes()[7].pendingRemoval, 1);
    Scene().LockRemovals(false);

    // Going down from the highest handle keeps the waiting handles valid. Were 2 and 9 waiting
    // among ten nodes, starting with 2 would move node 9 into slot 2 and leave handle 9 pointing
    // past the end.
    Scene().EndCameraRender();
    // 7 takes 9, 5 takes 8, then 2 takes 9 from its new place at the end; no waiting node is ever moved.
    EXPECT_THAT(NodeXs(), ElementsAre(0.0f, 1.0f, 9.0f, 3.0f, 4.0f, 8.0f, 6.0f));
    EXPECT_EQ(renderers[9]->GetSceneHandle(), 2);
    EXPECT_TRUE(Scene().GetPendingRemovals().empty());
}

TEST_F(SceneRendererListTest, AWaitingRemovalFollowsItsNodeWhenARemovalAfterTheLockMovesIt)
{
    // The last node waits; a removal after the lock moves it into the removed node's place.
    std::vector<TestRenderer*> renderers = Register(4);
    Scene().LockRemovals(true);
    renderers[3]->SetEnabled(false);
    Scene().LockRemovals(false);
    // The lock is off, so node 0 goes at once and the last node, which is still waiting, takes its
    // slot. The waiting entry must change from 3 to 0, or the later removal would look beyond the
    // three nodes left.
    renderers[0]->SetEnabled(false);
    EXPECT_EQ(renderers[3]->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_THAT(Scene().GetPendingRemovals(), ElementsAre(0));

    Scene().EndCameraRender();
    // After the first removal the order was 3, 1, 2; taking out slot 0 brings the last node, x =
    // 2, to the front.
    EXPECT_THAT(NodeXs(), ElementsAre(2.0f, 1.0f));
    EXPECT_EQ(renderers[1]->GetSceneHandle(), 1);
    EXPECT_EQ(renderers[2]->GetSceneHandle(), 0);
    EXPECT_EQ(renderers[3]->GetSceneHandle(), kInvalidSceneHandle);

    // The renderers that stayed still have their bounds served at their own nodes.
    renderers[1]->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(30.0f, 0.0f, 0.0f));
    Scene().UpdateDirtyBounds();
    EXPECT_THAT(NodeXs(), ElementsAre(2.0f, 30.0f));
}

TEST_F(SceneRendererListTest, AHandleOutsideTheArrayIsReported)
{
    Register(2);
    ReportCapture reports;
    // With two nodes the valid handles are 0 and 1, so these are the nearest misses on either
    // side.
    for (int32_t handle : {-1, 2})
        REJECTS(reports, EXPECT_EQ(Scene().RemoveRenderer(handle), nullptr), "Invalid SceneHandle",
                Scene().GetNodeCount());
    EXPECT_EQ(Scene().GetNodeCount(), 2u);
}

TEST_F(SceneRendererListTest, VisibilityIsToldOnceOnEntryAndAFrameAfterTheLastSight)
{
    TestRenderer* renderer = Register(1)[0];
    VisibilityListener& listener = ListenTo(*renderer);

    // Frame 1: two cameras see it; frame 2: seen again.
    Scene().NotifyInvisibleRenderers();
    // Being seen by a second camera in the same frame must not send the message again.
    CullSees({0});
    CullSees({0});
    Scene().NotifyInvisibleRenderers();
    CullSees({0});
    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible"));

    // Frame 3: unseen; told at the start of frame 4.
    Scene().NotifyInvisibleRenderers();
    // Starting frame 3 judges frame 2, in which the renderer was still seen, so no message is due
    // yet.
    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible"));
    Scene().NotifyInvisibleRenderers();
    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible", "OnBecameInvisible"));
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(SceneRendererListTest, ARendererDisabledWhileBecomingVisibleIsRemovedAtTheCameraEnd)
{
    std::vector<TestRenderer*> renderers = Register(2);
    // The callback disables the renderer from within the visibility notification, while the cull
    // still depends on the node order.
    renderers[0]->AddEvent(
        [](void*, Object* object, int32_t code)
        {
            if (code == Renderer::kBecameVisibleEvent)
                static_cast<Renderer*>(static_cast<Component*>(object))->SetEnabled(false);
        },
        nullptr);

    CullSees({0, 1});
    // The renderer has lost its handle already, but its node stays until the camera's end so that
    // the other node's index holds.
    EXPECT_EQ(Scene().GetNodeCount(), 2u);
    EXPECT_EQ(renderers[0]->GetSceneHandle(), kInvalidSceneHandle);
    Scene().EndCameraRender();
    EXPECT_EQ(Scene().GetNodeCount(), 1u);
    EXPECT_EQ(renderers[1]->GetSceneHandle(), 0);
}

TEST_F(SceneRendererListTest, ARendererFlushedWhileRemovalsAreLockedJoinsTheSceneAtTheNextFlush)
{
    TestRenderer* renderer = NewRendererObject();
    Scene().LockRemovals(true);
    // The scene refuses the renderer while locked. It has to stay queued, or no later flush would
    // pick it up.
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());
    Scene().LockRemovals(false);

    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_EQ(renderer->GetSceneHandle(), 0);
    EXPECT_EQ(Scene().GetNodes()[0].renderer, renderer);
}

TEST_F(SceneRendererListTest, ARendererQueuedDuringTheWalkWaitsForTheNextDeferredFlush)
{
    TestRenderer* first = NewRendererObject();
    TestRenderer* late = NewRendererObject(Vector3f(), false);
    // Registering the first renderer activates the other's game object, which queues it.
    GameObject& lateObject = *late->GetGameObject();
    // The hook runs inside the flush, so the queue grows while it is being walked. The check on
    // the hierarchy keeps a repeated call from activating the object again.
    first->onUpdateLocalAABB = [&lateObject]
    {
        if (!lateObject.IsActiveInHierarchy())
            lateObject.Activate();
    };

    Renderer::FlushPendingSceneUpdates(false);
    EXPECT_NE(first->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_EQ(late->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_TRUE(late->IsQueuedForSceneUpdate());

    // Passing false again still leaves the late renderer out; it takes a flush with true to bring
    // it in.
    Renderer::FlushPendingSceneUpdates(false);
    EXPECT_EQ(late->GetSceneHandle(), kInvalidSceneHandle);
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_NE(late->GetSceneHandle(), kInvalidSceneHandle);
}

// A start of rendering nested in another keeps the scene and its renderers; the first stop ends it.
TEST_F(SceneRendererListTest, ASecondCreationKeepsTheSceneAndItsRenderers)
{
    std::vector<TestRenderer*> renderers = Register(2);
    // The count and a node are compared as well as the address, since an emptied list could keep
    // the same address.
    SceneRendererList* scene = GetSceneRendererList();
    CreateSceneRendererList(nullptr);
    EXPECT_EQ(GetSceneRendererList(), scene);
    EXPECT_EQ(Scene().GetNodeCount(), 2u);
    EXPECT_EQ(Scene().GetNodes()[1].renderer, renderers[1]);
}
} // namespace
