/*
 * Renders cameras through the GLES device into a 32 x 16 target and reads pixels back, so that
 * culling, clearing, viewports and restored device state are judged by what ends up on the target.
 * The fixture builds one flat-colour program and one square, which the renderers of a test share;
 * materials differ by the colour the shader double finds under their name. The square's draw
 * computes its matrix from whatever the device holds, so a wrong view or projection shows up as a
 * misplaced square. Device objects have to be freed before the fixture gives the device up.
 */
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/sky/SkyboxGeometry.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/FlatColorShaders.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace
{
// A renderer drawing the square from (-1, -1) to (1, 1) in its local xy plane with the flat-colour program,
// its model-view-projection matrix from the device's matrices; it counts its draws.
class SquareRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(SquareRenderer, Renderer, 319, false)

public:
    SquareRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    // Relies on its caller having made the program current, because glUniformMatrix4fv writes to
    // the program in use, and on the device holding this renderer's world matrix.
    void Render(int32_t, const VertexInputMap&) override
    {
        GfxDevice& device = GetGfxDevice();
        Matrix4x4f viewProjection;
        Matrix4x4f modelViewProjection;
        MultiplyMatrices4x4(&device.GetProjectionMatrix(), &device.GetViewMatrix(), &viewProjection);
        MultiplyMatrices4x4(&viewProjection, &device.GetWorldMatrix(), &modelViewProjection);
        {
            // The context is lent for the direct GL calls alone; the block ends the loan before
            // the device itself is used again for the draw.
            const TestGfxDeviceLend lend(s_Client);
            s_Layer->GL().glUniformMatrix4fv(
                s_Layer->GL().glGetUniformLocation(s_Program, "modelViewProjection"), 1, 0,
                modelViewProjection.m_Data);
        }
        VertexInputMap inputs;
        inputs.Set(0, 0);
        const VertexStream stream = {s_Vertices, 3 * sizeof(float)};
        const DrawRange square = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
        ChannelLayout layout;
        layout.fill(ChannelInfo{0, 0, 0, 0});
        layout[0] = {0, 0, 0, 3};
        device.DrawBuffers(s_Indices, &stream, 1, &square, 1, device.CreateVertexDeclaration(layout), inputs);
        ++draws;
    }
    void UpdateLocalAABB() override
    {
        // Centre and half extents: the square spans 2 x 2, with a little thickness in z. Culling
        // judges the renderer by this box, so it has to cover the drawn corners.
        m_TransformInfo.localAABB = AABB(Vector3f(), Vector3f(1.0f, 1.0f, 0.01f));
    }

    // The geometry and program every square draws with; the program's uniform is set with the context lent
    // by the client (none with a direct device).
    static void MakeShared(GfxDevice& device, CallLayerGLES& layer, uint32_t program, GfxDeviceClient* client)
    {
        // The statics hold one set of geometry for the squares of a test, so this runs once the
        // program is linked, and FreeShared must give the buffers back while the same device is
        // alive.
        s_Client = client;
        const float corners[4][3] = {
            {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}};
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        s_Vertices = device.CreateVertexBuffer();
        device.UpdateVertexBuffer(s_Vertices, 0, 0, sizeof(corners), corners);
        s_Indices = device.CreateIndexBuffer();
        device.UpdateIndexBuffer(s_Indices, 0, 0, sizeof(triangles), triangles);
        s_Layer = &layer;
        s_Program = program;
    }
    static void FreeShared(GfxDevice& device)
    {
        device.DeleteVertexBuffer(s_Vertices);
        device.DeleteIndexBuffer(s_Indices);
    }

    int32_t draws = 0;

private:
    static inline VertexBuffer* s_Vertices = nullptr;
    static inline IndexBuffer* s_Indices = nullptr;
    static inline CallLayerGLES* s_Layer = nullptr;
    static inline uint32_t s_Program = 0;
    static inline GfxDeviceClient* s_Client = nullptr;
};

