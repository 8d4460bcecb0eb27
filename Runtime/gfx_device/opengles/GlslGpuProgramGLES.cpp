/*
 * Turns one GLSL text into a linked GL program and later feeds that program its values for a draw.
 * Construction splits the text into stages, compiles them, fixes the attribute locations, links,
 * and reads the parameters back into the bindings' layout. ApplyGpuProgram then walks that layout
 * in step with a packed value stream. The stream carries no names, so a value reaches its
 * parameter by position alone, and layout and stream must agree entry by entry. The destructor
 * withdraws the program from the shared device state before its GL objects are deleted.
 */
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/GlslStageTextGLES.h"

#include <cstring>

namespace
{
// A vector takes four floats in the value stream whatever its column count, so a single float
// still moves the position on by 16 bytes.
constexpr int32_t kVectorValueBytes = 16;
constexpr int32_t kBufferHandleBytes = 4;
constexpr int32_t kMatrixWords = 16;

// The attributes a vertex text may use: the legacy name, the cross-compiled name, the location bound (-1:
// none), the channel recorded for the input.
struct AttributeRow
{
    const char* legacyName;
    const char* crossCompiledName;
    int32_t location;
    const char* channel;
    int32_t input;
};
// From TexCoord on, the location is the input minus one (input 4 at location 3, input 11 at
// location 10); the tangent code in BindAttributes uses the same relation. Input 3 has location -1
// and is never bound.
constexpr AttributeRow kAttributeRows[] = {
    {"_glesVertex", "in_POSITION0", 0, "Vertex", 0},
    {"_glesColor", "in_COLOR0", 1, "Color", 1},
    {"_glesNormal", "in_NORMAL0", 2, "Normal", 2},
    {"_gles_unused__", "_gles_unused__", -1, nullptr, 3},
    {"_glesMultiTexCoord0", "in_TEXCOORD0", 3, "TexCoord", 4},
    {"_glesMultiTexCoord1", "in_TEXCOORD1", 4, "TexCoord1", 5},
    {"_glesMultiTexCoord2", "in_TEXCOORD2", 5, "TexCoord2", 6},
    {"_glesMultiTexCoord3", "in_TEXCOORD3", 6, "TexCoord3", 7},
    {"_glesMultiTexCoord4", "in_TEXCOORD4", 7, "TexCoord4", 8},
    {"_glesMultiTexCoord5", "in_TEXCOORD5", 8, "TexCoord5", 9},
    {"_glesMultiTexCoord6", "in_TEXCOORD6", 9, "TexCoord6", 10},
    {"_glesMultiTexCoord7", "in_TEXCOORD7", 10, "TexCoord7", 11},
};
constexpr int32_t kChannelVertex = 0;
constexpr int32_t kGlslChannelTangent = 7;
// The range of inputs searched for a free tangent slot, both ends included.
constexpr int32_t kFirstTangentInput = 6;
constexpr int32_t kLastTangentInput = 26;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Tells a name that is used from one that is merely declared: a single occurrence does not count.
// The second search starts one character after the first hit.
bool OccursTwice(const std::string& text, const char* part)
{
    const size_t first = text.find(part);
    return first != std::string::npos && text.find(part, first + 1) != std::string::npos;
}

// A matrix value: its word count, then that many words; fewer than sixteen leave the rest zero.
const uint8_t* ReadMatrix(const uint8_t* values, float (&matrix)[kMatrixWords])
{
    // The count is copied out with memcpy because the stream guarantees no alignment. A count of
    // 12 fills 12 floats, leaves 4 zero and moves on 4 + 48 = 52 bytes. A count of 20 fills 16
    // floats but still moves on 4 + 80 = 84 bytes, so the next value is found in the right place.
    uint32_t count = 0;
    std::memcpy(&count, values, sizeof(count));
    values += sizeof(count);
    std::memset(matrix, 0, sizeof(matrix));
    std::memcpy(matrix, values, std::min<size_t>(count, kMatrixWords) * sizeof(float));
    return values + static_cast<size_t>(count) * sizeof(float);
}

// The upper-left 3x3 of a 4x4 matrix, columns first.
void UpperLeft3x3(const float (&matrix)[kMatrixWords], float (&out)[9])
{
    // The source has four words to a column and the result three: column 1, row 2 goes from
    // matrix[6] to out[5].
    for (int32_t column = 0; column < 3; ++column)
        for (int32_t row = 0; row < 3; ++row)
            out[column * 3 + row] = matrix[column * 4 + row];
}
} // namespace

