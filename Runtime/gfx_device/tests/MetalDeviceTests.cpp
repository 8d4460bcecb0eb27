/*
 * Tests the Metal device against a recording Metal layer that logs encoder calls, keeps texture
 * bytes in memory and can be told to fail or to delay completion. MetalDeviceTest installs a shell
 * and a clear recorder, creates the device and covers render passes, surfaces, uploads, samplers
 * and buffers. MetalDrawTest adds a program pair, a vertex buffer and a target, and covers
 * pipelines and the ring of constants. Control runs from a target change through a lazily opened
 * pass to a command buffer, whose commit makes the results visible. The switches of the recording
 * layer are global, so a test that flips one sets it back.
 */
#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/TargetClears.h"
#include "Runtime/gfx_device/TextureIdMap.h"
#include "Runtime/gfx_device/metal/BufferMetal.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/metal/GpuProgramMetal.h"
#include "Runtime/gfx_device/metal/TexturePoolMetal.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The shell of a Metal display: its device and queue, and the main display's surfaces.
class MetalDisplayShell final : public QuietShellBridge
{
public:
    MTLDevice* ShellMetalDevice() override { return device; }
    // The value that makes CreateGfxDevice build the Metal device, as the test of the shell's API
    // shows.
    int32_t SelectedRenderingApi() override { return 4; }
    MTLCommandQueue* MainDisplayCommandQueue() override { return &queue; }
    void StartDisplayFrameRendering() override { ++framesStarted; }

    MTLDevice* device = MTLCreateSystemDefaultDevice();
    MTLCommandQueue queue;
    int framesStarted = 0;
};

// Stands in for clearing by drawing. It stores the flags and draws nothing, so an empty list means
// that a clear went into the load action of a pass.
class RecordingTargetClears final : public TargetClears
{
public:
    void ClearByDrawing(uint32_t flags, const ClearColor&, float, int32_t) override
    {
        clears.push_back(flags);
    }
    std::vector<uint32_t> clears;
};

// Owns the device and the surfaces made through its helpers. The shell and the clear recorder are
// members, so they outlive the device, which TearDown deletes.
class MetalDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        // The services come before the device: its creation takes the Metal device from the shell
        // and fails without one.
        ServiceSlot<ShellBridge>::Install(&shell);
        ServiceSlot<TargetClears>::Install(&clears);
        TexturePoolMetal::Start();
        device = GfxDeviceMetal::Create();
        ASSERT_NE(device, nullptr);
        reports.Ignore("Init: screen size", "creation prints the screen size");
        reports.Ignore("Initializing Metal device caps", "creation prints the caps banner");
    }
    void TearDown() override
    {
        // Surfaces go before the device, which is needed to destroy them, and the services are
        // taken out after it. The loop works on a copy of each pointer, as DestroyRenderSurface
        // sets the pointer it is given to null.
        for (RenderSurfaceBase* surface : surfaces)
            device->DestroyRenderSurface(surface);
        OXLEN_DELETE(device, kMemGfxDevice);
        ServiceSlot<TargetClears>::Install(nullptr);
        ServiceSlot<ShellBridge>::Install(nullptr);
        ResetGfxCaps();
    }

    // Makes a colour surface that TearDown destroys. By default it is a single-sampled 2D surface
    // whose texture is RGBA8; dimension 4 makes a cube.
    RenderSurfaceBase* Color(int32_t width, int32_t height, int32_t format = 7, int32_t samples = 1,
                             uint32_t flags = 0, int32_t dimension = 2)
    {
        surfaces.push_back(
            device->CreateRenderColorSurface(nextID++, width, height, samples, 1, dimension, format, flags));
        return surfaces.back();
    }
    RenderSurfaceBase* Depth(int32_t width, int32_t height, int32_t samples = 1)
    {
        surfaces.push_back(device->CreateRenderDepthSurface(nextID++, width, height, samples, 2, 2, 0));
        return surfaces.back();
    }
    static MTLTexture* TextureOf(RenderSurfaceBase* surface)
    {
        return static_cast<RenderSurfaceMetal*>(surface)->texture;
    }
    static MTLTexture* SecondOf(RenderSurfaceBase* surface)
    {
        return static_cast<RenderSurfaceMetal*>(surface)->secondTexture;
    }
    // Needs an open pass: between passes the current encoder is null and this would dereference
    // it.
    const MTLRenderPassDescriptor& Pass() const { return device->CurrentEncoder()->PassDescriptor(); }
    // Returns a copy of the calls logged so far in the current command buffer. After a read-back
    // or a take, the calls made earlier belong to another buffer and no longer show up here.
    std::vector<std::string> Calls() const { return device->CurrentCommandBuffer()->Calls(); }

    ReportCapture reports;
    MetalDisplayShell shell;
    RecordingTargetClears clears;
    GfxDeviceMetal* device = nullptr;
    std::vector<RenderSurfaceBase*> surfaces;
    // Texture IDs for the helpers' surfaces count up from 9000, clear of the small numbers that
    // the tests pick for themselves.
    int32_t nextID = 9000;
};

TEST_F(MetalDeviceTest, ClearAfterATargetChangeIsThePassLoadAndLaterClearsDraw)
{
    RenderSurfaceBase* color = Color(4, 4);
    RenderSurfaceBase* depth = Depth(4, 4);
    device->SetRenderTargets(BindingOfPair(color, depth));
    // A target change only notes the targets. The encoder is created later, by a clear, a draw or
    // EnsurePass, so that a clear can still become the load action.
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsSet);
    EXPECT_EQ(device->CurrentEncoder(), nullptr);

    // The first clear after the change opens the pass and is folded into its load actions, so
    // nothing is drawn for it.
    device->Clear(kClearColor | kClearDepth, ClearColor{1.0f, 0.5f, 0.0f, 1.0f}, 0.25f, 0);
    ASSERT_NE(device->CurrentEncoder(), nullptr);
    EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionClear);
    EXPECT_EQ(Pass().colorAttachments[0].storeAction, MTLStoreActionStore);
    EXPECT_EQ(Pass().depthAttachment.loadAction, MTLLoadActionClear);
    EXPECT_DOUBLE_EQ(Pass().depthAttachment.clearDepth, 0.25);
    EXPECT_TRUE(clears.clears.empty());

    MTLRenderCommandEncoder* encoder = device->CurrentEncoder();
    // With the pass already open, the load action can no longer be changed. The clear goes to the
    // service that draws, and the encoder stays the same.
    device->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    EXPECT_EQ(clears.clears, std::vector<uint32_t>{kClearColor});
    EXPECT_EQ(device->CurrentEncoder(), encoder);

    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    ImageView image;
    image.Init(4, 4, 16, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 4, 4, 0, 0));
    // The green value 0.5 becomes 0.5 x 255 = 127.5, stored as 128. The first and the last pixel
    // are both checked, to see that the clear covers the whole surface.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<uint8_t>{255, 128, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{255, 128, 0, 255}));
}

