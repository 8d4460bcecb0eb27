// The OpenGL ES device's compute programs: creation, the resource tables read from GL, uniforms and constant
// buffers.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/ComputeTypes.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"

#include <algorithm>
#include <limits>

namespace
{
// Compiles compute programs, reads their resources back from GL into tables, and feeds them
// uniforms and constant buffers. ResolveComputeProgramResources fills the tables by reflection or,
// with preserve, only refreshes where the known entries are bound. The uniform descriptions it
// produces carry the location, type and shape that SetComputeUniforms later uses to pick a GL
// entry. Constant buffers are arrays of pooled GL buffers in which a null slot means there is no
// buffer, and updating them also binds them.
constexpr int32_t kValueFloat = 0;
constexpr int32_t kValueInt = 1;
constexpr int32_t kValueBool = 2;
constexpr int32_t kValueUnsignedInt = 5;

bool DeviceHasCompute()
{
    return GetGfxCaps().hasComputeShaders;
}

// A value parameter of the layout as a compute uniform: a vector is a column of its components.
ComputeUniformDescription UniformOf(const ProgramValueParam& param)
{
    ComputeUniformDescription uniform;
    uniform.nameId = param.nameId;
    uniform.valueType = param.valueType;
    uniform.location = param.location;
    uniform.arraySize = param.arraySize;
    // A four-component vector becomes 4 rows by 1 column and is set through glProgramUniform4fv. A
    // matrix of 4 rows and 3 columns keeps its shape and is set through
    // glProgramUniformMatrix3x4fv, since GL names the columns first.
    uniform.rows = param.isMatrix != 0 ? param.rowCount : param.columnCount;
    uniform.columns = param.isMatrix != 0 ? param.columnCount : 1;
    return uniform;
}

// Returns the first entry with the name, or null. The pointer goes into the vector, so it must not
// be used after the vector grows or loses entries.
template <typename Entry> Entry* FindByName(std::vector<Entry>& entries, int32_t nameId)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [nameId](const Entry& entry) { return entry.nameId == nameId; });
    return found != entries.end() ? &*found : nullptr;
}

// Calls the setter of the uniform's rows (1 to 4) with the program, location, array size and data.
template <typename Setter, typename Value>
void SetByRows(const Setter (&setters)[4], uint32_t program, const ComputeUniformDescription& uniform,
               const void* data)
{
    // Any other row count sets nothing, which also keeps the index within the four setters.
    if (uniform.rows >= 1 && uniform.rows <= 4)
        setters[uniform.rows - 1](program, uniform.location, uniform.arraySize,
                                  static_cast<const Value*>(data));
}

// Sets the uniform through the glProgramUniform entry of its type and shape; one row of several columns has
// none.
void SetProgramUniform(const EntryPointsGLES& gl, uint32_t program, const ComputeUniformDescription& uniform,
                       const void* data)
{
    // The glProgramUniform entries name their program, so it need not be the one in use. A type
    // code without a case here is ignored.
    switch (uniform.valueType)
    {
    case kValueFloat:
    {
        // One column covers scalars and vectors; more columns go to the matrix table.
        if (uniform.columns == 1)
        {
            const PFNGLPROGRAMUNIFORM1FVPROC setters[4] = {gl.glProgramUniform1fv, gl.glProgramUniform2fv,
                                                           gl.glProgramUniform3fv, gl.glProgramUniform4fv};
            return SetByRows<PFNGLPROGRAMUNIFORM1FVPROC, GLfloat>(setters, program, uniform, data);
        }
        // By columns, then rows, 2 to 4 each.
        const PFNGLPROGRAMUNIFORMMATRIX2FVPROC matrices[3][3] = {
            {gl.glProgramUniformMatrix2fv, gl.glProgramUniformMatrix2x3fv, gl.glProgramUniformMatrix2x4fv},
            {gl.glProgramUniformMatrix3x2fv, gl.glProgramUniformMatrix3fv, gl.glProgramUniformMatrix3x4fv},
            {gl.glProgramUniformMatrix4x2fv, gl.glProgramUniformMatrix4x3fv, gl.glProgramUniformMatrix4fv}};
        // Both indexes start at 2, so 3 columns by 4 rows picks matrices[1][2],
        // glProgramUniformMatrix3x4fv. The test keeps a single row from indexing at -1. GL_FALSE
        // means the data is already stored column by column.
        if (uniform.columns >= 2 && uniform.columns <= 4 && uniform.rows >= 2 && uniform.rows <= 4)
            matrices[uniform.columns - 2][uniform.rows - 2](program, uniform.location, uniform.arraySize,
                                                            GL_FALSE, static_cast<const GLfloat*>(data));
        return;
    }
    case kValueInt:
    // Booleans share the integer setters, which GL accepts for bool uniforms, so each component is
    // read as a 4-byte integer.
    case kValueBool:
    {
        const PFNGLPROGRAMUNIFORM1IVPROC setters[4] = {gl.glProgramUniform1iv, gl.glProgramUniform2iv,
                                                       gl.glProgramUniform3iv, gl.glProgramUniform4iv};
        return SetByRows<PFNGLPROGRAMUNIFORM1IVPROC, GLint>(setters, program, uniform, data);
    }
    case kValueUnsignedInt:
    {
        const PFNGLPROGRAMUNIFORM1UIVPROC setters[4] = {gl.glProgramUniform1uiv, gl.glProgramUniform2uiv,
                                                        gl.glProgramUniform3uiv, gl.glProgramUniform4uiv};
        return SetByRows<PFNGLPROGRAMUNIFORM1UIVPROC, GLuint>(setters, program, uniform, data);
    }
    default:
        return;
    }
}
} // namespace

ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const char* source)
{
    if (!DeviceHasCompute() || source == nullptr)
        return nullptr;
    uint32_t shader = m_CallLayer.CreateShader(kStageCompute, source);
    // A failed compile gives the caller null, and no program object is made.
    if (!m_CallLayer.CheckShader(shader))
        return nullptr;
    uint32_t program = m_CallLayer.CreateComputeProgram(shader);
    // The program keeps the shader attached until it goes.
    m_CallLayer.DeleteShader(shader);
    // A failed link is logged and a record is still returned. The methods that use a program
    // compare its name with kInvalidNameGLES before they touch GL.
    if (!m_CallLayer.CheckProgram(program))
        ErrorString("ERROR: Unable to link compute shader!");
    auto* record = OXLEN_NEW(ComputeProgram, kMemDefault);
    record->name = program;
    return record;
}