GlslGpuProgramGLES::GlslGpuProgramGLES(const char* text, GpuProgramBindings& bindings)
{
    programKind = kProgramKind;
    if (text == nullptr || text[0] == '\0')
    {
        unsupported = true;
        return;
    }
    // Set before Build runs, since Build clears it only as its last step; each earlier return
    // therefore leaves the program unsupported.
    unsupported = true;
    if (!Build(text, bindings))
        PrintToConsole("Note: Creation of internal variant of shader '%s' failed.\n",
                       bindings.shaderName != nullptr ? bindings.shaderName : "<unknown>");
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    // The device state holds plain pointers that belong to the program in use. They are cleared
    // only when this program is the active one, because otherwise they belong to another program.
    DeviceStateGLES* state = GetActiveDeviceStateGLES();
    if (state != nullptr && state->activeProgram == this)
    {
        state->activeProgram = nullptr;
        state->activeParameters = nullptr;
        state->builtinMatrices = nullptr;
        state->programConstantBuffers = nullptr;
        state->uniformCache = nullptr;
    }
    if (CallLayerGLES* callLayer = GetActiveCallLayerGLES())
    {
        for (uint32_t& shader : m_Shaders)
            callLayer->DeleteShader(shader);
        callLayer->DeleteProgram(m_Program);
    }
    m_UniformCache.Clear();
}

bool GlslGpuProgramGLES::HasStage(int32_t stage) const
{
    // Stages count from 1 and the array from 0, hence the shift; the range test comes first so
    // that stage 0 or a too large stage never indexes the array.
    return stage >= kShaderStageVertex && stage < kShaderStageCount && m_StagePresent[stage - 1];
}

bool GlslGpuProgramGLES::UsesTessellation() const
{
    return HasStage(kShaderStageHull) || HasStage(kShaderStageDomain);
}

