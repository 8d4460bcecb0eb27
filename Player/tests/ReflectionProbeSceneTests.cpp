// Reflection probes in the player on Mesa: a realtime cube probe among six coloured quads captures each quad
// into its face, and a sphere inside a probe's box samples that probe's cube through "oxlen_SpecCube0". The
// data folder holds neither the copy shader a capture needs for its cube faces nor shaders that draw a flat
// colour or a reflection, nor the blend that copies a finished capture, so the test gives the player its own.
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/reflection/ReflectionProbeRecord.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/meshes/primitives/CreatePrimitive.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/cubemaps/CubemapFilters.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/textures/RenderTexture.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// A GLES3 program of both stages: the vertex stage passes the world normal and the texture coordinates.
std::string Program(const std::string& fragmentDeclarations, const std::string& fragmentColor)
{
    const std::string text = "!!GLES3#version 300 es\n"
                             "#ifdef VERTEX\n"
                             "uniform highp mat4 glstate_matrix_mvp;\n"
                             "uniform highp mat4 _Object2World;\n"
                             "in highp vec4 in_POSITION0;\n"
                             "in highp vec3 in_NORMAL0;\n"
                             "in highp vec2 in_TEXCOORD0;\n"
                             "out highp vec3 worldNormal;\n"
                             "out highp vec2 uv;\n"
                             "void main() { worldNormal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz; uv = "
                             "in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\n" +
                             fragmentDeclarations +
                             "in highp vec3 worldNormal;\n"
                             "in highp vec2 uv;\n"
                             "layout(location = 0) out lowp vec4 fragColor;\n"
                             "void main() { fragColor = " +
                             fragmentColor + "; }\n#endif\n";
    return "Program \"vp\" { SubProgram \"gles3 \" { \"" + text +
           "\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + text + "\" } } ";
}

std::string ShaderText(const char* name, const char* properties, const char* state, const std::string& pass)
{
    return std::string("Shader \"") + name + "\" { Properties { " + properties + " } SubShader { " + state +
           " Pass { " + pass + "} } Fallback Off }";
}

// The faces' quads in the colour of "_Color", unlit, drawn from both sides.
const std::string kFlatShader = ShaderText(
    "Test/Flat", "_Color (\"Color\", Color) = (1, 1, 1, 1)", "Cull Off",
    "Tags { \"LightMode\" = \"ForwardBase\" } " + Program("uniform lowp vec4 _Color;\n", "_Color"));
// The reflection of the renderer's first probe along its normal.
const std::string kReflectiveShader =
    ShaderText("Test/Reflective", "", "",
               "Tags { \"LightMode\" = \"ForwardBase\" } " +
                   Program("uniform lowp samplerCube oxlen_SpecCube0;\n",
                           "vec4(texture(oxlen_SpecCube0, normalize(worldNormal)).rgb, 1.0)"));
// The capture's copy of its square into a cube face.
const std::string kBlitCopyShader = ShaderText(
    "Hidden/BlitCopy", "_MainTex (\"Texture\", 2D) = \"white\" {}", "Cull Off ZWrite Off ZTest Always",
    Program("uniform lowp sampler2D _MainTex;\n", "texture(_MainTex, uv)"));

// The copy of a finished capture into the probe's texture or its target: cube _TexA blended towards _TexB by
// _value at level _Level, along the direction the face's corners give.
const std::string kCubeBlendProgram = "!!GLES3#version 300 es\n"
                                      "#ifdef VERTEX\n"
                                      "uniform highp mat4 glstate_matrix_mvp;\n"
                                      "in highp vec4 in_POSITION0;\n"
                                      "in highp vec3 in_TEXCOORD0;\n"
                                      "out highp vec3 direction;\n"
                                      "void main() { direction = in_TEXCOORD0; gl_Position = "
                                      "glstate_matrix_mvp * in_POSITION0; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "uniform lowp samplerCube _TexA;\n"
                                      "uniform lowp samplerCube _TexB;\n"
                                      "uniform highp float _value;\n"
                                      "uniform highp float _Level;\n"
                                      "in highp vec3 direction;\n"
                                      "layout(location = 0) out lowp vec4 fragColor;\n"
                                      "void main() { fragColor = mix(textureLod(_TexA, direction, _Level), "
                                      "textureLod(_TexB, direction, _Level), _value); }\n"
                                      "#endif\n";
