#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace
{
struct QuadVertex
{
    float position[3];
    uint8_t color[4];
};

// Each channel of the pixel within llvmpipe's rounding of the expected colour.
void ExpectColor(const std::array<uint8_t, 4>& pixel, const std::array<uint8_t, 4>& expected,
                 const char* where)
{
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 2) << where << " channel " << channel;
}

// Two quads through the device's own dynamic vertex buffer on a device without quads: the left half of the
// target red, the right half green (clip space), over a blue clear.
TEST_F(GlesDeviceTest, AQuadsChunkOfTheDynamicBufferDrawsItsQuadsAsTriangles)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    ASSERT_FALSE(GetGfxCaps().hasNativeQuads);
    uint32_t program = MakeVertexColorProgram(device->GetCallLayer());
    ASSERT_NE(program, 0u);
    MakeRenderTarget(8, 8);
    device->SetViewport({0, 0, 8, 8});
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);

    DynamicVBO& buffer = *device->GetDynamicVBO();
    DynamicVBOChunk chunk;
    ASSERT_TRUE(buffer.GetChunk(sizeof(QuadVertex), 8, 0, kPrimitiveQuads, chunk));
    const QuadVertex quads[8] = {{{-1, -1, 0}, {255, 0, 0, 255}}, {{0, -1, 0}, {255, 0, 0, 255}},
                                 {{0, 1, 0}, {255, 0, 0, 255}},   {{-1, 1, 0}, {255, 0, 0, 255}},
                                 {{0, -1, 0}, {0, 255, 0, 255}},  {{1, -1, 0}, {0, 255, 0, 255}},
                                 {{1, 1, 0}, {0, 255, 0, 255}},   {{0, 1, 0}, {0, 255, 0, 255}}};
    std::memcpy(chunk.vertices, quads, sizeof(quads));
    buffer.ReleaseChunk(chunk, 8, 0);

    // Channel 0 the position (three floats), channel 2 the colour (four bytes), at program locations 0 and 1.
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    layout[2] = {0, 12, 2, 4};
    VertexInputMap inputs;
    inputs.Set(0, 0);
    inputs.Set(2, 1);
    buffer.DrawChunk(chunk, inputs, device->CreateVertexDeclaration(layout), {});
    device->EndDynamicVBOFrame();

    std::array<uint8_t, 4> left = {};
    std::array<uint8_t, 4> right = {};
    device->CaptureScreenshot(1, 4, 1, 1, left.data());
    device->CaptureScreenshot(6, 4, 1, 1, right.data());
    ExpectColor(left, {255, 0, 0, 255}, "left");
    ExpectColor(right, {0, 255, 0, 255}, "right");
    EXPECT_EQ(device->frameStats.primitives, 4);
    device->GetCallLayer().DeleteProgram(program);
}
} // namespace
