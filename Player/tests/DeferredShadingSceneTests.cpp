#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/reflection/ReflectionProbeRecord.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "support/DefaultSceneView.h"
#include "support/DeferredSceneSamples.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kDeferredShadingPath = 3;
// No device of this system offers deferred shading; these tests force the capability and build the shaders
// again, so that the diffuse shader keeps its G-buffer pass, and put the capability back at the end.
class DeferredShadingSceneTest : public DeferredSceneTest
{
protected:
    DeferredShadingSceneTest() : DeferredSceneTest(kDeferredShadingPath) {}

    void SetUp() override
    {
        DeferredSceneTest::SetUp();
        GetGfxCaps().hasDeferred = true;
        Shader::ReloadAllShaders();
    }
    void TearDown() override
    {
        GetGfxCaps().hasDeferred = false;
        DeferredSceneTest::TearDown();
    }
};

// A path-3 camera draws the diffuse shapes into the G-buffer (colour, normal, the ambient's harmonics in the
// lighting buffer), the red point lamp's volume and the sun's quad with its shadow map add into the lighting
// buffer, and the final pass decodes it into the camera's target over the shapes; the physics floor comes
// from the leftovers. Every sample, the shadowed band included, matches the forward frame.
TEST_F(DeferredShadingSceneTest, APathThreeCameraLightsTheShapesAsTheForwardFrameDoes)
{
    ASSERT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    const std::vector<std::pair<float, float>> points = DeferredSamplePoints();
    std::vector<Rgb> forward;
    std::vector<Rgb> deferred;
    DrawForwardThenDeferred(*camera, points, forward, deferred);
    ASSERT_EQ(deferred.size(), points.size());
    for (size_t index = 0; index < points.size(); ++index)
        EXPECT_TRUE(WithinCopyTolerance(deferred[index], forward[index])) << "sample " << index;
    EXPECT_LT(deferred[3].r + kCopyTolerance, deferred[4].r) << "the band is the floor's shadow";
}

// A high-dynamic-range path-3 camera's lighting buffer is its own half-float target: the lights add into it
// and no final pass decodes it; the samples match the low-dynamic-range forward frame.
TEST_F(DeferredShadingSceneTest, AHighDynamicRangePathThreeCameraAddsItsLightsIntoItsOwnTarget)
{
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    const std::vector<std::pair<float, float>> points = DeferredSamplePoints();
    std::vector<Rgb> forward;
    std::vector<Rgb> deferred;
    DrawForwardThenDeferred(*camera, points, forward, deferred, true);
    ASSERT_EQ(deferred.size(), points.size());
    for (size_t index = 0; index < points.size(); ++index)
        EXPECT_TRUE(WithinCopyTolerance(deferred[index], forward[index])) << "sample " << index;
}

// A mirror's G-buffer pass: no colour (RT0), white specular (RT1), the world normal (RT2) and no light of its
// own (RT3 holds 2 ^ -0), so that only the reflections show on it.
const char* const kMirrorProgram = R"(!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  albedo = vec4(0.0, 0.0, 0.0, 1.0);
  specular = vec4(1.0, 1.0, 1.0, 0.0);
  normal = vec4(normalize(worldNormal) * 0.5 + 0.5, 1.0);
  emission = vec4(1.0);
}
#endif
)";

std::string MirrorShader()
{
    const std::string program(kMirrorProgram);
    return "Shader \"Test/Mirror\" { SubShader { Pass { Tags { \"LightMode\" = \"Deferred\" } Program \"vp\" "
           "{ "
           "SubProgram { \"" +
           program + "\" } } Program \"fp\" { SubProgram { \"" + program + "\" } } } } Fallback Off }";
}

void GreenTexel(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    texel[0] = 0;
    texel[1] = 255;
    texel[2] = 0;
    texel[3] = 255;
}

// A mirror quad with a green reflection probe over its left half: the probe's box tints the pixels inside
// it green, and the pixels outside show the default reflection.
TEST_F(DeferredShadingSceneTest, AProbesBoxTintsThePixelsInsideIt)
{
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetRenderingPath(kDeferredShadingPath);
    Material* material = MaterialOfShaderText(MirrorShader());
    ASSERT_NE(material, nullptr);
    GameObject* quadObject = FindSceneGameObject("Quad");
    ASSERT_NE(quadObject, nullptr);
    auto* quadRenderer = static_cast<Renderer*>(quadObject->FindComponentExact(ClassID::MeshRenderer));
    ASSERT_NE(quadRenderer, nullptr);
    quadRenderer->SetMaterial(material->GetInstanceID(), 0);

    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    Cubemap* green = CreateBuiltinCubemap("Probe Green", 1, kTexFormatRGBA32, GreenTexel, 1);
    ASSERT_NE(green, nullptr);
    GameObject& probeObject = CreateGameObject("Probe", "Transform", nullptr);
    probeObject.GetTransformComponent()->SetPosition(Vector3f(quad.position.x - 0.5f, quad.position.y, 0.0f));
    ReflectionProbeRecord probe;
    probe.gameObject = &probeObject;
    probe.mode = kReflectionProbeCustom;
    probe.customTextureID = green->GetInstanceID();
    probe.boxSize = Vector3f(1.0f, 4.0f, 4.0f);
    RegisterReflectionProbe(probe);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    UnregisterReflectionProbe(probe);
    ASSERT_TRUE(frame.decoded) << console->All();
    const Rgb inside = AtWorld(frame, quad.position.x - 0.5f, quad.position.y);
    const Rgb outside = AtWorld(frame, quad.position.x + 0.5f, quad.position.y);
    EXPECT_TRUE(WithinCopyTolerance(inside, Rgb{0, 255, 0}));
    EXPECT_GT(inside.g, outside.g + 100) << outside.r << " " << outside.g << " " << outside.b;
}
} // namespace
