/*
 * Tests the global camera list: its depth order, how cameras join, leave and move between the
 * on-screen and off-screen lists, and which camera is current. The later tests register
 * renderables on the same list and run the render loops to see when they draw relative to queued
 * renderers. Both fixtures create the list after their base is set up and destroy it before the
 * base is torn down.
 */
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/loop/VertexLitRenderLoop.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class RenderCameraListTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        CreateRenderCameraList();
        list = GetRenderCameraList();
    }
    void TearDown() override
    {
        DestroyRenderCameraList();
        CameraTest::TearDown();
    }

    // A new camera joins the list by itself, at its default depth. Adding it again after SetDepth
    // is what puts it in its place for the new depth.
    Camera* CameraAt(float depth)
    {
        Camera* camera = NewCameraObject();
        camera->SetDepth(depth);
        list->AddCamera(*camera);
        return camera;
    }
    // Converts the stored PPtr handles to plain pointers, so that the matchers can compare them
    // with the cameras a test holds.
    static std::vector<Camera*> Resolved(const std::list<PPtr<Camera>>& cameras)
    {
        return std::vector<Camera*>(cameras.begin(), cameras.end());
    }

    // Borrowed: valid from SetUp until DestroyRenderCameraList in TearDown.
    RenderCameraList* list = nullptr;
};

TEST_F(RenderCameraListTest,
       CamerasAreOrderedByDepthWithEqualDepthsInTheOrderAddedAndADepthChangeDoesNotResort)
{
    Camera* a = CameraAt(1.0f);
    Camera* b = CameraAt(0.0f);
    Camera* c = CameraAt(1.0f);
    // Depth 0 comes first; a and c share depth 1 and stay in the order added.
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(b, a, c));

    b->SetDepth(5.0f);
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(b, a, c));
    // Adding a camera that is already listed moves it and makes no second entry: with depth 5, b
    // goes from first to last.
    list->AddCamera(*b);
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(a, c, b));
}

TEST_F(RenderCameraListTest, ACameraJoinsWhenEnabledAndLeavesWhenDisabledMovingTheCurrentCamera)
{
    Camera* first = NewCameraObject();
    Camera* second = NewCameraObject();
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(first, second));

    list->SetCurrentCamera(second);
    second->SetEnabled(false);
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(first));
    // When the current camera leaves, the first remaining on-screen camera takes over, or null if
    // there is none.
    EXPECT_EQ(list->GetCurrentCamera(), first);
    first->SetEnabled(false);
    EXPECT_EQ(list->GetCurrentCamera(), nullptr);
}

TEST_F(RenderCameraListTest, ATargetTextureMovesTheCameraOffScreenAndItsReleaseReportsOnce)
{
    // Made-up addresses that serve only as identities to compare; they must not be dereferenced.
    RenderSurfaceBase* color = reinterpret_cast<RenderSurfaceBase*>(uintptr_t{0x100});
    RenderSurfaceBase* depth = reinterpret_cast<RenderSurfaceBase*>(uintptr_t{0x200});
    textures.textures[7] = {11, 16, 16, color, depth};
    Camera* camera = NewCameraObject();
    list->SetCurrentCamera(camera);

    // Leaving the back buffer, the current camera moves to the first on-screen one (none); going from one
    // texture to another, it stays current.
    camera->SetTargetTexture(7);
    EXPECT_THAT(list->GetOnscreenCameras(), IsEmpty());
    EXPECT_THAT(Resolved(list->GetOffscreenCameras()), ElementsAre(camera));
    EXPECT_EQ(list->GetCurrentCamera(), nullptr);
    // Texture 8 uses the same two surfaces as texture 7, so destroying them below concerns the
    // camera's new target as well.
    textures.textures[8] = {12, 16, 16, color, depth};
    // The move off screen left no current camera, so it is set again before the texture-to-texture
    // change.
    list->SetCurrentCamera(camera);
    camera->SetTargetTexture(8);
    EXPECT_EQ(list->GetCurrentCamera(), camera);

    ReportCapture reports;
    // Destroying both surfaces of the target gives one report, not one for each. The camera ends
    // with target 0 and is back on screen.
    list->OnRenderSurfaceDestroyed(color);
    list->OnRenderSurfaceDestroyed(depth);
    // An assertion, because the next lines index the first report.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Releasing render texture that is set as Camera.targetTexture!");
    EXPECT_EQ(reports.Reports()[0].instanceID, camera->GetInstanceID());
    EXPECT_EQ(camera->GetTargetTextureID(), 0);
    EXPECT_THAT(Resolved(list->GetOnscreenCameras()), ElementsAre(camera));
}

