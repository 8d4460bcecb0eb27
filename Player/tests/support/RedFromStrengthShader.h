#pragma once
#include "game/screens/EffectTexts.h"

#include <string>

// A blit pass whose fragment keeps the source's green and blue and writes the first property into red.
inline std::string RedFromStrengthShader()
{
    const std::string strength(Morrowcart::EffectTexts::kStrength);
    const std::string program =
        "!!GLES3#version 300 es\n"
        "#ifdef VERTEX\n"
        "uniform highp mat4 glstate_matrix_mvp;\n"
        "in highp vec4 in_POSITION0;\n"
        "in highp vec2 in_TEXCOORD0;\n"
        "out highp vec2 uv;\n"
        "void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "uniform lowp sampler2D _MainTex;\n"
        "uniform lowp float " +
        strength +
        ";\n"
        "in highp vec2 uv;\n"
        "layout(location = 0) out lowp vec4 fragColor;\n"
        "void main() { lowp vec4 src = texture(_MainTex, uv); fragColor = vec4(" +
        strength + ", src.g, src.b, 1.0); }\n#endif\n";
    return "Shader \"Hidden/Red From Strength\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} " +
           strength +
           " (\"Strength\", Float) = 0 } SubShader { Cull Off ZWrite Off ZTest Always Pass { Program \"vp\" "
           "{ "
           "SubProgram { \"" +
           program + "\" } } Program \"fp\" { SubProgram { \"" + program + "\" } } } } Fallback Off }";
}