TEST_F(MetalDeviceTest, TargetsEqualButForActionsKeepThePass)
{
    RenderSurfaceBase* color = Color(8, 8);
    RenderSurfaceBase* depth = Depth(8, 8);
    RenderTargetBinding binding = BindingOfPair(color, depth);
    device->SetRenderTargets(binding);
    device->EnsurePass();
    MTLRenderCommandEncoder* encoder = device->CurrentEncoder();
    const int32_t changes = device->frameStats.renderTargetChanges;

    // Only load and store actions differ now, so the binding counts as the same target: no pass
    // ends and no change is counted. The pass already open keeps the actions it began with.
    binding.colorLoadActions[0] = kLoadActionDontCare;
    binding.depthStoreAction = 1;
    device->SetRenderTargets(binding);
    EXPECT_EQ(device->CurrentEncoder(), encoder);
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassEncoding);
    EXPECT_EQ(device->frameStats.renderTargetChanges, changes);

    // Another target ends the pass; the next draw opens a new one that loads.
    device->SetRenderTargets(BindingOfPair(Color(8, 8), depth));
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsSet);
    EXPECT_EQ(device->frameStats.renderTargetChanges, changes + 1);
    // The old pass is ended by the target change itself, not by the next draw.
    EXPECT_EQ(Calls().back(), "render.endEncoding");
    device->EnsurePass();
    EXPECT_NE(device->CurrentEncoder(), encoder);
    // A pass opened without a clear loads what the target holds, so earlier drawing is kept.
    EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionLoad);
}

TEST_F(MetalDeviceTest, CubeFacesRenderToClampedSlicesAndActionsFollowTheBinding)
{
    RenderSurfaceBase* cube = Color(16, 16, 7, 1, 0, 4);
    struct Case
    {
        int32_t face;
        uint32_t slice;
    };
    // The face is clamped to the slices 0 to 5: -1 gives slice 0, and 9 gives slice 5.
    for (const Case& entry : {Case{-1, 0}, Case{3, 3}, Case{9, 5}})
    {
        RenderSurfaceBase* color = cube;
        RenderTargetBinding binding = BindingOfPair(color, nullptr);
        binding.cubeFace = entry.face;
        // Each target here differs from the one before by its face, so a new pass opens and takes
        // the actions from the binding.
        binding.colorLoadActions[0] = kLoadActionDontCare;
        binding.colorStoreActions[0] = 1;
        device->SetRenderTargets(binding);
        device->EnsurePass();
        EXPECT_EQ(Pass().colorAttachments[0].slice, entry.slice) << "face " << entry.face;
        EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionDontCare);
        EXPECT_EQ(Pass().colorAttachments[0].storeAction, MTLStoreActionDontCare);
    }
}

TEST_F(MetalDeviceTest, ViewportsFlipOnBackBuffersOnly)
{
    RenderSurfaceMetal backBuffer;
    backBuffer.width = 50;
    backBuffer.height = 100;
    backBuffer.colorSurface = 1;
    backBuffer.backBuffer = 1;
    // The device copies the description into a record of its own, so the bound surface below is
    // fetched from the device and is not the local variable.
    device->SetBackBufferSurfaces(&backBuffer, nullptr);
    RenderSurfaceBase* color = device->GetBackBufferColorSurface();
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    EXPECT_EQ(device->DeviceViewport().height, 100);
    device->SetViewport(RectInt{0, 10, 50, 20});
    EXPECT_EQ(device->GetViewport().y, 10);
    // Flipped from the bottom: 100 - (10 + 20) = 70. GetViewport still returns the rectangle as it
    // was set.
    const RectInt flipped = device->DeviceViewport();
    EXPECT_EQ((std::vector<int32_t>{flipped.x, flipped.y, flipped.width, flipped.height}),
              (std::vector<int32_t>{0, 70, 50, 20}));

    // The same size as the back buffer, so that a difference in the rectangles can only come from
    // the kind of the surface.
    RenderSurfaceBase* texture = Color(50, 100);
    device->SetRenderTargets(BindingOfPair(texture, nullptr));
    device->EnsurePass();
    device->SetViewport(RectInt{0, 10, 50, 20});
    device->SetScissorRect(RectInt{1, 2, 3, 4});
    EXPECT_EQ(Calls().end()[-2], "render.setViewport 0 10 50 20 0 1");
    EXPECT_EQ(Calls().back(), "render.setScissorRect 1 2 3 4");
    // An encoder has no switch for the scissor, so disabling it encodes a rectangle that covers
    // the whole target.
    device->DisableScissor();
    EXPECT_FALSE(device->IsScissorEnabled());
    EXPECT_EQ(Calls().back(), "render.setScissorRect 0 0 50 100");
}

TEST_F(MetalDeviceTest, MultisampledColourAlwaysResolves)
{
    RenderSurfaceBase* color = Color(4, 4, 7, 8);
    // The helper asked for 8 samples and the surface gets 4. The second texture, with one sample,
    // is the one the samples are resolved into.
    EXPECT_EQ(color->samples, 4);
    EXPECT_EQ(TextureOf(color)->Descriptor().sampleCount, 4u);
    EXPECT_EQ(TextureOf(color)->Descriptor().textureType, MTLTextureType2DMultisample);
    ASSERT_NE(SecondOf(color), nullptr);
    EXPECT_EQ(SecondOf(color)->Descriptor().sampleCount, 1u);
    RenderSurfaceBase* depth = Depth(4, 4, 4);

    RenderTargetBinding binding = BindingOfPair(color, depth);
    // Asks for the contents to be thrown away. The colour still resolves, because the resolved
    // texture is what gets sampled later, while the depth is not kept.
    binding.colorStoreActions[0] = 1;
    device->SetRenderTargets(binding);
    device->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(Pass().colorAttachments[0].storeAction, MTLStoreActionMultisampleResolve);
    EXPECT_EQ(Pass().colorAttachments[0].resolveTexture, SecondOf(color));
    EXPECT_EQ(Pass().depthAttachment.storeAction, MTLStoreActionDontCare);

    // The resolve lands when the buffer runs; a resolved surface is then sampled through it.
    RenderSurfaceBase* sampled = device->AllocRenderSurface(true);
    // The ID is chosen by the test; ResolveColorSurface then points it at the resolve texture of
    // the colour surface, so no pixels are copied at that moment.
    sampled->textureID = 77;
    device->ResolveColorSurface(color, sampled);
    EXPECT_EQ(device->TextureOf(77), SecondOf(color));
    // Moving to another target ends the pass. The resolve is part of the command buffer, so the
    // pixels can be checked only after the commit.
    device->SetRenderTargets(BindingOfPair(Color(4, 4), nullptr));
    MTLCommandBuffer* buffer = device->TakeFrameCommandBuffer();
    buffer->Commit();
    EXPECT_EQ(SecondOf(color)->Storage(0, 0)[1], 255);
    buffer->Release();
    // The record was allocated by hand and is not in the list of the fixture, so the test removes
    // its ID and frees it itself.
    device->DeleteTexture(77);
    device->DeallocRenderSurface(sampled);
}

TEST_F(MetalDeviceTest, ReadingBackABgraBackBufferGivesRgbaRowsAndTheNextPassLoads)
{
    MTLTexture* drawable = shell.device->NewTextureWithDescriptor(
        MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormatBGRA8Unorm, 4, 2, false));
    // Wraps a texture that the test owns. The frame then begins on it, which makes it the active
    // colour target.
    RenderSurfaceBase* display = device->WrapShellTexture(nullptr, true, drawable, nullptr, 4, 2, 1, true);
    device->BeginMainSurfaceFrame(display, nullptr);
    EXPECT_EQ(GfxDeviceMetal::FrameCounter() > 0, true);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());

    device->Clear(kClearColor, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionClear);
    std::vector<uint8_t> rows(4 * 2 * 4, 0);
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 4, 2, rows.data()));
    EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Red is cleared to 1, so byte 0 of a BGRA pixel, its blue, is 0, while the screenshot above
    // has 255 in byte 0. The channels are swapped on the way out and the texture is left as it
    // was.
    EXPECT_EQ(drawable->Storage(0, 0)[0], 0) << "stored as BGRA";
    ASSERT_NE(device->CurrentCommandBuffer(), nullptr);
    EXPECT_TRUE(device->CurrentCommandBuffer()->Calls().empty()) << "a new command buffer";
    // Reading back commits the work so far. The targets stay set but no pass is open, so the next
    // one must load, or it would lose the picture.
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsSet);

    device->EnsurePass();
    EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionLoad);
    // Each part is undone on its own: the texture ID, the surface record, and the reference that
    // the test holds on the drawable.
    device->DeleteTexture(display->textureID);
    device->FreeSurfaceRecord(display);
    drawable->Release();
}

