#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/shadervalues/LightPassSetup.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/lighting/tests/LightingGlesFixture.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// A white quad in the world's z = 0 plane (x and y from -4 to 4, normal +z) filling an 8 x 8 target on Mesa,
// lit by a diffuse program of the test's own: ambient + N.L x "_LightColor0" for the base pass's directional
// light ("_WorldSpaceLightPos0" w 0), or for an additive point light N.L x "_LightColor0" x the falloff at
// dot(c, c), c = "_LightMatrix0" applied to the world position. The program reads the values the lighting
// library wrote into the device's built-in table.
constexpr char kLitVertexShader[] = "attribute vec4 position;\n"
                                    "varying vec3 worldPosition;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    gl_Position = vec4(position.xy, 0.0, 1.0);\n"
                                    "    worldPosition = vec3(position.xy * 4.0, 0.0);\n"
                                    "}\n";
constexpr char kLitFragmentShader[] =
    "precision highp float;\n"
    "varying vec3 worldPosition;\n"
    "uniform vec4 ambient;\n"
    "uniform vec4 lightColor;\n"
    "uniform vec4 lightPosition;\n"
    "uniform mat4 lightMatrix;\n"
    "float falloff(float x)\n"
    "{\n"
    "    float a = 1.0 / (1.0 + 25.0 * x);\n"
    "    if (x < 0.64000005) return a;\n"
    "    if (x > 1.0) return 0.0;\n"
    "    return a * (1.0 - (x - 0.64000005) / 0.35999995);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec3 normal = vec3(0.0, 0.0, 1.0);\n"
    "    vec3 toLight = lightPosition.xyz - worldPosition * lightPosition.w;\n"
    "    float lambert = max(dot(normal, normalize(toLight)), 0.0);\n"
    "    vec3 coordinate = (lightMatrix * vec4(worldPosition, 1.0)).xyz;\n"
    "    float attenuation = lightPosition.w > 0.0 ? falloff(dot(coordinate, coordinate)) : 1.0;\n"
    "    gl_FragColor = vec4(ambient.rgb + lightColor.rgb * lambert * attenuation, 1.0);\n"
    "}\n";

using LitPixel = std::array<uint8_t, 4>;

