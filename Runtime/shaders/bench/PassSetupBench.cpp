// The pass set-up of a draw on Mesa: 10,000 set-ups of a pass whose variant is cached
// (PassState::ApplyNormalPass with a material sheet of eight vectors and two textures: variant selection,
// the parameter values packed from the sheets, the program bound with them, the render state) each followed
// by a draw of a quad, against a loop written against the device's call layer that issues glUseProgram, the
// eight glUniform4fv, the two texture bindings and the draw. The set-ups alternate between two materials
// whose vectors differ and whose textures are swapped, so that the device's caches of uniform values and
// texture bindings cannot skip the calls the hand-written loop makes. Both draw into a 16 x 16 render texture
// on the shell's context; each iteration ends with glFinish. The repetitions of the two sides are
// interleaved. Run by hand: build/Runtime/shaders/oxlen_pass_setup_bench. Target: the set-ups within 1.5x of
// the hand-written loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/programs/BuildProgram.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kSetups = 10000;
constexpr int32_t kVectors = 8;
constexpr int32_t kTextures = 2;

constexpr char kProgramText[] =
    "!!GLES3#version 300 es\n"
    "#ifdef VERTEX\n"
    "uniform vec4 _V0; uniform vec4 _V1; uniform vec4 _V2; uniform vec4 _V3;\n"
    "in highp vec4 in_POSITION0;\n"
    "out highp vec4 tint;\n"
    "void main() { tint = _V0 + _V1 + _V2 + _V3; gl_Position = in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "precision mediump float;\n"
    "uniform vec4 _V4; uniform vec4 _V5; uniform vec4 _V6; uniform vec4 _V7;\n"
    "uniform sampler2D _TexA;\n"
    "uniform sampler2D _TexB;\n"
    "in highp vec4 tint;\n"
    "out vec4 color;\n"
    "void main() { color = tint * (_V4 + _V5 + _V6 + _V7) * texture(_TexA, tint.xy)"
    " * texture(_TexB, tint.zw); }\n"
    "#endif\n";

std::string VectorName(int32_t index)
{
    return "_V" + std::to_string(index);
}
const char* TextureName(int32_t index)
{
    return index == 0 ? "_TexA" : "_TexB";
}
// The x, y and z of vector `index` of material `which`.
float VectorValue(int32_t which, int32_t index)
{
    return 0.1f * static_cast<float>(index + 1) + 0.05f * static_cast<float>(which);
}