TEST_F(MetalDeviceTest, ReadBackClampsTheRectangleToTheSurface)
{
    RenderSurfaceBase* color = Color(4, 4);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    std::vector<uint8_t> pixels(8 * 8 * 4, 7);
    ImageView image;
    image.Init(8, 8, 32, 4, pixels.data());
    // The rectangle starts at 2, 2 and asks for 6 x 6 pixels, but the surface ends at 4, so 4 - 2
    // = 2 columns and rows are read. Byte 2 of a pixel is its blue.
    EXPECT_TRUE(device->ReadbackImage(image, 2, 2, 6, 6, 0, 0));
    EXPECT_EQ(pixels[2], 255) << "the 2 x 2 inside the surface is read";
    // The blue byte of the third pixel in the row still has the fill value 7.
    EXPECT_EQ(pixels[2 * 4 + 2], 7) << "nothing is written beyond it";
}

TEST_F(MetalDeviceTest, GrabsCopyOnTheGpuOrConvertToHalfFloats)
{
    RenderSurfaceBase* color = Color(4, 4);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->GrabIntoRenderTexture(Color(2, 2), 0, 0, 2, 2);
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsSet) << "nothing without an open pass";

    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    RenderSurfaceBase* same = Color(2, 2);
    // Source and target have the same pixel format, so the grab is a blit inside the command
    // buffer. A blit cannot be encoded while a render pass is open, so the pass ends first.
    device->GrabIntoRenderTexture(same, 1, 1, 2, 2);
    EXPECT_EQ(Calls().end()[-2],
              "blit.copyFromTexture texture slice 0 level 0 origin 1 1 0 size 2 2 1 to texture "
              "slice 0 level 0 origin 0 0 0");
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsSet);

    device->EnsurePass();
    EXPECT_EQ(Pass().colorAttachments[0].loadAction, MTLLoadActionLoad);
    // Format 2 differs from the source's, which a blit cannot convert. The pixels are read back,
    // converted on the CPU and uploaded to the target.
    RenderSurfaceBase* half = Color(2, 2, 2);
    device->GrabIntoRenderTexture(half, 0, 0, 2, 2);
    EXPECT_EQ(TextureOf(same)->Storage(0, 0)[2], 255) << "the copy ran with the read-back's commit";
    // The conversion is the image layer's; its built-in formats here have no half floats.
    EXPECT_TRUE(reports.ExpectReports({"from format 4 to format 17"}));
    ASSERT_EQ(TextureOf(half)->ReplaceCalls().size(), 1u);
    // A row of 2 pixels with four 16-bit floats each takes 2 x 8 = 16 bytes.
    EXPECT_EQ(TextureOf(half)->ReplaceCalls()[0].bytesPerRow, 2u * 8u);
    EXPECT_EQ(TextureOf(half)->ReplaceCalls()[0].region.size.width, 2u);
    EXPECT_TRUE(device->CurrentCommandBuffer()->Calls().empty()) << "a new command buffer";
}

TEST_F(MetalDeviceTest, TransformsKeepTheirMatricesAndDirtyBits)
{
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(0, 3) = 5.0f;
    device->SetWorldMatrix(world);
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(1, 3) = 2.0f;
    // Setting the view puts the world back to identity, so a caller sets the view first and the
    // world after it. That is why the same world matrix is set again below.
    device->SetViewMatrix(view);
    EXPECT_EQ(device->GetWorldMatrix().Get(0, 3), 0.0f) << "a view resets the world";
    EXPECT_EQ(device->MatricesDirty() & (kMetalDirtyWorld | kMetalDirtyView),
              kMetalDirtyWorld | kMetalDirtyView);
    device->SetWorldMatrix(world);
    // The product is computed on request and clears the dirty bits of both matrices. The
    // translations add up to x = 5 from the world and y = 2 from the view.
    EXPECT_EQ(device->GetWorldViewMatrix().Get(0, 3), 5.0f);
    EXPECT_EQ(device->GetWorldViewMatrix().Get(1, 3), 2.0f);
    EXPECT_EQ(device->MatricesDirty() & (kMetalDirtyWorld | kMetalDirtyView), 0u);

    Matrix4x4f projection;
    projection.SetIdentity();
    device->SetProjectionMatrix(projection);
    // Two projections are kept: the one the caller set, returned unchanged, and the one adapted to
    // Metal's depth range, which is used for drawing.
    EXPECT_EQ(device->GetProjectionMatrix().Get(2, 2), 1.0f);
    EXPECT_NE(device->GetDeviceProjectionMatrix().Get(2, 2), 1.0f) << "depth 0..w on the device";
    EXPECT_NE(device->MatricesDirty() & kMetalDirtyProjection, 0u);
}

TEST_F(MetalDeviceTest, AutoMipSurfacesGenerateMipsWhenThePassEnds)
{
    RenderSurfaceBase* color = Color(8, 8, 7, 1, kMetalSurfaceMipMapped | kMetalSurfaceAutoMips);
    // A full chain for 8 x 8 has the levels 8, 4, 2 and 1, four in all.
    EXPECT_EQ(TextureOf(color)->Descriptor().mipmapLevelCount, 4u);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->Clear(kClearColor, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
    device->PresentFrame();
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassEnded);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), nullptr);
    const std::vector<std::string> calls = Calls();
    // The mips are generated by a blit encoder after the render pass has ended; its begin, the one
    // command and the end are the last three calls.
    EXPECT_EQ(calls.end()[-3], "blit.begin");
    EXPECT_EQ(calls.end()[-2], "blit.generateMipmapsForTexture texture");
    MTLCommandBuffer* buffer = device->TakeFrameCommandBuffer();
    buffer->Commit();
    // Level 3 is the single pixel at the end of the chain. It is white only if the generation ran
    // after the clear, within the same commit.
    EXPECT_EQ(TextureOf(color)->Storage(3, 0)[0], 255);
    buffer->Release();
}

TEST_F(MetalDeviceTest, FrameBuffersReportTheirFrameWhenTheyComplete)
{
    // Separates the commit from the completion, so that the test decides when the GPU is done with
    // a buffer.
    MTLSetCompletesAtCommit(false);
    device->BeginMainSurfaceFrame(nullptr, nullptr);
    const uint32_t frame = GfxDeviceMetal::FrameCounter();
    device->BeginFrame();
    EXPECT_EQ(shell.framesStarted, 1);
    device->BeginFrame();
    EXPECT_EQ(shell.framesStarted, 1) << "one drawable a frame";
    EXPECT_TRUE(device->IsInsideFrame());
    device->EndFrame();
    EXPECT_FALSE(device->IsInsideFrame());
    // Taking the buffer hands it to the caller, who commits and releases it. The device keeps
    // none, so a second take returns null.
    MTLCommandBuffer* buffer = device->TakeFrameCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(device->CurrentCommandBuffer(), nullptr);
    EXPECT_EQ(device->TakeFrameCommandBuffer(), nullptr);
    buffer->Commit();
    // After the commit the frame is only under way. The completed frame number moves when the
    // buffer completes, and reuse of buffer memory depends on that number.
    EXPECT_NE(GfxDeviceMetal::LastCompletedFrame(), frame);
    buffer->Complete();
    EXPECT_EQ(GfxDeviceMetal::LastCompletedFrame(), frame);
    buffer->Release();
    MTLSetCompletesAtCommit(true);
}