class LitQuadGlesTest : public LightingGlesTest
{
protected:
    void SetUp() override
    {
        LightingGlesTest::SetUp();
        if (!IsReady())
            return;
        {
            const TestGfxDeviceLend lend(*made);
            program = MakeTestProgram(made->Gles()->GetCallLayer(), kLitVertexShader, kLitFragmentShader,
                                      {"position"});
        }
        ASSERT_NE(program, 0u);
        MakeRenderTarget(8, 8);
        device->SetViewport({0, 0, 8, 8});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            const TestGfxDeviceLend lend(*made);
            made->Gles()->GetCallLayer().DeleteProgram(program);
        }
        LightingGlesTest::TearDown();
    }

    static Light& LitQuadLight(int32_t type, const Vector3f& position, const Quaternionf& rotation,
                               const ColorRGBA& color, float range)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        Light* light = Produce<Light>();
        light->Reset();
        light->SetType(type);
        light->SetColor(color);
        light->SetRange(range);
        gameObject->AddComponentInternal(light);
        gameObject->Activate();
        light->UpdateDerivedValues();
        return *light;
    }

    // The quad drawn with the device's built-in light values and the ambient colour.
    void DrawLitQuad(const Vector4f& ambient)
    {
        const BuiltinShaderValueBlock& values = device->builtinValues;
        const auto vectorOf = [&](const char* name)
        {
            int32_t index = -1;
            EXPECT_TRUE(LookupBuiltinVectorName(name, index)) << name;
            return values.vectors[index];
        };
        int32_t matrixIndex = -1;
        ASSERT_TRUE(LookupBuiltinFrameMatrixName("_LightMatrix0", matrixIndex));
        const Vector4f color = vectorOf("_LightColor0");
        const Vector4f position = vectorOf("_WorldSpaceLightPos0");
        {
            // The program of the test's own is bound by GL calls, with the context lent from a threaded
            // client.
            const TestGfxDeviceLend lend(*made);
            CallLayerGLES& calls = made->Gles()->GetCallLayer();
            calls.UseProgram(program, false);
            auto& gl = calls.GL();
            gl.glUniform4fv(gl.glGetUniformLocation(program, "ambient"), 1, &ambient.x);
            gl.glUniform4fv(gl.glGetUniformLocation(program, "lightColor"), 1, &color.x);
            gl.glUniform4fv(gl.glGetUniformLocation(program, "lightPosition"), 1, &position.x);
            gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "lightMatrix"), 1, 0,
                                  values.matrices[matrixIndex].m_Data);
        }
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        device->ImmediateBegin(kPrimitiveQuads, nullptr);
        device->ImmediateVertex(-1.0f, -1.0f, 0.0f);
        device->ImmediateVertex(1.0f, -1.0f, 0.0f);
        device->ImmediateVertex(1.0f, 1.0f, 0.0f);
        device->ImmediateVertex(-1.0f, 1.0f, 0.0f);
        device->ImmediateEnd();
    }

    // A white quad through the built-in diffuse shader's pass (0 the base pass, 1 the additive one), its
    // world, view and projection matrices the identity: the target covers the world's -1..1 square at z = 0.
    // Its second texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
    void DrawDiffuseQuad(int32_t pass)
    {
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Normal-Diffuse.shader",
                             std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty());
        if (diffuse == nullptr)
        {
            diffuse = Produce<Shader>();
            ASSERT_TRUE(diffuse->SetScript(text.c_str(), false));
            ASSERT_TRUE(diffuse->IsSupported());
            material = Material::CreateMaterial(diffuse, 0);
        }
        const VertexInputMap* channels = material->SetPass(pass, *GetGlobalShaderState(), 0);
        ASSERT_NE(channels, nullptr);
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetWorldMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(identity);
        device->ImmediateBegin(kPrimitiveQuads, channels);
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}})
        {
            device->ImmediateNormal(0.0f, 0.0f, 1.0f);
            device->ImmediateTexCoord(1, (x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, 0.0f);
            device->ImmediateVertex(x, y, 0.0f);
        }
        device->ImmediateEnd();
    }

    LitPixel PixelAt(int32_t x, int32_t y)
    {
        LitPixel pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }

    static void ExpectLitNear(const LitPixel& pixel, float r, float g, float b, const char* what)
    {
        // llvmpipe rounds and interpolates: a couple of steps of 255.
        EXPECT_NEAR(pixel[0], r * 255.0f, 2.5f) << what;
        EXPECT_NEAR(pixel[1], g * 255.0f, 2.5f) << what;
        EXPECT_NEAR(pixel[2], b * 255.0f, 2.5f) << what;
    }

    uint32_t program = 0;
    Shader* diffuse = nullptr;
    Material* material = nullptr;
};
} // namespace

TEST_F(LitQuadGlesTest, ADirectionalMainLightAtSixtyDegreesAddsHalfItsColourToTheAmbient)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Turned 120 degrees about x: its backward axis (0, 0, -1) becomes (0, sin 120, -cos 120), 60 degrees off
    // the quad's normal.
    Light& sun = LitQuadLight(Light::kDirectional, Vector3f(), Quaternionf(0.8660254f, 0.0f, 0.0f, 0.5f),
                              ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f), 10.0f);
    ActiveLight main;
    main.lightInstanceID = sun.GetInstanceID();
    main.lightType = Light::kDirectional;
    ForwardLightBlock block;
    block.mainLight = &main;
    SetupForwardBaseLights(block, nullptr);
    DrawLitQuad(Vector4f(0.2f, 0.2f, 0.2f, 1.0f));
    for (const auto& [x, y] : {std::pair{1, 1}, {4, 4}, {6, 2}})
        ExpectLitNear(PixelAt(x, y), 0.2f + 0.5f, 0.2f + 0.25f, 0.2f + 0.125f, "sun");

    // Without a main light only the ambient stays.
    SetupForwardBaseLights(ForwardLightBlock(), nullptr);
    DrawLitQuad(Vector4f(0.2f, 0.2f, 0.2f, 1.0f));
    ExpectLitNear(PixelAt(4, 4), 0.2f, 0.2f, 0.2f, "ambient");
}

TEST_F(LitQuadGlesTest, AnAdditivePointLightFallsOffWithItsRange)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Light& point = LitQuadLight(Light::kPoint, Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(),
                                ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 10.0f);
    SetupForwardAddLight(point, 1.0f);
    DrawLitQuad(Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
    // Pixel (4, 4) is centred at world (0.5, 0.5, 0): d^2 = 25.5, x = 0.255, N.L = 5 / sqrt(25.5).
    const float x = 25.5f / 100.0f;
    const float expected = (1.0f / (1.0f + 25.0f * x)) * (5.0f / std::sqrt(25.5f));
    ExpectLitNear(PixelAt(4, 4), expected, 0.0f, 0.0f, "under the light");
    // The corner pixel (0, 0) at world (-3.5, -3.5, 0) lies farther: dimmer.
    EXPECT_LT(PixelAt(0, 0)[0], PixelAt(4, 4)[0]);
    EXPECT_GT(PixelAt(0, 0)[0], 0);
}