// Two cameras drawing into a 32 x 16 render target on Mesa, the shader double's flat-colour program.
class CameraRenderGlesTest : public TestGfxDeviceTest
{
protected:
    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        if (!IsReady())
            return;
        SetGfxDevice(device);
        MakeRenderTarget(32, 16);
        target = targets.back()->Get();
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 0}));
        static constexpr char kVertexShader[] =
            "attribute vec4 position;\n"
            "uniform mat4 modelViewProjection;\n"
            "void main() { gl_Position = modelViewProjection * position; }\n";
        static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                                  "uniform vec4 color;\n"
                                                  "void main() { gl_FragColor = color; }\n";
        shaders.layer = &made->Gles()->GetCallLayer();
        shaders.client = made->Client();
        {
            const TestGfxDeviceLend lend(*made);
            shaders.program = MakeTestProgram(*shaders.layer, kVertexShader, kFragmentShader, {"position"});
        }
        ASSERT_NE(shaders.program, 0u);
        SquareRenderer::MakeShared(*device, *shaders.layer, shaders.program, made->Client());
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            // Buffers go first, while the device is still there to delete them; the program was
            // made by direct GL calls and so is deleted the same way, with the context lent. Only
            // then is the global device cleared and the base fixture torn down.
            ReleaseSkyboxBuffers();
            SquareRenderer::FreeShared(*device);
            const TestGfxDeviceLend lend(*made);
            made->Gles()->GetCallLayer().DeleteProgram(shaders.program);
        }
        SetGfxDevice(nullptr);
        TestGfxDeviceTest::TearDown();
    }

    static void TestClasses() { RegisterClassOf<SquareRenderer>(); }

    // A camera drawing into the target through the viewport, clearing to the colour, seeing the layers.
    Camera& AddCamera(const std::string& label, float depth, const Rectf& viewport, const ColorRGBA& clear,
                      uint32_t cullingMask)
    {
        // The camera stays enabled only when its display exists; the context's shell reports none.
        ScopedService<ShellBridge> installedDisplays(&displays);
        Camera& camera = CameraWorld::NewCamera(label, depth);
        const int32_t noTexture = 0;
        // A texture id of 0 means that the surface belongs to no render texture, which keeps the
        // camera in the on-screen list that RenderCameras walks.
        camera.SetTargetBuffers(0, 1, &target, nullptr, &noTexture);
        camera.SetNormalizedViewportRect(viewport);
        camera.SetBackgroundColor(clear);
        camera.SetCullingMask(cullingMask);
        return camera;
    }
    // A square of the colour on the layer at the position.
    SquareRenderer& AddSquare(int32_t materialID, std::array<float, 4> color, uint32_t layer,
                              const Vector3f& position)
    {
        // The material is stored under its id and the colour under its name, so both entries have
        // to use the same name.
        const std::string name = "M" + std::to_string(materialID);
        shaders.materials[materialID] = {name, 0, -1, {}, materialID};
        shaders.colors[name] = {color, false};
        GameObject& gameObject = CameraWorld::NewGameObject(position);
        gameObject.SetLayer(layer);
        SquareRenderer* renderer = Produce<SquareRenderer>();
        gameObject.AddComponentInternal(renderer);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(materialID, 0);
        gameObject.Activate();
        return *renderer;
    }
    std::array<int, 3> Pixel(int32_t x, int32_t y)
    {
        // Starts as zeros, so a capture that writes nothing reads as black. The target is bound
        // again before the capture because a render may leave another one bound.
        std::array<uint8_t, 4> pixel = {};
        device->SetRenderTargets(BindingOfPair(target, nullptr));
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }
    static void ExpectColor(const std::array<int, 3>& actual, const std::array<int, 3>& expected)
    {
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(actual[channel], expected[channel], 2) << channel;
    }

    DisplaysShell displays;
    FlatColorShaders shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    // Declared after the shader double and its installation, so the world is destroyed before them
    // and its cameras and renderers can still reach them while they go.
    CameraWorld world{&TestClasses};
    RenderSurfaceBase* target = nullptr;
};