TEST_F(MetalDeviceTest, UploadsKeepLevelsOfTheMinimumSizeAndConvert)
{
    // PVRTC 4 bits: levels below 8 x 8 are dropped, below 16 x 16 for cubes.
    const std::vector<uint8_t> pvrtc(256 * 256, 0);
    // Nine levels are offered, 256 down to 1, and those from 256 to 8 are kept: six. The row size
    // is 0 because PVRTC data are not laid out in rows.
    device->UploadTexture2D(1, 2, pvrtc.data(), pvrtc.size(), 256, 256, 32, 9, 0, 0);
    ASSERT_NE(device->TextureOf(1), nullptr);
    EXPECT_EQ(device->TextureOf(1)->Descriptor().mipmapLevelCount, 6u);
    EXPECT_EQ(device->TextureOf(1)->ReplaceCalls()[0].bytesPerRow, 0u);
    // Each face has 65536 / 6 = 10922 bytes. The levels 128, 64, 32 and 16 take 8192 + 2048 + 512
    // + 128 = 10880 of them, so the four that are kept fit in the data.
    device->UploadTextureCube(2, pvrtc.data(), pvrtc.size() / 6, 128, 33, 8, 0, 0);
    ASSERT_NE(device->TextureOf(2), nullptr);
    EXPECT_EQ(device->TextureOf(2)->Descriptor().mipmapLevelCount, 4u);
    device->UploadTextureCube(3, pvrtc.data(), pvrtc.size() / 6, 64, 32, 7, 0, 0);
    EXPECT_EQ(device->TextureOf(3)->Descriptor().mipmapLevelCount, 3u);
    const std::vector<uint8_t> pvrtcCube(6 * 256 * 256, 0);
    device->UploadTextureCube(4, pvrtcCube.data(), 256 * 256, 256, 32, 9, 0, 0);
    EXPECT_EQ(device->TextureOf(4)->Descriptor().mipmapLevelCount, 5u);
    // One upload for each face and level: 6 faces of 5 levels, 256 down to 16.
    EXPECT_EQ(device->TextureOf(4)->ReplaceCalls().size(), 6u * 5u);

    // RGB24 arrives as RGBA32.
    const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    device->UploadTexture2D(5, 2, rgb.data(), rgb.size(), 2, 1, 3, 1, 0, 0);
    MTLTexture* texture = device->TextureOf(5);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->PixelFormat(), MTLPixelFormatRGBA8Unorm);
    // Each pixel grows from 3 to 4 bytes, with 255 filled in as its alpha.
    EXPECT_EQ(texture->Storage(0, 0), (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));

    // Another size makes a new texture rather than writing outside the old one.
    const std::vector<uint8_t> larger(4 * 4 * 3, 9);
    device->UploadTexture2D(5, 2, larger.data(), larger.size(), 4, 4, 3, 1, 0, 0);
    EXPECT_EQ(device->TextureOf(5)->Descriptor().width, 4u);
    EXPECT_EQ(device->TextureOf(5)->Storage(0, 0)[0], 9);

    // A rectangle writes its own level, converted.
    const std::vector<uint8_t> mips(4 * 4 * 4 + 2 * 2 * 4 + 4, 0);
    device->UploadTexture2D(6, 2, mips.data(), mips.size(), 4, 4, 4, 3, 0, 0);
    const std::vector<uint8_t> patch = {1, 2, 3};
    device->UploadTextureSubData2D(6, patch.data(), patch.size(), 1, 1, 1, 1, 1, 3, 0);
    // The patch is one RGB pixel at 1, 1 of level 1, which is 2 pixels wide: (1 x 2 + 1) x 4 =
    // byte 12.
    const std::vector<uint8_t>& level1 = device->TextureOf(6)->Storage(1, 0);
    EXPECT_EQ(std::vector<uint8_t>(level1.begin() + 12, level1.begin() + 16),
              (std::vector<uint8_t>{1, 2, 3, 255}));

    // A format without a Metal pixel format leaves no record; short data are refused.
    const std::vector<uint8_t> block(16, 0);
    device->UploadTexture2D(7, 2, block.data(), block.size(), 4, 4, 10, 1, 0, 0);
    EXPECT_EQ(TextureIdMap::Find(7), nullptr);
    // A 64 x 64 texture of 4 bytes a pixel needs 16384 bytes and only 6 are given. The size is
    // checked before anything is read, so no texture is made for the ID.
    device->UploadTexture2D(8, 2, rgb.data(), rgb.size(), 64, 64, 4, 1, 0, 0);
    EXPECT_TRUE(reports.ExpectReports({"shorter than its levels"}));
    EXPECT_EQ(device->TextureOf(8), nullptr);
    for (int32_t id = 1; id <= 6; ++id)
        device->DeleteTexture(id);
    EXPECT_EQ(TextureIdMap::Find(1), nullptr);
}

TEST_F(MetalDeviceTest, SamplersFollowTheRecordsKey)
{
    const std::vector<uint8_t> pixel(4, 0);
    device->UploadTexture2D(20, 2, pixel.data(), pixel.size(), 1, 1, 4, 1, 0, 0);
    // The anisotropy of 32 is limited to 16. The label shows the filter and wrap values that are
    // part of the key.
    device->SetTextureParams(20, 2, 2, 1, 32, true, 0, 0.0f);
    MTLSamplerState* sampler = device->SamplerOf(20);
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->Descriptor().maxAnisotropy, 16u);
    EXPECT_EQ(sampler->Descriptor().mipFilter, MTLSamplerMipFilterLinear);
    EXPECT_EQ(sampler->Descriptor().minFilter, MTLSamplerMinMagFilterLinear);
    EXPECT_EQ(sampler->Descriptor().sAddressMode, MTLSamplerAddressModeClampToEdge);
    EXPECT_EQ(sampler->Label(), "Sampler_flt2_wrap1");
    // The same parameters give the same object: the sampler is looked up by its key and not made
    // again.
    EXPECT_EQ(device->SamplerOf(20), sampler);

    // Other parameters make a second sampler, and an anisotropy of 0 is raised to 1. The first one
    // stays in the cache, hence the size of 2.
    device->SetTextureParams(20, 2, 1, 0, 0, false, 0, 0.0f);
    MTLSamplerState* plain = device->SamplerOf(20);
    EXPECT_EQ(plain->Descriptor().maxAnisotropy, 1u);
    EXPECT_EQ(plain->Descriptor().mipFilter, MTLSamplerMipFilterNearest);
    EXPECT_EQ(plain->Descriptor().tAddressMode, MTLSamplerAddressModeRepeat);
    EXPECT_EQ(device->Samplers().Size(), 2u);
    // No texture was uploaded under this ID. Setting parameters for it does not make a record, so
    // it has no sampler either.
    device->SetTextureParams(404, 2, 1, 0, 0, false, 0, 0.0f);
    EXPECT_EQ(device->SamplerOf(404), nullptr);
    device->DeleteTexture(20);
}