// Returns false when there is no call layer or when compiling or linking fails, which makes the
// constructor print its note. True means a linked program exists, not that it is supported.
bool GlslGpuProgramGLES::Build(const std::string& text, GpuProgramBindings& bindings)
{
    CallLayerGLES* callLayer = GetActiveCallLayerGLES();
    if (callLayer == nullptr)
        return false;
    const GfxCaps& caps = GetGfxCaps();
    const GfxCapsGLES& gles = caps.gles;
    const EntryPointsGLES& gl = callLayer->GL();
    const GlslStageTexts stages = SplitGlslStages(text);

    if (!stages.vertex.empty())
    {
        // A plain substring test, so "texture2DLod" is caught as well. On a hit no vertex shader
        // is created and its handle stays 0, which the compile check below skips.
        if (!gles.hasVertexTextures &&
            (Contains(stages.vertex, "texture2D") || Contains(stages.vertex, "tex2D")))
            ErrorString("GLES20: vprog textures are used, but not supported.\n");
        else
            m_Shaders[kShaderStageVertex] = callLayer->CreateShader(kStageVertex, stages.vertex.c_str());
    }
    if (!stages.fragment.empty())
    {
        // Only an ES 2 device gets its fragment text patched for precision; on other levels the
        // text is compiled as it was split.
        const std::string fragment =
            IsES2(gles.apiLevel) ? PatchFragmentPrecision(stages.fragment, gles.useHighpDefaultPrecision)
                                 : stages.fragment;
        m_Shaders[kShaderStageFragment] = callLayer->CreateShader(kStageFragment, fragment.c_str());
    }
    if (!stages.geometry.empty() && gles.hasGeometryShaders)
        m_Shaders[kShaderStageGeometry] = callLayer->CreateShader(kStageGeometry, stages.geometry.c_str());
    if (!stages.hull.empty() && gles.hasTessellation)
        m_Shaders[kShaderStageHull] = callLayer->CreateShader(kStageTessControl, stages.hull.c_str());
    if (!stages.domain.empty() && gles.hasTessellation)
        m_Shaders[kShaderStageDomain] = callLayer->CreateShader(kStageTessEvaluation, stages.domain.c_str());

    // The loop does not stop at the first failure, so each created shader is checked before Build
    // gives up.
    bool compiled = true;
    for (int32_t stage = kShaderStageVertex; stage < kShaderStageCount; ++stage)
        if (m_Shaders[stage] != 0 && !callLayer->CheckShader(m_Shaders[stage]))
            compiled = false;
    if (!compiled)
        return false;

    m_Program = callLayer->CreateProgram(m_Shaders[kShaderStageVertex], m_Shaders[kShaderStageHull],
                                         m_Shaders[kShaderStageDomain], m_Shaders[kShaderStageGeometry],
                                         m_Shaders[kShaderStageFragment]);
    // Must come before the link: GL applies glBindAttribLocation only when the program is next
    // linked.
    BindAttributes(stages.vertex, bindings.GetVertexInputs());
    callLayer->LinkProgram(m_Program);
    if (!callLayer->CheckProgram(m_Program))
    {
        // With the id at zero, ApplyGpuProgram returns at once and GLProgram answers 0.
        m_Program = 0;
        return false;
    }

    m_StagePresent[kShaderStageVertex - 1] = true;
    m_StagePresent[kShaderStageFragment - 1] = true;
    m_StagePresent[kShaderStageGeometry - 1] = !stages.geometry.empty();
    m_StagePresent[kShaderStageHull - 1] = !stages.hull.empty();
    m_StagePresent[kShaderStageDomain - 1] = !stages.domain.empty();
    // The queries exist only where the stages do.
    if (!stages.hull.empty() && gles.hasTessellation)
        gl.glGetProgramiv(m_Program, GL_TESS_CONTROL_OUTPUT_VERTICES, &m_TessellationOutputVertices);
    if (!stages.geometry.empty() && gles.hasGeometryShaders)
        gl.glGetProgramiv(m_Program, GL_GEOMETRY_INPUT_TYPE, &m_GeometryInputType);

    // The program has to be current before reflection, which assigns sampler units with
    // glUniform1i, a call that acts on the current program. The tessellation vertex count is
    // queried above because it is passed along here.
    UseProgramCached(m_Program, UsesTessellation(), m_TessellationOutputVertices);
    ProgramParameterLayout& parameters = bindings.GetParameters();
    ReflectGlslProgramGLES(m_Program, parameters);
    if (GfxDeviceGLES* device = GetActiveGfxDeviceGLES())
        for (const ProgramConstantBuffer& buffer : parameters.constantBuffers)
            device->RegisterConstantBuffer(buffer.nameId, buffer.size);
    parameters.Finalise();

    // Sizes the cache by the largest location, not by the number of uniforms: locations 0, 3 and 7
    // give 7. Matrices are left out because ApplyGpuProgram sends them straight to GL. Without a
    // matching uniform it stays -1.
    int32_t highestLocation = -1;
    for (const ProgramValueParam& param : parameters.valueParams)
        if (param.isMatrix == 0 && param.rowCount == 1 && param.arraySize == 1)
            highestLocation = std::max(highestLocation, param.location);
    m_UniformCache.Create(highestLocation);

    // With 16 units, 16 textures pass and 17 do not. The program stays linked but unsupported, and
    // returning true keeps the constructor from printing a second message.
    if (static_cast<int32_t>(parameters.textureParams.size()) > caps.maxTextureUnits)
    {
        PrintToConsole(
            "Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
            bindings.shaderName != nullptr ? bindings.shaderName : "<unknown>");
        return true;
    }
    unsupported = false;
    return true;
}

