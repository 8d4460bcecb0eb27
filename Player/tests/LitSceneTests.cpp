#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/meshes/primitives/CreatePrimitive.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
using LitSceneTest = FullScreenFrames<PlayerBundleTest>;

constexpr int32_t kAddedLamps = 7;

// Seven important blue point lights in a ring just in front of the quad, each reaching the quad and nothing
// else the forward loop lights (the sphere's nearest point lies beyond their range).
void AddLampsAroundTheQuad()
{
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    for (int32_t index = 0; index < kAddedLamps; ++index)
    {
        GameObject& gameObject = CreateGameObject("Quad Lamp", "Light", nullptr);
        const float angle = 6.2831853f * static_cast<float>(index) / kAddedLamps;
        gameObject.GetTransformComponent()->SetPosition(Vector3f(
            quad.position.x + 0.3f * std::cos(angle), quad.position.y + 0.3f * std::sin(angle), -0.3f));
        auto* light = static_cast<Light*>(gameObject.FindComponentExact(ClassID::Light));
        ASSERT_NE(light, nullptr);
        light->SetType(kLightPoint);
        light->SetRenderMode(kLightRenderImportant);
        light->SetRange(1.0f);
        light->SetColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
        light->UpdateDerivedValues();
    }
}

// The draws of one render of the scene's cameras.
int32_t DrawsOfOneRender()
{
    GfxDevice& device = GetGfxDevice();
    device.ResetFrameStats();
    GetRenderCameraList()->RenderCameras();
    // A threaded device counts the draws on its worker: its statistics are asked for once the render's
    // commands have run, and taken (a direct device counts them here and keeps them).
    device.SynchronizeStats();
    device.FinishRendering();
    device.SynchronizeStats();
    return device.frameStats.drawCalls;
}

// With the sun important as well and the red lamp off, the quad is lit by eight important lights: the sun in
// its base pass and one additive pass for each lamp, so a render draws seven more times, and the quad takes
// their blue.
TEST_F(LitSceneTest, EightImportantLightsDrawTheQuadsBasePassAndSevenAdditivePasses)
{
    GameObject* sun = FindSceneGameObject(kSunName);
    ASSERT_NE(sun, nullptr);
    auto* sunLight = static_cast<Light*>(sun->FindComponentExact(ClassID::Light));
    ASSERT_NE(sunLight, nullptr);
    sunLight->SetRenderMode(kLightRenderImportant);
    sunLight->UpdateDerivedValues();
    // The red lamp's range reaches the quad's bounds, where it would take an additive pass of its own.
    GameObject* lamp = FindSceneGameObject(kRedLampName);
    ASSERT_NE(lamp, nullptr);
    lamp->Deactivate(kDeactivateNormal);
    for (int frame = 0; frame < 2; ++frame)
        RunFrame();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    const int32_t drawsBefore = DrawsOfOneRender();

    AddLampsAroundTheQuad();
    RunFrame();
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_EQ(DrawsOfOneRender(), drawsBefore + kAddedLamps);

    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    const Rgb unlit = AtWorld(before, quad.position.x, quad.position.y);
    const Rgb lit = AtWorld(after, quad.position.x, quad.position.y);
    EXPECT_GT(lit.b, unlit.b + 30) << lit.r << " " << lit.g << " " << lit.b << " from " << unlit.r << " "
                                   << unlit.g << " " << unlit.b;
}
// The sun casts hard shadows: "Floor" above the quad hides the sun from a band of the quad's upper half,
// where only the lightmap lights it, while below the band the quad also takes the sun (in its additive pass,
// being lightmapped). The lightmap's gradient runs across the quad, so both places keep the same lightmap.
TEST_F(LitSceneTest, TheFloorAboveTheQuadShadowsABandOfIt)
{
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    const float sunCosine = std::cos(kSunPitchDegrees * 3.14159265f / 180.0f);
    const float lightmapped = (kShowcaseLightmapDark + kShowcaseLightmapBright) * 0.5f;
    const auto quadUnder = [&](float light)
    { return ToRgb(ColorRGBA(quad.color.r * light, quad.color.g * light, quad.color.b * light, 1.0f)); };
    // The sun falls 60 degrees below the view direction: the floor's front half, z from -0.6 to 0, shades the
    // quad's plane from the floor's underside down by tan 60 x 0.6, to y = -3.34.
    EXPECT_TRUE(Near(AtWorld(frame, quad.position.x, -2.9f), quadUnder(lightmapped)));
    EXPECT_TRUE(
        Near(AtWorld(frame, quad.position.x, quad.position.y - 0.6f), quadUnder(lightmapped + sunCosine)));
}
// The sun's map is drawn once in each camera render, though both the base pass (the cube, the sphere) and the
// quad's additive pass sample it: one more caster in view adds exactly one shadow draw a render, and the next
// render draws the map again, as the camera empties its cache after rendering.
TEST_F(LitSceneTest, TheSunsShadowMapIsDrawnOncePerCameraRender)
{
    GameObject* sun = FindSceneGameObject(kSunName);
    ASSERT_NE(sun, nullptr);
    auto* sunLight = static_cast<Light*>(sun->FindComponentExact(ClassID::Light));
    ASSERT_NE(sunLight, nullptr);
    GameObject* mainCamera = FindSceneGameObject("Main Camera");
    ASSERT_NE(mainCamera, nullptr);
    auto* camera = static_cast<Camera*>(mainCamera->FindComponentExact(ClassID::Camera));
    ASSERT_NE(camera, nullptr);
    for (int frame = 0; frame < 2; ++frame)
        RunFrame();
    const auto drawsWithShadows = [&](int32_t shadowType)
    {
        sunLight->GetShadows().m_Type = shadowType;
        sunLight->UpdateDerivedValues();
        return DrawsOfOneRender();
    };
    const int32_t shadowed = drawsWithShadows(kSunShadowType);
    EXPECT_EQ(camera->GetShadowMapCache().Size(), 0u) << "emptied after the render";
    EXPECT_EQ(DrawsOfOneRender(), shadowed) << "the next render draws its own map";
    const int32_t unshadowed = drawsWithShadows(0);
    ASSERT_GT(shadowed, unshadowed) << console->All();

    // A small cube in the scene cube's material above the gap between the sphere and the quad: in the sun's
    // light and the camera's view, out of the red lamp's reach.
    GameObject* sceneCube = FindSceneGameObject(kDefaultSceneShapes[0].name);
    ASSERT_NE(sceneCube, nullptr);
    const auto* sceneCubeRenderer =
        static_cast<Renderer*>(sceneCube->FindComponentDerived(ClassID::Renderer));
    GameObject* caster = CreatePrimitive(3);
    ASSERT_NE(caster, nullptr);
    static_cast<Renderer*>(caster->FindComponentDerived(ClassID::Renderer))
        ->SetMaterial(sceneCubeRenderer->GetMaterialID(0), 0);
    caster->GetTransformComponent()->SetPosition(Vector3f(1.5f, -1.0f, 0.0f));
    caster->GetTransformComponent()->SetLocalScale(Vector3f(0.5f, 0.5f, 0.5f));
    const int32_t unshadowedWithCaster = drawsWithShadows(0);
    const int32_t shadowedWithCaster = drawsWithShadows(kSunShadowType);
    EXPECT_EQ((shadowedWithCaster - unshadowedWithCaster) - (shadowed - unshadowed), 1)
        << "the new caster's draws into shadow maps in one render";
}
} // namespace
