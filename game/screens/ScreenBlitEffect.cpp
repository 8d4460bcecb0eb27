/*
 * Runs two camera post effects. On each rendered image a component writes its settings into the
 * properties of its material, then blits the camera image through that material. Both effects use
 * the same small property setters and the same orientation flag. The second one also carries a
 * delegate that rendering never touches; it runs when RaiseCallback is called. The registration at
 * the end exposes fields and methods under string names.
 */
#include "game/screens/ScreenBlitEffect.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/EffectTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/materials/Materials.h"
#include "script_api/random/Random.h"
#include "script_api/screen/Screen.h"
#include "script_api/textures/Textures.h"

#include <string_view>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kAllPasses = -1;

void SetFloat(api::Material* material, std::string_view name, float value)
{
    material->SetFloatByName(NewString(name), value);
}

void SetTexture(api::Material* material, std::string_view name, api::Texture* texture)
{
    material->SetTextureByName(NewString(name), texture);
}

// Each axis shifts by up to one whole texture, so a repeating pattern lands elsewhere every frame.
// The offset is stored under the property's name, which is why callers pass the name they used for
// the texture. Each call takes two draws from the shared generator, x before y.
void SetRandomOffset(api::Material* material, std::string_view name)
{
    const float x = api::Random::Range(0.0f, 1.0f);
    const float y = api::Random::Range(0.0f, 1.0f);
    material->SetTextureOffset(NewString(name), api::Vector2{x, y});
}
} // namespace

void EffectCallback::Invoke()
{
    // The handlers take no parameters, so there is no argument array to pass.
    InvokeWithArguments(nullptr);
}

// Only the two landscape values give 0. Both portrait orientations, and a value such as unknown,
// fall through to 1.
float OrientationFlag()
{
    const api::ScreenOrientation orientation = api::Screen::get_orientation();
    return orientation == api::ScreenOrientation::LandscapeLeft ||
                   orientation == api::ScreenOrientation::LandscapeRight
               ? 0.0f
               : 1.0f;
}

void ScreenBlitEffect::Construct()
{
    // The strength value1, the material and the textures get nothing here and have to be set from
    // outside.
    value3 = 0.015f;
    value5 = 0.1f;
    value8 = 0.015f;
}

void ScreenBlitEffect::OnRenderImage(api::RenderTexture* source, api::RenderTexture* destination)
{
    // The material is required before the first write, while the textures are handed over as they
    // are, null included.
    api::Material* target = Required(material);
    SetFloat(target, EffectTexts::kOrientationProperty, OrientationFlag());
    SetFloat(target, EffectTexts::kStrength, value1);
    SetTexture(target, EffectTexts::kGrainTexture, texture2);
    SetFloat(target, EffectTexts::kGrainAmount, value3);
    SetTexture(target, EffectTexts::kNoiseTexture, texture4);
    SetRandomOffset(target, EffectTexts::kNoiseTexture);
    SetFloat(target, EffectTexts::kNoiseAmount, value5);
    SetTexture(target, EffectTexts::kScratchTexture, texture6);
    SetRandomOffset(target, EffectTexts::kScratchTexture);
    SetTexture(target, EffectTexts::kVignetteTexture, texture7);
    SetFloat(target, EffectTexts::kVignetteAmount, value8);
    // The blit has to come last: it draws with the property values the material holds at that
    // moment, and it is the step that fills the destination.
    api::Graphics::Blit(source, destination, target, kAllPasses);
}

void ScreenBlitEffectB::Construct()
{
    lineCount = 320;
    valueC = 0.75f;
    valueD = 1.0f;
    valueG = 0.5f;
    valueH = 0.2f;
}

