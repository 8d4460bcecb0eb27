// What a linked GLSL program reads, asked of GL: its uniform blocks, uniforms, images, atomic counters and
// storage blocks, filed in the program's parameter layout.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/ProgramText.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr GLsizei kNameBufferSize = 1024;
constexpr int32_t kLargestArray = 99;
// The length of "hlslcc_zcmp"; the two must change together, since this count decides how much is
// compared and how much is cut off.
constexpr size_t kZcmpPrefixLength = 11;
// These codes are stored in the layout as value types. ApplyGpuProgram takes any non-zero code as
// not float, so kFloat has to stay 0.
constexpr int32_t kFloat = 0;
constexpr int32_t kInt = 1;
constexpr int32_t kBool = 2;
constexpr int32_t kUnsignedInt = 5;

// What a GL type means to the layout. The member order matters because KindOf fills it by
// position: a texture writes 0 and 1 for columns and rows just to reach the dimension.
struct UniformKind
{
    enum Group
    {
        kIgnored,
        kVector,
        kMatrix,
        kTexture,
        kImage,
        kCounter,
    };
    Group group = kIgnored;
    int32_t valueType = kFloat;
    // Columns of a vector, rows and columns of a matrix, the dimension of a texture.
    int32_t columns = 0;
    int32_t rows = 1;
    int32_t dimension = 0;
};

// Shadow samplers get the same dimension as their plain counterparts, so the layout does not tell
// them apart.
UniformKind KindOf(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
        return {UniformKind::kVector, kFloat, 1};
    case GL_FLOAT_VEC2:
        return {UniformKind::kVector, kFloat, 2};
    case GL_FLOAT_VEC3:
        return {UniformKind::kVector, kFloat, 3};
    case GL_FLOAT_VEC4:
        return {UniformKind::kVector, kFloat, 4};
    case GL_INT:
        return {UniformKind::kVector, kInt, 1};
    case GL_INT_VEC2:
        return {UniformKind::kVector, kInt, 2};
    case GL_INT_VEC3:
        return {UniformKind::kVector, kInt, 3};
    case GL_INT_VEC4:
        return {UniformKind::kVector, kInt, 4};
    case GL_BOOL:
        return {UniformKind::kVector, kBool, 1};
    case GL_BOOL_VEC2:
        return {UniformKind::kVector, kBool, 2};
    case GL_BOOL_VEC3:
        return {UniformKind::kVector, kBool, 3};
    case GL_BOOL_VEC4:
        return {UniformKind::kVector, kBool, 4};
    case GL_UNSIGNED_INT:
        return {UniformKind::kVector, kUnsignedInt, 1};
    case GL_UNSIGNED_INT_VEC2:
        return {UniformKind::kVector, kUnsignedInt, 2};
    case GL_UNSIGNED_INT_VEC3:
        return {UniformKind::kVector, kUnsignedInt, 3};
    case GL_UNSIGNED_INT_VEC4:
        return {UniformKind::kVector, kUnsignedInt, 4};
    case GL_FLOAT_MAT3:
        return {UniformKind::kMatrix, kFloat, 3, 3};
    case GL_FLOAT_MAT4:
        return {UniformKind::kMatrix, kFloat, 4, 4};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
        return {UniformKind::kTexture, kFloat, 0, 1, 2};
    case GL_SAMPLER_3D:
        return {UniformKind::kTexture, kFloat, 0, 1, 3};
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
        return {UniformKind::kTexture, kFloat, 0, 1, 4};
    case GL_IMAGE_2D:
    case GL_IMAGE_3D:
    case GL_IMAGE_CUBE:
    case GL_IMAGE_2D_ARRAY:
    case GL_INT_IMAGE_2D:
    case GL_INT_IMAGE_3D:
    case GL_INT_IMAGE_CUBE:
    case GL_INT_IMAGE_2D_ARRAY:
    case GL_UNSIGNED_INT_IMAGE_2D:
    case GL_UNSIGNED_INT_IMAGE_3D:
    case GL_UNSIGNED_INT_IMAGE_CUBE:
    case GL_UNSIGNED_INT_IMAGE_2D_ARRAY:
        return {UniformKind::kImage};
    case GL_UNSIGNED_INT_ATOMIC_COUNTER:
        return {UniformKind::kCounter};
    // A type without a case, such as GL_FLOAT_MAT2, comes back as kIgnored, and its uniform gets
    // no entry in the layout.
    default:
        return {};
    }
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// Asks for one property of one resource. The value starts at -1, so a query that GL rejects
// without writing reads as "none" to the callers.
GLint ProgramResourceValue(const EntryPointsGLES& gl, GLuint program, GLenum interface, GLuint index,
                           GLenum property)
{
    GLint value = -1;
    gl.glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}
} // namespace

