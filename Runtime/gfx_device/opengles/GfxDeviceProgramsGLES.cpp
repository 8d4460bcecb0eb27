// The OpenGL ES device's program binding and per-draw property upload.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/SubProgramObjects.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"

#include <cstring>

// Keeps track of the bound GLSL program and uploads per-draw property values to it.
// SetShadersThreadable points five fields of m_State at the program, its parameter layout and its
// uniform cache, then applies the program. ClearActiveProgram resets the same five together, so a
// non-null activeProgram means the other four can be used as well. SetShaderProperties writes
// through these pointers, so its values go to whichever program was set last.
void GfxDeviceGLES::ClearActiveProgram()
{
    m_State.activeProgram = nullptr;
    m_State.activeParameters = nullptr;
    m_State.builtinMatrices = nullptr;
    m_State.programConstantBuffers = nullptr;
    m_State.uniformCache = nullptr;
}

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const* programs,
                                         ProgramParameterLayout* const* parameters,
                                         const uint8_t* const* values)
{
    // Only the vertex slot is read, because one GLSL program object answers for its other stages
    // too, as HasStage shows in IsShaderActive. An empty slot, a program of another kind or a
    // missing layout unbinds the current program.
    GpuProgram* vertex = programs[kShaderStageVertex];
    ProgramParameterLayout* layout = parameters[kShaderStageVertex];
    if (vertex == nullptr || vertex->programKind != GlslGpuProgramGLES::kProgramKind || layout == nullptr)
    {
        ClearActiveProgram();
        return;
    }
    auto* program = static_cast<GlslGpuProgramGLES*>(vertex);
    // These are borrowed pointers into the program and its layout, so both must stay alive while
    // they are bound.
    m_State.activeProgram = program;
    m_State.activeParameters = layout;
    m_State.builtinMatrices = &layout->builtinMatrices;
    m_State.programConstantBuffers = &layout->constantBuffers;
    m_State.uniformCache = &program->GetUniformCache();
    program->ApplyGpuProgram(*layout, values[kShaderStageVertex]);
}

void GfxDeviceGLES::SetShadersMainThread(GpuProgram* const*, ProgramParameterLayout* const*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

bool GfxDeviceGLES::IsShaderActive(int32_t stage) const
{
    return m_State.activeProgram != nullptr && m_State.activeProgram->HasStage(stage);
}

void GfxDeviceGLES::DestroySubProgram(Prismatica::SubProgram* program)
{
    DestroySubProgramWithObject(program);
}

void GfxDeviceGLES::RegisterConstantBuffer(int32_t nameID, int32_t size)
{
    m_State.constantBuffers.Register(m_CallLayer, nameID, size);
}

void GfxDeviceGLES::SetShaderProperties(const ShaderPropertyList& properties)
{
    if (m_State.activeProgram == nullptr)
        return;
    ProgramParameterLayout& layout = *m_State.activeParameters;
    const EntryPointsGLES& gl = m_CallLayer.GL();
    for (int32_t index = 0; index < properties.count; ++index)
    {
        const ShaderPropertyEntry& entry = properties.entries[index];
        // The index counts 32-bit words, not bytes: a valueIndex of 4 starts 16 bytes into the
        // values.
        const uint32_t* value = properties.values + entry.valueIndex;
        // A non-zero dimension marks a texture entry, whose first word is a texture id and not a
        // float.
        if (entry.textureDimension != 0)
        {
            const ProgramTextureParam* texture =
                layout.FindTextureParam(entry.nameId, entry.textureDimension);
            if (texture == nullptr)
                continue;
            // SetTextures ignores its stage argument, so the texture unit alone decides where the
            // texture goes.
            const ProgramTextureBinding binding = {texture->textureUnit, texture->samplerIndex,
                                                   static_cast<int32_t>(value[0])};
            SetTextures(kShaderStageFragment, 1, &binding);
            continue;
        }
        int32_t constantBuffer = -1;
        const ProgramValueParam* param = layout.FindValueParam(entry.nameId, constantBuffer);
        if (param == nullptr)
            continue;
        // A property whose kind differs from the program's parameter is skipped. Reading a
        // four-float vector as a matrix would run 12 floats into whatever follows it.
        const uint8_t type = param->isMatrix != 0 ? kShaderPropertyMatrix : kShaderPropertyVector;
        if (type != entry.type)
            continue;
        float floats[16];
        // The words hold float bits, so they are copied and not converted. A vector fills just the
        // first four floats.
        std::memcpy(floats, value, (type == kShaderPropertyMatrix ? 16 : 4) * sizeof(float));
        // An index of 0 or more names the constant buffer that holds the parameter, while -1 means
        // a plain uniform. Plain matrices go straight to GL and plain vectors go through the
        // program's uniform cache.
        if (constantBuffer >= 0)
        {
            // A value inside a uniform block goes into the device's copy of the block at its offset.
            const ProgramConstantBuffer& buffer = layout.constantBuffers[constantBuffer];
            // A matrix writes 64 bytes, but a three-column vector writes 12, which leaves a value
            // packed right behind it untouched.
            const size_t bytes = (type == kShaderPropertyMatrix ? 16u : param->columnCount) * sizeof(float);
            m_State.constantBuffers.Write(buffer, static_cast<size_t>(param->location), floats, bytes);
        }
        else if (type == kShaderPropertyMatrix)
            gl.glUniformMatrix4fv(param->location, 1, GL_FALSE, floats);
        else
            m_State.uniformCache->Set(m_CallLayer, param->valueType != 0, param->location, floats,
                                      param->columnCount);
    }
}

GpuProgram* GfxDeviceGLES::CreateGlslGpuProgram(const char* body, GpuProgramBindings& bindings)
{
    return OXLEN_NEW(GlslGpuProgramGLES, kMemShader, body, bindings);
}
