#pragma once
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

// Engine values to GL values. The constant tables answer by index; the capability-dependent ones are
// built once from the filled capability record (Build).
class TranslationGLES
{
public:
    void Build(const GfxCaps& caps);

    uint32_t FramebufferTarget(int32_t slot) const { return m_FramebufferTargets[slot & 1]; }
    uint32_t TextureTarget(int32_t dimension) const;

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

private:
    uint32_t m_FramebufferTargets[2] = {};
    uint32_t m_Texture3DTarget = kInvalidEnumGLES;
};
