#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/screens/ScreenBlitEffect.h"
#include "script_api/materials/Materials.h"
#include "support/DefaultSceneView.h"
#include "support/DeferredSceneSamples.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kLegacyDeferredPath = 2;
class LegacyDeferredSceneTest : public DeferredSceneTest
{
protected:
    LegacyDeferredSceneTest() : DeferredSceneTest(kLegacyDeferredPath) {}
};

// The player's OpenGL ES 3 device offers legacy deferred lighting, so a path-2 camera keeps its path and
// draws through the legacy deferred loop: the diffuse shader's base pass fills the normals buffer, the light
// passes fill the light buffer from the resolved depth (the red point lamp's volume between the cube and the
// sphere, the sun's quad with its shadow map) and the final pass lights each shape from it with its own
// ambient or probe harmonics; the default data's copy brings the picture to the back buffer. Every sample,
// the shadowed band included, matches the forward frame.
TEST_F(LegacyDeferredSceneTest, APathTwoCameraLightsTheShapesFromTheLightBufferAsTheForwardFrameDoes)
{
    ASSERT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    ASSERT_TRUE(GetGfxCaps().hasLegacyDeferred);
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    const std::vector<std::pair<float, float>> points = DeferredSamplePoints();
    std::vector<Rgb> forward;
    std::vector<Rgb> deferred;
    DrawForwardThenDeferred(*camera, points, forward, deferred);
    ASSERT_EQ(deferred.size(), points.size());
    EXPECT_EQ(console->All().find("Unable to use Blit"), std::string::npos) << console->All();
    for (size_t index = 0; index < points.size(); ++index)
        EXPECT_TRUE(WithinCopyTolerance(deferred[index], forward[index])) << "sample " << index;
    // The band is the floor's shadow, not the quad's own colour.
    EXPECT_LT(deferred[3].r + kCopyTolerance, deferred[4].r);
}

// A high-dynamic-range path-2 camera adds its lights into a half-float light buffer with the light pass's
// second pass, and the final pass reads that buffer as light rather than as 2 ^ -light: the shapes, the band
// and the leftovers match the low-dynamic-range forward frame.
TEST_F(LegacyDeferredSceneTest, AHighDynamicRangePathTwoCameraReadsItsLightBufferAsLight)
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

// A blue spot light aimed along the view at the sphere lights its middle in the light buffer through the
// spot's cookie and falloff as the forward loop's additive pass does.
TEST_F(LegacyDeferredSceneTest, ASpotLightOnTheSphereAddsTheForwardFramesLight)
{
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    const DefaultSceneShape& sphere = kDefaultSceneShapes[1];
    GameObject& lamp = CreateGameObject("Spot Lamp", "Light", nullptr);
    lamp.GetTransformComponent()->SetPosition(Vector3f(sphere.position.x, sphere.position.y, -4.0f));
    auto* light = static_cast<Light*>(lamp.FindComponentExact(ClassID::Light));
    ASSERT_NE(light, nullptr);
    light->SetType(kLightSpot);
    light->SetRenderMode(kLightRenderImportant);
    light->SetIntensity(4.0f);
    light->SetSpotAngle(30.0f);
    light->SetRange(8.0f);
    light->SetColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    light->UpdateDerivedValues();
    std::vector<Rgb> forward;
    std::vector<Rgb> deferred;
    DrawForwardThenDeferred(*camera, {{sphere.position.x, sphere.position.y}}, forward, deferred);
    ASSERT_EQ(deferred.size(), 1u);
    EXPECT_TRUE(WithinCopyTolerance(deferred[0], forward[0]));
    // Without the spot the sphere's middle shows 88 of blue.
    EXPECT_GT(forward[0].b, 88 + 2 * kCopyTolerance);
}

// An effect on the camera that shows "_CameraDepthTexture" as grey: the eye depth over 16 (the far plane
// and the background white).
constexpr float kDepthScale = 16.0f;
const char* const kEyeDepthProgram = R"(!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 uv;
void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float eye = 1.0 / (_ZBufferParams.z * texture(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  fragColor = vec4(vec3(eye / 16.0), 1.0);
}
#endif
)";

std::string EyeDepthShader()
{
    const std::string program(kEyeDepthProgram);
    return "Shader \"Hidden/Eye Depth\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} } SubShader "
           "{ "
           "Cull Off ZWrite Off ZTest Always Pass { Program \"vp\" { SubProgram { \"" +
           program + "\" } } Program \"fp\" { SubProgram { \"" + program + "\" } } } } Fallback Off }";
}

// The path-2 camera's "_CameraDepthTexture" is the scene's depth resolved from the base pass: behind the
// sphere's middle its nearest point, behind the quad its plane ten units ahead, and the far plane over the
// background.
TEST_F(LegacyDeferredSceneTest, APathTwoCamerasDepthTextureHoldsTheScenesDepth)
{
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetRenderingPath(kLegacyDeferredPath);
    Material* material = MaterialOfShaderText(EyeDepthShader());
    ASSERT_NE(material, nullptr);
    auto* effect = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(camera->GetGameObject()))
                       ->AddComponent<Morrowcart::ScreenBlitEffect>();
    ASSERT_NE(effect, nullptr);
    effect->material = static_cast<api::Material*>(GetOrCreateScriptingWrapper(material));
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();

    const auto grey = [](float eyeDepth)
    {
        const int32_t level = static_cast<int32_t>(std::lround(eyeDepth / kDepthScale * 255.0f));
        return Rgb{level, level, level};
    };
    const DefaultSceneShape& sphere = kDefaultSceneShapes[1];
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    // The ray to the sphere's centre meets it one radius short of the centre.
    const float toCentre = std::hypot(sphere.position.y - kMainCameraPosition.y, -kMainCameraPosition.z);
    const float sphereEyeDepth = (toCentre - sphere.scale * 0.5f) * -kMainCameraPosition.z / toCentre;
    EXPECT_TRUE(Near(AtWorld(frame, sphere.position.x, sphere.position.y), grey(sphereEyeDepth)));
    EXPECT_TRUE(Near(AtWorld(frame, quad.position.x, quad.position.y - 0.6f), grey(-kMainCameraPosition.z)));
    EXPECT_TRUE(Near(frame.At(4, 4), Rgb{255, 255, 255}));
}
} // namespace
