#pragma once
#include <string_view>

// The shader property names of the screen post effects; the orientation flag is one name in both.
namespace Morrowcart::EffectTexts
{
inline constexpr std::string_view kOrientationProperty = "_Portrait";

// The first effect's properties 1 to 8.
inline constexpr std::string_view kStrength = "_Strength";
inline constexpr std::string_view kGrainTexture = "_GrainTex";
inline constexpr std::string_view kGrainAmount = "_GrainAmount";
inline constexpr std::string_view kNoiseTexture = "_NoiseTex";
inline constexpr std::string_view kNoiseAmount = "_NoiseAmount";
inline constexpr std::string_view kScratchTexture = "_ScratchTex";
inline constexpr std::string_view kVignetteTexture = "_VignetteTex";
inline constexpr std::string_view kVignetteAmount = "_VignetteAmount";

// The second effect's properties A to H.
inline constexpr std::string_view kOverlayTexture = "_OverlayTex";
inline constexpr std::string_view kLineCount = "_LineCount";
inline constexpr std::string_view kLineDarkness = "_LineDarkness";
inline constexpr std::string_view kBrightness = "_Brightness";
inline constexpr std::string_view kMaskTexture = "_MaskTex";
inline constexpr std::string_view kTintTexture = "_TintTex";
inline constexpr std::string_view kContrast = "_Contrast";
inline constexpr std::string_view kGlow = "_Glow";
} // namespace Morrowcart::EffectTexts