TEST_F(MetalDeviceTest, CreationFillsTheCapsAndNeedsTheDeviceAndEveryClass)
{
    const GfxCaps& caps = GetGfxCaps();
    EXPECT_EQ(caps.rendererString, shell.device->Name());
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_TRUE(caps.usesGenericVertexInputs);
    EXPECT_TRUE(caps.textureFormatSupport[32]);
    EXPECT_FALSE(caps.textureFormatSupport[9]);
    EXPECT_TRUE(caps.renderTextureFormatSupport[19]);
    EXPECT_EQ(caps.maxColorAttachments, 4);
    EXPECT_EQ(device->rendererKind, kRendererMetal);
    EXPECT_EQ(device->GetNativeDevicePointer(), shell.device);
    // The back buffer record exists right after creation, before any frame or description has been
    // given to the device.
    EXPECT_EQ(device->GetBackBufferColorSurface()->backBuffer, 1);
    EXPECT_EQ(device->GetBackBufferColorSurface()->colorSurface, 1);

    // Pretends that the class is absent from the system. Creation checks for it, names it in a
    // report and returns null rather than a device that would fail later.
    MTLWithholdClass("MTLVertexDescriptor", true);
    EXPECT_EQ(GfxDeviceMetal::Create(&GfxDeviceMetal::ConstructLabelled), nullptr);
    EXPECT_TRUE(reports.ExpectReports({"MTLVertexDescriptor"}));
    MTLWithholdClass("MTLVertexDescriptor", false);
    // Without a device from the shell, creation returns null as well. The shell gets a device
    // again before the fixture is torn down.
    shell.device = nullptr;
    EXPECT_EQ(GfxDeviceMetal::Create(&GfxDeviceMetal::ConstructLabelled), nullptr);
    shell.device = MTLCreateSystemDefaultDevice();
}

TEST_F(MetalDeviceTest, BackBuffersAreNeverDestroyedAndSurfacesReleaseTheirTextures)
{
    RenderSurfaceMetal description;
    description.width = 16;
    description.colorSurface = 1;
    // This description does not set the back buffer flag. The device keeps its own record and
    // still treats it as the back buffer, so the destroy call below leaves it alone.
    device->SetBackBufferSurfaces(&description, nullptr);
    RenderSurfaceBase* backBuffer = device->GetBackBufferColorSurface();
    EXPECT_EQ(backBuffer->width, 16);
    device->DestroyRenderSurface(backBuffer);
    EXPECT_EQ(backBuffer, device->GetBackBufferColorSurface()) << "a description without the flag too";

    const int live = MTLTexture::LiveCount();
    RenderSurfaceBase* surface = device->CreateRenderDepthSurface(55, 4, 4, 1, 2, 2, 0);
    // Depth and stencil are separate textures here, so one surface adds two to the live count, and
    // destroying it has to release both.
    EXPECT_EQ(MTLTexture::LiveCount(), live + 2) << "depth with stencil";
    EXPECT_EQ(SecondOf(surface)->PixelFormat(), MTLPixelFormatStencil8);
    EXPECT_EQ(device->TextureOf(55), TextureOf(surface));
    device->DiscardContents(surface);
    EXPECT_EQ(surface->loadAction, kLoadActionDontCare);
    device->SetRenderSurfaceName(surface, "Shadow");
    EXPECT_EQ(TextureOf(surface)->Label(), "Shadow");
    device->DestroyRenderSurface(surface);
    // The pointer is passed by reference and set to null, so the caller cannot go on using the
    // freed surface.
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(device->TextureOf(55), nullptr);
    EXPECT_EQ(MTLTexture::LiveCount(), live);

    // A proxy has only a record, with a flag that says it has no texture, so freeing the record is
    // all the clean-up it needs.
    RenderSurfaceBase* proxy = device->CreateProxySurface(true, 4, 4, 1);
    EXPECT_EQ(proxy->flags, kMetalSurfaceNoTexture);
    EXPECT_EQ(TextureOf(proxy), nullptr);
    device->FreeSurfaceRecord(proxy);
}

TEST_F(MetalDeviceTest, StaticBuffersTakeNewMemoryAndModesDropCopies)
{
    VertexBuffer* buffer = device->CreateVertexBuffer();
    auto* metal = static_cast<VertexBufferMetal*>(buffer);
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    device->UpdateVertexBuffer(buffer, 0, 7, bytes.size(), bytes.data());
    MTLBuffer* first = metal->Current();
    // Holds on to the old buffer while the pointers are compared. If it were freed first, the new
    // one could get the same address and the check would mean nothing.
    first->Retain();
    device->UpdateVertexBuffer(buffer, 0, 7, bytes.size(), bytes.data());
    EXPECT_NE(metal->Current(), first) << "a static update is new memory";
    first->Release();
    EXPECT_EQ(device->frameStats.vertexBufferUploads, 2);
    // Two uploads of 4 bytes each.
    EXPECT_EQ(device->frameStats.vertexBufferUploadBytes, 8);
    EXPECT_EQ(metal->updateValue, 7);

    // Mode 1 keeps three copies of the buffer, so that the CPU can write one while the GPU reads
    // another.
    device->UpdateVertexBuffer(buffer, 1, 0, bytes.size(), bytes.data());
    ASSERT_NE(metal->metalBuffers[2], nullptr);
    MTLBuffer* dynamicCopy = metal->metalBuffers[1];
    device->UpdateVertexBuffer(buffer, 1, 0, bytes.size(), nullptr);
    EXPECT_EQ(metal->metalBuffers[1], dynamicCopy) << "same size and mode: in place";
    // A write moves on from copy 0 to copy 1 before it hands out memory.
    device->BeginVertexBufferWrite(buffer, 0, 4);
    EXPECT_EQ(metal->currentSlot, 1);
    // Going back to the static mode releases the two extra copies and returns to slot 0, the only
    // one left.
    device->UpdateVertexBuffer(buffer, 0, 0, bytes.size(), nullptr);
    EXPECT_EQ(metal->metalBuffers[1], nullptr);
    EXPECT_EQ(metal->metalBuffers[2], nullptr);
    EXPECT_EQ(metal->currentSlot, 0);
    EXPECT_EQ(static_cast<const uint8_t*>(metal->Current()->Contents())[0], 0) << "zero-filled without data";
    device->SetVertexBufferName(buffer, "Mesh");
    EXPECT_EQ(metal->Current()->Label(), "Mesh");
    device->DeleteVertexBuffer(buffer);
    device->DeleteVertexBuffer(nullptr);
}

TEST_F(MetalDeviceTest, DynamicWritesMoveToTheNextCopyOncePerFrame)
{
    IndexBuffer* buffer = device->CreateIndexBuffer();
    auto* metal = static_cast<IndexBufferMetal*>(buffer);
    // Sized without data in mode 2; the upload count below shows that this call adds nothing to
    // it.
    device->UpdateIndexBuffer(buffer, 2, 0, 64, nullptr);
    device->BeginMainSurfaceFrame(nullptr, nullptr);
    auto* first = static_cast<uint8_t*>(device->BeginIndexBufferWrite(buffer, 0, 16));
    // The buffer has already moved to a new copy in this frame, so the second write stays on it.
    // Moving again would leave the first 16 bytes behind in another copy.
    auto* second = static_cast<uint8_t*>(device->BeginIndexBufferWrite(buffer, 16, 16));
    EXPECT_EQ(second, first + 16) << "one copy within a frame";
    // Two writes of 16 bytes each count the full 64 bytes: 2 x 64 = 128.
    EXPECT_EQ(device->frameStats.indexBufferUploadBytes, 128) << "each write counts the whole buffer";
    MTLBuffer* written = metal->Current();
    device->BeginMainSurfaceFrame(nullptr, nullptr);
    device->BeginIndexBufferWrite(buffer, 0, 16);
    EXPECT_NE(metal->Current(), written);

    // Frames whose command buffers have not completed: a copy comes round again and is replaced.
    MTLSetCompletesAtCommit(false);
    std::vector<MTLBuffer*> seen;
    std::vector<MTLCommandBuffer*> held;
    // Uses up the three copies in three frames that are committed but not complete. The references
    // keep the old buffers alive, so their addresses cannot be given to new ones.
    for (int frame = 0; frame < 3; ++frame)
    {
        device->BeginMainSurfaceFrame(nullptr, nullptr);
        device->BeginIndexBufferWrite(buffer, 0, 16);
        seen.push_back(metal->Current());
        seen.back()->Retain();
        held.push_back(device->TakeFrameCommandBuffer());
        held.back()->Commit();
    }
    device->BeginMainSurfaceFrame(nullptr, nullptr);
    // The next copy in turn belongs to a frame that has not completed. Writing into it would
    // change data the GPU may still read, so its slot gets a new buffer.
    device->BeginIndexBufferWrite(buffer, 0, 16);
    EXPECT_NE(metal->metalBuffers[metal->currentSlot], nullptr);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), metal->Current()), 0)
        << "new memory, not a copy in flight";
    for (MTLCommandBuffer* command : held)
    {
        command->Complete();
        command->Release();
    }
    for (MTLBuffer* copy : seen)
        copy->Release();
    MTLSetCompletesAtCommit(true);
    device->DeleteIndexBuffer(buffer);
}

