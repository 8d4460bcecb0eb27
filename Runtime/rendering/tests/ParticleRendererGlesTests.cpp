/*
 * Draws three coloured particles with ParticleRenderer on a GLES test device and reads single
 * pixels back to check their place and colour. The fixture makes the device current, gives it a
 * small black target with fixed states, and links a shader program of its own that knows only the
 * projection. The test then sets the view on the device, renders, ends the dynamic vertex buffer
 * frame and only after that reads pixels. TearDown releases the program before the base fixture
 * takes down its own part.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/rendering/tests/ParticleRenderingFixture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace
{
// The particle world drawing into a 32 x 32 target on Mesa with a program that projects the camera-space
// positions by the camera's projection and writes the vertex colours.
class ParticleRendererGlesTest : public ParticleRenderingFixture<TestGfxDeviceTest>
{
protected:
    void SetUp() override
    {
        ParticleRenderingFixture<TestGfxDeviceTest>::SetUp();
        // All that follows uses the device, so set-up stops here when the base is not ready. The
        // test body asks IsReady() again, and TearDown copes with a program that is still 0.
        if (!IsReady())
            return;
        SetGfxDevice(device);
        MakeRenderTarget(32, 32);
        device->SetViewport({0, 0, 32, 32});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 0}));
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        static constexpr char kVertexShader[] = "attribute vec4 position;\n"
                                                "attribute vec4 color;\n"
                                                "uniform mat4 projection;\n"
                                                "varying vec4 vertexColor;\n"
                                                "void main()\n"
                                                "{\n"
                                                "    gl_Position = projection * position;\n"
                                                "    vertexColor = color;\n"
                                                "}\n";
        static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                                  "varying vec4 vertexColor;\n"
                                                  "void main() { gl_FragColor = vertexColor; }\n";
        // `formats` is a member and was built before SetUp ran, so it gets its device only now.
        formats.device = device;
        // The program of the test's own, with the context lent by a threaded client.
        const TestGfxDeviceLend lend(*made);
        CallLayerGLES& layer = made->Gles()->GetCallLayer();
        program = MakeTestProgram(layer, kVertexShader, kFragmentShader, {"position", "color"});
        ASSERT_NE(program, 0u);
        // glUniformMatrix4fv writes to the program in use, so the new program has to be current at
        // this point. The 0 means no transposing: m_Data is taken as column-major.
        layer.GL().glUniformMatrix4fv(layer.GL().glGetUniformLocation(program, "projection"), 1, 0,
                                      camera->GetProjectionMatrix().m_Data);
    }
    void TearDown() override
    {
        if (device != nullptr && program != 0)
        {
            const TestGfxDeviceLend lend(*made);
            made->Gles()->GetCallLayer().DeleteProgram(program);
        }
        SetGfxDevice(nullptr);
        ParticleRenderingFixture<TestGfxDeviceTest>::TearDown();
    }

    // Returns red, green and blue of one pixel and drops alpha. Rows count from the bottom: the
    // particle at y = +4 is looked for in row 27.
    std::array<int, 3> Pixel(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }

    uint32_t program = 0;
    DeviceVertexFormats formats;
    // Declared after `formats`, so it is destroyed before the object whose address it holds.
    ScopedService<VertexFormats> installedFormats{&formats};
};

void ExpectParticleColor(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                         const char* where)
{
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(actual[channel] - expected[channel]), 2) << where << " channel " << channel;
}

// World-space particles 10 units in front of the camera, each 2 units wide (about 5.5 pixels at this depth),
// land at their projected pixels: x and y of 1.732 x / 10 in clip space.
TEST_F(ParticleRendererGlesTest, ParticlesOfDistinctColoursAreDrawnAtTheirProjectedPositions)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    ParticleSystemParts system = NewSystem();
    system.Add(Vector3f(0.0f, 0.0f, 10.0f), 2.0f).color = ColorRGBA32(255, 0, 0, 255);
    system.Add(Vector3f(4.0f, 0.0f, 10.0f), 2.0f).color = ColorRGBA32(0, 255, 0, 255);
    system.Add(Vector3f(-4.0f, 4.0f, 10.0f), 2.0f).color = ColorRGBA32(0, 0, 255, 255);
    // The shader applies the projection alone, so the view must already be in the positions it
    // receives; it is therefore set before Render().
    device->SetViewMatrix(camera->GetWorldToCameraMatrix());

    VertexInputMap channels;
    // The second arguments, 0 and 1, equal the places of "position" and "color" in the list given
    // to MakeTestProgram.
    channels.Set(0, 0);
    channels.Set(2, 1);
    system.renderer->Render(0, channels);
    device->EndDynamicVBOFrame();

    ExpectParticleColor(Pixel(16, 16), {255, 0, 0}, "centre");
    // At x = 4 clip space has 1.732 * 4 / 10 = 0.693, and (0.693 + 1) * 16 = 27.1 falls in column
    // 27. For -4 the same sum gives 4.9, column 4.
    ExpectParticleColor(Pixel(27, 16), {0, 255, 0}, "right");
    ExpectParticleColor(Pixel(4, 27), {0, 0, 255}, "upper left");
    ExpectParticleColor(Pixel(4, 4), {0, 0, 0}, "lower left, empty");
    // The red square reaches about 2.8 pixels from the centre, to row 18.8, so row 22 shows the
    // clear colour unless particles are drawn too large.
    ExpectParticleColor(Pixel(16, 22), {0, 0, 0}, "above the centre, empty");
}
} // namespace
