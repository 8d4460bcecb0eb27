#pragma once
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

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
    uint32_t vertex = layer.CreateShader(kStageVertex, kVertexShader);
    uint32_t fragment = layer.CreateShader(kStageFragment, kFragmentShader);
    uint32_t program = layer.CreateProgram(vertex, 0, 0, 0, fragment);
    layer.GL().glBindAttribLocation(program, 0, "position");
    layer.GL().glBindAttribLocation(program, 1, "color");
    layer.LinkProgram(program);
    layer.DeleteShader(vertex);
    layer.DeleteShader(fragment);
    if (!layer.CheckProgram(program))
        return 0;
    layer.UseProgram(program, false);
    return program;
}