TEST_F(MetalDeviceTest, TheDynamicVertexBufferPacksChunksOfItsMode)
{
    DynamicVBO* dynamic = device->GetDynamicVBO();
    ASSERT_NE(dynamic, nullptr);
    DynamicVBOChunk chunk;
    // Asks for 4 vertices of 16 bytes and 6 indices. Releasing the chunk with the same counts says
    // that all of it was written.
    ASSERT_TRUE(dynamic->GetChunk(16, 4, 6, kPrimitiveTriangles, chunk));
    dynamic->ReleaseChunk(chunk, 4, 6);
    ASSERT_NE(device->vertexBufferList, nullptr);
    // The list links buffers through a base type, so two casts lead back to the Metal buffer. Mode
    // 2 is the one whose copies change per frame, and the size is at least 4 MiB, room for many
    // chunks.
    const auto* vertices =
        static_cast<VertexBufferMetal*>(static_cast<GfxBuffer*>(device->vertexBufferList->next));
    EXPECT_EQ(vertices->usageMode, 2);
    EXPECT_GE(vertices->size, 4194304u);
    ChannelLayout layout{};
    layout[0] = ChannelInfo{0, 0, 0, 3};
    VertexDeclaration* declaration = device->CreateVertexDeclaration(layout);
    // Declarations are shared by layout: asking twice for equal channels returns the same object.
    EXPECT_EQ(device->CreateVertexDeclaration(layout), declaration);
    EXPECT_EQ(static_cast<VertexDeclarationMetal*>(declaration)->layout, layout);
}

// A program pair over the recording layer with a 64-byte constant buffer whose MVP slot is at offset 0.
class MetalDrawTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since everything below is made through its device.
        MetalDeviceTest::SetUp();
        vertex = static_cast<GpuProgramMetal*>(
            device->CreateMetalGpuProgram("metal_vs\nvertex float4 xlatMtlMain(uint id) {}", bindings));
        fragment = static_cast<GpuProgramMetal*>(
            device->CreateMetalGpuProgram("metal_fs\nfragment half4 xlatMtlMain() {}", bindings));
        layout.constantBuffers.push_back(ProgramConstantBuffer{});
        layout.constantBuffers[0].size = 100;
        // Puts the first built-in matrix at byte 0 of the block, where the draw test reads its 16
        // floats back.
        layout.builtinMatrices.params[0].location = 0;
        color = Color(4, 4);
        device->SetRenderTargets(BindingOfPair(color, nullptr));
        buffer = device->CreateVertexBuffer();
        const std::vector<uint8_t> bytes(64, 0);
        device->UpdateVertexBuffer(buffer, 0, 0, bytes.size(), bytes.data());
        // Three floats at offset 0 of stream 0. The input map sends this channel to shader input
        // 12, the first of the generic inputs, which becomes attribute 0.
        layoutChannels[0] = ChannelInfo{0, 0, 0, 3};
        declaration = device->CreateVertexDeclaration(layoutChannels);
        inputs.Set(0, 12);
    }
    void TearDown() override
    {
        // Runs before the base TearDown, because that deletes the device needed to free the buffer
        // and the programs.
        device->DeleteVertexBuffer(buffer);
        device->DestroyGpuProgram(vertex);
        device->DestroyGpuProgram(fragment);
        MetalDeviceTest::TearDown();
    }
    void Bind()
    {
        // The index is the shader stage: 1 for vertex and 2 for fragment, as their Stage values
        // say. Only the vertex stage has a layout, so only it gets a block of constants.
        GpuProgram* programs[6] = {nullptr, vertex, fragment};
        ProgramParameterLayout* layouts[6] = {nullptr, &layout, nullptr};
        const uint8_t* values[6] = {};
        device->SetShadersThreadable(programs, layouts, values);
    }
    void Draw(int32_t indexCount = 0, PrimitiveKind kind = kPrimitiveTriangles,
              IndexBuffer* indices = nullptr)
    {
        // A stride of 16 with 4 vertices uses exactly the 64 bytes of the buffer made in SetUp.
        VertexStream stream{buffer, 16};
        DrawRange range;
        range.topology = kind;
        range.indexCount = indexCount;
        range.vertexCount = 4;
        device->DrawBuffers(indices, &stream, 1, &range, 1, declaration, inputs);
    }
    int Count(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& call : Calls())
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    GpuProgramBindings bindings;
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
    ProgramParameterLayout layout;
    RenderSurfaceBase* color = nullptr;
    VertexBuffer* buffer = nullptr;
    ChannelLayout layoutChannels{};
    VertexDeclaration* declaration = nullptr;
    VertexInputMap inputs;
};

TEST_F(MetalDrawTest, EqualDrawsShareOnePipelineAndTheMvpIsWrittenAtItsSlot)
{
    EXPECT_EQ(vertex->Stage(), 1);
    EXPECT_EQ(fragment->Stage(), 2);
    EXPECT_TRUE(fragment->IsSupported());
    device->SetGpuProgramName(fragment, "Lit");
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 10.0f);
    device->SetProjectionMatrix(projection);
    Matrix4x4f view;
    view.SetTranslation(Vector3f(0.0f, 0.0f, -3.0f));
    device->SetViewMatrix(view);
    Matrix4x4f world;
    world.SetTranslation(Vector3f(1.0f, 2.0f, 0.0f));
    device->SetWorldMatrix(world);
    Bind();
    Draw();
    // The draw moves the cursor past the block it used, so the block just written starts one block
    // size before it.
    const size_t blockAt = device->Ring().cursor - device->Ring().blockSize;
    Matrix4x4f worldView;
    // The world is applied first, then the view, then the device's projection. The adapted
    // projection must be used, as the one set by the caller has another depth range.
    MultiplyMatrices4x4(&view, &world, &worldView);
    Matrix4x4f expected;
    const Matrix4x4f deviceProjection = device->GetDeviceProjectionMatrix();
    MultiplyMatrices4x4(&deviceProjection, &worldView, &expected);
    float written[16];
    std::memcpy(written, device->Ring().Contents() + blockAt, sizeof(written));
    for (int index = 0; index < 16; ++index)
        EXPECT_FLOAT_EQ(written[index], expected[index]) << index;

    // Binding the same programs again leaves the pipeline key unchanged, so the pipeline is found,
    // not built, and is not set again on the encoder. Both draws are still encoded.
    Bind();
    Draw();
    EXPECT_EQ(device->PipelineCount(), 1u);
    EXPECT_EQ(Count("render.setRenderPipelineState Lit"), 1);
    EXPECT_EQ(Count("render.drawPrimitives 3 0 4"), 2);
    EXPECT_EQ(Count("render.setVertexBuffer buffer 0 1"), 1) << "the stream binding is cached";
}

