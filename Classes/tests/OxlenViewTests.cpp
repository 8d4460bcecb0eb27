#include "Classes/GlesSurfaces.h"
#include "Classes/OxlenView.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

namespace
{
// A player loop whose frames end with the device's present request, as a real device's do.
class PresentingPlayerLoop : public RecordingPlayerLoop
{
public:
    using RecordingPlayerLoop::RecordingPlayerLoop;

    void PlayerLoop(bool batchMode, bool performRendering, void* worker) override
    {
        RecordingPlayerLoop::PlayerLoop(batchMode, performRendering, worker);
        const OxlenFrameStats stats{};
        ShellCallbackPresent(&stats);
    }
};

class OxlenViewTest : public ShellTest
{
protected:
    OxlenView& Start(int32_t graphicsApi)
    {
        player.graphicsApis = {graphicsApi};
        OxlenAppController& controller = LaunchAndStart();
        surface = controller.mainDisplay()->surfaceGLES();
        engine.log.calls.clear();
        return *controller.oxlenView();
    }

    size_t Frames() const { return engine.log.Matching("PlayerLoop").size(); }
    int Presents() const { return surface->layer->PresentCount(); }

    PresentingPlayerLoop player{engine.log};
    ScopedService<PlayerLoopService> playerSlot{&player};
    OxlenDisplaySurfaceGLES* surface = nullptr;
};
} // namespace

TEST_F(OxlenViewTest, LayoutReportsTheSizeAndAsksForARebuildOnlyWhenTheBoundsChange)
{
    OxlenView& view = Start(kGraphicsApiOpenGLES3);
    view.willRotateToOrientation(3, 0);
    EXPECT_EQ(view.contentOrientation(), 3);

    // Unchanged bounds: the size still reaches the screen state, and no rebuild is asked for.
    GetIPhoneScreenState().surfaceWidth = 0;
    view.LayoutSubviews();
    EXPECT_FALSE(view.recreateViewRequested());
    EXPECT_EQ(GetIPhoneScreenState().surfaceWidth, 1280);
    EXPECT_EQ(GetIPhoneScreenState().currentOrientation, 3);

    // A portrait frame corrects the landscape orientation the view still holds.
    view.SetFrame({{0.0, 0.0}, {720.0, 1280.0}});
    EXPECT_TRUE(view.recreateViewRequested());
    EXPECT_EQ(view.contentOrientation(), 2);
    EXPECT_EQ(GetIPhoneScreenState().currentWidth, 720);
    EXPECT_EQ(GetIPhoneScreenState().currentHeight, 1280);
}

TEST_F(OxlenViewTest, ARotationThatChangesTheBoundsRebuildsAndDrawsOneUnpresentedFrame)
{
    OxlenView& view = Start(kGraphicsApiOpenGLES3);
    view.willRotateToOrientation(3, 0);
    const int presentsBefore = Presents();

    // Landscape to portrait: the surface follows the new bounds; the rebuild's frame is drawn unpresented,
    // then the rotation repaints and presents.
    view.willRotateToOrientation(1, 3);
    EXPECT_EQ(view.contentOrientation(), 1);
    view.SetFrame({{0.0, 0.0}, {720.0, 1280.0}});
    view.didRotate();
    EXPECT_FALSE(view.recreateViewRequested());
    EXPECT_EQ(surface->systemW, 720u);
    EXPECT_EQ(surface->targetH, 1280u);
    EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"),
                ElementsAre("CreateDisplayRenderSurface 1 color tex 0 rb " +
                                std::to_string(surface->systemColorRB) + " 720x1280x0",
                            "CreateDisplayRenderSurface 2 depth tex 0 rb " +
                                std::to_string(surface->depthRB) + " 720x1280x0"));
    EXPECT_EQ(Frames(), 2u);
    EXPECT_EQ(Presents(), presentsBefore + 1);
    EXPECT_FALSE(GetShellState().presentSuppressed);

    // A rebuild on its own draws its frame without presenting it.
    engine.log.calls.clear();
    view.recreateGLESSurface();
    EXPECT_EQ(Frames(), 1u);
    EXPECT_EQ(Presents(), presentsBefore + 1);

    // Upside down keeps the bounds: nothing is rebuilt or drawn.
    engine.log.calls.clear();
    view.willRotateToOrientation(2, 1);
    EXPECT_EQ(view.contentOrientation(), 2);
    view.didRotate();
    EXPECT_THAT(engine.log.calls, IsEmpty());
}

