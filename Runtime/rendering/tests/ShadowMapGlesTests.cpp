/*
 * Renders shadow maps on an OpenGL ES device and reads pixels back to see that shadows fall where
 * geometry says they should. A ShadowTestBox draws itself with whatever program is current, so the
 * caster pass callbacks or the test must choose the program first. The directional tests fit
 * cascades, render the map and then draw the floor through the shadow matrix; the spot and point
 * tests fill a job header by hand, run the job and then render. Raw GL calls need the context,
 * which is borrowed from the threaded client in short scopes between device calls.
 */
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowCascades.h"
#include "Runtime/rendering/shadows/ShadowCasterCulling.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/rendering/shadows/ShadowMapDrawing.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"
#include "Runtime/testsupport/rendering/CasterPassShaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// The threaded client of the running test, which lends the context for the tests' own GL calls (null with a
// direct device).
GfxDeviceClient* s_Client = nullptr;

// The OpenGL ES device's call layer, for GL work of the test's own while the context is held.
CallLayerGLES& TestCallLayer()
{
    // The cast holds only because these tests run on an OpenGL ES device. Call this with the
    // context lent, as the layer talks to GL directly.
    return static_cast<GfxDeviceGLES&>(GetRealGfxDevice()).GetCallLayer();
}

// A box (or, flat, a floor) drawn from buffers of its own with whatever program is current; it hands the
// program the device's model-view-projection and world matrices as uniforms when it draws.
class ShadowTestBox final : public BaseRenderer
{
public:
    ShadowTestBox(GfxDevice& device, const Vector3f& minimum, const Vector3f& maximum,
                  RendererType type = kRendererMesh)
        : BaseRenderer(type)
    {
        float corners[8][3];
        for (int i = 0; i < 8; ++i)
        {
            // The three low bits of the corner number choose maximum or minimum for x, y and z:
            // corner 5, binary 101, is maximum x, minimum y, maximum z.
            corners[i][0] = (i & 1) != 0 ? maximum.x : minimum.x;
            corners[i][1] = (i & 2) != 0 ? maximum.y : minimum.y;
            corners[i][2] = (i & 4) != 0 ? maximum.z : minimum.z;
        }
        // Two triangles for each side, in the order minimum z, maximum z, minimum y, maximum y,
        // minimum x, maximum x.
        const uint16_t triangles[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        m_Vertices = device.CreateVertexBuffer();
        device.UpdateVertexBuffer(m_Vertices, 0, 0, sizeof(corners), corners);
        m_Indices = device.CreateIndexBuffer();
        device.UpdateIndexBuffer(m_Indices, 0, 0, sizeof(triangles), triangles);
        m_Layout.fill(ChannelInfo{0, 0, 0, 0});
        // Channel 0 is the position, three floats from the start of the vertex. The other channels
        // stay empty.
        m_Layout[0] = {0, 0, 0, 3};
        m_TransformInfo.worldMatrix.SetIdentity();
        // The box is kept as center and half size: the cube from (-1, 2, -1) to (1, 3, 1) gives
        // center (0, 2.5, 0) and half size (1, 0.5, 1).
        m_TransformInfo.worldAABB = AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
    }
    ~ShadowTestBox() override
    {
        // The buffers go back through the global device, so a box must be destroyed while that
        // device is still installed.
        GetGfxDevice().DeleteVertexBuffer(m_Vertices);
        GetGfxDevice().DeleteIndexBuffer(m_Indices);
    }

    void Render(int32_t, const VertexInputMap&) override
    {
        GfxDevice& device = GetGfxDevice();
        // Taken at the moment of drawing, because the bias can be changed between one caster and
        // the next.
        normalBiasSeen = device.builtinValues.vectors[kBuiltinVectorLightShadowBias].z;
        Matrix4x4f viewProjection;
        Matrix4x4f modelViewProjection;
        // Matrices apply from right to left: world first, then view, then projection.
        MultiplyMatrices4x4(&device.GetProjectionMatrix(), &device.GetViewMatrix(), &viewProjection);
        MultiplyMatrices4x4(&viewProjection, &device.GetWorldMatrix(), &modelViewProjection);
        {
            // The block ends the loan before DrawBuffers, so the draw goes through the device in
            // the usual way.
            const TestGfxDeviceLend lend(s_Client);
            const EntryPointsGLES& gl = TestCallLayer().GL();
            GLint program = 0;
            // Asking GL for the current program lets the same box serve as caster and as receiver.
            gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            gl.glUniformMatrix4fv(
                gl.glGetUniformLocation(static_cast<GLuint>(program), "modelViewProjection"), 1, 0,
                modelViewProjection.m_Data);
            // The plain caster program has no such uniform. GL then returns location -1 and
            // ignores the upload without an error.
            gl.glUniformMatrix4fv(gl.glGetUniformLocation(static_cast<GLuint>(program), "world"), 1, 0,
                                  device.GetWorldMatrix().m_Data);
        }
        VertexInputMap inputs;
        inputs.Set(0, 0);
        const VertexStream stream = {m_Vertices, 3 * sizeof(float)};
        const DrawRange box = {kPrimitiveTriangles, 0, 36, 0, 0, 8, 1};
        device.DrawBuffers(m_Indices, &stream, 1, &box, 1, device.CreateVertexDeclaration(m_Layout), inputs);
    }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return 0; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

    // Starts at a value no draw is expected to leave, so a box that was never drawn differs from
    // one drawn with a bias of 0.
    float normalBiasSeen = -1.0f;

private:
    VertexBuffer* m_Vertices;
    IndexBuffer* m_Indices;
    ChannelLayout m_Layout;
};

// The caster pass: depth only, written into the colour map too.
constexpr char kCasterVertexShader[] = "attribute vec4 position;\n"
                                       "uniform mat4 modelViewProjection;\n"
                                       "void main() { gl_Position = modelViewProjection * position; }\n";
// Writing the window depth as colour is what lets a test read the map's depth with Red. Nothing
// drawn leaves the clear value, read as 255.
constexpr char kCasterFragmentShader[] = "precision highp float;\n"
                                         "void main() { gl_FragColor = vec4(gl_FragCoord.z); }\n";
// The receiver: lit 0.9, shadowed 0.2, from the depth map compared at the shadow coordinate.
constexpr char kReceiverVertexShader[] = "#version 300 es\n"
                                         "in vec4 position;\n"
                                         "uniform mat4 modelViewProjection;\n"
                                         "uniform mat4 world;\n"
                                         "uniform mat4 worldToShadow;\n"
                                         "out vec4 shadowCoord;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    gl_Position = modelViewProjection * position;\n"
                                         "    shadowCoord = worldToShadow * (world * position);\n"
                                         "}\n";
// The sampler compares the coordinate's z with the stored depth and returns how much is lit. That
// gives 0.2 in shadow and 0.2 + 0.7 = 0.9 in light, or about 51 and 230 as bytes.
constexpr char kReceiverFragmentShader[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform highp sampler2DShadow shadowMap;\n"
    "in vec4 shadowCoord;\n"
    "out vec4 color;\n"
    "void main()\n"
    "{\n"
    "    float lit = texture(shadowMap, shadowCoord.xyz / shadowCoord.w);\n"
    "    color = vec4(vec3(0.2 + 0.7 * lit), 1.0);\n"
    "}\n";

// A point light's caster pass: its distance from the light over the range, from "_LightPositionRange".
constexpr char kDistanceVertexShader[] = "attribute vec4 position;\n"
                                         "uniform mat4 modelViewProjection;\n"
                                         "uniform mat4 world;\n"
                                         "varying vec3 worldPosition;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    gl_Position = modelViewProjection * position;\n"
                                         "    worldPosition = (world * position).xyz;\n"
                                         "}\n";
// The w component is one over the range, so a surface 3 away from a light of range 10 is stored as
// 0.3.
constexpr char kDistanceFragmentShader[] = "precision highp float;\n"
                                           "uniform vec4 lightPositionRange;\n"
                                           "varying vec3 worldPosition;\n"
                                           "void main() { gl_FragColor = vec4(length(worldPosition - "
                                           "lightPositionRange.xyz) * lightPositionRange.w); }\n";
// A point light's receiver: shadowed where the cube map holds a nearer caster in the light's direction.
constexpr char kCubeReceiverFragmentShader[] =
    "precision highp float;\n"
    "uniform samplerCube shadowMap;\n"
    "uniform vec4 lightPositionRange;\n"
    "varying vec3 worldPosition;\n"
    "void main()\n"
    "{\n"
    "    vec3 fromLight = worldPosition - lightPositionRange.xyz;\n"
    "    float stored = textureCube(shadowMap, fromLight).r;\n"
    "    float lit = stored < length(fromLight) * lightPositionRange.w * 0.97 ? 0.0 : 1.0;\n"
    "    gl_FragColor = vec4(vec3(0.2 + 0.7 * lit), 1.0);\n"
    "}\n";

// Callback for the point light's caster pass. It uploads the light's position and range from the
// device's builtin values, so those must be set before the pass is, and the program must be
// current before the uniform is written.
void UseDistanceProgram(void* userData)
{
    const uint32_t program = *static_cast<uint32_t*>(userData);
    const TestGfxDeviceLend lend(s_Client);
    TestCallLayer().UseProgram(program, false);
    const EntryPointsGLES& gl = TestCallLayer().GL();
    gl.glUniform4fv(gl.glGetUniformLocation(program, "lightPositionRange"), 1,
                    &GetGfxDevice().builtinValues.vectors[kBuiltinVectorLightPositionRange].x);
}

// The user data points to the variable holding the program, not to a copy of it, so the callback
// can be registered before the program exists.
void UseCasterProgram(void* userData)
{
    const TestGfxDeviceLend lend(s_Client);
    TestCallLayer().UseProgram(*static_cast<uint32_t*>(userData), false);
}

class ShadowMapGlesTest : public TestGfxDeviceTest
{
protected:
    static constexpr int32_t kMapSize = 64;

    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        // Without a usable device the members stay empty. The tests ask IsReady themselves and
        // skip.
        if (!IsReady())
            return;
        // Installed before the boxes are made and the call layer is used, since both the boxes'
        // drawing and TestCallLayer go through the global device.
        SetGfxDevice(device);
        s_Client = made->Client();
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(DepthStateDesc{1, 2}));
        {
            const TestGfxDeviceLend lend(s_Client);
            CallLayerGLES& layer = TestCallLayer();
            casterProgram = MakeTestProgram(layer, kCasterVertexShader, kCasterFragmentShader, {"position"});
            receiverProgram =
                MakeTestProgram(layer, kReceiverVertexShader, kReceiverFragmentShader, {"position"});
        }
        ASSERT_NE(casterProgram, 0u);
        ASSERT_NE(receiverProgram, 0u);
        cube = std::make_unique<ShadowTestBox>(*device, Vector3f(-1.0f, 2.0f, -1.0f),
                                               Vector3f(1.0f, 3.0f, 1.0f));
        floor = std::make_unique<ShadowTestBox>(*device, Vector3f(-4.0f, -0.01f, -4.0f),
                                                Vector3f(4.0f, 0.0f, 4.0f));

        // An orthographic camera 10 above the floor looking straight down, 8 wide.
        cameraToWorld.SetPositionAndAxes(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                         Vector3f(0.0f, 0.0f, -1.0f), Vector3f(0.0f, 1.0f, 0.0f));
        // The axes above map the camera's -z to world -y, so it looks down, and its up direction
        // is world -z.
        InvertMatrixGeneral(cameraToWorld, worldToCamera);
        // Eight units across 16 pixels make half a unit per pixel: pixel 8 has its middle at 0.25,
        // pixel 1 at -3.25.
        cameraProjection.SetOrthographic(-4.0f, 4.0f, -4.0f, 4.0f, 0.3f, 20.0f);
    }
    void TearDown() override
    {
        // The boxes delete their buffers through the global device, so they go before it is taken
        // away further down.
        cube.reset();
        floor.reset();
        if (device != nullptr)
        {
            // Binds the back buffer first, so that no surface is destroyed while it is still the
            // render target.
            device->SetRenderTargets(
                BindingOfPair(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
            for (RenderSurfaceBase*& surface : surfaces)
                device->DestroyRenderSurface(surface);
            // The loan ends with this block, before the client pointer is cleared.
            const TestGfxDeviceLend lend(s_Client);
            TestCallLayer().DeleteProgram(casterProgram);
            TestCallLayer().DeleteProgram(receiverProgram);
        }
        s_Client = nullptr;
        SetGfxDevice(nullptr);
        TestGfxDeviceTest::TearDown();
    }

    // No GL error since the last look, asked with the context held.
    static GLenum GLError()
    {
        // Reading the error also resets it in GL, so a later check reports only what came after
        // this one.
        const TestGfxDeviceLend lend(s_Client);
        return TestCallLayer().GL().glGetError();
    }

    // The map's cascades for a light shining straight down on the cube over the floor.
    void FitCascades()
    {
        ShadowCullView view;
        view.worldToClip = cameraProjection;
        // Projection times world-to-camera, the same order the box uses when it draws.
        view.worldToClip *= worldToCamera;
        view.standardWorldToClip = view.worldToClip;
        view.cameraToWorld = cameraToWorld;
        view.eye = Vector3f(0.0f, 10.0f, 0.0f);
        view.nearClip = 0.3f;
        view.farClip = 20.0f;
        view.qualityShadowDistance = 20.0f;
        view.orthographic = true;
        view.projection = cameraProjection;
        // Fills the fixture's cull data, which the cascade inputs below only point to. It must
        // therefore be ready before the cascades are calculated.
        SetupShadowCullData(view, nullptr, nullptr, -1, parameters, cullData);

        DirectionalShadowInputs inputs;
        inputs.cullData = &cullData;
        inputs.lightX = Vector3f(1.0f, 0.0f, 0.0f);
        inputs.lightY = Vector3f(0.0f, 0.0f, 1.0f);
        // The light's z is the direction it shines in, straight down. The x and y axes are chosen
        // so that x cross y gives this z.
        inputs.lightZ = Vector3f(0.0f, -1.0f, 0.0f);
        inputs.casterBounds = MinMaxAABB(Vector3f(-1.0f, 2.0f, -1.0f), Vector3f(1.0f, 3.0f, 1.0f));
        // The receivers are the whole floor and the casters only the cube, so the map has to cover
        // ground that no caster touches.
        inputs.receiverBounds = MinMaxAABB(Vector3f(-4.0f, -0.01f, -4.0f), Vector3f(4.0f, 0.0f, 4.0f));
        inputs.splits = CalculateCascadeSplits(1, 0.3f, 20.0f, 0.5f, Vector3f());
        inputs.mapWidth = inputs.mapHeight = kMapSize;
        CalculateDirectionalShadowCascades(inputs, cascades);
        ASSERT_TRUE(cascades.cascades[0].valid);
    }

    // Needs the cascades from FitCascades. The finished map stays bound, so a test can read its
    // pixels right away, and it stays in the fixture for DrawReceiver.
    void RenderMap()
    {
        ASSERT_TRUE(CreateShadowMapTarget(*device, kMapSize, kMapSize, map));
        // Recorded straight after creation, so TearDown destroys the surfaces even if a later step
        // fails.
        surfaces.push_back(map.color);
        surfaces.push_back(map.depth);
        ShadowCasterDraw draw;
        draw.renderer = cube.get();
        draw.worldMatrix.SetIdentity();
        draw.worldBounds = cube->GetTransformInfo().worldAABB;
        ShadowMapLightValues light;
        light.direction = Vector3f(0.0f, -1.0f, 0.0f);
        RenderDirectionalShadowMap(*device, map, cascades, light, &draw, 1);
        EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Draws the floor seen by the camera into a 16 x 16 target, sampling the depth map through the matrix.
    void DrawReceiver(int32_t depthTextureID, const Matrix4x4f& worldToShadow)
    {
        // The new target takes the place of the shadow map, which must not be drawn to while it is
        // sampled.
        MakeRenderTarget(16, 16);
        device->SetViewport(RectInt{0, 0, 16, 16});
        device->Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        device->SetViewMatrix(worldToCamera);
        device->SetProjectionMatrix(cameraProjection);
        device->SetWorldMatrix(floor->GetTransformInfo().worldMatrix);
        {
            const TestGfxDeviceLend lend(s_Client);
            TestCallLayer().UseProgram(receiverProgram, false);
        }
        // The texture goes to unit 0, the same number the sampler uniform is given below.
        const ProgramTextureBinding shadowMap = {0, 0, depthTextureID};
        device->SetTextures(kShaderStageFragment, 1, &shadowMap);
        {
            const TestGfxDeviceLend lend(s_Client);
            const EntryPointsGLES& gl = TestCallLayer().GL();
            gl.glUniform1i(gl.glGetUniformLocation(receiverProgram, "shadowMap"), 0);
            gl.glUniformMatrix4fv(gl.glGetUniformLocation(receiverProgram, "worldToShadow"), 1, 0,
                                  worldToShadow.m_Data);
        }
        // Adds the matrix uniforms to the program made current above. The cube is not drawn here,
        // so the camera sees the floor beneath it.
        floor->Render(0, VertexInputMap());
        EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void ExpectShadowUnderTheCube()
    {
        const int around = Red(1, 1);
        // Pixel 8 looks at the floor 0.25 from the middle, under the cube that reaches 1 to each
        // side. The expected 51 is 0.2 * 255.
        EXPECT_NEAR(Red(8, 8), 51, 3);
        // 0.9 * 255 is 229.5. Pixels 1 and 14 lie 3.25 from the middle, well clear of the cube's
        // shadow.
        EXPECT_NEAR(around, 230, 3);
        EXPECT_NEAR(Red(14, 8), around, 3);
    }

    // Reads one pixel from the target that is bound at the time: the shadow map after a map
    // render, the small target after a receiver draw.
    int Red(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel[0];
    }

    uint32_t casterProgram = 0;
    uint32_t receiverProgram = 0;
    std::unique_ptr<ShadowTestBox> cube;
    std::unique_ptr<ShadowTestBox> floor;
    Matrix4x4f cameraToWorld;
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraProjection;
    SceneCullingParameters parameters;
    ShadowCullData cullData;
    DirectionalShadowResult cascades;
    ShadowMapTarget map;
    // The shadow map surfaces the tests made; TearDown destroys them.
    std::vector<RenderSurfaceBase*> surfaces;
    // Takes the address of casterProgram while it is still 0; SetUp fills it in before a pass
    // runs.
    CasterPassShaders shaders{&UseCasterProgram, &casterProgram};
    // Declared after shaders, so the service is uninstalled before the object it points to goes
    // away.
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
};
} // namespace

TEST_F(ShadowMapGlesTest, TheCasterPassWritesTheCubesDepthIntoTheMap)
{
    if (!IsReady())
        GTEST_SKIP();
    FitCascades();
    RenderMap();
    // The cube draws with the cascade's normal bias.
    EXPECT_GT(cube->normalBiasSeen, 0.0f);
    // The cube covers the middle of the map nearer than the clear value; the border stays clear.
    EXPECT_LT(Red(kMapSize / 2, kMapSize / 2), 250);
    // A value of exactly 255 is the cleared depth of 1, so the cube must not have touched these
    // texels.
    EXPECT_EQ(Red(0, 0), 255);
    EXPECT_EQ(Red(kMapSize / 2, 0), 255);
    EXPECT_EQ(Red(2, kMapSize / 2), 255);
}

TEST_F(ShadowMapGlesTest, TheFloorUnderTheCubeReadsBackDarkerThanAroundIt)
{
    if (!IsReady())
        GTEST_SKIP();
    FitCascades();
    RenderMap();

    // One cascade was fitted, so its matrix at index 0 covers the whole floor.
    DrawReceiver(map.depthTextureID, cascades.shadowMatrices[0]);
    ExpectShadowUnderTheCube();
}

TEST_F(ShadowMapGlesTest, ALightsCulledCastersGoThroughTheJobIntoTheMapTheFloorSamples)
{
    if (!IsReady())
        GTEST_SKIP();
    // The cube and the floor as the scene's dynamic renderers; only the cube casts.
    floor->SetCastShadows(0);
    SceneNode nodes[2];
    nodes[0].renderer = cube.get();
    nodes[1].renderer = floor.get();
    // Bounds and nodes are matched by position. The renderer list only points to both arrays, so
    // they have to live as long as the culling uses them.
    const AABB bounds[2] = {cube->GetTransformInfo().worldAABB, floor->GetTransformInfo().worldAABB};
    CullResults results;
    results.parameters.cullingMask = ~0u;
    results.parameters.renderPath = 1;
    results.parameters.renderers[kDynamicRenderers] = RendererList{bounds, nodes, 2};
    FitCascades();
    // The results get their own copy, so the smaller screen size set next does not change the
    // fixture's data.
    results.shadowCullData = cullData;
    results.shadowCullData.pixelWidth = results.shadowCullData.pixelHeight = 16.0f;
    results.hasShadowCullData = true;

    ActiveLight sun;
    sun.lightType = kLightDirectional;
    sun.shadowType = 1;
    Matrix4x4f lightToWorld;
    // The same axes as the light in FitCascades, here given as a matrix to invert.
    lightToWorld.SetPositionAndAxes(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                    Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, -1.0f, 0.0f));
    InvertMatrixAffine(lightToWorld, sun.worldToLocal);
    results.activeLights.lights.push_back(sun);
    auto* shadowed = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 0);
    results.shadowedLights.push_back(shadowed);
    // Set on the stored light, because push_back copied sun. The light and the list of shadowed
    // lights must refer to the same result for the map to find the culled casters.
    results.activeLights.lights[0].shadowResult = shadowed;
    // Has to come before PrepareShadowMap, which builds the header's casters from this cull.
    CullDirectionalShadowCasters(1, results.parameters, results);

    QualitySetting quality;
    quality.shadows = 1;
    quality.shadowResolution = 3;
    quality.shadowProjection = 0;
    quality.shadowCascades = 1;
    // Filled in by hand, so the planned map does not depend on the machine the test runs on.
    GfxCaps caps;
    caps.videoMemoryMB = 512.0f;
    caps.maxTextureSize = 4096;
    caps.renderTextureFormatSupport[3] = true;
    ShadowMapJobHeader* header = PrepareShadowMap(
        results, results.activeLights.lights[0],
        MinMaxAABB(Vector3f(-4.0f, -0.01f, -4.0f), Vector3f(4.0f, 0.0f, 4.0f)), quality, caps, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->casters.size(), 1u);
    EXPECT_EQ(header->plan.width, 64);
    ASSERT_TRUE(RenderShadowMap(*header, *device, false));
    const ShadowCascadeInfo& cascade = header->directional.cascades[0];
    // The normal bias is 0.4 of the larger texel side: texels 0.125 wide and 0.1 high would give
    // 0.05.
    EXPECT_FLOAT_EQ(device->builtinValues.vectors[kBuiltinVectorLightShadowBias].z,
                    0.4f * std::max(cascade.texelWidth, cascade.texelHeight));
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    DrawReceiver(header->target.depthTextureID, header->directional.shadowMatrices[0]);
    ExpectShadowUnderTheCube();
    // The surfaces belong to the header and are not in the surfaces list, so this is what frees
    // them. It comes last because the floor samples the map.
    ReleaseShadowMap(header, *device);
}

TEST_F(ShadowMapGlesTest, ParticleCastersDrawWithoutNormalBias)
{
    if (!IsReady())
        GTEST_SKIP();
    FitCascades();
    ShadowTestBox particles(*device, Vector3f(-0.5f, 2.0f, -0.5f), Vector3f(0.5f, 2.5f, 0.5f),
                            kRendererParticle);
    ShadowCasterDraw draws[2];
    draws[0].renderer = cube.get();
    draws[0].worldMatrix.SetIdentity();
    draws[0].worldBounds = cube->GetTransformInfo().worldAABB;
    // Both draws share matrix and bounds, so the renderer's type is the only thing that can change
    // the bias.
    draws[1] = draws[0];
    draws[1].renderer = &particles;
    // The z component is the normal bias. 0.25 is exact in binary, so the checks can compare
    // without tolerance.
    device->builtinValues.vectors[kBuiltinVectorLightShadowBias] = Vector4f(0.0f, 1.0f, 0.25f, 0.0f);
    EXPECT_EQ(DrawShadowCasters(*device, 0, draws, 2), 2);
    EXPECT_EQ(cube->normalBiasSeen, 0.25f);
    EXPECT_EQ(particles.normalBiasSeen, 0.0f);
    // The particle draw sees 0, but the old value must be back afterwards, or casters drawn later
    // would lose their bias.
    EXPECT_EQ(device->builtinValues.vectors[kBuiltinVectorLightShadowBias].z, 0.25f);
}

TEST_F(ShadowMapGlesTest, ASpotLightLooksDownItsConeAtTheCube)
{
    if (!IsReady())
        GTEST_SKIP();
    // A spot light 3 above the cube's top shining straight down, 90 degrees wide, reaching 10.
    ShadowMapJobHeader header;
    header.light.lightType = kLightSpot;
    header.light.range = 10.0f;
    header.light.spotAngle = 90.0f;
    header.lightToWorld.SetPositionAndAxes(Vector3f(0.0f, 6.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                           Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, -1.0f, 0.0f));
    // The two matrices have to be inverse to each other, as the header carries both.
    InvertMatrixAffine(header.lightToWorld, header.light.worldToLocal);
    header.plan.width = header.plan.height = 32;
    ShadowCasterDraw draw;
    draw.renderer = cube.get();
    draw.worldMatrix.SetIdentity();
    draw.worldBounds = cube->GetTransformInfo().worldAABB;
    header.casters.push_back(draw);
    // Called directly instead of being scheduled. It prepares the matrices, so it has to run
    // before the map is rendered.
    ShadowMapJob(&header);
    // The cube's top center, 3 below the light, lands in the middle of the map (w = 3).
    const Vector3f top = header.spotShadowMatrix.MultiplyPoint3(Vector3f(0.0f, 3.0f, 0.0f));
    // The point comes back before the division by w, so the test divides by 3 itself.
    EXPECT_NEAR(top.x / 3.0f, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y / 3.0f, 0.5f, 1e-4f);

    ASSERT_TRUE(RenderShadowMap(header, *device, false));
    // This header is never given to ReleaseShadowMap, so TearDown has to destroy its surfaces.
    surfaces.push_back(header.target.color);
    surfaces.push_back(header.target.depth);
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(device->builtinValues.vectors[kBuiltinVectorLightShadowBias].x, header.light.shadowBias);
    // At depth 3 the cone reaches 3 to each side and the cube 1, so the cube's top covers about
    // texels 11 to 21 of 32. The middle is covered, while the corner and the right border stay
    // clear.
    EXPECT_LT(Red(16, 16), 250);
    EXPECT_EQ(Red(0, 0), 255);
    EXPECT_EQ(Red(31, 16), 255);
}

TEST_F(ShadowMapGlesTest, APointLightsCubeMapShadowsTheFloorOnTheCubesSideOfTheLight)
{
    if (!IsReady())
        GTEST_SKIP();
    constexpr int32_t kDistanceFormat = 14;
    // Skips before anything is created, so there is nothing to tidy up on this way out.
    if (!GetGfxCaps().renderTextureFormatSupport[kDistanceFormat])
        GTEST_SKIP() << "no single-channel float render textures";
    uint32_t distanceProgram = 0;
    uint32_t cubeReceiver = 0;
    {
        const TestGfxDeviceLend lend(s_Client);
        distanceProgram =
            MakeTestProgram(TestCallLayer(), kDistanceVertexShader, kDistanceFragmentShader, {"position"});
        cubeReceiver = MakeTestProgram(TestCallLayer(), kDistanceVertexShader, kCubeReceiverFragmentShader,
                                       {"position"});
    }
    ASSERT_NE(distanceProgram, 0u);
    ASSERT_NE(cubeReceiver, 0u);
    CasterPassShaders distanceShaders{&UseDistanceProgram, &distanceProgram};
    // Replaces the fixture's caster pass for this test. As a local it goes before the fixture's
    // own service does.
    ScopedMaterialsAndShadersServices installed{&distanceShaders};

    // A point light 6 above the floor reaching 10, and a cube beside the point under it, on the +x side.
    ShadowMapJobHeader header;
    header.light.lightType = kLightPoint;
    header.light.range = 10.0f;
    header.lightToWorld.SetTranslation(Vector3f(0.0f, 6.0f, 0.0f));
    InvertMatrixAffine(header.lightToWorld, header.light.worldToLocal);
    header.plan.width = header.plan.height = 64;
    header.plan.format = kDistanceFormat;
    header.plan.cube = true;
    // Between 3 and 4 below the light and at most 1.5 to the side. The downward face reaches 3 to
    // each side at depth 3, so the cube fits in it entirely.
    ShadowTestBox side(*device, Vector3f(0.5f, 2.0f, -0.5f), Vector3f(1.5f, 3.0f, 0.5f));
    ShadowCasterDraw draw;
    draw.renderer = &side;
    draw.worldMatrix.SetIdentity();
    draw.worldBounds = side.GetTransformInfo().worldAABB;
    header.casters.push_back(draw);
    ShadowMapJob(&header);
    ASSERT_TRUE(RenderShadowMap(header, *device, false));
    surfaces.push_back(header.target.color);
    surfaces.push_back(header.target.depth);
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    // Drawn once for the face looking down, the only one whose side planes the cube reaches into.
    EXPECT_EQ(distanceShaders.passesSet, 1);

    // The floor seen from above: the cube's shadow lies at x from 0.75 to 3, none on the -x side.
    MakeRenderTarget(16, 16);
    device->SetViewport(RectInt{0, 0, 16, 16});
    device->Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    device->SetViewMatrix(worldToCamera);
    device->SetProjectionMatrix(cameraProjection);
    device->SetWorldMatrix(floor->GetTransformInfo().worldMatrix);
    {
        const TestGfxDeviceLend lend(s_Client);
        TestCallLayer().UseProgram(cubeReceiver, false);
    }
    // The distances are in the colour texture, unlike the directional test, which samples the
    // depth texture.
    const ProgramTextureBinding shadowMap = {0, 0, header.target.colorTextureID};
    device->SetTextures(kShaderStageFragment, 1, &shadowMap);
    {
        const TestGfxDeviceLend lend(s_Client);
        const EntryPointsGLES& gl = TestCallLayer().GL();
        gl.glUniform1i(gl.glGetUniformLocation(cubeReceiver, "shadowMap"), 0);
        // The light's values are still in the device from rendering the map, so caster and
        // receiver scale distances alike.
        gl.glUniform4fv(gl.glGetUniformLocation(cubeReceiver, "lightPositionRange"), 1,
                        &device->builtinValues.vectors[kBuiltinVectorLightPositionRange].x);
    }
    floor->Render(0, VertexInputMap());
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    // Pixel 11 has its middle at x = 1.75. The shadow runs from 0.5 * 6 / 4 = 0.75, past the
    // cube's lower edge, to 1.5 * 6 / 3 = 3, past its upper edge.
    EXPECT_NEAR(Red(11, 8), 51, 3);
    // Pixel 4 is the mirror image at x = -1.75. Swapped sides in the cube map would show up as a
    // shadow here.
    EXPECT_NEAR(Red(4, 8), 230, 3);
    EXPECT_NEAR(Red(8, 3), 230, 3);
    // Locals are destroyed in reverse order, so this loan ends before the box deletes its buffers
    // through the device.
    const TestGfxDeviceLend lend(s_Client);
    TestCallLayer().DeleteProgram(distanceProgram);
    TestCallLayer().DeleteProgram(cubeReceiver);
}

TEST(ShadowBuiltinValuesTest, TheIndicesNameTheDevicesVectors)
{
    // The tables must exist before a name is looked up and are freed at the end, so the test
    // leaves nothing behind.
    BuildBuiltinValueNameTables();
    // Starts at -1, so an index the lookup did not write cannot pass for a found one.
    int32_t index = -1;
    EXPECT_TRUE(LookupBuiltinVectorName("oxlen_LightShadowBias", index));
    EXPECT_EQ(index, kBuiltinVectorLightShadowBias);
    FreeBuiltinValueNameTables();
}