TEST_F(MetalDrawTest, BlendingIsOffOnlyForTheIdentityWithEveryChannel)
{
    struct Case
    {
        int32_t mask;
        bool blends;
    };
    // The blend factors are left at their defaults in both cases, so the write mask alone makes
    // the difference: 7 leaves out one channel and turns blending on, 15 writes all four and
    // leaves it off.
    for (const Case& entry : {Case{7, true}, Case{15, false}})
    {
        BlendStateDesc description;
        description.writeMask = entry.mask;
        const BlendState* state = device->CreateBlendState(description);
        // Equal descriptions return the same state object, so the pointer can identify the state.
        EXPECT_EQ(device->CreateBlendState(description), state);
        device->SetBlendState(state);
        Bind();
        Draw();
        ASSERT_NE(device->LastPipeline(), nullptr);
        const MTLRenderPipelineColorAttachmentDescriptor& attachment =
            device->LastPipeline()->Descriptor().colorAttachments[0];
        EXPECT_EQ(attachment.blendingEnabled, entry.blends) << "mask " << entry.mask;
        EXPECT_EQ(attachment.writeMask, entry.blends ? 7u : 15u);
        EXPECT_EQ(attachment.pixelFormat, MTLPixelFormatRGBA8Unorm);
    }
    // The mask is part of the pipeline key, so the two states give two pipelines.
    EXPECT_EQ(device->PipelineCount(), 2u);
}

TEST_F(MetalDrawTest, AnInputWithoutAChannelReadsTheDefaultAttribute)
{
    // Input 13 has no channel behind it, so no stream feeds it. Its bit is set by hand to tell the
    // device that the shader reads it all the same.
    inputs.Set(-1, 13);
    inputs.inputMask |= 1u << 13;
    Bind();
    Draw();
    EXPECT_EQ(Count("render.setVertexBuffer buffer 0 5"), 1);
    const MTLVertexDescriptor& layout = device->LastPipeline()->Descriptor().vertexDescriptor;
    // Input 13 is attribute 13 - 12 = 1. It reads four floats from a separate buffer at index 5,
    // whose constant step gives each vertex the same value, while the real stream stays at index
    // 1.
    EXPECT_EQ(layout.attributes[1].bufferIndex, 5u);
    EXPECT_EQ(layout.attributes[1].format, MTLVertexFormatFloat4);
    EXPECT_EQ(layout.layouts[5].stepFunction, MTLVertexStepFunctionConstant);
    EXPECT_EQ(layout.attributes[0].format, MTLVertexFormatFloat3);
    EXPECT_EQ(layout.layouts[1].stride, 16u);
}

TEST_F(MetalDrawTest, QuadsCountTwoTrianglesEachAndIndexedDrawsUseTheCurrentCopy)
{
    IndexBuffer* indices = device->CreateIndexBuffer();
    const std::vector<uint16_t> quad(8, 0);
    device->UpdateIndexBuffer(indices, 0, 0, quad.size() * 2, quad.data());
    device->SetIndexBufferName(indices, "Quads");
    // The counter runs on across draws, so the test compares the difference.
    const int32_t primitives = device->frameStats.primitives;
    Bind();
    Draw(8, kPrimitiveQuads, indices);
    // 8 indices are 2 quads, counted as 2 triangles each.
    EXPECT_EQ(device->frameStats.primitives - primitives, 4);
    EXPECT_EQ(Calls().back(), "render.drawIndexedPrimitives 3 8 0 Quads 0");
    device->DeleteIndexBuffer(indices);
}

TEST_F(MetalDrawTest, ABlockThatDoesNotFitMovesToTheNextRingBufferWithItsValues)
{
    Bind();
    ASSERT_EQ(device->Ring().blockSize, 128u) << "100 bytes rounded up to 64";
    MTLBuffer* first = device->Ring().Current();
    // Leaves room for just one block. The draw uses it up, so the block after it needs the next
    // buffer.
    device->Ring().cursor = ConstantRingMetal::kBufferBytes - 128;
    const float marker = 42.0f;
    // Written behind the matrix, which fills bytes 0 to 63, so the draw does not overwrite it. It
    // stands for a value that the shader set earlier and expects to find again.
    std::memcpy(device->Ring().Contents() + device->Ring().cursor + 64, &marker, 4);
    Draw();
    EXPECT_NE(device->Ring().Current(), first);
    // The copied block starts the new buffer, so the cursor points to its beginning.
    EXPECT_EQ(device->Ring().cursor, 0u);
    float carried = 0.0f;
    std::memcpy(&carried, device->Ring().Contents() + 64, 4);
    EXPECT_EQ(carried, 42.0f) << "the block's values start the next buffer";

    // Completions held back: the ring takes new memory rather than a buffer still in use.
    MTLSetCompletesAtCommit(false);
    std::vector<MTLBuffer*> used;
    std::vector<MTLCommandBuffer*> held;
    // Four frames each take a ring buffer and stay incomplete. The extra references keep their
    // addresses from being reused before the comparison.
    for (int frame = 0; frame < 4; ++frame)
    {
        device->BeginMainSurfaceFrame(nullptr, nullptr);
        used.push_back(device->Ring().Current());
        used.back()->Retain();
        held.push_back(device->TakeFrameCommandBuffer());
        held.back()->Commit();
    }
    device->BeginMainSurfaceFrame(nullptr, nullptr);
    EXPECT_EQ(std::count(used.begin(), used.end(), device->Ring().Current()), 0);
    for (MTLCommandBuffer* command : held)
    {
        command->Complete();
        command->Release();
    }
    for (MTLBuffer* ring : used)
        ring->Release();
    MTLSetCompletesAtCommit(true);
}

TEST_F(MetalDrawTest, OlderSystemsSwapTheStencilFacesUnderAnInvertedProjection)
{
    StencilStateDesc stencil;
    // The front face has a real test and the back face has none, so a swap shows in which of the
    // two descriptors is filled.
    stencil.front.function = 3;
    stencil.back.function = 0;
    device->SetStencilState(device->CreateStencilState(stencil), 1);
    // Inverting the projection turns the winding around. On these systems the device makes up for
    // it by exchanging the two stencil faces.
    MTLSetSystemAtLeast8_1(false);
    device->SetInvertProjectionMatrix(true);
    Bind();
    Draw();
    // Set back before the checks, since a failed ASSERT leaves the test and would carry the
    // setting over to later tests.
    MTLSetSystemAtLeast8_1(true);
    EXPECT_EQ(Count("render.setDepthStencilState DepthState_#0"), 1);
    const MTLDepthStencilDescriptor& faces = device->LastDepthStencilState()->Descriptor();
    EXPECT_FALSE(faces.hasFrontFaceStencil);
    ASSERT_TRUE(faces.hasBackFaceStencil);
    EXPECT_EQ(faces.backFaceStencil.stencilCompareFunction, MTLCompareFunctionEqual);
    EXPECT_EQ(Count("render.setStencilReferenceValue 1"), 1);
    device->SetInvertProjectionMatrix(false);
}

TEST_F(MetalDrawTest, AFailedPipelineIsReportedOnceAndItsDrawsEncodeNothing)
{
    // Fails one pipeline only. If the second draw tried to build it again it would succeed and
    // encode calls, which the unchanged count rules out.
    MTLFailNextPipeline(NSError{"no such attribute", "attribute 3"});
    Bind();
    const size_t before = Calls().size();
    Draw();
    EXPECT_TRUE(
        reports.ExpectReports({"Metal: Error creating pipeline state: no such attribute\nattribute 3"}));
    Draw();
    EXPECT_TRUE(reports.ExpectNoReports()) << "a failed key is not tried again";
    EXPECT_EQ(Calls().size(), before);
    // The failure is kept in the cache under its key like any other pipeline, and that is how the
    // second draw knows to skip it.
    EXPECT_EQ(device->PipelineCount(), 1u);
}

