/*
 * Checks the Metal layer through its public calls: commands that run at the commit, texture
 * storage by slice and level, function lookup in library source, and classes a test can withhold.
 * Each test makes its objects through the shared default device or a command queue and releases
 * them at its end. Switches that affect later calls are set back in the same test, because the
 * tests share one process.
 */
#include "Platform/Metal/Metal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
MTLTexture* NewTexture(MTLTextureType type, MTLPixelFormat format, uint32_t width, uint32_t height,
                       uint32_t depth = 1, uint32_t levels = 1, uint32_t samples = 1)
{
    MTLTextureDescriptor descriptor;
    descriptor.textureType = type;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depth = depth;
    descriptor.mipmapLevelCount = levels;
    descriptor.sampleCount = samples;
    return MTLCreateSystemDefaultDevice()->NewTextureWithDescriptor(descriptor);
}

TEST(MetalLayer, PassesRunTheirClearsAndResolvesAtTheCommitInOrder)
{
    MTLTexture* samples = NewTexture(MTLTextureType2DMultisample, MTLPixelFormatRGBA8Unorm, 2, 2, 1, 1, 4);
    MTLTexture* resolved = NewTexture(MTLTextureType2D, MTLPixelFormatRGBA8Unorm, 2, 2);
    samples->SetLabel("samples");
    // The queue is a temporary that dies with this statement; the command buffer is made without a
    // link to it and belongs to the test.
    MTLCommandBuffer* buffer = MTLCommandQueue().CommandBuffer();
    MTLRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = samples;
    pass.colorAttachments[0].loadAction = MTLLoadActionClear;
    pass.colorAttachments[0].storeAction = MTLStoreActionMultisampleResolve;
    pass.colorAttachments[0].resolveTexture = resolved;
    pass.colorAttachments[0].clearColor = {1.0, 0.0, 0.0, 1.0};
    MTLRenderCommandEncoder* encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetViewport(MTLViewport{0.0, 0.0, 2.0, 2.0, 0.0, 1.0});
    encoder->EndEncoding();
    // A later pass that clears the samples again does not change what the first resolved.
    pass.colorAttachments[0].clearColor = {0.0, 0.0, 1.0, 1.0};
    // The descriptor is reused while the first pass still waits for the commit, so that pass must
    // have kept its own copy of the red clear colour. With a plain store, the resolve texture
    // still set here is left alone.
    pass.colorAttachments[0].storeAction = MTLStoreActionStore;
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    // Actions are logged as their enum numbers: the clear as load 2 and the multisample resolve as
    // store 2.
    EXPECT_EQ(buffer->Calls().front(),
              "render.begin color0=samples level 0 slice 0 load 2 store 2 resolve texture");
    EXPECT_EQ(buffer->Calls()[1], "render.setViewport 0 0 2 2 0 1");
    EXPECT_EQ(resolved->Storage(0, 0)[0], 0) << "nothing runs before the commit";

    bool completed = false;
    buffer->AddCompletedHandler([&completed](MTLCommandBuffer*) { completed = true; });
    // Holds completion back at the commit, so that the handler runs only in WaitUntilCompleted.
    // The switch is not tied to this buffer and is turned on again below, or later commits would
    // be left uncompleted too.
    MTLSetCompletesAtCommit(false);
    buffer->Commit();
    EXPECT_FALSE(completed);
    EXPECT_EQ(buffer->Status(), MTLCommandBufferStatusCommitted);
    buffer->WaitUntilCompleted();
    EXPECT_TRUE(completed);
    MTLSetCompletesAtCommit(true);
    const std::vector<uint8_t> red = {255, 0, 0, 255};
    for (int pixel = 0; pixel < 4; ++pixel)
        EXPECT_EQ(std::vector<uint8_t>(resolved->Storage(0, 0).begin() + pixel * 4,
                                       resolved->Storage(0, 0).begin() + pixel * 4 + 4),
                  red);
    // Byte 2 is the blue of the first pixel. The red clear leaves 0 there, so 255 shows that the
    // second pass ran after the first.
    EXPECT_EQ(samples->Storage(0, 0)[2], 255);
    buffer->Release();
    samples->Release();
    resolved->Release();
}

