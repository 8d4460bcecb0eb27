#pragma once
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include <cstdint>
#include <initializer_list>

// A GLSL ES program of the two stages' sources whose attributes take locations 0, 1, ... in the order named,
// made current; 0 when it does not link. The caller deletes it (CallLayerGLES::DeleteProgram).
inline uint32_t MakeTestProgram(CallLayerGLES& layer, const char* vertexShader, const char* fragmentShader,
                                std::initializer_list<const char*> attributes)
{
    uint32_t vertex = layer.CreateShader(kStageVertex, vertexShader);
    uint32_t fragment = layer.CreateShader(kStageFragment, fragmentShader);
    uint32_t program = layer.CreateProgram(vertex, 0, 0, 0, fragment);
    uint32_t location = 0;
    for (const char* attribute : attributes)
        layer.GL().glBindAttribLocation(program, location++, attribute);
    layer.LinkProgram(program);
    layer.DeleteShader(vertex);
    layer.DeleteShader(fragment);
    if (!layer.CheckProgram(program))
        return 0;
    layer.UseProgram(program, false);
    return program;
}

// A GLSL ES program for tests that draw through the OpenGL ES device, which draws with whatever program is
// current: the position of attribute location 0 taken as clip space (points one pixel wide), the colour of
// location 1 written as it is. Made current; 0 when it does not link. The caller deletes it
// (CallLayerGLES::DeleteProgram).
inline uint32_t MakeVertexColorProgram(CallLayerGLES& layer)
{
    static constexpr char kVertexShader[] = "attribute vec4 position;\n"
                                            "attribute vec4 color;\n"
                                            "varying vec4 vertexColor;\n"
                                            "void main()\n"
                                            "{\n"
                                            "    gl_Position = position;\n"
                                            "    gl_PointSize = 1.0;\n"
                                            "    vertexColor = color;\n"
                                            "}\n";
    static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                              "varying vec4 vertexColor;\n"
                                              "void main() { gl_FragColor = vertexColor; }\n";
    return MakeTestProgram(layer, kVertexShader, kFragmentShader, {"position", "color"});
}