std::string BuiltinUniformNameGLES(const std::string& glslName)
{
    static const std::pair<std::string, std::string> kRenamed[] = {
        {"_glesLightSource[0].diffuse", "oxlen_LightColor0"},
        {"_glesLightSource[1].diffuse", "oxlen_LightColor1"},
        {"_glesLightSource[2].diffuse", "oxlen_LightColor2"},
        {"_glesLightSource[3].diffuse", "oxlen_LightColor3"},
        {"_glesLightSource[0].position", "oxlen_LightPosition0"},
        {"_glesLightSource[1].position", "oxlen_LightPosition1"},
        {"_glesLightSource[2].position", "oxlen_LightPosition2"},
        {"_glesLightSource[3].position", "oxlen_LightPosition3"},
        {"_glesLightSource[0].spotDirection", "oxlen_SpotDirection0"},
        {"_glesLightSource[1].spotDirection", "oxlen_SpotDirection1"},
        {"_glesLightSource[2].spotDirection", "oxlen_SpotDirection2"},
        {"_glesLightSource[3].spotDirection", "oxlen_SpotDirection3"},
        {"_glesLightSource[0].atten", "oxlen_LightAtten0"},
        {"_glesLightSource[1].atten", "oxlen_LightAtten1"},
        {"_glesLightSource[2].atten", "oxlen_LightAtten2"},
        {"_glesLightSource[3].atten", "oxlen_LightAtten3"},
        {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
    };
    // The names must match in full, index included; a fifth light, "_glesLightSource[4].diffuse",
    // would keep its name.
    for (const auto& [glsl, engine] : kRenamed)
        if (glslName == glsl)
            return engine;
    // For example "hlslcc_zcmp_ShadowMap" becomes "_ShadowMap". A name shorter than the prefix
    // compares unequal and is returned as it is.
    if (glslName.compare(0, kZcmpPrefixLength, "hlslcc_zcmp") == 0)
        return glslName.substr(kZcmpPrefixLength);
    return glslName;
}

// The order of the passes matters: constant buffers are filed before the uniforms that name them
// by block index, counter buffer bindings are read before the counters that need them, and
// counters are collected before the storage blocks that look them up. The call layer must exist,
// as it is used without a test, and the program must be current for glUniform1i.
void ReflectGlslProgramGLES(uint32_t program, ProgramParameterLayout& parameters)
{
    const EntryPointsGLES& gl = GetActiveCallLayerGLES()->GL();
    const GfxCaps& caps = GetGfxCaps();
    char name[kNameBufferSize];

    if (caps.gles.hasUniformBuffers)
    {
        GLint blocks = 0;
        gl.glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
        for (GLint block = 0; block < blocks; ++block)
        {
            // Emptied before each query, so that a failed one leaves an empty name and not the one
            // from the previous round.
            name[0] = '\0';
            gl.glGetActiveUniformBlockName(program, static_cast<GLuint>(block), kNameBufferSize, nullptr,
                                           name);
            GLint size = 0;
            gl.glGetActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_DATA_SIZE,
                                         &size);
            ProgramConstantBuffer buffer;
            buffer.nameId = PropertyNameIdOf(name);
            buffer.blockIndex = block;
            buffer.size = size;
            parameters.constantBuffers.push_back(std::move(buffer));
            // Gives block n the binding point n. Blocks without a binding in the text all start at
            // point 0 and would otherwise share one buffer.
            gl.glUniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(block));
        }
    }

    // Indexed by GL's atomic counter buffer index, which is what a counter uniform reports below.
    std::vector<GLint> counterBufferBindings;
    if (caps.hasComputeShaders)
    {
        GLint counterBuffers = 0;
        gl.glGetProgramInterfaceiv(program, GL_ATOMIC_COUNTER_BUFFER, GL_ACTIVE_RESOURCES, &counterBuffers);
        for (GLint index = 0; index < counterBuffers; ++index)
            counterBufferBindings.push_back(ProgramResourceValue(
                gl, program, GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(index), GL_BUFFER_BINDING));
    }
    // Counters by name id, with the binding point of their buffer.
    std::vector<std::pair<int32_t, int32_t>> counters;

    GLint uniforms = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    int32_t textureCount = 0;
    for (GLint uniform = 0; uniform < uniforms; ++uniform)
    {
        GLint size = 0;
        GLenum type = 0;
        name[0] = '\0';
        gl.glGetActiveUniform(program, static_cast<GLuint>(uniform), kNameBufferSize, nullptr, &size, &type,
                              name);
        const std::string glslName = name;
        // Two names are kept from here on: the GLSL name for asking GL, the engine name for the
        // layout.
        std::string engineName = BuiltinUniformNameGLES(glslName);
        if (engineName.compare(0, 3, "gl_") == 0)
            continue;
        GLint location = gl.glGetUniformLocation(program, name);
        GLint blockIndex = -1;
        // A member of a uniform block and an atomic counter have no location. The variable then
        // takes the byte offset instead, and a blockIndex of 0 or more marks it as such.
        if (location == -1)
        {
            const auto index = static_cast<GLuint>(uniform);
            gl.glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &location);
            gl.glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            // A counter belongs to no uniform block, so the index still is -1 here; it is replaced
            // by the index of the counter's buffer, which the kCounter case turns into a binding.
            if (blockIndex < 0 && caps.hasComputeShaders)
                blockIndex =
                    ProgramResourceValue(gl, program, GL_UNIFORM, index, GL_ATOMIC_COUNTER_BUFFER_INDEX);
        }

        bool hasArraySuffix = false;
        const bool isArray = IsArrayUniformName(glslName.c_str(), glslName.size(), size, hasArraySuffix);
        // An array of 120 is reported and then filed with its elements 0 to 98; the rest get no
        // entry.
        if (isArray && size > kLargestArray)
        {
            ErrorString("GLSL: array sizes larger than 99 not supported");
            size = kLargestArray;
        }
        std::string glslBare = glslName;
        // GL reports an array as "name[0]", so three characters are removed. The engine name is
        // tested on its own because BuiltinUniformNameGLES may have returned a different text.
        if (hasArraySuffix)
        {
            glslBare.erase(glslBare.size() - 3);
            if (EndsWith(engineName, "[0]"))
                engineName.erase(engineName.size() - 3);
        }
        // In a block the place is computed: offset 32, stride 16 and element 2 give 64. Outside a
        // block GL is asked for each element by its GLSL name, and the stride is not used.
        const auto elementLocation = [&](int32_t element, int32_t stride)
        {
            if (blockIndex >= 0)
                return location + stride * element;
            const std::string elementName = glslBare + "[" + std::to_string(element) + "]";
            return static_cast<int32_t>(gl.glGetUniformLocation(program, elementName.c_str()));
        };

        const UniformKind kind = KindOf(type);
        switch (kind.group)
        {
        case UniformKind::kIgnored:
            break;
        case UniformKind::kTexture:
            // Samplers get texture units in the order GL lists them: the first 0, the second 1.
            // The unit is stored in the sampler here and filed in the layout, so both sides agree.
            gl.glUniform1i(location, textureCount);
            parameters.AddTextureParam(textureCount, -1, engineName.c_str(), kind.dimension, nullptr);
            ++textureCount;
            break;
        case UniformKind::kVector:
            if (size <= 1)
            {
                parameters.AddVectorParam(location, kind.valueType, kind.columns, engineName.c_str(),
                                          blockIndex, nullptr);
                break;
            }
            // An array gets an entry with 0 columns under its bare name, then one for each
            // element: "_Colors" of size 3 files "_Colors", "_Colors0", "_Colors1" and "_Colors2".
            // The stride of 16 is the std140 spacing of array elements, even for a single float.
            parameters.AddVectorParam(location, kind.valueType, 0, engineName.c_str(), blockIndex, nullptr);
            for (int32_t element = 0; element < size; ++element)
                parameters.AddVectorParam(elementLocation(element, 16), kind.valueType, kind.columns,
                                          (engineName + std::to_string(element)).c_str(), blockIndex,
                                          nullptr);
            break;
        case UniformKind::kMatrix:
            if (size <= 1)
            {
                parameters.AddMatrixParam(location, kind.valueType, engineName.c_str(), kind.rows,
                                          kind.columns, blockIndex, nullptr);
                break;
            }
            // Unlike vectors, a matrix array gets no entry for the whole. Each column takes 16
            // bytes, so 4x4 elements lie 64 bytes apart and 3x3 elements 48.
            for (int32_t element = 0; element < size; ++element)
                parameters.AddMatrixParam(elementLocation(element, 16 * kind.columns), kind.valueType,
                                          (engineName + std::to_string(element)).c_str(), kind.rows,
                                          kind.columns, blockIndex, nullptr);
            break;
        case UniformKind::kImage:
        {
            // The unit is read, not assigned as for samplers: in OpenGL ES an image's unit is
            // fixed by the binding in the shader text.
            GLint unit = 0;
            gl.glGetUniformiv(program, location, &unit);
            parameters.imageParams.push_back({PropertyNameIdOf(engineName.c_str()), unit});
            break;
        }
        case UniformKind::kCounter:
            // At least nine characters means that something is left once the eight of "_counter"
            // are gone. Counters with other names are not filed.
            if (!caps.hasComputeShaders || engineName.size() < 9 || !EndsWith(engineName, "_counter"))
                break;
            // "_Particles_counter" becomes "_Particles", the name of the storage block it counts
            // for; the block loop below pairs the two by name id.
            engineName.erase(engineName.size() - 8);
            // The index is checked against the bindings read earlier; without a match the counter
            // is kept with binding -1.
            counters.emplace_back(PropertyNameIdOf(engineName.c_str()),
                                  blockIndex >= 0 &&
                                          static_cast<size_t>(blockIndex) < counterBufferBindings.size()
                                      ? counterBufferBindings[static_cast<size_t>(blockIndex)]
                                      : -1);
            break;
        }
    }

    if (!caps.hasComputeShaders)
        return;
    GLint storageBlocks = 0;
    gl.glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &storageBlocks);
    for (GLint block = 0; block < storageBlocks; ++block)
    {
        name[0] = '\0';
        gl.glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(block),
                                    kNameBufferSize, nullptr, name);
        const GLint binding = ProgramResourceValue(gl, program, GL_SHADER_STORAGE_BLOCK,
                                                   static_cast<GLuint>(block), GL_BUFFER_BINDING);
        const int32_t nameId = PropertyNameIdOf(name);
        // Stays -1 for a storage block without a counter. If several counters share the name id,
        // the first one found is taken.
        int32_t counterBinding = -1;
        for (const auto& [counterNameId, counterBufferBinding] : counters)
            if (counterNameId == nameId)
            {
                counterBinding = counterBufferBinding;
                break;
            }
        parameters.AddBufferParam(binding, name, nullptr, counterBinding);
    }
}
