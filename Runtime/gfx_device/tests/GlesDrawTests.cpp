/*
 * Draws a quad through the OpenGL ES device's DrawBuffers and checks three kinds of result: pixels
 * read back, GL calls recorded and frame statistics. The fixture prepares a program, a channel
 * layout and an input map, MakeQuad fills the two buffers, and Draw submits them with whatever
 * layout and inputs hold at that moment. Tests therefore steer a draw by changing those two fields
 * first. MakeQuad has to precede Draw, which passes on the buffer pointers it stored.
 */
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// A vertex of the quads drawn: position and a byte colour.
struct Vertex
{
    float x, y, z;
    uint8_t color[4];
};
// The size is the stream's stride, and the layout's colour offset of 12 counts the three floats
// before it. Expected GL strings below contain 16 and 64 for the same reason, so a changed vertex
// breaks them too.
static_assert(sizeof(Vertex) == 16);

// Zero components mark a channel the mesh doesn't have; SetUp fills the layout with it before
// describing the two real channels.
constexpr ChannelInfo kNoChannel = {0, 0, 0, 0};

class GlesDrawTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        program = MakeVertexColorProgram(device->GetCallLayer());
        ASSERT_NE(program, 0u);

        // Channel 0 feeds program location 0 and channel 2 feeds location 1.
        inputs.Set(0, 0);
        inputs.Set(2, 1);
        layout.fill(kNoChannel);
        // In order: stream, byte offset, format and component count, so the position is 3 floats
        // at byte 0 and the colour 4 bytes at byte 12 of stream 0.
        layout[0] = {0, 0, 0, 3};
        layout[2] = {0, 12, 2, 4};
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the device may not
        // exist here.
        if (device != nullptr)
        {
            device->DeleteVertexBuffer(vertices);
            device->DeleteIndexBuffer(indices);
            device->GetCallLayer().DeleteProgram(program);
        }
        // The base goes last because the deletions above still need the device.
        GlesDeviceTest::TearDown();
    }

    // A quad over the whole target in the colour, from a vertex and an index buffer.
    void MakeQuad(std::array<uint8_t, 4> color)
    {
        const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        std::vector<Vertex> quad;
        for (const auto& corner : corners)
            quad.push_back({corner[0], corner[1], 0.0f, {color[0], color[1], color[2], color[3]}});
        // Both triangles share the diagonal from corner 0 to corner 2 and keep the corners'
        // winding.
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        vertices = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(vertices, 0, 0, quad.size() * sizeof(Vertex), quad.data());
        indices = device->CreateIndexBuffer();
        device->UpdateIndexBuffer(indices, 0, 0, sizeof(triangles), triangles);
    }
    // The declaration is created from layout on every call, so an edit to layout or inputs shows
    // in the next draw. Without indexed, a null index buffer is passed and the ranges' vertex
    // counts apply.
    void Draw(const std::vector<DrawRange>& ranges, bool indexed = true)
    {
        const VertexStream stream = {vertices, sizeof(Vertex)};
        device->DrawBuffers(indexed ? indices : nullptr, &stream, 1, ranges.data(),
                            static_cast<int32_t>(ranges.size()), device->CreateVertexDeclaration(layout),
                            inputs);
    }
    std::array<uint8_t, 4> Pixel(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }
    // Needed before a draw whose pixels are checked; tests that look at calls or statistics alone
    // do without it.
    void TargetOf(int32_t size)
    {
        MakeRenderTarget(size, size);
        // The quad winds counter-clockwise, the back face of the device's winding.
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    }

    uint32_t program = 0;
    VertexInputMap inputs;
    ChannelLayout layout;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
};

// Six indices from byte 0 of the index buffer, base vertex 0, over 4 vertices.
constexpr DrawRange kQuad = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};

