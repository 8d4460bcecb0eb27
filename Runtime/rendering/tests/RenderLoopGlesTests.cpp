/*
 * Runs queue building and the forward loop on a real OpenGL ES device and checks the pixels read
 * back. AddQuad ties together a material, its colour, a quad renderer and a visible node;
 * BuildRenderQueues sorts the nodes into the opaque and transparent queues, and ForwardRenderLoop
 * leads to QuadRenderer::Render for the queued quads. The quads own device buffers and the program
 * is created through direct GL calls, so tear-down has to release both while the device is still
 * there.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/tests/FlatColorShaders.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
// A renderer that draws its clip-space rectangle from a vertex buffer of its own through the device.
class QuadRenderer final : public BaseRenderer
{
public:
    // The rectangle spans the full height of clip space and runs from left to right in x.
    QuadRenderer(GfxDevice& device, int32_t materialID, float left, float right) : BaseRenderer(kRendererMesh)
    {
        m_MaterialID = materialID;
        const float corners[4][3] = {
            {left, -1.0f, 0.0f}, {right, -1.0f, 0.0f}, {right, 1.0f, 0.0f}, {left, 1.0f, 0.0f}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        m_Vertices = device.CreateVertexBuffer();
        device.UpdateVertexBuffer(m_Vertices, 0, 0, sizeof(corners), corners);
        m_Indices = device.CreateIndexBuffer();
        device.UpdateIndexBuffer(m_Indices, 0, 0, sizeof(triangles), triangles);
        // Unused channels are zeroed, then channel 0 is given the three floats of a corner.
        m_Layout.fill(ChannelInfo{0, 0, 0, 0});
        m_Layout[0] = {0, 0, 0, 3};
    }
    // Deletes through the current device, so a quad must be destroyed before
    // SetGfxDevice(nullptr).
    ~QuadRenderer() override
    {
        GetGfxDevice().DeleteVertexBuffer(m_Vertices);
        GetGfxDevice().DeleteIndexBuffer(m_Indices);
    }

    // Ignores the input map passed in and builds its own, because position is the sole attribute
    // of the test program.
    void Render(int32_t, const VertexInputMap&) override
    {
        GfxDevice& device = GetGfxDevice();
        VertexInputMap inputs;
        inputs.Set(0, 0);
        const VertexStream stream = {m_Vertices, 3 * sizeof(float)};
        // 6 indices over 4 vertices, matching the arrays uploaded in the constructor.
        const DrawRange quad = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
        device.DrawBuffers(m_Indices, &stream, 1, &quad, 1, device.CreateVertexDeclaration(m_Layout), inputs);
    }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return m_MaterialID; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

private:
    int32_t m_MaterialID;
    VertexBuffer* m_Vertices;
    IndexBuffer* m_Indices;
    ChannelLayout m_Layout;
};

// The OpenGL ES device on Mesa (a threaded client over it under OXLEN_GFX_THREADING=1) drawing into an 8 x 8
// target with the flat-colour program.
class RenderLoopGlesTest : public TestGfxDeviceTest
{
protected:
    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        // Without a device there is nothing to draw on, and the calls below would go through a
        // null pointer.
        if (!IsReady())
            return;
        SetGfxDevice(device);
        MakeRenderTarget(8, 8);
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 0}));
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        static constexpr char kVertexShader[] = "attribute vec4 position;\n"
                                                "void main() { gl_Position = position; }\n";
        static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                                  "uniform vec4 color;\n"
                                                  "void main() { gl_FragColor = color; }\n";
        // Held to the end of the scope, as the GL calls below go straight to the call layer and
        // not through the device interface. TearDown does the same to delete the program.
        const TestGfxDeviceLend lend(*made);
        shaders.layer = &made->Gles()->GetCallLayer();
        shaders.client = made->Client();
        shaders.program = MakeTestProgram(*shaders.layer, kVertexShader, kFragmentShader, {"position"});
        // GL uses 0 for no program, so a failed build stops here.
        ASSERT_NE(shaders.program, 0u);
        context.worldToCamera.SetIdentity();
        context.cullResults = &results;
    }
    void TearDown() override
    {
        // Comes first because the quads delete their buffers through the current device, which is
        // cleared further down.
        renderers.clear();
        // SetUp can return early without a device, in which case no program was made.
        if (device != nullptr)
        {
            const TestGfxDeviceLend lend(*made);
            made->Gles()->GetCallLayer().DeleteProgram(shaders.program);
        }
        SetGfxDevice(nullptr);
        TestGfxDeviceTest::TearDown();
    }

    // A material of the colour, transparent (queue 3000, blended) or opaque, and its quad between the
    // clip-space x values, its bounds centre at the depth in front of the camera.
    void AddQuad(int32_t materialID, std::array<float, 4> color, bool transparent, float left, float right,
                 float depth)
    {
        // The name is the link between the two maps: the colour is stored under the same name as
        // the material carries.
        const std::string name = "M" + std::to_string(materialID);
        shaders.materials[materialID] = {name, 0, transparent ? 3000 : -1, {}, materialID};
        shaders.colors[name] = {color, transparent};
        // The visible node below keeps a plain pointer to this renderer. Owning it by unique_ptr
        // keeps that address valid when the vector grows.
        renderers.push_back(std::make_unique<QuadRenderer>(*device, materialID, left, right));
        VisibleNode node;
        node.renderer = renderers.back().get();
        node.transformInfo.worldMatrix.SetIdentity();
        // The camera looks along negative z, so depth 3 becomes z = -3. Depth affects only the
        // sorting, as the quad's own vertices are at z = 0.
        node.transformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, -depth), Vector3f(0.5f, 0.5f, 0.5f));
        results.visibleNodes.push_back(node);
    }
    // Alpha is read but dropped. The channels become ints so that they compare as numbers.
    std::array<int, 3> Pixel(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Declared before the scoped installer that takes its address, and so destroyed after it.
    FlatColorShaders shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    std::vector<std::unique_ptr<QuadRenderer>> renderers;
    CullResults results;
    RenderLoopContext context{nullptr};
};

// Within one step of 255 of the expected 8-bit value.
void ExpectColor(const std::array<int, 3>& actual, const std::array<int, 3>& expected)
{
    // A half such as 127.5 may round either way, and each blend rounds again, so an exact match is
    // not required.
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << channel;
}

TEST_F(RenderLoopGlesTest, OpaqueQuadsDrawTheirColoursAndTransparentOnesBlendBackToFront)
{
    // Red covers the left half, pixels 0 to 3 of 8, and green the right half, 4 to 7. The sampled
    // columns 1 and 6 lie well inside them.
    AddQuad(1, {1.0f, 0.0f, 0.0f, 1.0f}, false, -1.0f, 0.0f, 3.0f);
    AddQuad(2, {0.0f, 1.0f, 0.0f, 1.0f}, false, 0.0f, 1.0f, 3.0f);
    // The near white quad is added before the far blue one, so the result depends on sorting.
    // Drawn in the order added, red would end as (0.5, 0.25, 0.75), or about (128, 64, 191).
    AddQuad(3, {1.0f, 1.0f, 1.0f, 0.5f}, true, -1.0f, 1.0f, 2.0f);
    AddQuad(4, {0.0f, 0.0f, 1.0f, 0.5f}, true, -1.0f, 1.0f, 9.0f);

    BuildRenderQueues(context, results);
    ForwardRenderLoop(context, context.opaqueQueue, true, false, false);
    // Read before the transparent pass, which blends over these same pixels.
    ExpectColor(Pixel(1, 4), {255, 0, 0});
    ExpectColor(Pixel(6, 4), {0, 255, 0});

    ForwardRenderLoop(context, context.transparentQueue, false, false, false);
    // The far blue quad first, then the near white one: red becomes (0.5, 0, 0.5), then (0.75, 0.5, 0.75);
    // green (0, 0.5, 0.5), then (0.5, 0.75, 0.75).
    ExpectColor(Pixel(1, 4), {191, 128, 191});
    // 0.5 x 255 is 127.5, taken as 128, and 0.75 x 255 is 191.25, taken as 191.
    ExpectColor(Pixel(6, 4), {128, 191, 191});
}
} // namespace