TEST_F(CameraRenderGlesTest, TwoCamerasClearTheirViewportsAndDrawTheSquaresOfTheirLayers)
{
    constexpr uint32_t kSceneLayer = 0;
    constexpr uint32_t kOverlayLayer = 9;
    // The left camera sees the whole target, the right one its right half, drawn later (greater depth).
    AddCamera("right", 1.0f, Rectf(0.5f, 0.0f, 0.5f, 1.0f), ColorRGBA(0.0f, 0.0f, 0.2f, 1.0f),
              1u << kOverlayLayer);
    AddCamera("left", 0.0f, Rectf(0.0f, 0.0f, 1.0f, 1.0f), ColorRGBA(0.2f, 0.0f, 0.0f, 1.0f),
              1u << kSceneLayer);
    // At distance 5 the left camera's half view is 2.89 high and 5.77 wide, so the square from x
    // -3.5 to -1.5 covers about pixels 6 to 11 across and 5 to 10 up; (9, 8) lies inside.
    SquareRenderer& green = AddSquare(1, {0.0f, 1.0f, 0.0f, 1.0f}, kSceneLayer, Vector3f(-2.5f, 0.0f, 5.0f));
    SquareRenderer& yellow =
        AddSquare(2, {1.0f, 1.0f, 0.0f, 1.0f}, kOverlayLayer, Vector3f(0.0f, 0.0f, 5.0f));
    // It is on a layer the left camera draws, so its count of 0 comes from its box lying outside
    // the frustum and not from the mask.
    SquareRenderer& outside =
        AddSquare(3, {1.0f, 1.0f, 1.0f, 1.0f}, kSceneLayer, Vector3f(30.0f, 0.0f, 5.0f));
    UpdateAllRenderers();

    CameraWorld::List().RenderCameras();
    EXPECT_EQ(green.draws, 1);
    EXPECT_EQ(yellow.draws, 1);
    EXPECT_EQ(outside.draws, 0);
    ExpectColor(Pixel(2, 2), {51, 0, 0});
    ExpectColor(Pixel(9, 8), {0, 255, 0});
    ExpectColor(Pixel(30, 2), {0, 0, 51});
    ExpectColor(Pixel(24, 8), {255, 255, 0});
    // The left camera's part under the right camera was cleared again: its squares do not show there.
    for (int32_t x = 16; x < 32; ++x)
        for (int32_t y = 0; y < 16; ++y)
        {
            const std::array<int, 3> pixel = Pixel(x, y);
            // Green 0 is the right camera's blue background and red above 250 its yellow square; a
            // leftover pixel of the green square has green 255 with red 0 and fails both.
            ASSERT_TRUE(pixel[1] == 0 || pixel[0] > 250) << x << ", " << y;
        }
}

