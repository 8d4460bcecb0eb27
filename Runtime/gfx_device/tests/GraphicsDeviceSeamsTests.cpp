/*
 * Tests how the player's graphics device is started, created and stopped, and which services
 * become reachable at each step. StartGfxDevice comes first, CreatePlayerGfxDevice then makes the
 * device and fills the GraphicsDeviceServices slot, and StopGfxDevice takes both away again. The
 * fixture runs start and stop around a GLES context; the two plain tests call them by hand, for a
 * shell that selects Metal and for the plugin interface registry.
 */
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"

#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/gfx_device/RenderingPluginInterface.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/testsupport/ConsoleCapture.h"

namespace
{
int32_t s_BeforeCreation = 0;

// Registered as a bare function pointer with no user data, so the count has to live in a
// file-level variable that the test resets first.
void CountCreation()
{
    ++s_BeforeCreation;
}

class GraphicsDeviceSeamsTest : public GlesContextTest
{
protected:
    void SetUp() override
    {
        GlesContextTest::SetUp();
        // An early return skips only the start: TearDown still runs, so StopGfxDevice is then
        // called without a StartGfxDevice before it.
        if (!IsReady())
            return;
        IgnoreDeviceBanner(console);
        StartGfxDevice();
    }
    void TearDown() override
    {
        StopGfxDevice();
        GlesContextTest::TearDown();
    }

    ConsoleCapture console;
};

TEST_F(GraphicsDeviceSeamsTest, CreatingThePlayersDeviceFillsThePlayersSeam)
{
    // SetUp has already started the graphics layer, so an empty slot here shows that the start
    // alone does not publish the services.
    EXPECT_EQ(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr);

    // The counter stays registered only for the creation: the set lives for the whole process.
    s_BeforeCreation = 0;
    ASSERT_TRUE(GetGlobalCallbacks().Register(kBeforeGfxDeviceCreationCallbacks, &CountCreation));
    const bool created = CreatePlayerGfxDevice();
    // Unregistered before the result is asserted, because a failed ASSERT leaves the test at once
    // and would keep the counter in the process-wide set.
    EXPECT_TRUE(GetGlobalCallbacks().Unregister(kBeforeGfxDeviceCreationCallbacks, &CountCreation));
    ASSERT_TRUE(created);
    EXPECT_EQ(s_BeforeCreation, 1);
    ASSERT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice());
    EXPECT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    EXPECT_EQ(GetGfxThreadingMode(), 0);

    GraphicsDeviceServices* player = ServiceSlot<GraphicsDeviceServices>::Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsValidState());
    EXPECT_EQ(player->IsReadyToRender(), 1);
    player->BeginFrame();
    EXPECT_TRUE(player->IsInsideFrame());
    player->EndFrame();
    player->PresentToScreen();
    EXPECT_EQ(shell.presents, 1);
    EXPECT_FALSE(player->GetSRGBWrite());
    EXPECT_TRUE(player->SupportsLinearColor());
    EXPECT_EQ(player->GetRequirementMessage(), "");

    const GraphicsCapsFacts facts = player->GetGraphicsCaps();
    EXPECT_EQ(facts.rendererName, GetGfxCaps().rendererString);
    EXPECT_EQ(facts.versionText.rfind("OpenGL", 0), 0u);
    EXPECT_GT(facts.videoMemoryMB, 0.0f);

    // Stopped inside the test to look at the state afterwards; TearDown then stops a second time.
    StopGfxDevice();
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_EQ(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr);
}

class MetalShell : public GlesTestShell
{
public:
    int32_t SelectedRenderingApi() override { return 4; }
};

TEST(GraphicsDeviceCreationTest, NoDeviceIsMadeForMetal)
{
    MetalShell shell;
    ScopedService<ShellBridge> installed(&shell);
    // The start succeeds whatever the shell selects; it is the creation that refuses and leaves
    // the slot empty.
    StartGfxDevice();
    EXPECT_FALSE(CreatePlayerGfxDevice());
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_EQ(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr);
    StopGfxDevice();
}

TEST(GraphicsDeviceStartTest, PublishesTheRenderingPluginInterfaceWhileThePluginRegistryExists)
{
    PluginInterfaces& interfaces = *GetPluginInterfaces();
    // The registry has to exist before the start, which registers the interface in it, and is
    // cleaned up only after the stop.
    InitializePluginInterfaceRegistry();
    StartGfxDevice();
    EXPECT_EQ(interfaces.GetInterface(&kRenderingPluginInterfaceGUID), &GetRenderingPluginInterface());
    StopGfxDevice();
    CleanupPluginInterfaceRegistry();

    // Without the registry (before the foundation's start, after its stop) the start publishes nothing.
    ConsoleCapture console;
    StartGfxDevice();
    StopGfxDevice();
    EXPECT_TRUE(console.Texts().empty());
}
} // namespace