TEST_F(OxlenViewTest, AntiAliasingIsClampedToFourSamplesAndRebuildsOnlyWhereMultisamplingExists)
{
    struct Case
    {
        int32_t graphicsApi;
        bool msaaSupported;
    };
    for (const Case c : {Case{kGraphicsApiOpenGLES3, true}, Case{kGraphicsApiOpenGLES2, false}})
    {
        OxlenView& view = Start(c.graphicsApi);
        ASSERT_EQ(GetSurfaceCapabilities().msaaSupported, c.msaaSupported);
        player.quality = {true, 2, false};
        GetAppController()->repaint();
        player.quality.antiAliasing = 8;
        engine.log.calls.clear();
        GetAppController()->repaint();
        if (c.msaaSupported)
        {
            EXPECT_EQ(surface->msaaSamples, 4);
            EXPECT_NE(surface->msaaFB, 0u);
            // The engine's colour and depth are remade multisampled.
            EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"),
                        Contains(EndsWith("1280x720x4")).Times(2));
        }
        else
        {
            EXPECT_EQ(surface->msaaSamples, 0);
            EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"), IsEmpty());
        }
        // Unchanged settings rebuild nothing.
        engine.log.calls.clear();
        view.recreateGLESSurfaceIfNeeded();
        EXPECT_THAT(engine.log.calls, IsEmpty());

        UIApplication::Destroy();
        DisplayManager::Destroy();
        ResetShellRendering();
        GetShellState() = ShellState();
        SetOSVersionFacts();
        ResetIPhoneScreenState();
    }
}

TEST_F(OxlenViewTest, BeforeGraphicsAreReadyARebuildOnlyClearsTheRequest)
{
    OxlenView view({{0.0, 0.0}, {640.0, 480.0}});
    view.SetFrame({{0.0, 0.0}, {480.0, 640.0}});
    ASSERT_TRUE(view.recreateViewRequested());
    view.recreateGLESSurface();
    EXPECT_FALSE(view.recreateViewRequested());
    EXPECT_THAT(engine.log.calls, IsEmpty());
}

TEST_F(OxlenViewTest, TouchesReachTheTrackingWhilePausedAndAgeOnlyInRunningFrames)
{
    OxlenView& view = Start(kGraphicsApiOpenGLES3);
    // A subview that takes no touches passes them up to the engine view.
    UIView overlay({{100.0, 100.0}, {50.0, 50.0}});
    view.AddSubview(&overlay);

    GetAppController()->setPaused(true);
    auto touch = std::make_shared<UITouch>(&overlay, CGPoint{110.0, 120.0}, 1.0);
    overlay.TouchesBegan({touch}, UIEvent{{touch}});
    GetAppController()->repaint();
    EXPECT_EQ(GetTouchCount(), 0u);

    GetAppController()->setPaused(false);
    GetAppController()->repaint();
    ASSERT_EQ(GetTouchCount(), 1u);
    Touch published;
    ASSERT_TRUE(GetTouch(0, published));
    EXPECT_EQ(published.phase, kTouchBegan);
    EXPECT_FLOAT_EQ(published.rawPos.x, 10.0f);

    touch->Update(kTouchEnded, {110.0, 120.0}, 1.1);
    view.TouchesEnded({touch}, UIEvent{});
    GetAppController()->repaint();
    ASSERT_TRUE(GetTouch(0, published));
    EXPECT_EQ(published.phase, kTouchEnded);
}