const std::string kCubeBlendShader =
    ShaderText("Hidden/CubeBlend", "", "Cull Off ZWrite Off ZTest Always",
               "Program \"vp\" { SubProgram \"gles3 \" { \"" + kCubeBlendProgram +
                   "\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + kCubeBlendProgram + "\" } } ");

// Far from the default scene's shapes, on a layer of their own.
constexpr Vector3f kCaptureCentre{1000.0f, 0.0f, 0.0f};
constexpr int32_t kCaptureLayer = 30;
// The face colours in face order (+x, -x, +y, -y, +z, -z).
const std::array<Rgb, 6> kFaceColors = {Rgb{255, 0, 0},   Rgb{0, 255, 0},   Rgb{0, 0, 255},
                                        Rgb{255, 255, 0}, Rgb{255, 0, 255}, Rgb{0, 255, 255}};

class ReflectionProbeSceneTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    void TearDown() override
    {
        for (ReflectionProbeRecord& probe : probes)
            UnregisterReflectionProbe(probe);
        PlayerBundleTest::TearDown();
    }

    Shader* Build(const std::string& text)
    {
        auto* shader = Produce<Shader>();
        shader->Reset();
        EXPECT_TRUE(shader->SetScript(EngineString(text.c_str()), false)) << console->All();
        return shader;
    }
    static void Place(GameObject& object, const Vector3f& position, float scale)
    {
        Transform* transform = object.GetTransformComponent();
        transform->SetPosition(position);
        transform->SetLocalScale(Vector3f(scale, scale, scale));
    }
    static Material* WithMaterial(GameObject& object, Shader* shader)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        auto* renderer = static_cast<Renderer*>(object.FindComponentDerived(ClassID::Renderer));
        renderer->SetMaterial(material->GetInstanceID(), 0);
        return material;
    }
    static RenderTexture& NewCube(int32_t size, bool mipmapped)
    {
        auto* cube = Produce<RenderTexture>();
        cube->Reset();
        cube->SetWidth(size);
        cube->SetHeight(size);
        cube->SetDimension(kTexDimCube);
        cube->SetColorFormat(kRTFormatARGB32);
        cube->SetDepthFormat(0);
        cube->SetMipMap(mipmapped);
        cube->SetGenerateMips(false);
        EXPECT_TRUE(cube->Create());
        return *cube;
    }
    static Rgb ReadCentre(RenderTexture& texture, int32_t face)
    {
        RenderTexture::SetActive(&texture, 0, face, 0);
        uint8_t pixel[4] = {};
        ImageView image;
        image.Init(1, 1, 4, kTexFormatARGB32, pixel);
        EXPECT_TRUE(
            GetGfxDevice().ReadbackImage(image, texture.GetWidth() / 2, texture.GetHeight() / 2, 1, 1, 0, 0));
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return {pixel[1], pixel[2], pixel[3]};
    }

    std::array<ReflectionProbeRecord, 2> probes;
};

