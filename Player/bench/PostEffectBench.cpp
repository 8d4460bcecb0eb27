// The first screen post effect on Mesa, run by hand: build/Player/bench/oxlen_post_effect_bench. A 256 x 256
// image passes through the effect (its properties written every frame, two fresh texture offsets drawn)
// 1,000 frames a side, beside a plain blit of the same image through the same material whose properties were
// set once; each side ends when the device has finished its draws. The sides alternate; prints the medians of
// three rounds with their spread and the ratio's figure line.
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/textures/RenderTexture.h"
#include "game/screens/ScreenBlitEffect.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "support/PlayerBundleFixture.h"
#include "support/RedFromStrengthShader.h"

#include <string>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kSide = 256;
constexpr int kFrames = 1000;
constexpr int kRounds = 3;

RenderTexture* MakeImage()
{
    auto* texture = Produce<RenderTexture>();
    texture->SetWidth(kSide);
    texture->SetHeight(kSide);
    texture->SetColorFormat(kRTFormatARGB32);
    return texture->Create() ? texture : nullptr;
}

// On the default screen, multisampled: the effect's cost is in its pixels.
using PostEffectBench = FullScreenFrames<PlayerBundleTest>;

TEST_F(PostEffectBench, TheFirstEffectAgainstAPlainBlitThroughTheSameMaterial)
{
    auto* shader = Produce<Shader>();
    shader->Reset();
    const std::string text = RedFromStrengthShader();
    ASSERT_TRUE(shader->SetScript(EngineString(text.data(), text.size()), false)) << console->All();
    auto* material = Produce<Material>();
    material->SetShader(shader);
    material->Reset();
    RenderTexture* sourceImage = MakeImage();
    RenderTexture* destinationImage = MakeImage();
    ASSERT_NE(sourceImage, nullptr);
    ASSERT_NE(destinationImage, nullptr);
    GameObject* camera = FindMainCamera();
    ASSERT_NE(camera, nullptr);
    auto* effect = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(camera))
                       ->AddComponent<Morrowcart::ScreenBlitEffect>();
    ASSERT_NE(effect, nullptr);
    auto* handle = static_cast<api::Material*>(GetOrCreateScriptingWrapper(material));
    auto* source = static_cast<api::RenderTexture*>(GetOrCreateScriptingWrapper(sourceImage));
    auto* destination = static_cast<api::RenderTexture*>(GetOrCreateScriptingWrapper(destinationImage));
    effect->material = handle;
    effect->value1 = 0.6f;
    // The peer's properties, written once by the effect itself.
    effect->OnRenderImage(source, destination);

    const std::vector<std::vector<double>> seconds =
        bench_figures::AlternateTimed(kRounds, 1,
                                      {[&]
                                       {
                                           for (int frame = 0; frame < kFrames; ++frame)
                                               effect->OnRenderImage(source, destination);
                                           GetGfxDevice().FinishRendering();
                                       },
                                       [&]
                                       {
                                           for (int frame = 0; frame < kFrames; ++frame)
                                               api::Graphics::Blit(source, destination, handle, -1);
                                           GetGfxDevice().FinishRendering();
                                       }});
    const auto perFrame = [](std::vector<double> values)
    {
        for (double& value : values)
            value = value / kFrames * 1.0e6;
        return values;
    };
    const bench_figures::Spread effectFrames = bench_figures::SpreadOf(perFrame(seconds[0]));
    const bench_figures::Spread blitFrames = bench_figures::SpreadOf(perFrame(seconds[1]));
    std::printf("%d x %d image, %d frames: effect %.1f us/frame (%.1f-%.1f), plain blit %.1f us/frame "
                "(%.1f-%.1f)\n",
                kSide, kSide, kFrames, effectFrames.median, effectFrames.lowest, effectFrames.highest,
                blitFrames.median, blitFrames.lowest, blitFrames.highest);
    // The effect within 1.2x of the plain blit.
    bench_figures::PrintRatioOfMedians("screen post effect / plain blit", seconds[0], seconds[1], 1.2);
    // The screen is the target again before the images go with the player's shut-down.
    RenderTexture::SetActive(nullptr, 0, 0, 0);
}
} // namespace
