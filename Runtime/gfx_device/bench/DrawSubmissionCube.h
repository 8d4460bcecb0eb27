#pragma once
// The frame both draw submission benchmarks draw: a GLSL program that places a cube by its MVP matrix and
// fills it with one colour, and the cube.
#include <cstdint>
#include <vector>

constexpr char kProgramText[] = "!!GLES3#version 300 es\n"
                                "#ifdef VERTEX\n"
                                "uniform mat4 glstate_matrix_mvp;\n"
                                "in highp vec4 in_POSITION0;\n"
                                "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "precision mediump float;\n"
                                "uniform vec4 _Color;\n"
                                "out vec4 color;\n"
                                "void main() { color = _Color; }\n"
                                "#endif\n";

// A cube of 24 vertices (four a face) and 36 indices, half a unit across.
struct Cube
{
    std::vector<float> positions;
    std::vector<uint16_t> indices;
};
inline Cube MakeCube()
{
    Cube cube;
    for (int32_t axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f})
        {
            const auto base = static_cast<uint16_t>(cube.positions.size() / 3);
            const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (const auto& corner : corners)
            {
                float vertex[3];
                vertex[axis] = side;
                vertex[(axis + 1) % 3] = corner[0];
                vertex[(axis + 2) % 3] = corner[1];
                cube.positions.insert(cube.positions.end(), vertex, vertex + 3);
            }
            for (uint16_t index : {0, 1, 2, 0, 2, 3})
                cube.indices.push_back(static_cast<uint16_t>(base + index));
        }
    return cube;
}
