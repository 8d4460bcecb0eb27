#pragma once
#include <cstdint>
#include <string>

constexpr int32_t kTextureFormatCount = 64;
constexpr int32_t kRenderTextureFormatCount = 21;

// The OpenGL ES part of the capability record.
struct GfxCapsGLES
{
    int32_t apiLevel = 0;
    bool forceClamped = false;
    int32_t maxVertexAttribs = 0;
    int32_t maxSamples = 1;
    bool hasVertexTextures = false;
    int32_t maxUniformBufferBindings = 0;
    int32_t maxTransformFeedbackBuffers = 0;
    int32_t maxShaderStorageBufferBindings = 0;
    int32_t maxAtomicCounterBufferBindings = 0;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
    int32_t versionFromString = 0;
    // 0 none, 1 the EXT form, 2 the core or ARB form.
    int32_t directStateAccess = 0;
    const char* shaderPlatformTags[3] = {};
    int32_t shaderPlatformTagCount = 0;
    int32_t defaultRenderTextureFormat = 0;
    uint32_t maxSamplesQuery = 0;
    uint32_t halfFloatType = 0;
    uint32_t sRGBInternalFormat = 0;
    // 2 when buffers can be copied on the GPU, else 1.
    int32_t bufferCopyMode = 0;
    bool isPowerVR = false, isMali = false, isAdreno = false, isTegra = false, isIntel = false, isAMD = false,
         isVivante = false;
    bool isPowerVROrAdreno = false, adrenoWorkarounds = false, isPowerVROrMali = false;
    bool hasSRGB = false, hasSRGBDecode = false, hasSRGBCompressedFormats = false, hasPVRTCsRGB = false;
    bool hasES2Compatibility = false, hasES3Compatibility = false, hasES31Compatibility = false;
    bool hasProgramBinary = false;
    bool hasGeometryShaders = false, hasTessellation = false, hasUniformBuffers = false,
         useUniformBufferSkinning = false;
    bool hasKHRDebug = false, hasDebugOutput = false, hasDebugLabel = false;
    bool hasFramebufferBlit = false, hasMultisampleBlit = false, hasSRGBWriteControl = false,
         hasBlitScaled = false, hasInvalidateFramebuffer = false, hasDrawBuffers = false;
    bool lacksES2Compatibility = false;
    bool hasDepth24 = false;
    // 0 none, 1 a BGRA format extension, 2 texture swizzle.
    int32_t bgraSupport = 0;
    bool hasTextureStorage = false, isGLES = false, hasHalfFloatFilter = false, hasFloatFilter = false,
         hasMultisampleTextures = false, isGLES3OrLater = false, desktopContext = false,
         hasTextureStorageAlpha = false, hasSamplerObjects = false;
    bool hasMapBuffer = false, hasMapBufferRange = false, hasQueryBufferObject = false, hasCopyBuffer = false,
         hasIndirectParameters = false, isGLES31OrDesktop = false, hasDrawIndirect = false,
         hasMultiDrawIndirect = false, hasDrawBaseVertex = false, hasStencilTexturing = false;
    bool useHighpDefaultPrecision = false;
    bool maliWorkarounds = false;
    bool isDesktopGL = false;
    bool hasES2CompatibilityFeatures = false, hasDisjointTimerQuery = false,
         hasImplementationColorRead = false, hasInternalFormatQuery = false, hasNVDepthNonlinear = false,
         hasNVCoverageSample = false;
    bool hasRenderToMipLevels = false;
    int32_t glMajorVersion = 0;
    int32_t glMinorVersion = 0;
};