TEST_F(CameraRenderGlesTest, AStandaloneRenderInsideAnotherCamerasRenderPutsItBack)
{
    Camera& outer =
        AddCamera("outer", 0.0f, Rectf(0.0f, 0.0f, 0.5f, 1.0f), ColorRGBA(0.2f, 0.0f, 0.0f, 1.0f), ~0u);
    Camera& inner =
        AddCamera("inner", 1.0f, Rectf(0.5f, 0.0f, 0.5f, 1.0f), ColorRGBA(0.0f, 0.0f, 0.2f, 1.0f), ~0u);
    // Disabled, it is left out of the list's own pass and renders only through the call in the
    // hook.
    inner.SetEnabled(false);
    // A different position and field of view make the two cameras' matrices differ; otherwise
    // state left behind by the inner render would pass the comparisons below.
    inner.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    inner.SetFieldOfView(30.0f);
    RectInt viewportAfter = {};
    Matrix4x4f viewAfter;
    Matrix4x4f projectionAfter;
    Vector4f positionAfter;
    Camera* currentAfter = nullptr;
    CameraWorld::ScriptOf(outer).onMessage = [&](const std::string& message)
    {
        if (message != "OnPostRender")
            return;
        inner.StandaloneRender(0, nullptr, "");
        // Read inside the hook, right after the inner render returns: this is the moment at which
        // the outer camera's state has to be back.
        viewportAfter = device->GetViewport();
        viewAfter = device->GetViewMatrix();
        projectionAfter = device->GetProjectionMatrix();
        positionAfter = device->builtinValues.vectors[kBuiltinVectorWorldSpaceCameraPos];
        currentAfter = CameraWorld::List().GetCurrentCamera();
    };

    CameraWorld::List().RenderCameras();
    // The outer camera's post-render message is noted before its hook renders the inner camera.
    EXPECT_THAT(CameraScript::Log(),
                ::testing::ElementsAre("outer OnPreCull", "outer OnPreRender", "outer OnPostRender",
                                       "inner OnPreCull", "inner OnPreRender", "inner OnPostRender"));
    EXPECT_EQ(currentAfter, &outer);
    EXPECT_EQ(viewportAfter.x, 0);
    EXPECT_EQ(viewportAfter.width, 16);
    EXPECT_TRUE(CompareApproximately(viewAfter, outer.GetWorldToCameraMatrix(), 0.0f));
    EXPECT_TRUE(CompareApproximately(projectionAfter, outer.GetProjectionMatrix(), 0.0f));
    EXPECT_EQ(positionAfter, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // The inner camera cleared its half of the target.
    ExpectColor(Pixel(2, 2), {51, 0, 0});
    ExpectColor(Pixel(30, 2), {0, 0, 51});
}

TEST_F(CameraRenderGlesTest, ACameraClearingToASixSidedSkySeesEachFaceInItsColour)
{
    DeviceVertexFormats formats;
    formats.device = device;
    ScopedService<VertexFormats> installedFormats(&formats);
    shaders.channels.Set(0, 0);
    FakeShaderServices::FakeShader sky;
    sky.subShaders[0].passCount = 6;
    shaders.shaders.push_back(sky);
    shaders.materials[20] = {"Sky", 1, -1, {}, 20};
    const std::array<float, 4> faceColors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                                {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    // A pass of the sky is coloured by the material's name and the pass number, so six passes show
    // six colours and a face drawn by the wrong pass is seen at once.
    for (int32_t face = 0; face < 6; ++face)
        shaders.colors["Sky " + std::to_string(face)] = {faceColors[face], false};
    struct SkyLighting : FakeLightingServices
    {
        Material* GetSkyboxMaterial() override { return material; }
        Material* material = nullptr;
    } skyLighting;
    skyLighting.material = shaders.MaterialOf(20);
    ScopedLightingServices installedLighting(&skyLighting);
    // The mask of 0 leaves out renderers and the black background matches no face colour, so a
    // pixel can get its expected colour from the sky alone.
    Camera& camera =
        AddCamera("sky", 0.0f, Rectf(0.0f, 0.0f, 1.0f, 1.0f), ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f), 0);
    camera.SetClearFlags(1);
    camera.SetFar(50.0f);

    // The camera looks along its transform's +z: turned to +z, -z, +x, -x, +y and -y it faces faces 0 to 5.
    constexpr float kHalf = 0.70710678f;
    // Quaternions in x, y, z, w order hold the sine and cosine of half the angle: for a quarter
    // turn both are 0.7071, as in the turn about y that takes +z to +x.
    const Quaternionf turns[6] = {{0, 0, 0, 1},          {0, 1, 0, 0},          {0, kHalf, 0, kHalf},
                                  {0, -kHalf, 0, kHalf}, {-kHalf, 0, 0, kHalf}, {kHalf, 0, 0, kHalf}};
    for (int32_t face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        camera.GetGameObject()->GetTransformComponent()->SetRotation(turns[face]);
        CameraWorld::List().RenderCameras();
        const std::array<float, 4>& color = faceColors[face];
        const std::array<int, 3> expected = {static_cast<int>(color[0] * 255),
                                             static_cast<int>(color[1] * 255),
                                             static_cast<int>(color[2] * 255)};
        ExpectColor(Pixel(16, 8), expected);
        // A second pixel, about 28 degrees to the side and 14 degrees down from the view
        // direction, still looks at the same face, which reaches 45 degrees each way.
        ExpectColor(Pixel(8, 4), expected);
    }
}
} // namespace