TEST_F(LitQuadGlesTest, TheBuiltinDiffuseShaderLightsAWhiteQuadLikeTheReferenceProgram)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Light& sun = LitQuadLight(Light::kDirectional, Vector3f(), Quaternionf(0.8660254f, 0.0f, 0.0f, 0.5f),
                              ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f), 10.0f);
    ActiveLight main;
    main.lightInstanceID = sun.GetInstanceID();
    main.lightType = Light::kDirectional;
    ForwardLightBlock block;
    block.mainLight = &main;
    SetupForwardBaseLights(block, nullptr);
    // A flat ambient of 0.2 in the harmonics' constant terms.
    for (const char* name : {"oxlen_SHAr", "oxlen_SHAg", "oxlen_SHAb"})
    {
        int32_t index = -1;
        ASSERT_TRUE(LookupBuiltinVectorName(name, index)) << name;
        device->builtinValues.vectors[index] = Vector4f(0.0f, 0.0f, 0.0f, 0.2f);
    }
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(0);
    for (const auto& [x, y] : {std::pair{1, 1}, {4, 4}, {6, 2}})
        ExpectLitNear(PixelAt(x, y), 0.2f + 0.5f, 0.2f + 0.25f, 0.2f + 0.125f, "sun");

    // A red point light of range 10 five units above, added over black by the additive pass.
    Light& point = LitQuadLight(Light::kPoint, Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(),
                                ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 10.0f);
    SetupForwardAddLight(point, 1.0f);
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(1);
    // Pixel (4, 4) is centred at world (0.125, 0.125, 0): d^2 = 25.03125, the falloff read from the
    // attenuation texture at d^2 / 100.
    const float distanceSquared = 25.03125f;
    const float expected =
        (1.0f / (1.0f + 25.0f * distanceSquared / 100.0f)) * (5.0f / std::sqrt(distanceSquared));
    ExpectLitNear(PixelAt(4, 4), expected, 0.0f, 0.0f, "under the point light");
    EXPECT_LT(PixelAt(0, 0)[0], PixelAt(4, 4)[0]);
    EXPECT_GT(PixelAt(0, 0)[0], 0);

    // The sun as an additive light: its keyword's variant adds half its colour, without attenuation.
    SetupForwardAddLight(sun, 1.0f);
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(1);
    ExpectLitNear(PixelAt(4, 4), 0.5f, 0.25f, 0.125f, "additive sun");
}

TEST_F(LitQuadGlesTest, TheBuiltinDiffuseShadersBasePassAddsItsVertexLights)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // One green point light of range 10 five units above the quad, lit per vertex, and no main light.
    Light& point = LitQuadLight(Light::kPoint, Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(),
                                ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f), 10.0f);
    ActiveLight active;
    active.lightInstanceID = point.GetInstanceID();
    active.lightType = Light::kPoint;
    const ActiveLight* lights[] = {&active};
    ForwardLightBlock block;
    block.vertexCount = 1;
    SetupForwardBaseLights(block, lights);
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(0);
    // Every corner lies at d^2 = 27: N.L = 5 / sqrt(27) over 1 + 27 x 25 / 100, the same across the quad.
    const float expected = (5.0f / std::sqrt(27.0f)) / (1.0f + 27.0f * 0.25f);
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 4}, {7, 3}})
        ExpectLitNear(PixelAt(x, y), 0.0f, expected, 0.0f, "vertex light");
}

namespace
{
// A texture of the test, its alpha from the function of its pixel, point-sampled and clamped; uploaded.
template <typename TextureClass, typename AlphaOf>
TextureClass& CookieTexture(int32_t side, int32_t images, AlphaOf alphaOf)
{
    TextureClass& texture = *Produce<TextureClass>();
    texture.Reset();
    EXPECT_TRUE(texture.InitTexture(side, side, kTexFormatRGBA32, 0, images, 1, 0));
    for (int32_t image = 0; image < images; ++image)
    {
        uint8_t* pixels = texture.GetWritableImageData(image);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
            {
                uint8_t* pixel = pixels + (static_cast<size_t>(y) * side + x) * 4;
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = alphaOf(image, x, y);
            }
    }
    texture.SetFilterMode(0);
    texture.SetWrapMode(1);
    texture.ApplyWithoutMipMaps();
    return texture;
}
} // namespace

