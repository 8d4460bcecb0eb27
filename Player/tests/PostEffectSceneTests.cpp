#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/Produce.h"
#include "game/screens/ScreenBlitEffect.h"
#include "game/state/SceneNames.h"
#include "script_api/materials/Materials.h"
#include "support/DefaultSceneView.h"
#include "support/GameScenesFixture.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/RedFromStrengthShader.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/BlitPassShader.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/ScreenHelperPlacements.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The float the effect passes as its first property, written into red.
constexpr float kEffectStrength = 0.6f;

// A blit pass whose fragment is the source's texel under it.
std::string PassThroughShader()
{
    return BlitPassShader("Hidden/Pass Through", {}, "fragColor = texture(_MainTex, uv);");
}

Material* MaterialOver(const std::string& text, ConsoleCapture& console)
{
    auto* shader = Produce<Shader>();
    shader->Reset();
    EXPECT_TRUE(shader->SetScript(EngineString(text.data(), text.size()), false)) << console.All();
    auto* material = Produce<Material>();
    material->SetShader(shader);
    material->Reset();
    return material;
}

Morrowcart::ScreenBlitEffect* AddEffect(GameObject& camera, Material& material)
{
    auto* effect = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&camera))
                       ->AddComponent<Morrowcart::ScreenBlitEffect>();
    if (effect != nullptr)
        effect->material = static_cast<api::Material*>(GetOrCreateScriptingWrapper(&material));
    return effect;
}

// The player on the default scene, whose main camera clears to its background colour; the first screen post
// effect is added to the camera over a material of the shader that writes its first float into red.
using PostEffectSceneTest = FullScreenFrames<PlayerBundleTest>;

TEST_F(PostEffectSceneTest, TheCamerasImageComesThroughTheEffectWithItsFirstPropertyInRed)
{
    Material* material = MaterialOver(RedFromStrengthShader(), *console);
    GameObject* camera = FindMainCamera();
    ASSERT_NE(camera, nullptr);
    Morrowcart::ScreenBlitEffect* effect = AddEffect(*camera, *material);
    ASSERT_NE(effect, nullptr);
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

// The default scene's sphere and quad stand still below the picture's middle; above them, as far up, is the
// background. Through a pass-through effect each of these points keeps what it showed: the effect's source is
// the screen's multisampled picture copied into a texture, which keeps its way up.
TEST_F(PostEffectSceneTest, APassThroughEffectKeepsThePictureTheWayUp)
{
    Material* material = MaterialOver(PassThroughShader(), *console);
    GameObject* camera = FindMainCamera();
    ASSERT_NE(camera, nullptr);
    std::vector<std::pair<float, float>> points;
    for (const DefaultSceneShape& shape : {kDefaultSceneShapes[1], kDefaultSceneShapes[2]})
    {
        points.emplace_back(shape.position.x, shape.position.y);
        points.emplace_back(shape.position.x, -shape.position.y);
    }
    RunFrame();
    const PresentedFrame drawn(&RunFrame);
    ASSERT_TRUE(drawn.decoded);
    for (size_t index = 0; index < points.size(); index += 2)
        ASSERT_FALSE(Near(AtWorld(drawn, points[index].first, points[index].second),
                          AtWorld(drawn, points[index + 1].first, points[index + 1].second)))
            << "a shape and the background above it look alike";

    ASSERT_NE(AddEffect(*camera, *material), nullptr);
    RunFrame();
    const PresentedFrame through(&RunFrame);
    ASSERT_TRUE(through.decoded);
    for (const auto& [x, y] : points)
        EXPECT_TRUE(Near(AtWorld(through, x, y), AtWorld(drawn, x, y))) << x << ", " << y;
}
// The interlude's camera draws through its vignette: the middle of the picture keeps the background's colour
// and the corners keep half of it; switched off, the effect leaves the picture as the camera drew it.
using InterludeEffectSceneTest = FullScreenFrames<GameScenesTest>;

TEST_F(InterludeEffectSceneTest, TheInterludesPictureDarkensTowardsItsCornersUntilTheEffectIsOff)
{
    ASSERT_TRUE(LoadSceneNamed(std::string(Morrowcart::SceneNames::kInterlude).c_str()));
    RunFrame();
    GameObject* camera = FindSceneGameObject("Interlude Camera");
    ASSERT_NE(camera, nullptr);
    auto* effect = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(camera))
                       ->GetComponent<Morrowcart::ScreenBlitEffect>();
    ASSERT_NE(effect, nullptr);
    const Rgb background = ToRgb(kDefaultBackgroundColor);
    const auto darkened = [&](const PresentedFrame& frame, int32_t x, int32_t y)
    {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(frame.width) - 0.5f;
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(frame.height) - 0.5f;
        const float kept = 1.0f - kInterludeVignetteStrength * 2.0f * (u * u + v * v);
        const auto scaled = [kept](int32_t channel)
        { return static_cast<int32_t>(static_cast<float>(channel) * kept + 0.5f); };
        return Rgb{scaled(background.r), scaled(background.g), scaled(background.b)};
    };

    const PresentedFrame through(&RunFrame);
    ASSERT_TRUE(through.decoded);
    const int32_t right = through.width - 3;
    const int32_t bottom = through.height - 3;
    for (const auto& [x, y] :
         {std::pair{2, 2}, {right, 2}, {2, bottom}, {right, bottom}, {through.width / 2, 2}})
        EXPECT_TRUE(Near(through.At(x, y), darkened(through, x, y))) << x << ", " << y;

    effect->set_enabled(false);
    RunFrame();
    const PresentedFrame drawn(&RunFrame);
    ASSERT_TRUE(drawn.decoded);
    for (const auto& [x, y] : {std::pair{2, 2}, {right, bottom}})
        EXPECT_TRUE(Near(drawn.At(x, y), background)) << x << ", " << y;
}
} // namespace
