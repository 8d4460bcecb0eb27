// The lens flares in the player: a flare whose ray to the main camera meets a collider is not drawn, through
// the physics scene's ray casts. The player has no flare shader nor flare assets yet, so the test gives it a
// flare shader over the flare texture, a white texture and a lighting service that answers the flare record.
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/flares/LensFlare.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"
#include "Runtime/textures/Texture2D.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The flare texture in the vertex colour, added to what is behind it.
constexpr const char* kFlareShaderText = R"(Shader "Hidden/Internal-Flare" {
SubShader {
  Lighting Off Cull Off ZWrite Off ZTest Always
  Blend One One
  Pass {
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
void main() { color = in_COLOR0; uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _FlareTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_FlareTexture, uv); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
void main() { color = in_COLOR0; uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _FlareTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_FlareTexture, uv); }
#endif
" }
    }
  }
}
Fallback Off
}
)";

constexpr int32_t kFlareAssetID = 424242;

// The lights' side of the flares: the one flare record under its asset ID.
class OneFlareLighting final : public NullLightingServices
{
public:
    LensFlare* FindLensFlare(int32_t instanceID) override
    {
        return instanceID == kFlareAssetID ? &flare : nullptr;
    }
    LensFlare flare;
};

class FlareSceneTest : public PlayerBundleTest
{
protected:
    // The flare shader listed under its name, a white 8 x 8 texture, a flare of one element at the light
    // seen by the main camera through its flare layer.
    void SetUpFlare()
    {
        auto* shader = Produce<Shader>();
        shader->Reset();
        ASSERT_TRUE(shader->SetScript(EngineString(kFlareShaderText), false)) << console->All();
        ASSERT_NE(GetScriptMapper(), nullptr);
        GetScriptMapper()->AddShader(shader, "Hidden/Internal-Flare");

        auto* texture = Produce<Texture2D>();
        texture->Reset();
        ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1, -1, 0));
        const std::vector<ColorRGBA32> white(64, ColorRGBA32(255, 255, 255, 255));
        texture->SetPixels32(0, white.data(), static_cast<int32_t>(white.size()));
        texture->Apply();

        LensFlareElement element;
        element.position = 0.0f;
        element.size = 40.0f;
        element.color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        lighting.flare.textureID = texture->GetInstanceID();
        lighting.flare.elements = {element};

        GameObject* camera = FindMainCamera();
        ASSERT_NE(camera, nullptr);
        EngineString error;
        ASSERT_NE(AddComponentByName(*camera, "FlareLayer", &error), nullptr) << error.c_str();
        flare = LensFlareRegistry::Get().AddFlare();
        // Fast enough to be fully shown or hidden after one frame.
        LensFlareRegistry::Get().UpdateFlare(flare, kFlareAssetID, kFlarePosition, false,
                                             ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f), 0, 0, 1.0f, 100.0f);
    }

    // Two frames for the visibility to settle, then the presented one.
    static Rgb AtFlare()
    {
        RunFrame();
        RunFrame();
        const PresentedFrame frame(&RunFrame);
        EXPECT_TRUE(frame.decoded);
        return AtWorld(frame, kFlarePosition.x, kFlarePosition.y);
    }

    // On the plane z = 0 above the default scene's shapes, where the background shows.
    static constexpr Vector3f kFlarePosition{-2.5f, 2.0f, 0.0f};

    OneFlareLighting lighting;
    int32_t flare = -1;
};

TEST_F(FlareSceneTest, AFlareBehindAColliderIsNotDrawn)
{
    ScopedService<LightingServices> installedLighting(&lighting);
    SetUpFlare();
    const Rgb background = ToRgb(kDefaultBackgroundColor);
    const Rgb shown = AtFlare();
    EXPECT_FALSE(Near(shown, background)) << "the flare is drawn while nothing hides it";
    EXPECT_TRUE(Near(shown, Rgb{255, 255, 255}));

    // A box collider (nothing draws it) halfway between the camera and the flare.
    GameObject& screen = CreateGameObject("Screen", "Transform", "BoxCollider", nullptr);
    screen.GetTransformComponent()->SetPosition((kFlarePosition + kMainCameraPosition) * 0.5f);
    EXPECT_TRUE(Near(AtFlare(), background));
    EXPECT_EQ(LensFlareRegistry::Get().GetVisibility(
                  *static_cast<Camera*>(FindMainCamera()->FindComponentExact(ClassID::Camera)), flare),
              0.0f);
}
} // namespace