// The additive pass's cookie variants: a directional cookie masks the sun by the light's x (its left half
// open), a cube cookie of a point light passes or stops the light by the face it looks through, and a spot
// cookie lights the middle of its cone and nothing outside it.
TEST_F(LitQuadGlesTest, TheBuiltinDiffuseShadersCookieVariantsMaskTheirLights)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // The scene's render settings give the falloff texture that the cookie variants multiply with.
    RenderSettings* settings = Produce<RenderSettings>();
    settings->Reset();
    settings->AwakeFromLoad(kAwakePlain);
    EXPECT_TRUE(console.Contains("The resource Soft.psd could not be loaded from the resource file!"))
        << "the test has no built-in resources: the lights bring cookies of their own";
    SetManagerInSlot(kRenderSettingsSlot, settings);
    // Turned half a turn about x, the light looks down -z onto the quad: its x is the world's.
    const Quaternionf down(1.0f, 0.0f, 0.0f, 0.0f);

    Light& sun =
        LitQuadLight(Light::kDirectional, Vector3f(), down, ColorRGBA(0.0f, 0.8f, 0.0f, 1.0f), 10.0f);
    sun.SetCookieID(
        CookieTexture<Texture2D>(2, 1, [](int32_t, int32_t x, int32_t) { return x == 0 ? 255 : 0; })
            .GetInstanceID());
    sun.SetCookieSize(2.0f);
    sun.UpdateDerivedValues();
    SetupForwardAddLight(sun, 1.0f);
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(1);
    ExpectLitNear(PixelAt(1, 4), 0.0f, 0.8f, 0.0f, "open half of the directional cookie");
    ExpectLitNear(PixelAt(6, 4), 0.0f, 0.0f, 0.0f, "closed half of the directional cookie");

    // Cube faces in the device's order: +x, -x, +y, -y, +z, -z; the quad lies through the -z face.
    constexpr int32_t kNegativeZ = 5;
    const float distanceSquared = 25.03125f;
    const float pointLit =
        (1.0f / (1.0f + 25.0f * distanceSquared / 100.0f)) * (5.0f / std::sqrt(distanceSquared));
    for (const bool open : {true, false})
    {
        Light& point = LitQuadLight(Light::kPoint, Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(),
                                    ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 10.0f);
        point.SetCookieID(CookieTexture<Cubemap>(2, 6,
                                                 [open](int32_t face, int32_t, int32_t)
                                                 { return face != kNegativeZ || open ? 255 : 0; })
                              .GetInstanceID());
        point.UpdateDerivedValues();
        SetupForwardAddLight(point, 1.0f);
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        DrawDiffuseQuad(1);
        ExpectLitNear(PixelAt(4, 4), open ? pointLit : 0.0f, 0.0f, 0.0f, open ? "open cube" : "closed cube");
    }

    // A spot of 20 degrees five units above: its cone meets the quad within 0.88 of the middle, so the
    // corners lie outside the cookie's disc.
    Light& spot = LitQuadLight(Light::kSpot, Vector3f(0.0f, 0.0f, 5.0f), down,
                               ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f), 10.0f);
    constexpr int32_t kDiscSide = 16;
    spot.SetCookieID(CookieTexture<Texture2D>(kDiscSide, 1,
                                              [](int32_t, int32_t x, int32_t y)
                                              {
                                                  const float dx = (x + 0.5f) / kDiscSide * 2.0f - 1.0f;
                                                  const float dy = (y + 0.5f) / kDiscSide * 2.0f - 1.0f;
                                                  return dx * dx + dy * dy < 1.0f ? 255 : 0;
                                              })
                         .GetInstanceID());
    spot.SetSpotAngle(20.0f);
    spot.UpdateDerivedValues();
    SetupForwardAddLight(spot, 1.0f);
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    DrawDiffuseQuad(1);
    // In the cone's middle the disc is open: the spot falls off with its range as the point light does.
    ExpectLitNear(PixelAt(4, 4), 0.0f, 0.0f, pointLit, "the cone's middle");
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 7}, {0, 7}})
        ExpectLitNear(PixelAt(x, y), 0.0f, 0.0f, 0.0f, "outside the cone");
}