void GlslGpuProgramGLES::BindAttributes(const std::string& vertexText, VertexInputMap& inputs)
{
    const EntryPointsGLES& gl = GetActiveCallLayerGLES()->GL();
    const int32_t maxAttributes = GetGfxCaps().gles.maxVertexAttribs;
    for (const AttributeRow& row : kAttributeRows)
    {
        for (const char* name : {row.legacyName, row.crossCompiledName})
        {
            if (row.location < 0 || !Contains(vertexText, name))
                continue;
            // Stops the whole method, so the tessellation position and the tangent below are not
            // bound either; attributes bound so far stay bound.
            if (row.location >= maxAttributes)
            {
                ErrorString("Shader uses too many vertex attributes for this platform");
                return;
            }
            gl.glBindAttribLocation(m_Program, static_cast<GLuint>(row.location), name);
            const int32_t channel = VertexChannelFromName(row.channel);
            if (channel >= 0)
                inputs.Set(channel, row.input);
        }
    }
    if (OccursTwice(vertexText, "INTERNALTESSPOS"))
    {
        inputs.Set(kChannelVertex, 0);
        gl.glBindAttribLocation(m_Program, 0,
                                Contains(vertexText, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0"
                                                                            : "_glesInternalTessPos");
    }
    if (OccursTwice(vertexText, "TANGENT"))
    {
        // The tangent has no fixed place and takes the first input from 6 up that no channel
        // holds. If TexCoord2 holds input 6 and TexCoord3 is absent, the tangent gets input 7 and
        // location 6.
        int32_t input = kFirstTangentInput;
        while (input <= kLastTangentInput && inputs.channels[input] >= 0)
            ++input;
        if (input > kLastTangentInput)
            return;
        inputs.Set(kGlslChannelTangent, input);
        gl.glBindAttribLocation(m_Program, static_cast<GLuint>(input - 1),
                                Contains(vertexText, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT");
    }
}

const uint8_t* GlslGpuProgramGLES::ApplyGpuProgram(const ProgramParameterLayout& parameters,
                                                   const uint8_t* values)
{
    CallLayerGLES* callLayer = GetActiveCallLayerGLES();
    // The position comes back unmoved here, as it does below when there are no values.
    if (m_Program == 0 || callLayer == nullptr)
        return values;
    UseProgramCached(m_Program, UsesTessellation(), m_TessellationOutputVertices);
    if (values == nullptr)
        return values;
    const EntryPointsGLES& gl = callLayer->GL();
    float matrix[kMatrixWords];
    for (const ProgramValueParam& param : parameters.valueParams)
    {
        if (param.isMatrix == 0)
        {
            float vector[4];
            std::memcpy(vector, values, sizeof(vector));
            values += kVectorValueBytes;
            // Value types other than float are non-zero (1 int, 2 bool, 5 unsigned int), so the
            // flag separates them from floats.
            m_UniformCache.Set(*callLayer, param.valueType != 0, param.location, vector, param.columnCount);
            continue;
        }
        values = ReadMatrix(values, matrix);
        // The stream holds a 3x3 matrix in the 4x4 arrangement, while glUniformMatrix3fv wants
        // nine packed floats.
        if (param.rowCount == 3 && param.columnCount == 3)
        {
            float reduced[9];
            UpperLeft3x3(matrix, reduced);
            gl.glUniformMatrix3fv(param.location, 1, GL_FALSE, reduced);
        }
        else
            gl.glUniformMatrix4fv(param.location, 1, GL_FALSE, matrix);
    }
    DeviceStateGLES* state = GetActiveDeviceStateGLES();
    for (const ProgramConstantBuffer& buffer : parameters.constantBuffers)
    {
        for (const ProgramValueParam& param : buffer.params)
        {
            // For a member of a constant buffer the location field is a byte offset into the
            // buffer, not a GL location.
            const auto offset = static_cast<size_t>(param.location);
            if (param.isMatrix == 0)
            {
                // Only the write depends on the device state; the position moves on regardless, or
                // every later value would be read from the wrong place.
                if (state != nullptr)
                    state->constantBuffers.Write(buffer, offset, values, param.columnCount * sizeof(float));
                values += kVectorValueBytes;
                continue;
            }
            values = ReadMatrix(values, matrix);
            // Matrix columns in a uniform block are 16 bytes apart.
            if (state != nullptr)
                for (int32_t column = 0; column < param.columnCount; ++column)
                    state->constantBuffers.Write(buffer, offset + static_cast<size_t>(column) * 16,
                                                 matrix + column * 4, param.rowCount * sizeof(float));
        }
    }
    GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
    // Without a device nothing is bound, but the texture bindings and buffer handles are still
    // stepped over, so the caller gets the same end position; two buffer parameters account for 8
    // bytes.
    if (device == nullptr)
        return values + parameters.textureParams.size() * sizeof(ProgramTextureBinding) +
               parameters.bufferParams.size() * kBufferHandleBytes;
    values = parameters.ApplyTextures(*device, kShaderStageFragment, values);
    // A compute buffer id per buffer parameter: a non-zero one is read at the parameter's storage binding.
    for (const ProgramBufferParam& param : parameters.bufferParams)
    {
        int32_t bufferID = 0;
        std::memcpy(&bufferID, values, sizeof(bufferID));
        values += kBufferHandleBytes;
        if (bufferID != 0)
            device->BindComputeBuffer(bufferID, param.bindIndex, param.extraValue, false, true, false);
    }
    return values;
}
