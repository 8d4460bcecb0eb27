#pragma once
#include "game/screens/EffectTexts.h"
#include "tools/datafolder/BlitPassShader.h"

#include <string>

// A blit pass whose fragment keeps the source's green and blue and writes the first property into red.
inline std::string RedFromStrengthShader()
{
    const std::string strength(Morrowcart::EffectTexts::kStrength);
    return BlitPassShader("Hidden/Red From Strength", {strength},
                          "lowp vec4 src = texture(_MainTex, uv); fragColor = vec4(" + strength +
                              ", src.g, src.b, 1.0);");
}