// The one process-wide graphics capability record: defaulted at start-up, filled by the device when it
// initialises, read-only afterwards.
struct GfxCaps
{
    GfxCaps();

    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fullVersionString;
    std::string driverVersionString;
    int32_t shaderLevel = 20;
    uint32_t defaultStreamChannelMask = 4;
    float videoMemoryMB = 16.0f;
    bool uvOriginAtBottom = false;
    int32_t maxAnisoLevel = 1;
    int32_t maxTextureUnits = 8;
    int32_t maxTextureImageUnits = 1;
    int32_t maxTextureCoords = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderBufferSize = 128;
    int32_t maxColorAttachments = 1;
    bool hasRenderTo3DSlices = false;
    bool hasAnisoFilter = false, hasMipLodBias = false, hasMipMaxLevel = false, hasStereo = false;
    bool hasMultisampleRenderTargets = false, hasMultisampledRenderToTexture = false;
    bool hasFullBlendFactors = false, hasSeparateAlphaBlend = false, hasBlendSubtract = false,
         hasBlendMinMax = false, hasBlendLogicOps = false, hasAdvancedBlend = false,
         hasAdvancedBlendCoherent = false;
    bool hasS3TCCompression = false;
    bool hasTimerQuery = false;
    bool hasRenderTextureMipMaps = false;
    bool textureFormatSupport[kTextureFormatCount] = {};
    bool renderTextureFormatSupport[kRenderTextureFormatCount] = {};
    bool randomWriteFormatSupport[kRenderTextureFormatCount] = {};
    bool isGLESFamily = false;
    bool hasNativeQuads = false;
    bool has3DTextures = false;
    int32_t npotSupport = 0;
    int32_t npotRenderTextureSupport = 0;
    bool hasComputeShaders = false, hasInstancing = false;
    bool clearRespectsViewport = true;
    // Pixel-space projections shift by half a texel (neither device of this system needs it).
    bool needsHalfTexelOffset = false;
    bool hasRenderTextures = false, hasRenderToCubemap = false, hasRenderTo3DTextures = false;
    bool hasPackedDepthStencil = false, hasNativeShadowMaps = true, hasStencilInDepthTexture = false,
         hasDepthTextures = false, hasDepthStencilTextures = false, hasShadowSamplers = false;
    bool desktopShadowFeatures = true;
    bool defaultStoreSurfaces = false, hasDeferredRenderLoop = false;
    bool hasPackedDepthStencilRenderbuffer = false;
    bool desktopRenderFeatures = true;
    bool hasTransformFeedback = false, hasHalfFloatVertex = false;
    bool immediateUsesDynamicVBO = false, usesGenericVertexInputs = false;
    bool hasLegacyDeferred = false, hasDeferred = false;
    // The deferred shading G-buffer's first two targets are read and written linearly (set by neither device
    // of this system).
    bool linearGBuffers = false;
    // Opaque objects need no front-to-back order (hidden-surface removal): the deferred shading loop sorts
    // them by distance only when the camera asks for it.
    bool skipsOpaqueDistanceSort = false;
    bool isGLES20 = false;
    bool hasSRGBFramebuffer = false;
    // Render texture facts: mip maps forbidden for cube and for volume render textures, multisampled surfaces
    // sampled directly (no resolve surface needed), depth buffers sampled as textures, and the sample counts
    // each render texture format (a linear and an sRGB table) and each depth buffer format (0 none, 1 16-bit,
    // 2 24-bit) can be made with: bit n for n samples.
    bool cubeRenderTextureMipsForbidden = false, volumeRenderTextureMipsForbidden = false;
    bool hasDirectMultisampleSampling = false;
    bool hasSampledDepthBuffers = false;
    uint32_t renderTextureSampleMasks[kRenderTextureFormatCount] = {};
    uint32_t renderTextureSRGBSampleMasks[kRenderTextureFormatCount] = {};
    uint32_t depthFormatSampleMasks[3] = {};
    GfxCapsGLES gles;
    // The device copies the current target into render textures (grab passes).
    bool hasGrabPass = false;
    // The render loops collect a directional light's shadows into a screen-space mask first (set by neither
    // device of this system).
    bool hasScreenSpaceShadows = false;
};

GfxCaps& GetGfxCaps();
// Puts the record back to its start-up defaults (before a device fills it again; tests).
void ResetGfxCaps();