TEST(MetalLayer, TexturesHoldEverySliceAndLevel)
{
    MTLTexture* cube = NewTexture(MTLTextureTypeCube, MTLPixelFormatR8Unorm, 4, 4, 1, 3);
    EXPECT_EQ(cube->SliceCount(), 6u);
    const std::vector<uint8_t> rows = {1, 2, 3, 4};
    // Level 1 of a 4 x 4 face is 2 x 2. The source rows are {1, 2} and {3, 4}, and a region one
    // pixel wide takes 1 and 3 into column 1, which gives {0, 1, 0, 3}.
    cube->ReplaceRegion(MTLRegionMake2D(1, 0, 1, 2), 1, 5, rows.data(), 2, 0);
    EXPECT_EQ(cube->Storage(1, 5), (std::vector<uint8_t>{0, 1, 0, 3}));
    // A region outside the level is recorded and writes nothing.
    cube->ReplaceRegion(MTLRegionMake2D(0, 0, 2, 2), 2, 0, rows.data(), 2, 0);
    EXPECT_EQ(cube->ReplaceCalls().size(), 2u);
    // Level 2 is a single pixel, so the 2 x 2 region does not fit and the byte keeps its initial
    // zero.
    EXPECT_EQ(cube->Storage(2, 0), std::vector<uint8_t>{0});

    MTLTexture* volume = NewTexture(MTLTextureType3D, MTLPixelFormatR8Unorm, 2, 1, 2);
    // The slice stays 0 and z selects the depth. Each depth image has 2 bytes, so the write at z 1
    // starts at byte 2.
    volume->ReplaceRegion(MTLRegion{{0, 0, 1}, {2, 1, 1}}, 0, 0, rows.data(), 2, 2);
    EXPECT_EQ(volume->Storage(0, 0), (std::vector<uint8_t>{0, 0, 1, 2}));

    MTLTexture* plain = NewTexture(MTLTextureType2D, MTLPixelFormatRGBA8Unorm, 2, 2, 1, 2);
    const std::vector<uint8_t> pixels = {40,  40,  40,  40,  80,  80,  80,  80,
                                         120, 120, 120, 120, 160, 160, 160, 160};
    plain->ReplaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, pixels.data(), 8);
    std::vector<uint8_t> read(4, 0);
    // Pixel (1, 1) is the last of the four, at byte 8 + 4 = 12, where the value is 160.
    plain->GetBytes(read.data(), 4, MTLRegionMake2D(1, 1, 1, 1), 0);
    EXPECT_EQ(read, (std::vector<uint8_t>{160, 160, 160, 160}));
    MTLCommandBuffer* buffer = MTLCommandQueue().CommandBuffer();
    MTLBlitCommandEncoder* blit = buffer->BlitCommandEncoder();
    blit->GenerateMipmapsForTexture(plain);
    // The source has four bytes a pixel and the cube one. Pixel (1, 0) of the source holds 80, so
    // a copy that went ahead would show in the cube's first byte.
    blit->CopyFromTexture(plain, 0, 0, MTLOrigin{1, 0, 0}, MTLSize{1, 2, 1}, cube, 0, 0, MTLOrigin{});
    blit->EndEncoding();
    buffer->Commit();
    // The one pixel of level 1 is the mean of the four above it: (40 + 80 + 120 + 160) / 4 = 100.
    EXPECT_EQ(plain->Storage(1, 0), (std::vector<uint8_t>{100, 100, 100, 100}));
    EXPECT_EQ(cube->Storage(0, 0)[0], 0) << "no copy between formats";

    // The size is valid here, so the format alone causes the refusal.
    EXPECT_EQ(MTLCreateSystemDefaultDevice()->NewTextureWithDescriptor(
                  MTLTextureDescriptor{MTLTextureType2D, MTLPixelFormatInvalid, 1, 1, 1, 1, 1, 1}),
              nullptr);
    buffer->Release();
    cube->Release();
    volume->Release();
    plain->Release();
}

TEST(MetalLayer, LibrariesHaveTheFunctionsTheirSourceDeclares)
{
    MTLDevice* device = MTLCreateSystemDefaultDevice();
    NSError error;
    MTLLibrary* library =
        device->NewLibraryWithSource("vertex float4 vprog (uint id) { return vprog_helper; }", &error);
    ASSERT_NE(library, nullptr);
    MTLFunction* function = library->NewFunctionWithName("vprog");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(library->NewFunctionWithName("prog"), nullptr) << "a whole name";
    EXPECT_EQ(library->NewFunctionWithName("vprog_helper"), nullptr) << "named, not declared";
    // Arms one failure, which the next library call uses up; the call after it succeeds with the
    // same source.
    MTLFailNextCompile(NSError{"syntax", "line 2"});
    EXPECT_EQ(device->NewLibraryWithSource("", &error), nullptr);
    EXPECT_EQ(error.localizedFailureReason, "line 2");
    MTLLibrary* empty = device->NewLibraryWithSource("", &error);
    EXPECT_NE(empty, nullptr) << "only the next compile fails";
    if (empty != nullptr)
        empty->Release();

    MTLRenderPipelineDescriptor descriptor;
    descriptor.vertexFunction = function;
    // Only the vertex function is set, and a pipeline needs both.
    EXPECT_EQ(device->NewRenderPipelineStateWithDescriptor(descriptor, &error), nullptr);
    // One function may fill both slots, since creation checks that they are set and not which
    // stage they were declared for.
    descriptor.fragmentFunction = function;
    MTLRenderPipelineState* pipeline = device->NewRenderPipelineStateWithDescriptor(descriptor, &error);
    ASSERT_NE(pipeline, nullptr);
    function->Release();
    library->Release();
    pipeline->Release();
}

TEST(MetalLayer, BundleClassesCanBeWithheld)
{
    ASSERT_NE(MTLBundleClassNamed("MTLSamplerDescriptor"), nullptr);
    EXPECT_EQ(MTLBundleClassNamed("NSWindow"), nullptr);
    // Withholding lasts until it is undone by the same call with false, so it is lifted before the
    // test ends.
    MTLWithholdClass("MTLSamplerDescriptor", true);
    EXPECT_EQ(MTLBundleClassNamed("MTLSamplerDescriptor"), nullptr);
    MTLWithholdClass("MTLSamplerDescriptor", false);
    EXPECT_NE(MTLBundleClassNamed("MTLSamplerDescriptor"), nullptr);
}
} // namespace