void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    m_CallLayer.DeleteProgram(program->name);
    OXLEN_DELETE(program, kMemDefault);
    // The pointer is taken by reference and cleared, so the caller is not left with a freed record
    // and a second call does nothing.
    program = nullptr;
}

void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgram* program,
                                                   ComputeProgramResources& resources, bool preserve)
{
    if (!DeviceHasCompute() || program == nullptr || program->name == kInvalidNameGLES)
        return;
    UseProgramCached(program->name, false, 0);
    ProgramParameterLayout parameters;
    ReflectGlslProgramGLES(program->name, parameters);
    // Without preserve the tables are rebuilt from nothing. With it the caller's entries stay,
    // matched by name ID, and take only new locations, units and indexes; resources the tables do
    // not list yet are not added.
    if (!preserve)
        resources = ComputeProgramResources();

    for (const ProgramValueParam& param : parameters.valueParams)
    {
        if (!preserve)
            resources.uniforms.push_back(UniformOf(param));
        else if (ComputeUniformDescription* kept = FindByName(resources.uniforms, param.nameId))
            kept->location = param.location;
    }
    for (const ProgramConstantBuffer& buffer : parameters.constantBuffers)
    {
        // After a rebuild's reset, a match can only come from an earlier block of the same name in
        // this loop. It then takes the later block's index instead of a second layout.
        ComputeConstantBufferLayout* kept = FindByName(resources.constantBuffers, buffer.nameId);
        if (kept != nullptr)
            kept->bindIndex = buffer.blockIndex;
        if (preserve)
            continue;
        if (kept == nullptr)
        {
            ComputeConstantBufferLayout added;
            added.nameId = buffer.nameId;
            added.size = buffer.size;
            added.bindIndex = buffer.blockIndex;
            for (const ProgramValueParam& member : buffer.params)
                added.members.push_back(UniformOf(member));
            resources.constantBuffers.push_back(std::move(added));
        }
        // The size list gets an entry for each reflected block, a repeated name included, so it
        // can be longer than the list of layouts.
        resources.constantBufferSizes.push_back({buffer.nameId, buffer.size});
    }
    for (const ProgramTextureParam& texture : parameters.textureParams)
    {
        if (!preserve)
            resources.textures.push_back(
                {texture.nameId, texture.textureUnit, kSamplerKindTexture, texture.dimension});
        else if (ComputeTextureParam* kept = FindByName(resources.textures, texture.nameId))
            kept->bindIndex = texture.textureUnit;
    }
    // Textures the program no longer reports are dropped. The other tables keep such entries with
    // their old binding places.
    if (preserve)
        std::erase_if(resources.textures,
                      [&parameters](const ComputeTextureParam& texture)
                      {
                          return std::none_of(parameters.textureParams.begin(),
                                              parameters.textureParams.end(),
                                              [&texture](const ProgramTextureParam& param)
                                              { return param.nameId == texture.nameId; });
                      });
    for (const ProgramBufferParam& buffer : parameters.bufferParams)
    {
        // The layout fills the gaps between binding points with unnamed entries.
        if (buffer.nameId == kNoPropertyNameId)
            continue;
        if (!preserve)
            resources.buffers.push_back({buffer.nameId, buffer.bindIndex, buffer.extraValue});
        else if (ComputeBufferParam* kept = FindByName(resources.buffers, buffer.nameId))
        {
            kept->bindIndex = buffer.bindIndex;
            // A negative value means that reflection found no counter, and the earlier index
            // stays: a kept index of 2 is still 2 after -1.
            if (buffer.extraValue >= 0)
                kept->counterIndex = buffer.extraValue;
        }
    }
    for (const ProgramImageParam& image : parameters.imageParams)
    {
        if (!preserve)
            resources.images.push_back({image.nameId, image.imageUnit});
        else if (ComputeImageParam* kept = FindByName(resources.images, image.nameId))
            kept->unit = image.imageUnit;
    }
}

