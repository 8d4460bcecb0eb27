/*
 * Follows one frame through the player entry's Metal calls: surfaces are made over a drawable, the
 * frame begins, a clear is recorded, and the commit runs it. The shell double supplies the Metal
 * device and the command queue. The bridge is installed before the GfxDeviceMetal is constructed
 * and removed only after that device is deleted, and the test ends by checking that no texture is
 * left over.
 */
#include "Classes/PlayerEntry.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"

#include <gtest/gtest.h>

namespace
{
class MetalEntryShell final : public QuietShellBridge
{
public:
    int32_t SelectedRenderingApi() override { return apiMetal; }
    MTLDevice* ShellMetalDevice() override { return MTLCreateSystemDefaultDevice(); }
    // The queue is a member and is lent out by address, so the shell has to outlive whatever uses
    // it.
    MTLCommandQueue* MainDisplayCommandQueue() override { return &queue; }

    MTLCommandQueue queue;
};

// The player entry's Metal calls reach the Metal device once it exists.
class MetalEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceSlot<ShellBridge>::Install(&shell);
        device = GfxDeviceMetal::ConstructLabelled(MTLCreateSystemDefaultDevice());
    }
    void TearDown() override
    {
        OXLEN_DELETE(device, kMemGfxDevice);
        ServiceSlot<ShellBridge>::Install(nullptr);
        ResetGfxCaps();
    }

    MetalEntryShell shell;
    GfxDeviceMetal* device = nullptr;
};

TEST_F(MetalEntry, DisplaySurfacesFramesAndCommitsReachTheMetalDevice)
{
    // Counted before the test makes its own textures, as the baseline for the last check.
    const int live = MTLTexture::LiveCount();
    MTLTexture* drawable = MTLCreateSystemDefaultDevice()->NewTextureWithDescriptor(
        MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormatBGRA8Unorm, 8, 4, false));
    DisplaySurfaceSource source;
    source.metalTexture = drawable;
    RenderSurfaceDesc desc;
    desc.width = 8;
    desc.height = 4;
    RenderSurfaceBase* color = CreateDisplayRenderSurfaces(nullptr, true, source, desc);
    RenderSurfaceBase* depth = CreateDisplayRenderSurfaces(nullptr, false, {}, desc);
    ASSERT_NE(color, nullptr);
    EXPECT_NE(color->textureID, 0);
    EXPECT_EQ(device->TextureOf(color->textureID), drawable);
    EXPECT_EQ(depth->flags, kMetalSurfaceNoTexture) << "a proxy without a texture";

    // Remade over the next drawable, the surface keeps its texture id.
    const int32_t id = color->textureID;
    // Passing the existing surface in keeps its id, so whatever refers to the texture by id stays
    // valid from one drawable to the next.
    color = CreateDisplayRenderSurfaces(color, true, source, desc);
    EXPECT_EQ(color->textureID, id);

    const uint32_t frame = GfxDeviceMetal::FrameCounter();
    PlayerBeginMainSurfaceFrame(color, depth);
    EXPECT_EQ(GfxDeviceMetal::FrameCounter(), frame + 1);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    device->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    MTLCommandBuffer* buffer = PlayerCurrentMetalCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer, device->CurrentCommandBuffer());
    // After the commit the device has no current buffer, so the test holds its own reference to
    // read the status.
    buffer->Retain();
    device->PresentFrame();
    PlayerCommitMetalFrame();
    EXPECT_EQ(buffer->Status(), MTLCommandBufferStatusCompleted);
    EXPECT_EQ(GfxDeviceMetal::LastCompletedFrame(), frame + 1);
    // The drawable's bytes are in BGRA order, so byte 1 is green, which the clear set to 1.0, or
    // 255.
    EXPECT_EQ(drawable->Storage(0, 0)[1], 255) << "the frame's clear ran at the commit";
    EXPECT_EQ(PlayerCurrentMetalCommandBuffer(), nullptr);
    buffer->Release();

    DestroyDisplayRenderSurface(color);
    DestroyDisplayRenderSurface(depth);
    // Destroying the colour surface gives up its texture id, while the drawable lives on until the
    // test releases it.
    EXPECT_EQ(device->TextureOf(id), nullptr);
    drawable->Release();
    device->SetBackBufferSurfaces(nullptr, nullptr);
    OXLEN_DELETE(device, kMemGfxDevice);
    // Nulled so that TearDown does not delete the same device a second time.
    device = nullptr;
    EXPECT_EQ(MTLTexture::LiveCount(), live);
}
} // namespace
