#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/Produce.h"
#include "game/screens/ScreenBlitEffect.h"
#include "script_api/materials/Materials.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/RedFromStrengthShader.h"
#include "tools/datafolder/DefaultScene.h"

#include <string>
#include <utility>

namespace
{
namespace api = OxlenEngine;

// The float the effect passes as its first property, written into red.
constexpr float kEffectStrength = 0.6f;

// The player on the default scene, whose main camera clears to its background colour; the first screen post
// effect is added to the camera over a material of the shader that writes its first float into red.
using PostEffectSceneTest = PlayerBundleTest;

TEST_F(PostEffectSceneTest, TheCamerasImageComesThroughTheEffectWithItsFirstPropertyInRed)
{
    auto* shader = Produce<Shader>();
    shader->Reset();
    const std::string text = RedFromStrengthShader();
    ASSERT_TRUE(shader->SetScript(EngineString(text.data(), text.size()), false)) << console->All();
    auto* material = Produce<Material>();
    material->SetShader(shader);
    material->Reset();
    GameObject* camera = FindMainCamera();
    ASSERT_NE(camera, nullptr);
    auto* effect = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(camera))
                       ->AddComponent<Morrowcart::ScreenBlitEffect>();
    ASSERT_NE(effect, nullptr);
    effect->material = static_cast<api::Material*>(GetOrCreateScriptingWrapper(material));
    effect->value1 = kEffectStrength;
    RunFrame();

    // The corners show the cleared background, its green and blue kept and its red the property's.
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const auto channel = [](float value) { return static_cast<int32_t>(value * 255.0f + 0.5f); };
    const Rgb expected{channel(kEffectStrength), channel(kDefaultBackgroundColor.g),
                       channel(kDefaultBackgroundColor.b)};
    for (const auto& [x, y] :
         {std::pair{4, 4}, {frame.width - 5, 4}, {4, frame.height - 5}, {frame.width - 5, frame.height - 5}})
        EXPECT_TRUE(Near(frame.At(x, y), expected)) << x << ", " << y;
}
} // namespace