TEST_F(ReflectionProbeSceneTest, ARealtimeCubeProbeCapturesTheQuadAroundEachFace)
{
    GetScriptMapper()->AddShader(Build(kBlitCopyShader), "Hidden/BlitCopy");
    GetScriptMapper()->AddShader(Build(kCubeBlendShader), "Hidden/CubeBlend");
    Shader* flat = Build(kFlatShader);
    // Cubes of side 6 around the centre, one colour each, seen from inside: each face of the probe looks at
    // one of them.
    const Vector3f offsets[6] = {{6.0f, 0.0f, 0.0f},  {-6.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f},
                                 {0.0f, -6.0f, 0.0f}, {0.0f, 0.0f, 6.0f},  {0.0f, 0.0f, -6.0f}};
    for (int32_t face = 0; face < 6; ++face)
    {
        GameObject* cube = CreatePrimitive(3);
        ASSERT_NE(cube, nullptr);
        cube->SetLayer(kCaptureLayer);
        Place(*cube, kCaptureCentre + offsets[face], 6.0f);
        const Rgb& c = kFaceColors[static_cast<size_t>(face)];
        WithMaterial(*cube, flat)
            ->SetColor(GetFastPropertyID("_Color"),
                       ColorRGBA(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
    }
    GameObject& holder = CreateGameObject("Probe", "Transform", nullptr);
    holder.GetTransformComponent()->SetPosition(kCaptureCentre);

    ReflectionProbeRecord& probe = probes[0];
    probe.gameObject = &holder;
    probe.mode = kReflectionProbeRealtime;
    probe.timeSlicing = kProbeSlicingNone;
    probe.resolution = 16;
    probe.hdr = false;
    probe.cullingMask = 1u << kCaptureLayer;
    probe.clearFlags = 2;
    probe.backgroundColor = ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    probe.farClip = 50.0f;
    RegisterReflectionProbe(probe);
    QualitySettings* quality = FindQualitySettings();
    ASSERT_NE(quality, nullptr);
    quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())].realtimeReflectionProbes = true;

    ReflectionProbes& manager = *GetReflectionProbes();
    manager.ScheduleRender(probe, kProbeSlicingNone, 0, false);
    RunFrame();
    ASSERT_EQ(manager.GetTargetPool().size(), 1u);
    auto* capture = DereferencePPtr<RenderTexture>(manager.GetTargetPool()[0]->captureTextureID);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->GetDimension(), kTexDimCube);
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(Near(ReadCentre(*capture, face), kFaceColors[static_cast<size_t>(face)]))
            << "face " << face;
    EXPECT_EQ(ReflectionProbeRenderCount(), 0);
    ASSERT_NE(probe.realtimeTexture, nullptr);
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(Near(ReadCentre(*probe.realtimeTexture, face), kFaceColors[static_cast<size_t>(face)]))
            << "the probe's texture, face " << face;

    // A render into a target texture (with mip levels, as the probe's own): the result goes there and the
    // probe's own texture goes.
    RenderTexture& target = NewCube(16, true);
    manager.ScheduleRender(probe, kProbeSlicingNone, target.GetInstanceID(), false);
    RunFrame();
    EXPECT_EQ(probe.realtimeTexture, nullptr);
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(Near(ReadCentre(target, face), kFaceColors[static_cast<size_t>(face)]))
            << "the target, face " << face;
}

// A blend into a cube without mip levels fills level 0 from the sources' level 0, though the sources' smaller
// levels are black.
TEST_F(ReflectionProbeSceneTest, BlendingIntoACubeWithoutMipLevelsFillsItsFacesFromLevelZero)
{
    GetScriptMapper()->AddShader(Build(kCubeBlendShader), "Hidden/CubeBlend");
    GfxDevice& device = GetGfxDevice();
    std::array<RenderTexture*, 2> sources = {&NewCube(16, true), &NewCube(16, true)};
    for (RenderTexture* source : sources)
    {
        source->SetFilterMode(2);
        for (int32_t level = 0; level < source->GetMipmapCount(); ++level)
            for (int32_t face = 0; face < 6; ++face)
            {
                const Rgb& c = kFaceColors[static_cast<size_t>(face)];
                const ClearColor color = level == 0
                                             ? ClearColor{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}
                                             : ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
                RenderTexture::SetActive(source, level, face, 0);
                device.Clear(kClearColor, color, 1.0f, 0);
            }
    }
    RenderTexture& destination = NewCube(16, false);
    ASSERT_EQ(destination.GetMipmapCount(), 1);

    const bool began = !device.IsInsideFrame();
    if (began)
        device.BeginFrame();
    EXPECT_TRUE(BlendCubemaps(device, sources[0]->GetInstanceID(), sources[1]->GetInstanceID(),
                              destination.GetInstanceID(), 0.5f));
    if (began)
        device.EndFrame();
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(Near(ReadCentre(destination, face), kFaceColors[static_cast<size_t>(face)]))
            << "face " << face;
}

TEST_F(ReflectionProbeSceneTest, ASphereInsideAProbesBoxReflectsTheProbesCube)
{
    // The probe's cube: every face red.
    RenderTexture* cube = &NewCube(8, false);
    for (int32_t face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(cube, 0, face, 0);
        GetGfxDevice().Clear(kClearColor, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);

    // On the plane z = 0 above the default scene's shapes, where the background shows.
    const Vector3f centre(-2.5f, 2.0f, 0.0f);
    GameObject* sphere = CreatePrimitive(0);
    ASSERT_NE(sphere, nullptr);
    Place(*sphere, centre, 1.0f);
    WithMaterial(*sphere, Build(kReflectiveShader));

    ReflectionProbeRecord& probe = probes[0];
    probe.gameObject = sphere;
    probe.bakedTextureID = cube->GetInstanceID();
    probe.boxSize = Vector3f(1.5f, 1.5f, 1.5f);
    RegisterReflectionProbe(probe);

    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_TRUE(Near(AtWorld(frame, centre.x, centre.y), Rgb{255, 0, 0}));
}
} // namespace
