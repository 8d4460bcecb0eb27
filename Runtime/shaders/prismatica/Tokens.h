#pragma once
#include <cstdint>

namespace Prismatica
{

// The kinds of the tokens the scanner hands to the parser. 0 ends the text; a character that no rule claims
// is its own kind (its byte value, 1 to 255); every other kind lies above them.
enum Token : int32_t
{
    kTokenEnd = 0,

    // Tokens with a value.
    kTokenIdentifier = 256, // text
    kTokenString,           // text
    kTokenBracketName,      // text
    kTokenNumber,           // float
    kTokenCullFace,         // integer, and the rest of this group
    kTokenBlendFactor,
    kTokenBlendOpValue,
    kTokenCompareFunc,
    kTokenStencilOp,
    kTokenColorMaskValue,
    kTokenVertexChannel,
    kTokenFogMode,
    kTokenCombinerSource,
    kTokenTextureDimension,
    kTokenTexGenMode,
    kTokenColorMaterialMode,

    // Normal mode keywords.
    kTokenShader,
    kTokenProperties,
    kTokenSubShader,
    kTokenCategory,
    kTokenFallback,
    kTokenDependency,
    kTokenCustomEditor,
    kTokenLOD,
    kTokenName,
    kTokenTags,
    kTokenPass,
    kTokenGrabPass,
    kTokenUsePass,
    kTokenProgram,
    kTokenSubProgram,
    kTokenGpuProgramID,
    kTokenBind,
    kTokenBindChannels,
    kTokenRange,
    kTokenColor,
    kTokenLighting,
    kTokenSeparateSpecular,
    kTokenMaterial,
    kTokenAmbient,
    kTokenDiffuse,
    kTokenSpecular,
    kTokenEmission,
    kTokenShininess,
    kTokenColorMaterial,
    kTokenFog,
    kTokenStencil,
    kTokenZWrite,
    kTokenZTest,
    kTokenAlphaTest,
    kTokenAlphaToMask,
    kTokenCull,
    kTokenOffset,
    kTokenBlend,
    kTokenBlendOp,
    kTokenColorMask,
    kTokenSetTexture,
    kTokenOn,  // "True", "On"
    kTokenOff, // "Off", "False"

    // GPU program parameter keywords.
    kTokenFloat, // "Float", "Int"
    kTokenVector,
    kTokenMatrix,
    kTokenMatrixHalf,
    kTokenKeywords,
    kTokenConstBuffer,
    kTokenBindCB,
    kTokenSetBuffer,
    kTokenVectorInt,
    kTokenScalarInt,
    kTokenVectorBool,
    kTokenScalarBool,
    kTokenVectorHalf,
    kTokenScalarHalf,
    kTokenVectorShort,
    kTokenScalarShort,

    // Fog mode words ("Color" and "Range" are the normal mode kinds).
    kTokenMode,
    kTokenDensity,

    // Stencil mode words.
    kTokenRef,
    kTokenReadMask,
    kTokenWriteMask,
    kTokenComp,
    kTokenCompFront,
    kTokenCompBack,
    kTokenStencilPass,
    kTokenFail,
    kTokenZFail,
    kTokenPassFront,
    kTokenFailFront,
    kTokenZFailFront,
    kTokenPassBack,
    kTokenFailBack,
    kTokenZFailBack,

    // Texture mode words ("SetTexture" and "Bind" are the normal mode kinds).
    kTokenConstantColor,
    kTokenCombine,
    kTokenTextureOne,
    kTokenQuad,
    kTokenDouble,
    kTokenLerp,
    kTokenDot3,
    kTokenDot3rgba,
    kTokenLightmapMode,
    kTokenTexGen,
};

// A token's value: which member holds it follows from the kind.
union TokenValue
{
    int32_t integer;
    float number;
    // NUL-terminated, from the parse's text arena; the parser hands it back there once used.
    char* text;
};

} // namespace Prismatica
