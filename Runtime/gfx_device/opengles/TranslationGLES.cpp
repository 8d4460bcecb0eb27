#include "Runtime/gfx_device/opengles/TranslationGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"

#include <GLES3/gl32.h>
// The extension header builds on the core one.
#include <GLES2/gl2ext.h>

#include <iterator>

namespace
{
// Enumerations of desktop GL and extensions that the ES headers lack.
constexpr uint32_t kGL_COLOR_LOGIC_OP = 0x0BF2;
constexpr uint32_t kGL_DEPTH_CLAMP = 0x864F;
constexpr uint32_t kGL_LINE_SMOOTH = 0x0B20;
constexpr uint32_t kGL_MULTISAMPLE = 0x809D;
constexpr uint32_t kGL_POLYGON_OFFSET_LINE = 0x2A02;
constexpr uint32_t kGL_POLYGON_OFFSET_POINT = 0x2A01;
constexpr uint32_t kGL_POLYGON_SMOOTH = 0x0B41;
constexpr uint32_t kGL_PRIMITIVE_RESTART = 0x8F9D;
constexpr uint32_t kGL_SAMPLE_ALPHA_TO_ONE = 0x809F;
constexpr uint32_t kGL_TEXTURE_CUBE_MAP_SEAMLESS = 0x884F;
constexpr uint32_t kGL_PROGRAM_POINT_SIZE = 0x8642;
constexpr uint32_t kGL_PARAMETER_BUFFER = 0x80EE;
constexpr uint32_t kGL_QUERY_BUFFER = 0x9192;

template <size_t N> uint32_t Lookup(const uint32_t (&table)[N], int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : kInvalidEnumGLES;
}

constexpr uint32_t kShaderTypes[] = {GL_VERTEX_SHADER,   GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                     GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,     GL_COMPUTE_SHADER};
} // namespace

void TranslationGLES::Build(const GfxCaps& caps)
{
    const bool separate = caps.gles.hasMultisampleBlit;
    m_FramebufferTargets[0] = separate ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_FramebufferTargets[1] = separate ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_Texture3DTarget = caps.has3DTextures ? GL_TEXTURE_3D : kInvalidEnumGLES;
}

uint32_t TranslationGLES::TextureTarget(int32_t dimension) const
{
    switch (dimension)
    {
    case 2:
        return GL_TEXTURE_2D;
    case 3:
        return m_Texture3DTarget;
    case 4:
        return GL_TEXTURE_CUBE_MAP;
    default:
        return kInvalidEnumGLES;
    }
}

uint32_t TranslationGLES::BufferTarget(int32_t target)
{
    static constexpr uint32_t kTargets[] = {GL_ELEMENT_ARRAY_BUFFER,     GL_ARRAY_BUFFER,
                                            GL_COPY_WRITE_BUFFER,        GL_COPY_READ_BUFFER,
                                            GL_PIXEL_PACK_BUFFER,        GL_PIXEL_UNPACK_BUFFER,
                                            GL_DISPATCH_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER,
                                            kGL_PARAMETER_BUFFER,        kGL_QUERY_BUFFER,
                                            GL_UNIFORM_BUFFER,           GL_TRANSFORM_FEEDBACK_BUFFER,
                                            GL_SHADER_STORAGE_BUFFER,    GL_ATOMIC_COUNTER_BUFFER};
    return Lookup(kTargets, target);
}

uint32_t TranslationGLES::EnableCapability(int32_t capability)
{
    static constexpr uint32_t kCapabilities[] = {GL_BLEND,
                                                 kGL_COLOR_LOGIC_OP,
                                                 GL_CULL_FACE,
                                                 GL_DEBUG_OUTPUT,
                                                 GL_DEBUG_OUTPUT_SYNCHRONOUS,
                                                 kGL_DEPTH_CLAMP,
                                                 GL_DEPTH_TEST,
                                                 GL_DITHER,
                                                 GL_FRAMEBUFFER_SRGB_EXT,
                                                 kGL_LINE_SMOOTH,
                                                 kGL_MULTISAMPLE,
                                                 GL_POLYGON_OFFSET_FILL,
                                                 kGL_POLYGON_OFFSET_LINE,
                                                 kGL_POLYGON_OFFSET_POINT,
                                                 kGL_POLYGON_SMOOTH,
                                                 kGL_PRIMITIVE_RESTART,
                                                 GL_PRIMITIVE_RESTART_FIXED_INDEX,
                                                 GL_RASTERIZER_DISCARD,
                                                 GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                 kGL_SAMPLE_ALPHA_TO_ONE,
                                                 GL_SAMPLE_COVERAGE,
                                                 GL_SAMPLE_SHADING,
                                                 GL_SAMPLE_MASK,
                                                 GL_SCISSOR_TEST,
                                                 GL_STENCIL_TEST,
                                                 kGL_TEXTURE_CUBE_MAP_SEAMLESS,
                                                 kGL_PROGRAM_POINT_SIZE};
    static_assert(std::size(kCapabilities) == kGLEnableCapabilityCount);
    return Lookup(kCapabilities, capability);
}