TEST_F(MetalDrawTest, ProgramsWriteTheirValuesByType)
{
    GpuProgram* broken = device->CreateMetalGpuProgram("metal_fs\nfragment half4 other() {}", bindings);
    // The source compiles, but it has no function of the name that the device looks up, so the
    // program exists and is marked as not supported.
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(reports.ExpectReports({"Metal: Failed to get shader entry point 'xlatMtlMain'"}));
    device->DestroyGpuProgram(broken);
    MTLFailNextCompile(NSError{"bad token", "line 1"});
    GpuProgram* failed = device->CreateMetalGpuProgram("metal_vs\nline one\n\nline two", bindings);
    EXPECT_FALSE(failed->IsSupported());
    EXPECT_TRUE(reports.ExpectReports({"bad token\nline 1"}));
    reports.Ignore("line one", "the source is listed");
    reports.Ignore("line two", "the source is listed");
    device->DestroyGpuProgram(failed);

    ProgramParameterLayout values;
    values.constantBuffers.push_back(ProgramConstantBuffer{});
    values.constantBuffers[0].size = 64;
    values.constantBuffers[0].params.push_back(ProgramValueParam{1, 0, 1, kMetalValueBool, 1, 3, 0});
    values.constantBuffers[0].params.push_back(ProgramValueParam{2, 16, 1, kMetalValueShort, 4, 4, 1});
    // The prepared values are packed one after another: 16 bytes for the vector, then 4 bytes with
    // the number of floats and 64 bytes for the matrix, 84 in all.
    std::vector<uint8_t> prepared(16 + 68, 0);
    const float vector[4] = {1.0f, 0.0f, 2.0f, 5.0f};
    std::memcpy(prepared.data(), vector, sizeof(vector));
    const int32_t words = 16;
    std::memcpy(prepared.data() + 16, &words, 4);
    float matrix[16] = {-1.0f, 3.0f};
    std::memcpy(prepared.data() + 20, matrix, sizeof(matrix));
    // Filled with a marker, so that bytes the program must not touch can be told from zeros it
    // wrote.
    std::vector<uint8_t> block(64, 0xEE);
    fragment->ApplyGpuProgram(*device, values, prepared.data(), block.data());
    // In a block a bool takes one byte and is 1 for any value but 0, so 2.0 gives 1. The parameter
    // has three components: the 5.0 is not written and the fourth byte keeps its marker.
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 4), (std::vector<uint8_t>{1, 0, 1, 0xEE}));
    uint16_t shorts[2];
    std::memcpy(shorts, block.data() + 16, sizeof(shorts));
    EXPECT_EQ(shorts[0], 0) << "-1 saturates at 0";
    EXPECT_EQ(shorts[1], 3);

    // The same bool vector as a per-draw property takes 4 bytes a component.
    ProgramParameterLayout property;
    property.constantBuffers.push_back(ProgramConstantBuffer{});
    property.constantBuffers[0].size = 64;
    property.valueParams.push_back(ProgramValueParam{7, 0, 1, kMetalValueBool, 1, 3, 0});
    // The lookup from name 7 to parameter 0 is filled in by hand and marked as current, so the
    // device uses it as it is.
    property.nameIndex.push_back(ProgramNameIndexEntry{7, -1, 0});
    property.state = ProgramParameterLayout::kStateIndexCurrent;
    GpuProgram* programs[6] = {nullptr, vertex, nullptr};
    ProgramParameterLayout* layouts[6] = {nullptr, &property, nullptr};
    const uint8_t* none[6] = {};
    device->SetShadersThreadable(programs, layouts, none);
    // The block that the bind has just set up at the cursor. It is marked after the bind, which
    // may itself write there.
    uint8_t* stage = device->Ring().Contents() + device->Ring().cursor;
    std::memset(stage, 0xEE, 16);
    ShaderPropertyEntry entry;
    entry.nameId = 7;
    entry.type = kShaderPropertyVector;
    entry.componentCount = 4;
    // The bits of the floats 1, 0, 2 and 0. Here they are converted to whole numbers and not
    // reduced to 0 or 1, so the third component is written as 2.
    const uint32_t raw[4] = {0x3F800000u, 0, 0x40000000u, 0};
    device->SetShaderProperties(ShaderPropertyList{&entry, 1, raw});
    int32_t ints[4];
    std::memcpy(ints, stage, sizeof(ints));
    EXPECT_EQ((std::vector<int32_t>(ints, ints + 4)),
              (std::vector<int32_t>{1, 0, 2, static_cast<int32_t>(0xEEEEEEEE)}));
}

TEST_F(MetalDrawTest, TheFinalBlitsPipelineFollowsTheDrawablesFormat)
{
    FinalBlitMetal blit;
    MTLTexture* bgra = shell.device->NewTextureWithDescriptor(
        MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormatBGRA8Unorm, 4, 4, false));
    device->PrepareFinalBlit(blit, bgra);
    // The pipeline is made for the format of the drawable and kept in the blit, so preparing it
    // again for the same format returns at once.
    MTLRenderPipelineState* first = blit.pipeline;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Label(), "Final Blit");
    device->PrepareFinalBlit(blit, bgra);
    EXPECT_EQ(blit.pipeline, first);
    device->DrawFinalBlit(blit, TextureOf(color) != nullptr ? color->textureID : 0);
    // A quad of two triangles: 6 indices from offset 0.
    EXPECT_EQ(Calls().end()[-2], "render.drawIndexedPrimitives 3 6 0 buffer 0");
    MTLTexture* srgb = shell.device->NewTextureWithDescriptor(
        MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormatBGRA8Unorm_sRGB, 4, 4, false));
    // Keeps the old pipeline alive past its replacement, so that the new one cannot have the same
    // address.
    first->Retain();
    device->PrepareFinalBlit(blit, srgb);
    EXPECT_NE(blit.pipeline, first);
    first->Release();
    bgra->Release();
    srgb->Release();
}

TEST_F(MetalDeviceTest, TheShellsMetalApiCreatesTheMetalDeviceDirectly)
{
    // Makes a second device through the global entry point, apart from the one of the fixture, and
    // destroys it again the same way.
    ASSERT_TRUE(CreateGfxDevice());
    EXPECT_EQ(GetGfxDevice().rendererKind, kRendererMetal);
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice()) << "no client";
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    DestroyGfxDevice();
    EXPECT_FALSE(IsGfxDeviceCreated());
}

TEST(TexturePoolMetalTest, BlocksOf255RecordsAreReused)
{
    TexturePoolMetal::Start();
    std::vector<TextureRecordMetal*> records;
    for (int index = 0; index < 256; ++index)
        records.push_back(TexturePoolMetal::Acquire());
    // The first block holds 255 records, so the 256th needs a second one.
    EXPECT_EQ(TexturePoolMetal::BlockCount(), 2);
    TextureRecordMetal* returned = records[100];
    TexturePoolMetal::Return(returned);
    // A returned record is handed out again before unused ones, with its sampler key cleared so
    // that it does not carry on the settings of its former texture.
    EXPECT_EQ(TexturePoolMetal::Acquire(), returned);
    const uint8_t zero[8] = {};
    EXPECT_EQ(std::memcmp(returned->samplerKey, zero, 8), 0);
    // The record taken back out is the same pointer as entry 100, so each record is returned
    // exactly once.
    for (TextureRecordMetal* record : records)
        TexturePoolMetal::Return(record);
    TexturePoolMetal::Stop();
    EXPECT_EQ(TexturePoolMetal::BlockCount(), 0);
}
} // namespace