TEST_F(GlesDrawTest, AQuadFromVertexAndIndexBuffersReadsBackItsColour)
{
    TargetOf(8);
    MakeQuad({0, 255, 0, 255});
    Draw({kQuad});
    EXPECT_EQ(Pixel(1, 1), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(6, 6), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(device->frameStats.batches, 1);
    EXPECT_EQ(device->frameStats.drawCalls, 1);
    EXPECT_EQ(device->frameStats.primitives, 2);
    EXPECT_EQ(device->frameStats.vertices, 4);
    const auto* index = static_cast<IndexBufferGLES*>(indices);
    const auto* vertex = static_cast<VertexBufferGLES*>(vertices);
    // Drawing must mark both data buffers as in flight, the index buffer as well as the vertex
    // buffer.
    EXPECT_TRUE(index->GetDataBuffer()->IsInFlight());
    EXPECT_TRUE(vertex->GetDataBuffer()->IsInFlight());
}

TEST_F(GlesDrawTest, AColourTheMeshLacksComesFromTheDefaultStreamsWhite)
{
    TargetOf(8);
    MakeQuad({0, 255, 0, 255});
    // Draw passes a single stream, number 0, so stream 1 is one past the mesh's own. The buffer
    // still holds green, which would show if the colour were read from there.
    layout[2] = {1, 0, 2, 4};
    Draw({kQuad});
    EXPECT_EQ(Pixel(4, 4), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    ASSERT_NE(device->defaultVertexStreams[0], nullptr);
    // At least 8 bytes for each of the quad's 4 vertices, 32 in all.
    EXPECT_GE(device->defaultVertexStreams[0]->size, 4u * 8u);
}

TEST_F(GlesDrawTest, WhatADrawRendersIntoARenderTextureASecondDrawSamplesIntoTheShellsSurface)
{
    // The first draw: a green quad into a 4 x 4 render texture.
    RenderSurfaceBase* texture = MakeRenderTarget(4, 4);
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    MakeQuad({0, 255, 0, 255});
    Draw({kQuad});

    // The second: the shell's 8 x 8 surface, a program sampling the render texture over the same quad.
    RenderSurfaceGLES* screen = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 8, 8, 1);
    // The surface is tied to its framebuffer before it becomes the render target.
    device->RegisterFramebuffer(MakeFramebuffer(8, 8), screen, nullptr);
    device->SetRenderTargets(BindingOfPair(screen, nullptr));
    CallLayerGLES& layer = device->GetCallLayer();
    // Clip space -1 to 1 becomes 0 to 1 in uv, so the quad shows the whole texture once.
    uint32_t vertex = layer.CreateShader(
        kStageVertex, "attribute vec4 position;\n"
                      "varying vec2 uv;\n"
                      "void main() { gl_Position = position; uv = position.xy * 0.5 + 0.5; }\n");
    uint32_t fragment =
        layer.CreateShader(kStageFragment, "precision mediump float;\n"
                                           "uniform sampler2D source;\n"
                                           "varying vec2 uv;\n"
                                           "void main() { gl_FragColor = texture2D(source, uv); }\n");
    uint32_t sampling = layer.CreateProgram(vertex, 0, 0, 0, fragment);
    // A bound attribute location takes effect at the next link, so this has to precede
    // LinkProgram. Location 0 is where inputs sends the position.
    layer.GL().glBindAttribLocation(sampling, 0, "position");
    layer.LinkProgram(sampling);
    layer.DeleteShader(vertex);
    layer.DeleteShader(fragment);
    ASSERT_TRUE(layer.CheckProgram(sampling));
    layer.UseProgram(sampling, false);
    // A sampler uniform is 0 after linking, so the program reads texture unit 0 without the
    // uniform being set.
    const ProgramTextureBinding unitZero = {0, 0, texture->textureID};
    device->SetTextures(kShaderStageFragment, 1, &unitZero);
    Draw({kQuad});

    std::vector<uint8_t> pixels(8 * 8 * 4);
    ImageView image;
    // A row is 8 pixels of 4 bytes, hence 32. The last of the 64 pixels starts at byte 63 * 4 =
    // 252.
    image.Init(8, 8, 32, 4, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 8, 8, 0, 0));
    EXPECT_EQ((std::array<uint8_t, 4>{pixels[0], pixels[1], pixels[2], pixels[3]}),
              (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ((std::array<uint8_t, 4>{pixels[252], pixels[253], pixels[254], pixels[255]}),
              (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // TearDown deletes just the fixture's own program, so this one is deleted here.
    layer.DeleteProgram(sampling);
    device->DestroyDisplaySurface(screen);
}

TEST_F(GlesDrawTest, AllRangesUseTheFirstRangesBaseVertex)
{
    MakeQuad({0, 0, 0, 255});
    // The ranges ask for base vertices 4 and 8, yet both draws are expected with 4. The second
    // starts at byte 6, after three 2-byte indices.
    const std::vector<DrawRange> ranges = {{kPrimitiveTriangles, 0, 3, 4, 0, 4, 1},
                                           {kPrimitiveTriangles, 6, 3, 8, 0, 4, 1}};
    GLCallRecorder recorder(device->GetCallLayer().GL());
    GetGfxCaps().gles.hasDrawBaseVertex = true;
    Draw(ranges);
    EXPECT_THAT(
        recorder.Of("glDrawElementsBaseVertex"),
        ElementsAre("glDrawElementsBaseVertex 4 3 5123 0 4", "glDrawElementsBaseVertex 4 3 5123 6 4"));

    // Without base vertex draws the offset moves into the attribute pointers: 4 vertices * 16
    // bytes = 64. The pointer for location 0 is set once and serves both ranges.
    GetGfxCaps().gles.hasDrawBaseVertex = false;
    recorder.Clear();
    Draw(ranges);
    EXPECT_THAT(recorder.Of("glVertexAttribPointer 0"), ElementsAre("glVertexAttribPointer 0 3 5126 0 16 64"))
        << "offset by 4 vertices";
    EXPECT_THAT(recorder.Of("glDrawElements"),
                ElementsAre("glDrawElements 4 3 5123 0", "glDrawElements 4 3 5123 6"));
}

TEST_F(GlesDrawTest, StatisticsCountPrimitivesByTopology)
{
    MakeQuad({0, 0, 0, 255});
    struct Row
    {
        PrimitiveKind topology;
        int32_t count, primitives;
    };
    // For n vertices: points n, triangle strip n - 2, lines n / 2, line strip n - 1, and quads two
    // triangles per 4 vertices, so 8 give 4. A topology outside the known kinds counts 0
    // primitives, though its vertices are still counted.
    for (const Row& row : {Row{kPrimitivePoints, 7, 7}, Row{kPrimitiveTriangleStrip, 6, 4},
                           Row{kPrimitiveLines, 6, 3}, Row{kPrimitiveLineStrip, 6, 5},
                           Row{kPrimitiveQuads, 8, 4}, Row{static_cast<PrimitiveKind>(9), 6, 0}})
    {
        device->ResetFrameStats();
        Draw({{row.topology, 0, 0, 0, 0, row.count, 1}}, false);
        EXPECT_EQ(device->frameStats.primitives, row.primitives) << row.topology;
        EXPECT_EQ(device->frameStats.primitivesCopy, row.primitives) << row.topology;
        EXPECT_EQ(device->frameStats.vertices, row.count);
    }
    // Reading the error also clears it, so one left by a draw such as that of topology 9 doesn't
    // linger.
    glGetError();
}

TEST_F(GlesDrawTest, TheUnnumberedTexcoordInputIsRefusedOncePerDraw)
{
    MakeQuad({0, 0, 0, 255});
    // Two floats are described at the colour's bytes; the test is about the binding being refused,
    // so their values don't matter.
    layout[3] = {0, 12, 0, 2};
    inputs.Set(3, 3);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    Draw({kQuad, kQuad});
    const std::string text = console.All();
    const std::string warning = "Warning: unspecified texcoord bound\n";
    // Equal first and last positions mean at most one warning, but they are also equal when there
    // is none, which the next check rules out. Two ranges in one draw must not warn twice.
    EXPECT_EQ(text.find(warning), text.rfind(warning));
    EXPECT_NE(text.find(warning), std::string::npos);
    EXPECT_EQ(recorder.Of("glVertexAttribPointer 2").size(), 0u);
    EXPECT_EQ(recorder.Of("glDisableVertexAttribArray 0").size(), 0u) << "location 0 is never disabled";
}

TEST_F(GlesDrawTest, ALocationTheNextDrawLeavesUnusedIsDisabledOnceAndEnabledAgainWhenUsed)
{
    MakeQuad({0, 0, 0, 255});
    GLCallRecorder recorder(device->GetCallLayer().GL());
    Draw({kQuad});
    // An empty map drops the colour, so location 1 goes unused. The second draw disables it and
    // the third must not repeat the call.
    inputs = VertexInputMap();
    inputs.Set(0, 0);
    Draw({kQuad});
    Draw({kQuad});
    EXPECT_EQ(recorder.Of("glDisableVertexAttribArray").size(), 1u);
    EXPECT_EQ(recorder.Of("glDisableVertexAttribArray 1").size(), 1u);
    inputs.Set(2, 1);
    Draw({kQuad});
    // The recorder isn't cleared between draws, so the two enables are those of the first and the
    // fourth draw.
    EXPECT_EQ(recorder.Of("glEnableVertexAttribArray 1").size(), 2u);
    EXPECT_EQ(recorder.Of("glDisableVertexAttribArray").size(), 1u);
}

TEST_F(GlesDrawTest, WithoutADeclarationOrIndexDataNothingIsDrawn)
{
    MakeQuad({0, 0, 0, 255});
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const VertexStream stream = {vertices, sizeof(Vertex)};
    // DrawBuffers is called directly because Draw always supplies a declaration. Here the index
    // buffer has data and the declaration is null.
    device->DrawBuffers(indices, &stream, 1, &kQuad, 1, nullptr, inputs);
    // This index buffer is never given data, so the second call has a declaration but no indices
    // to draw.
    IndexBuffer* empty = device->CreateIndexBuffer();
    device->DrawBuffers(empty, &stream, 1, &kQuad, 1, device->CreateVertexDeclaration(layout), inputs);
    device->DeleteIndexBuffer(empty);
    EXPECT_TRUE(recorder.Of("glDrawElements").empty());
    EXPECT_EQ(device->frameStats.batches, 0);
}
} // namespace
