/*
 * Builds the text of a one-pass shader by pasting the given float names and fragment body into a
 * fixed template, with one GLSL program serving both stages.
 */
#include "tools/datafolder/BlitPassShader.h"

std::string BlitPassShader(std::string_view name, std::initializer_list<std::string_view> floats,
                           std::string_view fragmentBody)
{
    std::string uniforms;
    std::string properties = "_MainTex (\"Texture\", 2D) = \"white\" {}";
    for (const std::string_view property : floats)
    {
        // Each name goes into both lists, since a property reaches the program through the uniform
        // of the same name: "_Amount" gives "uniform highp float _Amount;" and the property
        // _Amount ("_Amount", Float) = 0.
        uniforms += "uniform highp float " + std::string(property) + ";\n";
        properties += " " + std::string(property) + " (\"" + std::string(property) + "\", Float) = 0";
    }
    // The version directive must come before any other GLSL. The body lands inside a quoted string
    // on one line with main's closing brace, so it must hold no double quote and not end in a line
    // comment.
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
        "uniform lowp sampler2D _MainTex;\n" +
        uniforms +
        "in highp vec2 uv;\n"
        "layout(location = 0) out lowp vec4 fragColor;\n"
        "void main() { " +
        std::string(fragmentBody) + " }\n#endif\n";
    // The same text fills "vp" and "fp"; VERTEX and FRAGMENT select the half that is compiled.
    return "Shader \"" + std::string(name) + "\" { Properties { " + properties +
           " } SubShader { Cull Off ZWrite Off ZTest Always Pass { Program \"vp\" { SubProgram { \"" +
           program + "\" } } Program \"fp\" { SubProgram { \"" + program + "\" } } } } Fallback Off }";
}