// A scene's lightmap bound through the lighting library's settings: a lightmapped renderer's base pass takes
// the "LIGHTMAP_ON" variant, which reads the lightmap at the renderer's scale-offset and decodes it with the
// first lightmap's values (alpha-multiplied here: 5 x alpha) and takes no light of the lights; a renderer
// that is not lightmapped is lit by the lights, and an index past the lightmaps binds no texture.
TEST_F(LitQuadGlesTest, ALightmappedQuadTakesItsLightFromTheDecodedLightmap)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Two texels, left and right, both with alpha 0.4 (a multiplier of 2).
    Texture2D& lightmap = *Produce<Texture2D>();
    lightmap.Reset();
    ASSERT_TRUE(lightmap.InitTexture(2, 1, kTexFormatRGBA32, 0, 1, 1, 0));
    const uint8_t texels[8] = {64, 32, 102, 102, 16, 96, 48, 102};
    std::copy(std::begin(texels), std::end(texels), lightmap.GetWritableImageData(0));
    lightmap.SetUsageModeNoApply(kTexUsageLightmapRGBM);
    lightmap.SetFilterMode(0);
    lightmap.SetWrapMode(1);
    lightmap.ApplyWithoutMipMaps();
    LightmapSettings& settings = *Produce<LightmapSettings>();
    settings.Reset();
    LightmapData data;
    data.m_Lightmap.SetInstanceID(lightmap.GetInstanceID());
    settings.GetLightmaps().push_back(data);
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    SetManagerInSlot(kLightmapSettingsSlot, &settings);

    int32_t scaleOffset = -1;
    ASSERT_TRUE(LookupBuiltinVectorName("oxlen_LightmapST", scaleOffset));
    for (const char* name : {"oxlen_SHAr", "oxlen_SHAg", "oxlen_SHAb"})
    {
        int32_t index = -1;
        ASSERT_TRUE(LookupBuiltinVectorName(name, index)) << name;
        device->builtinValues.vectors[index] = Vector4f(0.0f, 0.0f, 0.0f, 0.2f);
    }
    const auto draw = [&](uint32_t staticIndex, const Vector4f& st)
    {
        const LightmapSettingsView& view = GetCurrentLightmapSettings();
        SetLightmapHDRDecodeValues(view);
        SetLightmapKeywordsAndTextures(view, staticIndex | 0xFFFF0000u);
        device->builtinValues.vectors[scaleOffset] = st;
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        DrawDiffuseQuad(0);
    };
    // The sun of the other tests as the main light: only the quad that is not lightmapped takes it.
    Light& sun = LitQuadLight(Light::kDirectional, Vector3f(), Quaternionf(0.8660254f, 0.0f, 0.0f, 0.5f),
                              ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f), 10.0f);
    ActiveLight main;
    main.lightInstanceID = sun.GetInstanceID();
    main.lightType = Light::kDirectional;
    ForwardLightBlock block;
    block.mainLight = &main;
    SetupForwardBaseLights(block, nullptr);
    draw(0, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    ASSERT_NE(material, nullptr);
    material->SetColor(GetFastPropertyID("_Color"), ColorRGBA(1.0f, 0.5f, 1.0f, 1.0f));
    draw(0, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    // Albedo (1, 0.5, 1) x 5 x 0.4 x texel.
    const float decode = 5.0f * (102.0f / 255.0f);
    ExpectLitNear(PixelAt(1, 4), decode * 64 / 255, 0.5f * decode * 32 / 255, decode * 102 / 255,
                  "left texel");
    ExpectLitNear(PixelAt(6, 3), decode * 16 / 255, 0.5f * decode * 96 / 255, decode * 48 / 255,
                  "right texel");
    // The scale-offset moves the quad's left half onto the right texel.
    draw(0, Vector4f(0.5f, 1.0f, 0.5f, 0.0f));
    ExpectLitNear(PixelAt(1, 4), decode * 16 / 255, 0.5f * decode * 96 / 255, decode * 48 / 255, "moved");

    // Not lightmapped: the sun (half its colour at 60 degrees) and the ambient harmonics light it.
    draw(0xFFFF, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    ExpectLitNear(PixelAt(1, 4), 0.2f + 0.5f, 0.5f * (0.2f + 0.25f), 0.2f + 0.125f, "not lightmapped");
    // An index past the lightmaps: the empty entry binds no texture, which samples black.
    draw(3, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    for (const auto& [x, y] : {std::pair{1, 4}, {6, 3}})
        ExpectLitNear(PixelAt(x, y), 0.0f, 0.0f, 0.0f, "past the lightmaps");
}
