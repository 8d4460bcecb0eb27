#pragma once
#include "Runtime/foundation/image/RenderTextureFormat.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include <cstdint>

struct GfxCaps;

// Stored wherever an engine value has no GL value; passed to GL unchanged if ever used.
constexpr uint32_t kInvalidEnumGLES = 0xBEEFBEEF;

// Capabilities of the call layer's enable table.
enum EnableCapabilityGLES : int32_t
{
    kGLBlend = 0,
    kGLColorLogicOp = 1,
    kGLCullFace = 2,
    kGLDebugOutput = 3,
    kGLDebugOutputSynchronous = 4,
    kGLDepthClamp = 5,
    kGLDepthTest = 6,
    kGLDither = 7,
    kGLFramebufferSRGB = 8,
    kGLLineSmooth = 9,
    kGLMultisample = 10,
    kGLPolygonOffsetFill = 11,
    kGLPolygonOffsetLine = 12,
    kGLPolygonOffsetPoint = 13,
    kGLPolygonSmooth = 14,
    kGLPrimitiveRestart = 15,
    kGLPrimitiveRestartFixedIndex = 16,
    kGLRasterizerDiscard = 17,
    kGLSampleAlphaToCoverage = 18,
    kGLSampleAlphaToOne = 19,
    kGLSampleCoverage = 20,
    kGLSampleShading = 21,
    kGLSampleMask = 22,
    kGLScissorTest = 23,
    kGLStencilTest = 24,
    kGLTextureCubeMapSeamless = 25,
    kGLProgramPointSize = 26,
    kGLEnableCapabilityCount = 27,
};

// Engine shader stages.
enum ShaderStageGLES : int32_t
{
    kStageVertex = 0,
    kStageTessControl = 1,
    kStageTessEvaluation = 2,
    kStageGeometry = 3,
    kStageFragment = 4,
    kStageCompute = 5,
    kStageCount = 6,
};

// The GL values of one texture format.
struct TextureFormatGLES
{
    uint32_t sizedInternalFormat = 0;
    uint32_t uploadInternalFormat = 0;
    uint32_t sRGBInternalFormat = 0;
    // 0 for compressed formats.
    uint32_t format = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    // Index into the swizzle table.
    uint32_t swizzle = 0;
};

// TextureFormatGLES::flags.
constexpr uint32_t kTextureFormatCompressed = 1u << 0;
constexpr uint32_t kTextureFormatETC = 1u << 1;
constexpr uint32_t kTextureFormatStorage = 1u << 2;

// One row per texture format number (0 to 61) and per render texture format number (0 to 21).
constexpr int32_t kTextureFormatTableSize = kTexFormatASTC_RGBA_12x12 + 3;
constexpr int32_t kRenderTextureFormatTableSize = kRTFormatLast + 1;
static_assert(kTextureFormatTableSize == 62 && kRenderTextureFormatTableSize == 22);

// Engine values to GL values. The constant tables answer by index; the capability-dependent ones are
// built once from the filled capability record (Build).
class TranslationGLES
{
public:
    void Build(const GfxCaps& caps);

    uint32_t FramebufferTarget(int32_t slot) const { return m_FramebufferTargets[slot & 1]; }
    uint32_t TextureTarget(int32_t dimension) const;
    // The record of a texture format number; the empty record outside the table.
    const TextureFormatGLES& TextureFormat(int32_t format) const;
    // The GL internal format of a render texture format number (0 for none).
    uint32_t RenderTextureFormat(int32_t format) const;
    // The render texture format number of a GL sized format; kInvalidEnumGLES when it is none.
    uint32_t RenderTextureFormatFromGL(uint32_t internalFormat) const;
    // Depth formats: 0 none, 1 16-bit, 2 24-bit.
    uint32_t DepthFormat(int32_t depthFormat) const;
    // Vertex component types: 0 float, 1 half, 2 unsigned byte, 3 signed byte, 4 unsigned int.
    uint32_t VertexComponentType(int32_t type) const;

    static uint32_t BufferTarget(int32_t target);
    static uint32_t EnableCapability(int32_t capability);
    static uint32_t ShaderType(int32_t stage);
    static const char* ShaderStageName(int32_t stage);
    // The engine stage of a GL shader type; kInvalidEnumGLES when it is none.
    static uint32_t StageFromShaderType(uint32_t shaderType);
    static uint32_t CompareFunction(int32_t function);
    static uint32_t StencilOperation(int32_t operation);
    static uint32_t BlendFactor(int32_t factor);
    static uint32_t BlendEquation(int32_t equation);
    static uint32_t PrimitiveType(int32_t kind);
    static uint32_t DrawBuffer(int32_t index);
    static uint32_t MinFilter(int32_t filter, bool hasMipmaps);
    static uint32_t MagFilter(int32_t filter);
    static uint32_t WrapMode(int32_t wrap);
    static uint32_t BlitMask(int32_t kind);
    // Object kinds of debug labels: 0 buffer, 1 shader, 2 program, 3 vertex array, 4 query, 5 program
    // pipeline, 6 transform feedback, 7 sampler, 8 texture, 9 renderbuffer, 10 framebuffer.
    static uint32_t ObjectLabelIdentifier(int32_t kind);
    // The four swizzle sources (red, green, blue, alpha) of a swizzle index.
    static const uint32_t* Swizzle(uint32_t index);
    // The key the vertex attribute cache compares: kind (0 float, 1 normalized, 2 integer), component count
    // (1 to 4) and vertex component type.
    static uint32_t VertexFormatKey(int32_t kind, int32_t components, int32_t componentType);

private:
    void BuildTextureFormats(const GfxCaps& caps);

    uint32_t m_FramebufferTargets[2] = {};
    uint32_t m_Texture3DTarget = kInvalidEnumGLES;
    TextureFormatGLES m_TextureFormats[kTextureFormatTableSize];
    uint32_t m_RenderTextureFormats[kRenderTextureFormatTableSize] = {};
    uint32_t m_DepthFormats[3] = {};
    uint32_t m_HalfFloatType = 0;
};