uint32_t TranslationGLES::ShaderType(int32_t stage)
{
    return Lookup(kShaderTypes, stage);
}

const char* TranslationGLES::ShaderStageName(int32_t stage)
{
    static constexpr const char* kNames[] = {"vertex shader",
                                             "tessellation control shader",
                                             "tessellation evaluation shader",
                                             "geometry evaluation shader",
                                             "fragment evaluation shader",
                                             "compute evaluation shader"};
    return stage >= 0 && stage < kStageCount ? kNames[stage] : "";
}

uint32_t TranslationGLES::StageFromShaderType(uint32_t shaderType)
{
    for (uint32_t stage = 0; stage < std::size(kShaderTypes); ++stage)
        if (kShaderTypes[stage] == shaderType)
            return stage;
    return kInvalidEnumGLES;
}

uint32_t TranslationGLES::CompareFunction(int32_t function)
{
    static constexpr uint32_t kFunctions[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Lookup(kFunctions, function);
}

uint32_t TranslationGLES::StencilOperation(int32_t operation)
{
    static constexpr uint32_t kOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                               GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return Lookup(kOperations, operation);
}

uint32_t TranslationGLES::BlendFactor(int32_t factor)
{
    static constexpr uint32_t kFactors[] = {GL_ZERO,
                                            GL_ONE,
                                            GL_DST_COLOR,
                                            GL_SRC_COLOR,
                                            GL_ONE_MINUS_DST_COLOR,
                                            GL_SRC_ALPHA,
                                            GL_ONE_MINUS_SRC_COLOR,
                                            GL_DST_ALPHA,
                                            GL_ONE_MINUS_DST_ALPHA,
                                            GL_SRC_ALPHA_SATURATE,
                                            GL_ONE_MINUS_SRC_ALPHA};
    return Lookup(kFactors, factor);
}

uint32_t TranslationGLES::BlendEquation(int32_t equation)
{
    static constexpr uint32_t kBasic[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                          GL_MAX};
    static constexpr uint32_t kAdvanced[] = {
        GL_MULTIPLY_KHR,   GL_SCREEN_KHR,    GL_OVERLAY_KHR,        GL_DARKEN_KHR,    GL_LIGHTEN_KHR,
        GL_COLORDODGE_KHR, GL_COLORBURN_KHR, GL_HARDLIGHT_KHR,      GL_SOFTLIGHT_KHR, GL_DIFFERENCE_KHR,
        GL_EXCLUSION_KHR,  GL_HSL_HUE_KHR,   GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR, GL_HSL_LUMINOSITY_KHR};
    if (equation >= 21)
        return Lookup(kAdvanced, equation - 21);
    return Lookup(kBasic, equation);
}

uint32_t TranslationGLES::PrimitiveType(int32_t kind)
{
    static constexpr uint32_t kTypes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kInvalidEnumGLES,
                                          GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
    return Lookup(kTypes, kind);
}

uint32_t TranslationGLES::DrawBuffer(int32_t index)
{
    static constexpr uint32_t kBuffers[] = {GL_NONE,
                                            kInvalidEnumGLES,
                                            GL_BACK,
                                            GL_COLOR_ATTACHMENT0,
                                            GL_COLOR_ATTACHMENT1,
                                            GL_COLOR_ATTACHMENT2,
                                            GL_COLOR_ATTACHMENT3,
                                            GL_COLOR_ATTACHMENT4,
                                            GL_COLOR_ATTACHMENT5,
                                            GL_COLOR_ATTACHMENT6,
                                            GL_COLOR_ATTACHMENT7};
    return Lookup(kBuffers, index);
}

uint32_t TranslationGLES::MinFilter(int32_t filter, bool hasMipmaps)
{
    static constexpr uint32_t kWithout[] = {GL_NEAREST, GL_LINEAR, kInvalidEnumGLES};
    static constexpr uint32_t kWith[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                         GL_LINEAR_MIPMAP_LINEAR};
    return hasMipmaps ? Lookup(kWith, filter) : Lookup(kWithout, filter);
}

uint32_t TranslationGLES::MagFilter(int32_t filter)
{
    static constexpr uint32_t kFilters[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
    return Lookup(kFilters, filter);
}

uint32_t TranslationGLES::WrapMode(int32_t wrap)
{
    static constexpr uint32_t kModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
    return Lookup(kModes, wrap);
}

uint32_t TranslationGLES::BlitMask(int32_t kind)
{
    static constexpr uint32_t kMasks[] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
    return Lookup(kMasks, kind);
}