// A renderable that logs its name when drawn.
class NamedRenderable final : public Renderable
{
public:
    NamedRenderable(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}
    void RenderRenderable(const CullResults&) override { m_Log.push_back("Renderable " + m_Name); }

private:
    std::string m_Name;
    // A reference, so the log must outlive the renderable.
    std::vector<std::string>& m_Log;
};

class RenderableLoopTest : public RenderLoopTest
{
protected:
    // The base fixture does its set-up in its constructor, so this one does the same. Destructors
    // run in reverse, so the list goes before the base clears the device.
    RenderableLoopTest()
    {
        CreateRenderCameraList();
        context.cullResults = &results;
    }
    ~RenderableLoopTest() override { DestroyRenderCameraList(); }

    // Builds the queues, then runs the opaque and the transparent phase over adjoining queue
    // ranges that share one boundary value. The flag picks only the loop for the opaque phase; the
    // transparent one uses the forward loop either way.
    void RunPhases(bool vertexLit)
    {
        BuildRenderQueues(context, results);
        context.phaseFirstQueue = kOpaquePhaseFirstQueue;
        context.phaseLastQueue = kTransparentPhaseFirstQueue;
        if (vertexLit)
            VertexLitRenderLoop(context, context.opaqueQueue, true, false);
        else
            ForwardRenderLoop(context, context.opaqueQueue, true, false, false);
        context.phaseFirstQueue = kTransparentPhaseFirstQueue;
        context.phaseLastQueue = kTransparentPhaseLastQueue;
        ForwardRenderLoop(context, context.transparentQueue, false, false, false);
    }
};

TEST_F(RenderableLoopTest, RenderablesDrawOnceInTheirPhaseWhenTheQueueWalkPassesThem)
{
    NamedRenderable first("First", log);
    NamedRenderable second("Second", log);
    NamedRenderable late("Late", log);
    GetRenderCameraList()->AddRenderable(2000, first);
    GetRenderCameraList()->AddRenderable(2000, second);
    // One renderable under two queue values is drawn once for each.
    GetRenderCameraList()->AddRenderable(2400, late);
    GetRenderCameraList()->AddRenderable(3000, late);

    // There are no renderers yet, so this shows that renderables draw even when both render queues
    // are empty.
    RunPhases(false);
    EXPECT_THAT(log,
                ElementsAre("Renderable First", "Renderable Second", "Renderable Late", "Renderable Late"));

    log.clear();
    // Queue 2100 puts A after the renderable at 2000 and before the one at 2400. T shares 3000
    // with a renderable, which draws first.
    AddMaterial(1, "Geometry").customQueue = 2100;
    AddMaterial(2, "Transparent").customQueue = 3000;
    AddRenderer("A", {1});
    AddRenderer("T", {2});
    GetRenderCameraList()->RemoveRenderable(second);
    RunPhases(false);
    EXPECT_THAT(log, ElementsAre("Renderable First", "Render A 0", "Renderable Late", "Renderable Late",
                                 "Render T 0"));

    log.clear();
    const size_t vertexLit = AddShader({});
    // Gives the shader a vertex-lit sub-shader for the vertex-lit loop to draw A with. The
    // expected log is the same as in the forward run.
    shaders.shaders[vertexLit].vertexLitSubShader = 0;
    shaders.materials[1].shader = vertexLit;
    RunPhases(true);
    EXPECT_THAT(log, ElementsAre("Renderable First", "Render A 0", "Renderable Late", "Renderable Late",
                                 "Render T 0"));
}
} // namespace
