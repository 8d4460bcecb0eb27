#include "Classes/GlesSurfaces.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/textures/PictureFiles.h"
#include "Runtime/testsupport/textures/ScreenshotPicture.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The engine view of the started player and its main display surface.
class ShellViewPlayerTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        if (HasFatalFailure())
            return;
        view = GetAppController()->oxlenView();
        surface = GetAppController()->mainDisplay()->surfaceGLES();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(surface, nullptr);
    }

    static int32_t Frames() { return GetTimeManager().GetFrameCount(); }
    // A frame whose present has run: a threaded device presents on its worker, which reads the shell's
    // state (suppressed presents, an inactive application, screenshots allowed) only then.
    static void RunPresentedFrame()
    {
        RunFrame();
        PlayerFinishRendering();
    }
    // The presents so far; a threaded device presents on its worker, whose work is finished first.
    int Presents() const
    {
        PlayerFinishRendering();
        return surface->layer->PresentCount();
    }

    OxlenView* view = nullptr;
    OxlenDisplaySurfaceGLES* surface = nullptr;
};
} // namespace

// Landscape to portrait: the surface and the engine's screen follow the new bounds; the rebuild's frame is
// drawn unpresented, then the rotation repaints and presents. A rebuild on its own draws its frame without
// presenting it; upside down keeps the bounds and draws nothing.
TEST_F(ShellViewPlayerTest, ARotationThatChangesTheBoundsRebuildsAndDrawsOneUnpresentedFrame)
{
    view->willRotateToOrientation(3, 0);
    const int32_t framesBefore = Frames();
    const int presentsBefore = Presents();

    view->willRotateToOrientation(1, 3);
    EXPECT_EQ(view->contentOrientation(), 1);
    view->SetFrame({{0.0, 0.0}, {720.0, 1280.0}});
    view->didRotate();
    EXPECT_FALSE(view->recreateViewRequested());
    EXPECT_EQ(surface->systemW, 720u);
    EXPECT_EQ(surface->targetH, 1280u);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 720);
    EXPECT_EQ(GetScreenManager()->GetHeight(), 1280);
    EXPECT_EQ(Frames(), framesBefore + 2);
    EXPECT_EQ(Presents(), presentsBefore + 1);
    EXPECT_FALSE(GetShellState().presentSuppressed);

    view->recreateGLESSurface();
    EXPECT_EQ(Frames(), framesBefore + 3);
    EXPECT_EQ(Presents(), presentsBefore + 1);

    view->willRotateToOrientation(2, 1);
    EXPECT_EQ(view->contentOrientation(), 2);
    view->didRotate();
    EXPECT_EQ(Frames(), framesBefore + 3);
    EXPECT_EQ(surface->systemW, 720u);
}

// The quality level's anti-aliasing reaches the surface at the next repaint, clamped to four samples, with
// the engine's colour and depth made multisampled; unchanged settings rebuild nothing.
TEST_F(ShellViewPlayerTest, TheQualityLevelsAntiAliasingMultisamplesTheSurfaceClampedToFour)
{
    ASSERT_TRUE(GetSurfaceCapabilities().msaaSupported);
    QualitySettings& quality = GetQualitySettings();
    quality.GetLevels()[static_cast<size_t>(quality.GetCurrentIndex())].antiAliasing = 2;
    RunFrame();
    EXPECT_EQ(surface->msaaSamples, 2);
    quality.GetLevels()[static_cast<size_t>(quality.GetCurrentIndex())].antiAliasing = 8;
    RunFrame();
    EXPECT_EQ(surface->msaaSamples, 4);
    EXPECT_NE(surface->msaaFB, 0u);
    ASSERT_NE(surface->colorBuffer, nullptr);
    ASSERT_NE(surface->depthBuffer, nullptr);
    EXPECT_EQ(surface->colorBuffer->samples, 4);
    EXPECT_EQ(surface->depthBuffer->samples, 4);

    const RenderSurfaceBase* color = surface->colorBuffer;
    const uint32_t msaaFB = surface->msaaFB;
    view->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(surface->colorBuffer, color);
    EXPECT_EQ(surface->msaaFB, msaaFB);
    RunFrame();
    EXPECT_EQ(surface->msaaSamples, 4);
}

// A main surface that allows no screenshot leaves a request pending and writes no file; once it allows them,
// the next frame's present captures the frame and the writer writes it at the surface's size. (The picture's
// content, the right way up, is read by the scene tests.)
TEST_F(ShellViewPlayerTest, AScreenshotWaitsForASurfaceThatAllowsItAndIsWrittenAtItsSize)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("frame.png");
    RequestScreenshot(path.c_str(), 1);
    surface->allowScreenshot = 0;
    const int presentsBefore = Presents();
    RunFrame();
    EXPECT_EQ(Presents(), presentsBefore + 1);
    EXPECT_TRUE(IsScreenshotPending());
    EXPECT_TRUE(PictureFiles::ReadFile(path).empty());

    surface->allowScreenshot = 1;
    RunPresentedFrame();
    EXPECT_FALSE(IsScreenshotPending());
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(ReadScreenshotPicture(path, width, height).empty());
    EXPECT_EQ(width, static_cast<int32_t>(surface->targetW));
    EXPECT_EQ(height, static_cast<int32_t>(surface->targetH));
}

namespace
{
class ResolvedFrameCounter : public RenderPluginDelegate
{
public:
    int resolved = 0;
    bool RespondsTo(RenderPluginSelector selector) const override
    {
        return selector == RenderPluginSelector::onFrameResolved;
    }
    using RenderPluginDelegate::RespondsTo;
    void onFrameResolved() override { ++resolved; }
};
} // namespace

// A render plug-in hears the resolve of every presented frame.
TEST_F(ShellViewPlayerTest, ARenderPlugInHearsTheResolveOfEveryPresentedFrame)
{
    auto counter = std::make_shared<ResolvedFrameCounter>();
    const int presentsBefore = Presents();
    GetAppController()->setRenderDelegate(counter);
    for (int frame = 0; frame < 2; ++frame)
        RunFrame();
    EXPECT_EQ(Presents(), presentsBefore + 2);
    EXPECT_EQ(counter->resolved, 2);
    GetAppController()->setRenderDelegate(nullptr);
}

// While the shell suppresses presents (a rebuild in progress) or the application is inactive, a repaint runs
// the player's frame but presents nothing; afterwards the frames are presented again.
TEST_F(ShellViewPlayerTest, WhilePresentsAreSuppressedOrTheApplicationInactiveFramesRunUnpresented)
{
    ShellState& state = GetShellState();
    const int32_t framesBefore = Frames();
    const int presentsBefore = Presents();
    state.presentSuppressed = true;
    RunPresentedFrame();
    state.presentSuppressed = false;
    state.appInactive = true;
    RunPresentedFrame();
    state.appInactive = false;
    EXPECT_EQ(Frames(), framesBefore + 2);
    EXPECT_EQ(Presents(), presentsBefore);

    RunFrame();
    EXPECT_EQ(Presents(), presentsBefore + 1);
}
