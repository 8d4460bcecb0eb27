#include "Classes/DisplayManager.h"
#include "Classes/OxlenView.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/player/time/TimeManager.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

namespace
{
using ShellDisplaysPlayerTest = FullScreenFrames<PlayerBundleTest>;
} // namespace

// A connected screen gets its window, view and surface when the engine first asks for its buffers: the
// engine's device makes them at the screen's pixel size on a context of the shell's share group, and the
// main display's context stays current. A resolution request rebuilds the surface at that size on the next
// present; the player runs on, and disconnecting the screen leaves the main display alone.
TEST_F(ShellDisplaysPlayerTest, AConnectedScreenGetsItsSurfaceFromTheEnginesDeviceOnFirstUse)
{
    RunFrame();
    UIScreen* external = UIScreen::ConnectScreen({800, 600}, 2.0);
    DisplayConnection* connection = DisplayManager::Instance().display(external);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(GetDisplayCount(), 2);
    EXPECT_EQ(connection->surface(), nullptr);
    EXPECT_EQ(connection->window(), nullptr);

    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GetDisplayRenderingBuffers(external, &color, &depth);
    ASSERT_NE(connection->window(), nullptr);
    EXPECT_EQ(connection->window()->Screen(), external);
    EXPECT_FALSE(connection->window()->IsHidden());
    EXPECT_EQ(connection->view()->ContentScaleFactor(), 2.0);
    OxlenDisplaySurfaceGLES* surface = connection->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->systemW, 1600u);
    EXPECT_EQ(surface->systemH, 1200u);
    EXPECT_EQ(surface->targetW, 1600u);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(color, surface->colorBuffer);
    EXPECT_EQ(depth, surface->depthBuffer);
    EXPECT_EQ(surface->context->Sharegroup(), GetShellEAGLContext()->Sharegroup());
    DisplayConnection* main = GetAppController()->mainDisplay();
    EXPECT_NE(surface->context, main->glesContext());
    EXPECT_EQ(EAGLContext::CurrentContext(), main->glesContext());

    RequestDisplayResolution(external, 1280, 720);
    EXPECT_EQ(surface->targetW, 1600u);
    const int32_t before = GetTimeManager().GetFrameCount();
    RunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), before + 1);
    EXPECT_EQ(surface->targetW, 1280u);
    EXPECT_EQ(surface->targetH, 720u);
    EXPECT_NE(surface->targetFB, 0u);
    EXPECT_EQ(surface->layer->PresentCount(), 1);

    UIScreen::DisconnectScreen(external);
    EXPECT_EQ(GetDisplayCount(), 1);
    RunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), before + 2);
    EXPECT_EQ(main->surface()->targetW, 1280u);
}