// The device of the benchmark with the shaders started, the pass built from the program text, its variant
// made, the material sheet filled, two 2 x 2 textures and a quad.
class PassSetup
{
public:
    PassSetup()
    {
        SetGfxDevice(bench.device);
        StartShaders();
        Prismatica::InitShaderRuntime();
        GfxDeviceGLES& device = *bench.device;
        for (int32_t index = 0; index < kTextures; ++index)
        {
            textureIDs[index] = device.CreateTextureID();
            device.SetTextureParams(textureIDs[index], 2, 0, 1, 0, false, 0, 0.0f);
            const uint8_t texels[16] = {255, 255, 255, 255, 128, 128, 128, 255,
                                        64,  64,  64,  255, 255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        }
        for (int32_t which = 0; which < 2; ++which)
        {
            for (int32_t index = 0; index < kTextures; ++index)
                materials[which].SetTextureById(
                    {GetFastPropertyID(TextureName(index))},
                    static_cast<uint32_t>(textureIDs[(index + which) % kTextures]), 2, 2, 0.5f, 0.5f, 1.0f,
                    1.0f);
            for (int32_t index = 0; index < kVectors; ++index)
            {
                const float value = VectorValue(which, index);
                materials[which].SetVector({GetFastPropertyID(VectorName(index).c_str())},
                                           Vector4f(value, value, value, 1));
            }
        }

        pass = OXLEN_NEW(Prismatica::Pass, kMemShader);
        Prismatica::ParserRenderState parsed;
        parsed.cull = Prismatica::MakeStateValue(0);
        Prismatica::ConvertPassState(pass->state, parsed, pass->tags, pass->usedProperties);
        Prismatica::ParserProgramSet set;
        set.subPrograms.push_back(std::make_unique<Prismatica::ParserSubProgram>());
        set.subPrograms.back()->text = kProgramText;
        Prismatica::Program* program =
            Prismatica::BuildProgram(set, Prismatica::kProgramVertex, 0, &pass->usedProperties);
        pass->state.SetProgram(Prismatica::kProgramVertex, program);
        program->Release();
        variant = pass->state.programs[Prismatica::kProgramVertex]->SubPrograms()[0];

        const float quad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        vertices = device.CreateVertexBuffer();
        device.UpdateVertexBuffer(vertices, 0, 0, sizeof(quad), quad);
        indices = device.CreateIndexBuffer();
        device.UpdateIndexBuffer(indices, 0, 0, sizeof(triangles), triangles);
        ChannelLayout channels;
        channels.fill(ChannelInfo{0, 0, 0, 0});
        channels[0] = {0, 0, 0, 3};
        declaration = device.CreateVertexDeclaration(channels);
        stream = {vertices, 3 * sizeof(float)};
    }
    ~PassSetup()
    {
        GfxDeviceGLES& device = *bench.device;
        device.DeleteVertexBuffer(vertices);
        device.DeleteIndexBuffer(indices);
        pass->Release();
        for (int32_t textureID : textureIDs)
            device.DeleteTexture(textureID);
        Prismatica::CleanupShaderRuntime();
        StopShaders();
        SetGfxDevice(nullptr);
    }
    PassSetup(const PassSetup&) = delete;
    PassSetup& operator=(const PassSetup&) = delete;

    GlesBenchDevice bench;
    Prismatica::PropertySheet materials[2] = {Prismatica::PropertySheet(kMemShader),
                                              Prismatica::PropertySheet(kMemShader)};
    Prismatica::Pass* pass = nullptr;
    Prismatica::SubProgram* variant = nullptr;
    std::array<int32_t, kTextures> textureIDs = {};
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    VertexStream stream = {};
    const DrawRange range = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
};

// Stops the program when the side's first set-up and draw leave the cleared target black: a side that draws
// nothing would measure nothing.
void CheckDrawn(GfxDeviceGLES& device, const char* side)
{
    glFinish();
    uint8_t pixel[4] = {};
    device.CaptureScreenshot(8, 8, 1, 1, pixel);
    if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0)
    {
        std::fprintf(stderr, "%s drew nothing\n", side);
        std::exit(1);
    }
    device.Clear(kClearColor, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
}

void PassSetups(benchmark::State& state)
{
    PassSetup setup;
    GfxDeviceGLES& device = *setup.bench.device;
    const GlobalShaderState& global = *GetGlobalShaderState();
    const auto setUpAndDraw = [&](int32_t index)
    {
        const VertexInputMap* inputs =
            setup.pass->state.ApplyNormalPass(0, &setup.materials[index & 1], global, nullptr);
        device.DrawBuffers(setup.indices, &setup.stream, 1, &setup.range, 1, setup.declaration, *inputs);
    };
    device.Clear(kClearColor, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    setUpAndDraw(0);
    CheckDrawn(device, "PassSetups");
    for (auto _ : state)
    {
        for (int32_t index = 0; index < kSetups; ++index)
            setUpAndDraw(index);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSetups);
}

void HandWrittenSetups(benchmark::State& state)
{
    PassSetup setup;
    GfxDeviceGLES& device = *setup.bench.device;
    device.Framebuffer().Prepare();
    const EntryPointsGLES& gl = device.GetCallLayer().GL();
    const GLuint program = static_cast<GlslGpuProgramGLES*>(setup.variant->gpuProgram)->GLProgram();
    std::array<GLint, kVectors> locations = {};
    std::array<std::array<std::array<float, 4>, kVectors>, 2> values = {};
    for (int32_t index = 0; index < kVectors; ++index)
    {
        locations[index] = gl.glGetUniformLocation(program, VectorName(index).c_str());
        for (int32_t which = 0; which < 2; ++which)
        {
            values[which][index].fill(VectorValue(which, index));
            values[which][index][3] = 1.0f;
        }
    }
    std::array<GLint, kTextures> units = {};
    std::array<GLuint, kTextures> textures = {};
    for (int32_t index = 0; index < kTextures; ++index)
    {
        gl.glGetUniformiv(program, gl.glGetUniformLocation(program, TextureName(index)), &units[index]);
        textures[index] = static_cast<GLuint>(device.GetNativeTexturePointer(setup.textureIDs[index]));
    }
    GLuint buffers[2] = {};
    gl.glGenBuffers(2, buffers);
    const float quad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(triangles), triangles, GL_STATIC_DRAW);
    const auto position = static_cast<GLuint>(gl.glGetAttribLocation(program, "in_POSITION0"));
    gl.glEnableVertexAttribArray(position);
    gl.glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    const auto setUpAndDraw = [&](int32_t index)
    {
        const int32_t which = index & 1;
        gl.glUseProgram(program);
        for (int32_t vector = 0; vector < kVectors; ++vector)
            gl.glUniform4fv(locations[vector], 1, values[which][vector].data());
        for (int32_t texture = 0; texture < kTextures; ++texture)
        {
            gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(units[texture]));
            gl.glBindTexture(GL_TEXTURE_2D, textures[(texture + which) % kTextures]);
        }
        gl.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    };
    device.Clear(kClearColor, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    setUpAndDraw(0);
    CheckDrawn(device, "HandWrittenSetups");
    for (auto _ : state)
    {
        for (int32_t index = 0; index < kSetups; ++index)
            setUpAndDraw(index);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSetups);
    gl.glDeleteBuffers(2, buffers);
}
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    benchmark::RegisterBenchmark("PassSetups", PassSetups)->Repetitions(7)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HandWrittenSetups", HandWrittenSetups)
        ->Repetitions(7)
        ->Unit(benchmark::kMillisecond);
    // The repetitions of the two sides take turns, so that a change of the machine's load reaches both.
    std::vector<char*> arguments(argv, argv + argc);
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleaving);
    int count = static_cast<int>(arguments.size());
    bench_ratios::RunAndPrintRatios(&count, arguments.data(),
                                    {{"PassSetups/repeats:7", "HandWrittenSetups/repeats:7", 1.5}});
    return 0;
}
