#include "Classes/ShellAssertion.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/GlesDeviceDouble.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class DisplayManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        MakeApplication();
        QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
        main = GetAppController()->mainDisplay();
        main->initRendering();
        EAGLContext::SetCurrentContext(main->glesContext());
        GetAppController()->callbackGfxInited();
        main->recreateSurface({0, -1, -1, 0, 0, 0});
        engine.log.calls.clear();
    }

    void TearDown() override
    {
        for (UIScreen* screen : UIScreen::Screens())
            UIScreen::DisconnectScreen(screen);
        EAGLContext::SetCurrentContext(nullptr);
        ShellTest::TearDown();
    }

    GlesDeviceDouble device{engine.log};
    ScopedService<GraphicsDeviceService> deviceSlot{&device};
    DisplayConnection* main = nullptr;
};
} // namespace

TEST_F(DisplayManagerTest, OneScreenGivesOneDisplayTheMainOne)
{
    DisplayManager& displays = DisplayManager::Instance();
    EXPECT_EQ(displays.displayCount(), 1);
    EXPECT_EQ(GetDisplayCount(), 1);
    EXPECT_EQ(displays.mainDisplay(), displays.display(UIScreen::MainScreen()));
    EXPECT_TRUE(IsDisplayAvailable(UIScreen::MainScreen()));
    EXPECT_EQ(UIScreen::MainScreen()->OverscanCompensation(), 2);
    EXPECT_THROW(DisplayManager::Initialize(), ShellException);
    EXPECT_EQ(&DisplayManager::Instance(), &displays);
    EXPECT_THROW(main->createView(true), ShellException);
    EXPECT_THROW(main->surfaceMTL(), ShellException);

    ConsoleCapture console;
    RequestDisplayResolution(UIScreen::MainScreen(), 0, 0);
    EXPECT_EQ(console.All(), "Requesting Native Resolution\n");
    EXPECT_THAT(engine.log.Matching("RequestResolution"), ElementsAre("RequestResolution 0x0 1 -1"));
}

TEST_F(DisplayManagerTest, AConnectedScreenGetsItsViewAndSurfaceOnFirstUse)
{
    UIScreen* external = UIScreen::ConnectScreen({800, 600}, 2.0);
    DisplayConnection* connection = DisplayManager::Instance().display(external);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(GetDisplayCount(), 2);
    EXPECT_EQ(connection->view(), nullptr);
    EXPECT_EQ(connection->window(), nullptr);
    EXPECT_EQ(connection->surface(), nullptr);
    EXPECT_THAT(engine.log.Matching("RecreateDisplayList"), ElementsAre("RecreateDisplayList 2"));

    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GetDisplayRenderingBuffers(external, &color, &depth);
    ASSERT_NE(connection->window(), nullptr);
    EXPECT_EQ(connection->window()->Screen(), external);
    EXPECT_FALSE(connection->window()->IsHidden());
    EXPECT_EQ(connection->view()->ContentScaleFactor(), 2.0);
    OxlenDisplaySurfaceGLES* surface = connection->surfaceGLES();
    EXPECT_EQ(surface->systemW, 1600u);
    EXPECT_EQ(surface->systemH, 1200u);
    EXPECT_EQ(surface->targetW, 1600u);
    EXPECT_EQ(surface->msaaSamples, 0);
    EXPECT_EQ(surface->useCVTextureCache, 0);
    EXPECT_EQ(color, surface->colorBuffer);
    EXPECT_EQ(depth, surface->depthBuffer);
    EXPECT_NE(surface->context, main->glesContext());
    EXPECT_EQ(surface->context->Sharegroup(), GetShellEAGLContext()->Sharegroup());
    EXPECT_EQ(EAGLContext::CurrentContext(), main->glesContext());
    int32_t width = 0, height = 0;
    GetDisplaySystemExtents(external, &width, &height);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1200);

    // A requested size waits for the next present, then reads back what was built.
    engine.log.calls.clear();
    RequestDisplayResolution(external, 1280, 720);
    EXPECT_EQ(surface->targetW, 1600u);
    EXPECT_TRUE(engine.log.Matching("CreateDisplayRenderSurface").empty());
    DisplayManager::Instance().present(nullptr);
    EXPECT_EQ(surface->targetW, 1280u);
    EXPECT_EQ(surface->targetH, 720u);
    EXPECT_EQ(connection->requestedRenderingSize(), (CGSize{1280, 720}));
    EXPECT_NE(surface->targetFB, 0u);
    EXPECT_EQ(surface->msaaSamples, 0);
    EXPECT_EQ(surface->disableDepthAndStencil, 0);
    EXPECT_EQ(surface->layer->PresentCount(), 1);

    // Disconnecting waits for the GPU before the buffers go.
    engine.log.calls.clear();
    const std::string colorHandle = std::to_string(reinterpret_cast<uintptr_t>(surface->colorBuffer));
    UIScreen::DisconnectScreen(external);
    ASSERT_GE(engine.log.calls.size(), 2u);
    EXPECT_EQ(engine.log.calls[0], "FinishRendering");
    EXPECT_THAT(engine.log.calls, ::testing::Contains("DestroyDisplayRenderSurface " + colorHandle));
    EXPECT_EQ(engine.log.calls.back(), "RecreateDisplayList 1");
    EXPECT_EQ(GetDisplayCount(), 1);
}
