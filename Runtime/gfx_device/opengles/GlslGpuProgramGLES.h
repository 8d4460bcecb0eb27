#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/opengles/UniformCacheGLES.h"

#include <cstdint>
#include <string>

class ProgramParameterLayout;

// The OpenGL ES device's GPU program: one GLSL program text (its stages in "#ifdef" blocks) compiled and
// linked into one GL program, whose parameters are read back from GL into the bindings' layout. A program
// that does not compile, does not link or needs more texture units than the device has stays unsupported.
class GlslGpuProgramGLES : public GpuProgram
{
public:
    static constexpr int32_t kProgramKind = 6;

    // An empty text leaves an empty, unsupported program.
    GlslGpuProgramGLES(const char* text, GpuProgramBindings& bindings);
    ~GlslGpuProgramGLES() override;

    // Binding happens in ApplyGpuProgram.
    void Apply() override {}

    // Binds the program and uploads one draw's values, prepared in the layout's order: a vector's 16 bytes,
    // a matrix's word count and words (values of the top level, then of each constant buffer, which go into
    // the device's copies of the buffers); then hands the texture bindings to the device and answers the
    // position after the buffer handles that follow them. Nothing happens without a GL program; without
    // values the program is only bound.
    const uint8_t* ApplyGpuProgram(const ProgramParameterLayout& parameters, const uint8_t* values);

    // Whether the program has code for the stage (ShaderStage 1 to 5).
    bool HasStage(int32_t stage) const;
    uint32_t GLProgram() const { return m_Program; }
    UniformCacheGLES& GetUniformCache() { return m_UniformCache; }
    int32_t GeometryInputType() const { return m_GeometryInputType; }
    int32_t TessellationOutputVertices() const { return m_TessellationOutputVertices; }

private:
    bool Build(const std::string& text, GpuProgramBindings& bindings);
    // Binds the attribute names the vertex text uses to their locations and records their inputs.
    void BindAttributes(const std::string& vertexText, VertexInputMap& inputs);
    bool UsesTessellation() const;

    UniformCacheGLES m_UniformCache;
    uint32_t m_Shaders[kShaderStageCount] = {};
    bool m_StagePresent[kShaderStageCount - 1] = {};
    uint32_t m_Program = 0;
    int32_t m_GeometryInputType = 0;
    int32_t m_TessellationOutputVertices = 0;
};

// The engine's name of a GLSL uniform: the built-in light and light model uniforms are renamed, a name that
// begins "hlslcc_zcmp" loses those characters, any other name is kept.
std::string BuiltinUniformNameGLES(const std::string& glslName);
// Fills the layout from a linked GL program's active uniforms, blocks, images and buffers (the program
// bound).
void ReflectGlslProgramGLES(uint32_t program, ProgramParameterLayout& parameters);
