/*
 * Checks how canvas batches reach the cameras: world canvases go into the scene's renderer list,
 * camera canvases into the list of their camera, overlay canvases into neither. The submission
 * tests build a canvas with one quad, run a prepare step or a camera callback and inspect the list
 * entries. Those entries come from a pool that must exist before the lists and outlive them. The
 * last test releases the batches of all canvases and has them built again.
 */
#include "CanvasBuffersFixture.h"

#include "Runtime/gfx_device/GfxDeviceCallbacks.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/text/canvas/CanvasRenderer.h"

#include <gtest/gtest.h>

namespace
{
// A shell of one display, on which cameras stay enabled.
class OneDisplayShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

// Canvases handed to the cameras as batch renderers, over a device whose buffers live in memory.
class CanvasSubmissionTest : public CanvasBuffersTest
{
protected:
    void SetUp() override
    {
        CanvasBuffersTest::SetUp();
        CreateCanvasBatchIntermediateRendererPool(nullptr);
        CreateSceneRendererList(nullptr);
    }
    // The cameras' lists give their renderers back to the pool.
    void AfterObjectsStopped() override
    {
        DestroySceneRendererList(nullptr);
        DestroyCanvasBatchIntermediateRendererPool(nullptr);
    }
    void RegisterFurtherClasses() override { RegisterCanvasRendererClass(); }

    // A canvas of the mode with one renderer drawing a 10 x 10 quad at its origin; updated.
    Canvas& CanvasWithQuad(const char* name, RenderMode mode, Camera* camera = nullptr)
    {
        // Created inactive and activated only once camera and mode are set, so the canvas starts
        // with both in place.
        GameObject& gameObject = NewObject(name, nullptr, false);
        Canvas& canvas = Add<Canvas>(gameObject);
        if (camera != nullptr)
            canvas.SetWorldCameraID(camera->GetInstanceID());
        canvas.SetRenderMode(mode);
        gameObject.Activate();
        GameObject& child = NewObject("Quad", &gameObject);
        child.GetTransformComponent()->SetLocalPosition(Vector3f(0, 0, 0));
        auto& renderer = Add<CanvasRenderer>(child);
        renderer.SetMesh(&MakeCanvasQuadMesh(Rectf(0, 0, 10, 10)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material, 0);
        canvas.UpdateBatches(false);
        return canvas;
    }
    static IntermediateRendererList& Scene() { return GetSceneRendererList()->GetIntermediateRenderers(); }
    static CanvasBatchIntermediateRenderer& At(IntermediateRendererList& list, size_t index)
    {
        // The cast is unchecked: it holds because these tests put nothing but canvas batches into
        // the lists.
        return *static_cast<CanvasBatchIntermediateRenderer*>(list.GetNodes()[index].renderer);
    }

    OneDisplayShell shell;
    // Takes the address of shell and so is declared after it: members are destroyed in reverse
    // order and the shell goes last.
    ScopedService<ShellBridge> installedShell{&shell};
};

TEST_F(CanvasSubmissionTest, AWorldCanvasJoinsTheSceneListAndACameraRenderedOnItsOwn)
{
    Canvas& canvas = CanvasWithQuad("World", RenderMode::World);
    canvas.GetGameObject()->SetLayer(5);
    GetCanvasManager()->PrepareWorldCanvases();
    ASSERT_EQ(Scene().GetCount(), 1u);
    CanvasBatchIntermediateRenderer& renderer = At(Scene(), 0);
    EXPECT_EQ(renderer.GetMaterialID(0), material->GetInstanceID());
    EXPECT_EQ(renderer.GetSubSortOrder(), 1);
    EXPECT_EQ(renderer.GetLayer(), 5);
    // The low 16 bits are the sorting order plus 32768: order 0 gives 0x8000 here, and order
    // -32768 gives 0 in the camera's list below.
    EXPECT_EQ(renderer.GetSortingKey(), 0x80008000u);
    // A 10 x 10 quad from (0, 0) has its centre at 5 and half its size as extent.
    EXPECT_EQ(renderer.GetTransformInfo().localAABB.m_Center, Vector3f(5, 5, 0));
    EXPECT_EQ(renderer.GetTransformInfo().localAABB.m_Extent, Vector3f(5, 5, 0));
    ASSERT_EQ(renderer.GetDrawRanges().size(), 1u);
    EXPECT_EQ(renderer.GetDrawRanges()[0].range.indexCount, 6);
    EXPECT_EQ(renderer.GetDrawRanges()[0].properties, canvas.GetBatchData().GetBatch(0).properties);

    // The per-camera callback of a camera rendered on its own gives the camera the same batches.
    Camera& camera = NewCamera("Eye");
    canvas.SetSortingOrder(-32768);
    // No prepare step runs here; the callback alone fills the camera's list, and with the new
    // sorting order.
    GetGlobalCallbacks().Run(kBeforeStandaloneCameraRenderCallbacks, camera);
    ASSERT_EQ(camera.GetIntermediateRenderers().GetCount(), 1u);
    EXPECT_EQ(At(camera.GetIntermediateRenderers(), 0).GetSortingKey(), 0x80000000u);
}

TEST_F(CanvasSubmissionTest, ACameraCanvasSubmitsToItsCameraOnlyWhileTheCameraIsActiveAndEnabled)
{
    Camera& camera = NewCamera("Eye");
    Canvas& canvas = CanvasWithQuad("Screen", RenderMode::Camera, &camera);
    // Guards the zero counts below: as an overlay canvas it would submit nothing whatever the
    // camera's state.
    ASSERT_EQ(canvas.GetRenderMode(), RenderMode::Camera);
    camera.SetEnabled(false);
    GetCanvasManager()->PrepareCameraCanvases();
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 0u);
    EXPECT_EQ(Scene().GetCount(), 0u);