void GfxDeviceGLES::SetComputeUniforms(ComputeProgram* program, const ComputeUniformDescription& uniform,
                                       size_t byteCount, const void* data)
{
    if (!DeviceHasCompute() || program == nullptr || program->name == kInvalidNameGLES || data == nullptr)
        return;
    // Counts 4-byte components. An array of two 4x4 matrices expects 32: 140 bytes give 35, so a
    // warning is logged and the first 32 are set, while 100 bytes give 25 and nothing is set. The
    // setter reads by the uniform's own array size, so too little data would make it read past the
    // end.
    const int64_t expected = static_cast<int64_t>(uniform.rows) * uniform.columns * uniform.arraySize;
    const auto given = static_cast<int64_t>(byteCount / 4);
    if (given > expected)
        WarningString(
            Format("ComputeShader: Trying to set uniform with %i elements whereas only %i were expected. "
                   "The excess data is being discarded.",
                   static_cast<int32_t>(given), static_cast<int32_t>(expected))
                .c_str());
    else if (given < expected)
    {
        ErrorString(
            Format("ComputeShader: Trying to set uniform with %i elements whereas %i were expected. Could "
                   "not set uniform.",
                   static_cast<int32_t>(given), static_cast<int32_t>(expected))
                .c_str());
        return;
    }
    SetProgramUniform(m_CallLayer.GL(), program->name, uniform, data);
}

void GfxDeviceGLES::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                                 ComputeConstantBuffer** buffers)
{
    for (int32_t index = 0; index < count; ++index)
    {
        // Each slot is written, with null where no buffer can be made. A size of 0 or one above
        // the int32_t range leaves the null, and the update and destroy loops pass over it.
        buffers[index] = nullptr;
        if (!DeviceHasCompute() || sizes[index] == 0 ||
            sizes[index] > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            continue;
        auto* buffer = OXLEN_NEW(ComputeConstantBuffer, kMemGfxDevice);
        buffer->size = static_cast<int32_t>(sizes[index]);
        // Nothing is uploaded here; the contents come with the first update whose dirty bit covers
        // the slot.
        buffer->data = BufferManagerGLES::Get().Acquire(buffer->size, kDataBufferUniform);
        buffers[index] = buffer;
    }
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers)
{
    for (int32_t index = 0; index < count; ++index)
    {
        if (buffers[index] == nullptr)
            continue;
        buffers[index]->data->Release();
        OXLEN_DELETE(buffers[index], kMemGfxDevice);
        // Clearing the slot makes a repeated destroy harmless and lets the update loop skip it.
        buffers[index] = nullptr;
    }
}

void GfxDeviceGLES::UpdateComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers,
                                                 uint32_t dirtyMask, const uint8_t* data,
                                                 const uint32_t* sizes, const uint32_t* offsets,
                                                 const int32_t* bindings)
{
    if (!DeviceHasCompute())
        return;
    for (int32_t index = 0; index < count; ++index)
    {
        ComputeConstantBuffer* buffer = buffers[index];
        // A negative binding skips the upload as well as the bind, even when the slot's dirty bit
        // is set.
        if (buffer == nullptr || bindings[index] < 0)
            continue;
        // The mask has 32 bits, and shifting by 32 or more is undefined, so the index is tested
        // first. A mask of 5 uploads slots 0 and 2; slots from 32 on are bound without an upload.
        if (index < 32 && (dirtyMask & (1u << index)) != 0)
        {
            // Work already submitted may still read the old storage, so new contents go into
            // another buffer of the same size.
            if (buffer->data->IsInFlight())
            {
                buffer->data->Release();
                buffer->data = BufferManagerGLES::Get().Acquire(buffer->size, kDataBufferUniform);
            }
            // A size past the buffer's end is cut at it.
            const int32_t bytes = static_cast<int32_t>(std::min<uint32_t>(sizes[index], buffer->size));
            // The slots share one block of source data, each starting at its own offset. A slot of
            // 64 bytes given a size of 80 uploads 64.
            buffer->data->Upload(0, bytes, data + offsets[index]);
        }
        // Clean buffers are bound too, since another program may have taken the binding point. The
        // bind follows the upload because a swap above changes the GL name.
        m_CallLayer.BindUniformBufferBase(bindings[index], buffer->data->GetName());
    }
}