void ScreenBlitEffectB::OnRenderImage(api::RenderTexture* source, api::RenderTexture* destination)
{
    api::Material* target = Required(material);
    SetTexture(target, EffectTexts::kOverlayTexture, textureA);
    // The height overwrites the field itself, so a configured count is gone once the flag has been
    // on, and clearing the flag later keeps the last height.
    if (useScreenHeight)
        lineCount = api::Screen::get_height();
    // The halving is an integer division made before the conversion: 320 lines give 160, and 1081
    // give 540 rather than 540.5.
    SetFloat(target, EffectTexts::kLineCount, static_cast<float>(lineCount / 2));
    SetFloat(target, EffectTexts::kLineDarkness, valueC);
    SetFloat(target, EffectTexts::kBrightness, valueD);
    SetFloat(target, EffectTexts::kOrientationProperty, OrientationFlag());
    SetTexture(target, EffectTexts::kMaskTexture, textureE);
    SetTexture(target, EffectTexts::kTintTexture, textureF);
    SetFloat(target, EffectTexts::kContrast, valueG);
    SetFloat(target, EffectTexts::kGlow, valueH);
    api::Graphics::Blit(source, destination, target, kAllPasses);
}

void ScreenBlitEffectB::add_Callback(EffectCallback* handler)
{
    // Combine accepts a null Callback for the first handler and returns the joined delegate as the
    // base type, hence the cast and the assignment. A handler added twice is called twice.
    Callback = static_cast<EffectCallback*>(api::Delegate::Combine(Callback, handler));
}

void ScreenBlitEffectB::remove_Callback(EffectCallback* handler)
{
    // Removing the last handler leaves null, the state RaiseCallback tests for.
    Callback = static_cast<EffectCallback*>(api::Delegate::Remove(Callback, handler));
}

void ScreenBlitEffectB::RaiseCallback()
{
    if (Callback != nullptr)
        Callback->Invoke();
}

void RegisterScreenBlitEffects(script_runtime::ImageBuilder& image)
{
    // The member pointer and the string are independent: renaming a C++ member leaves the
    // registered name as it was unless the string is changed too.
    api::RegisterDelegateClass<EffectCallback>(image, "", "EffectCallback");
    image.Class<ScreenBlitEffect, api::MonoBehaviour>("", "ScreenBlitEffect")
        .Field<&ScreenBlitEffect::material>("material")
        .Field<&ScreenBlitEffect::value1>("value1")
        .Field<&ScreenBlitEffect::texture2>("texture2")
        .Field<&ScreenBlitEffect::value3>("value3")
        .Field<&ScreenBlitEffect::texture4>("texture4")
        .Field<&ScreenBlitEffect::value5>("value5")
        .Field<&ScreenBlitEffect::texture6>("texture6")
        .Field<&ScreenBlitEffect::texture7>("texture7")
        .Field<&ScreenBlitEffect::value8>("value8")
        .Constructor<&ScreenBlitEffect::Construct>()
        .Method<&ScreenBlitEffect::OnRenderImage>("OnRenderImage");
    image.Class<ScreenBlitEffectB, api::MonoBehaviour>("", "ScreenBlitEffectB")
        .Field<&ScreenBlitEffectB::material>("material")
        .Field<&ScreenBlitEffectB::textureA>("textureA")
        .Field<&ScreenBlitEffectB::useScreenHeight>("useScreenHeight")
        .Field<&ScreenBlitEffectB::lineCount>("lineCount")
        .Field<&ScreenBlitEffectB::valueC>("valueC")
        .Field<&ScreenBlitEffectB::valueD>("valueD")
        .Field<&ScreenBlitEffectB::textureE>("textureE")
        .Field<&ScreenBlitEffectB::textureF>("textureF")
        .Field<&ScreenBlitEffectB::valueG>("valueG")
        .Field<&ScreenBlitEffectB::valueH>("valueH")
        .Field<&ScreenBlitEffectB::Callback>("Callback")
        .Constructor<&ScreenBlitEffectB::Construct>()
        .Method<&ScreenBlitEffectB::OnRenderImage>("OnRenderImage")
        .Method<&ScreenBlitEffectB::add_Callback>("add_Callback")
        .Method<&ScreenBlitEffectB::remove_Callback>("remove_Callback")
        .Method<&ScreenBlitEffectB::RaiseCallback>("RaiseCallback");
    image.Class<PlainBehaviour, api::MonoBehaviour>("", "PlainBehaviour")
        .Method<&PlainBehaviour::DoNothing>("DoNothing");
}
} // namespace Morrowcart