    camera.SetEnabled(true);
    GetCanvasManager()->PrepareCameraCanvases();
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 1u);
    EXPECT_EQ(Scene().GetCount(), 0u);

    // Without its camera the canvas is an overlay one: nothing for the cameras.
    Canvas& alone = CanvasWithQuad("Alone", RenderMode::Camera);
    EXPECT_EQ(alone.GetRenderMode(), RenderMode::Overlay);
    GetCanvasManager()->PrepareWorldCanvases();
    GetCanvasManager()->PrepareCameraCanvases();
    // The first canvas is submitted a second time, since a prepare step adds to the lists without
    // emptying them: 1 + 1 = 2. The canvas without a camera adds nothing.
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 2u);
    EXPECT_EQ(Scene().GetCount(), 0u);
}

TEST_F(CanvasSubmissionTest, ReleasingAllBatchesMakesEveryCanvasBuildAgain)
{
    EXPECT_EQ(GetGfxDeviceCallbacks().arrays[GfxDeviceCallbacks::kReleaseDeviceResources].GetCount(), 1u);
    Canvas& first = CanvasWithQuad("First", RenderMode::World);
    Canvas& second = CanvasWithQuad("Second", RenderMode::Overlay);
    // Called directly here; the count above only shows that one callback is registered for the
    // release of device resources.
    ReleaseAllCanvasBatches();
    for (Canvas* canvas : {&first, &second})
    {
        EXPECT_FALSE(canvas->GetBatchData().HasBuffers());
        EXPECT_TRUE(canvas->GetBatchData().GetDrawCommands().empty());
        // Besides dropping the data, the release marks the hierarchy dirty, so that the next
        // WillRenderCanvases builds from the start.
        EXPECT_TRUE(canvas->GetInstructionList().IsDirty(InstructionList::HierarchyDirty));
    }
    GetCanvasManager()->WillRenderCanvases();
    for (Canvas* canvas : {&first, &second})
    {
        EXPECT_TRUE(canvas->GetBatchData().HasBuffers());
        EXPECT_EQ(canvas->GetBatchData().GetUsedBatchCount(), 1);
    }
}
} // namespace
