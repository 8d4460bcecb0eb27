/*
 * Maps source words to tokens through constant tables, and chooses by lexical mode which tables
 * count. An entry couples a spelling with a token kind, a number for the kinds that carry one, and
 * an optional mode to enter next; an empty mode requests no switch. One spelling can thus give
 * different tokens in different modes, as "Pass" does in a stencil block. Where two tables of a
 * list share a word, the mode's own meaning stands in the earlier one, so the order of the lists
 * matters.
 */
#include "Runtime/shaders/prismatica/Keywords.h"

namespace Prismatica
{
namespace
{

using enum ScanMode;

// The inclusive modes list this table too, so the last column acts there as well: "Blend" met in
// comparison mode asks for normal mode, while "Cull" asks for no change. "True" and "On" share one
// token, as do "False" and "Off", so the parser can't tell those spellings apart.
constexpr Keyword kNormalKeywords[] = {
    {"Shader", kTokenShader, 0, {}},
    {"Properties", kTokenProperties, 0, {}},
    {"SubShader", kTokenSubShader, 0, {}},
    {"Category", kTokenCategory, 0, {}},
    {"Fallback", kTokenFallback, 0, {}},
    {"Dependency", kTokenDependency, 0, {}},
    {"CustomEditor", kTokenCustomEditor, 0, {}},
    {"LOD", kTokenLOD, 0, {}},
    {"Name", kTokenName, 0, {}},
    {"Tags", kTokenTags, 0, {}},
    {"Pass", kTokenPass, 0, kNormal},
    {"GrabPass", kTokenGrabPass, 0, kNormal},
    {"UsePass", kTokenUsePass, 0, kNormal},
    {"Program", kTokenProgram, 0, kNormal},
    {"SubProgram", kTokenSubProgram, 0, kNormal},
    {"GpuProgramID", kTokenGpuProgramID, 0, {}},
    {"Bind", kTokenBind, 0, kChannel},
    {"BindChannels", kTokenBindChannels, 0, {}},
    {"Range", kTokenRange, 0, {}},
    {"Color", kTokenColor, 0, {}},
    {"Lighting", kTokenLighting, 0, {}},
    {"SeparateSpecular", kTokenSeparateSpecular, 0, {}},
    {"Material", kTokenMaterial, 0, {}},
    {"Ambient", kTokenAmbient, 0, {}},
    {"Diffuse", kTokenDiffuse, 0, {}},
    {"Specular", kTokenSpecular, 0, {}},
    {"Emission", kTokenEmission, 0, {}},
    {"Shininess", kTokenShininess, 0, {}},
    {"ColorMaterial", kTokenColorMaterial, 0, kColorMaterial},
    {"Fog", kTokenFog, 0, kFog},
    {"Stencil", kTokenStencil, 0, kStencil},
    {"ZWrite", kTokenZWrite, 0, {}},
    {"ZTest", kTokenZTest, 0, kComparison},
    {"AlphaTest", kTokenAlphaTest, 0, kComparison},
    {"AlphaToMask", kTokenAlphaToMask, 0, {}},
    {"Cull", kTokenCull, 0, {}},
    {"Offset", kTokenOffset, 0, {}},
    {"Blend", kTokenBlend, 0, kNormal},
    {"BlendOp", kTokenBlendOp, 0, kNormal},
    {"ColorMask", kTokenColorMask, 0, kColorMask},
    {"True", kTokenOn, 0, {}},
    {"On", kTokenOn, 0, {}},
    {"Off", kTokenOff, 0, {}},
    {"False", kTokenOff, 0, {}},
};

// Normal mode only: the inclusive modes leave it out.
constexpr Keyword kSetTexture[] = {{"SetTexture", kTokenSetTexture, 0, kTexture}};

// "Off" is missing because it is a token of its own in the normal table; a cull face therefore
// carries 1 or 2 and never 0.
constexpr Keyword kCullFaces[] = {
    {"Front", kTokenCullFace, 1, {}},
    {"Back", kTokenCullFace, 2, {}},
};

// The words share one token kind and differ by number alone, so "SrcAlpha" arrives as
// kTokenBlendFactor with 5 and "ConstantColor" can't be told from "One".
constexpr Keyword kBlendFactors[] = {
    {"Zero", kTokenBlendFactor, 0, {}},
    {"One", kTokenBlendFactor, 1, {}},
    {"DstColor", kTokenBlendFactor, 2, {}},
    {"SrcColor", kTokenBlendFactor, 3, {}},
    {"OneMinusDstColor", kTokenBlendFactor, 4, {}},
    {"SrcAlpha", kTokenBlendFactor, 5, {}},
    {"OneMinusSrcColor", kTokenBlendFactor, 6, {}},
    {"DstAlpha", kTokenBlendFactor, 7, {}},
    {"OneMinusDstAlpha", kTokenBlendFactor, 8, {}},
    {"SrcAlphaSaturate", kTokenBlendFactor, 9, {}},
    {"OneMinusSrcAlpha", kTokenBlendFactor, 10, {}},
    // The constant factors stand for One and Zero.
    {"ConstantColor", kTokenBlendFactor, 1, {}},
    {"ConstantAlpha", kTokenBlendFactor, 1, {}},
    {"OneMinusConstantColor", kTokenBlendFactor, 0, {}},
    {"OneMinusConstantAlpha", kTokenBlendFactor, 0, {}},
};

// These words have a token kind apart from the "BlendOp" command. Their numbers run without gaps
// from 0 to 35 in table order; "RevSub" gives 2.
constexpr Keyword kBlendOperations[] = {
    {"Add", kTokenBlendOpValue, 0, {}},
    {"Sub", kTokenBlendOpValue, 1, {}},
    {"RevSub", kTokenBlendOpValue, 2, {}},
    {"Min", kTokenBlendOpValue, 3, {}},
    {"Max", kTokenBlendOpValue, 4, {}},
    {"LogicalClear", kTokenBlendOpValue, 5, {}},
    {"LogicalSet", kTokenBlendOpValue, 6, {}},
    {"LogicalCopy", kTokenBlendOpValue, 7, {}},
    {"LogicalCopyInverted", kTokenBlendOpValue, 8, {}},
    {"LogicalNoop", kTokenBlendOpValue, 9, {}},
    {"LogicalInvert", kTokenBlendOpValue, 10, {}},
    {"LogicalAnd", kTokenBlendOpValue, 11, {}},
    {"LogicalNand", kTokenBlendOpValue, 12, {}},
    {"LogicalOr", kTokenBlendOpValue, 13, {}},
    {"LogicalNor", kTokenBlendOpValue, 14, {}},
    {"LogicalXor", kTokenBlendOpValue, 15, {}},
    {"LogicalEquiv", kTokenBlendOpValue, 16, {}},
    {"LogicalAndReverse", kTokenBlendOpValue, 17, {}},
    {"LogicalAndInverted", kTokenBlendOpValue, 18, {}},
    {"LogicalOrReverse", kTokenBlendOpValue, 19, {}},
    {"LogicalOrInverted", kTokenBlendOpValue, 20, {}},
    {"Multiply", kTokenBlendOpValue, 21, {}},
    {"Screen", kTokenBlendOpValue, 22, {}},
    {"Overlay", kTokenBlendOpValue, 23, {}},
    {"Darken", kTokenBlendOpValue, 24, {}},
    {"Lighten", kTokenBlendOpValue, 25, {}},
    {"ColorDodge", kTokenBlendOpValue, 26, {}},
    {"ColorBurn", kTokenBlendOpValue, 27, {}},
    {"HardLight", kTokenBlendOpValue, 28, {}},
    {"SoftLight", kTokenBlendOpValue, 29, {}},
    {"Difference", kTokenBlendOpValue, 30, {}},
    {"Exclusion", kTokenBlendOpValue, 31, {}},
    {"HSLHue", kTokenBlendOpValue, 32, {}},
    {"HSLSaturation", kTokenBlendOpValue, 33, {}},
    {"HSLColor", kTokenBlendOpValue, 34, {}},
    {"HSLLuminosity", kTokenBlendOpValue, 35, {}},
};

// Normal and texture modes only; each enters texture mode.
constexpr Keyword kTextureDimensions[] = {
    {"2D", kTokenTextureDimension, 2, kTexture},  {"Rect", kTokenTextureDimension, 2, kTexture},
    {"3D", kTokenTextureDimension, 3, kTexture},  {"Cube", kTokenTextureDimension, 4, kTexture},
    {"Any", kTokenTextureDimension, 5, kTexture},
};

// Normal and texture modes only.
constexpr Keyword kProgramParameters[] = {
    {"Float", kTokenFloat, 0, {}},
    {"Int", kTokenFloat, 0, {}},
    {"Vector", kTokenVector, 0, {}},
    {"Matrix", kTokenMatrix, 0, {}},
    {"MatrixHalf", kTokenMatrixHalf, 0, {}},
    {"Keywords", kTokenKeywords, 0, {}},
    {"ConstBuffer", kTokenConstBuffer, 0, {}},
    {"BindCB", kTokenBindCB, 0, {}},
    {"SetBuffer", kTokenSetBuffer, 0, {}},
    {"VectorInt", kTokenVectorInt, 0, {}},
    {"ScalarInt", kTokenScalarInt, 0, {}},
    {"VectorBool", kTokenVectorBool, 0, {}},
    {"ScalarBool", kTokenScalarBool, 0, {}},
    {"VectorHalf", kTokenVectorHalf, 0, {}},
    {"ScalarHalf", kTokenScalarHalf, 0, {}},
    {"VectorShort", kTokenVectorShort, 0, {}},
    {"ScalarShort", kTokenScalarShort, 0, {}},
};

// The numbers fit the ranges IsValidChannelBinding tests: 0 to 2 for vertex, colour and normal, 3
// to 11 for texture coordinates, 12 to 27 for generic attributes. "TexCoord" without a digit is 3,
// so "TexCoord0" is 4, and "ATTR15" is 12 + 15 = 27. Each word returns to normal mode. "Color" is
// also a normal keyword, and this table precedes that one in kChannelTables.
constexpr Keyword kChannelWords[] = {
    {"Vertex", kTokenVertexChannel, 0, kNormal},     {"Color", kTokenVertexChannel, 1, kNormal},
    {"Color0", kTokenVertexChannel, 1, kNormal},     {"Normal", kTokenVertexChannel, 2, kNormal},
    {"TexCoord", kTokenVertexChannel, 3, kNormal},   {"TexCoord0", kTokenVertexChannel, 4, kNormal},
    {"TexCoord1", kTokenVertexChannel, 5, kNormal},  {"TexCoord2", kTokenVertexChannel, 6, kNormal},
    {"TexCoord3", kTokenVertexChannel, 7, kNormal},  {"TexCoord4", kTokenVertexChannel, 8, kNormal},
    {"TexCoord5", kTokenVertexChannel, 9, kNormal},  {"TexCoord6", kTokenVertexChannel, 10, kNormal},
    {"TexCoord7", kTokenVertexChannel, 11, kNormal}, {"ATTR0", kTokenVertexChannel, 12, kNormal},
    {"ATTR1", kTokenVertexChannel, 13, kNormal},     {"ATTR2", kTokenVertexChannel, 14, kNormal},
    {"ATTR3", kTokenVertexChannel, 15, kNormal},     {"ATTR4", kTokenVertexChannel, 16, kNormal},
    {"ATTR5", kTokenVertexChannel, 17, kNormal},     {"ATTR6", kTokenVertexChannel, 18, kNormal},
    {"ATTR7", kTokenVertexChannel, 19, kNormal},     {"ATTR8", kTokenVertexChannel, 20, kNormal},
    {"ATTR9", kTokenVertexChannel, 21, kNormal},     {"ATTR10", kTokenVertexChannel, 22, kNormal},
    {"ATTR11", kTokenVertexChannel, 23, kNormal},    {"ATTR12", kTokenVertexChannel, 24, kNormal},
    {"ATTR13", kTokenVertexChannel, 25, kNormal},    {"ATTR14", kTokenVertexChannel, 26, kNormal},
    {"ATTR15", kTokenVertexChannel, 27, kNormal},
};

// Numbering starts at 1, so no comparison word gives 0. The stencil table repeats these words with
// the same numbers and must stay in step, since both give kTokenCompareFunc. Here each word also
// ends comparison mode, as one function is all the mode is entered for.
constexpr Keyword kComparisonWords[] = {
    {"Never", kTokenCompareFunc, 1, kNormal},   {"Less", kTokenCompareFunc, 2, kNormal},
    {"Equal", kTokenCompareFunc, 3, kNormal},   {"LEqual", kTokenCompareFunc, 4, kNormal},
    {"Greater", kTokenCompareFunc, 5, kNormal}, {"NotEqual", kTokenCompareFunc, 6, kNormal},
    {"GEqual", kTokenCompareFunc, 7, kNormal},  {"Always", kTokenCompareFunc, 8, kNormal},
};

// "Off" is a fog mode with value 0 here, not the kTokenOff of normal mode, and "Global" is the one
// negative value. "Color" and "Range" keep their normal token kinds. No entry names a next mode,
// so several fog settings can follow one another.
constexpr Keyword kFogWords[] = {
    {"Color", kTokenColor, 0, {}}, {"Mode", kTokenMode, 0, {}},    {"Density", kTokenDensity, 0, {}},
    {"Range", kTokenRange, 0, {}}, {"Off", kTokenFogMode, 0, {}},  {"Linear", kTokenFogMode, 1, {}},
    {"Exp", kTokenFogMode, 2, {}}, {"Exp2", kTokenFogMode, 3, {}}, {"Global", kTokenFogMode, -1, {}},
};

// Familiar words change meaning here: "Pass" is kTokenStencilPass and doesn't start a shader pass,
// and "Zero" is stencil operation 1 instead of blend factor 0. The comparison words name no next
// mode, unlike those in kComparisonWords; going back to normal after "Comp Less" would make a
// following "Pass" the wrong token.
constexpr Keyword kStencilWords[] = {
    {"Ref", kTokenRef, 0, {}},
    {"ReadMask", kTokenReadMask, 0, {}},
    {"WriteMask", kTokenWriteMask, 0, {}},
    {"Comp", kTokenComp, 0, {}},
    {"CompFront", kTokenCompFront, 0, {}},
    {"CompBack", kTokenCompBack, 0, {}},
    {"Pass", kTokenStencilPass, 0, {}},
    {"Fail", kTokenFail, 0, {}},
    {"ZFail", kTokenZFail, 0, {}},
    {"PassFront", kTokenPassFront, 0, {}},
    {"FailFront", kTokenFailFront, 0, {}},
    {"ZFailFront", kTokenZFailFront, 0, {}},
    {"PassBack", kTokenPassBack, 0, {}},
    {"FailBack", kTokenFailBack, 0, {}},
    {"ZFailBack", kTokenZFailBack, 0, {}},
    {"Never", kTokenCompareFunc, 1, {}},
    {"Less", kTokenCompareFunc, 2, {}},
    {"Equal", kTokenCompareFunc, 3, {}},
    {"LEqual", kTokenCompareFunc, 4, {}},
    {"Greater", kTokenCompareFunc, 5, {}},
    {"NotEqual", kTokenCompareFunc, 6, {}},
    {"GEqual", kTokenCompareFunc, 7, {}},
    {"Always", kTokenCompareFunc, 8, {}},
    {"Keep", kTokenStencilOp, 0, {}},
    {"Zero", kTokenStencilOp, 1, {}},
    {"Replace", kTokenStencilOp, 2, {}},
    {"IncrSat", kTokenStencilOp, 3, {}},
    {"DecrSat", kTokenStencilOp, 4, {}},
    {"Invert", kTokenStencilOp, 5, {}},
    {"IncrWrap", kTokenStencilOp, 6, {}},
    {"DecrWrap", kTokenStencilOp, 7, {}},
};

// In this mode "Emission" is a value, not the material setting of the normal table. Both words
// restore normal mode; without that the next command would not be found, because this is the
// mode's sole table.
constexpr Keyword kColorMaterialWords[] = {
    {"Emission", kTokenColorMaterialMode, 1, kNormal},
    {"AmbientAndDiffuse", kTokenColorMaterialMode, 2, kNormal},
};

// "SetTexture" and "Bind" are the normal mode kinds; here "Bind" enters no mode.
constexpr Keyword kTextureWords[] = {
    {"SetTexture", kTokenSetTexture, 0, {}},
    {"Bind", kTokenBind, 0, {}},
    {"constantColor", kTokenConstantColor, 0, {}},
    {"combine", kTokenCombine, 0, {}},
    {"One", kTokenTextureOne, 0, {}},
    {"Quad", kTokenQuad, 0, {}},
    {"Double", kTokenDouble, 0, {}},
    {"Lerp", kTokenLerp, 0, {}},
    {"Dot3", kTokenDot3, 0, {}},
    {"Dot3rgba", kTokenDot3rgba, 0, {}},
    {"LightmapMode", kTokenLightmapMode, 0, {}},
    {"TexGen", kTokenTexGen, 0, kTexGen},
    {"previous", kTokenCombinerSource, 0, {}},
    {"texture", kTokenCombinerSource, 1, {}},
    {"constant", kTokenCombinerSource, 2, {}},
    {"primary", kTokenCombinerSource, 3, {}},
    {"previous alpha", kTokenCombinerSource, 4, {}},
    {"texture alpha", kTokenCombinerSource, 5, {}},
    {"constant alpha", kTokenCombinerSource, 6, {}},
    {"primary alpha", kTokenCombinerSource, 7, {}},
};

// All five words give the same token and value, so the parser learns that a generation mode was
// named but not which. They return to texture mode, not normal, because "TexGen" is a word of that
// mode.
constexpr Keyword kTexGenWords[] = {
    {"SphereMap", kTokenTexGenMode, 0, kTexture},    {"EyeLinear", kTokenTexGenMode, 0, kTexture},
    {"CubeReflect", kTokenTexGenMode, 0, kTexture},  {"CubeNormal", kTokenTexGenMode, 0, kTexture},
    {"ObjectLinear", kTokenTexGenMode, 0, kTexture},
};

using Table = std::span<const Keyword>;

// "SetTexture" has a table of its own so that this list can include it and the inclusive lists can
// drop it without a second copy of the normal keywords.
constexpr Table kNormalTables[] = {kNormalKeywords,  kSetTexture,        kCullFaces,        kBlendFactors,
                                   kBlendOperations, kTextureDimensions, kProgramParameters};
// kNormalKeywords is left out, so "Color" and "Pass" are no keywords in texture mode; "Matrix" and
// "Float" still are, through the program parameters.
constexpr Table kTextureTables[] = {kTextureWords, kTextureDimensions, kProgramParameters};
// This list and the next two hold one table each, so a word from elsewhere, such as "Blend", is no
// keyword while the mode lasts.
constexpr Table kFogTables[] = {kFogWords};
constexpr Table kStencilTables[] = {kStencilWords};
constexpr Table kColorMaterialTables[] = {kColorMaterialWords};
// The inclusive modes: their words, then the normal mode tables they keep.
constexpr Table kChannelTables[] = {kChannelWords, kNormalKeywords, kCullFaces, kBlendFactors,
                                    kBlendOperations};
constexpr Table kComparisonTables[] = {kComparisonWords, kNormalKeywords, kCullFaces, kBlendFactors,
                                       kBlendOperations};
constexpr Table kColorMaskTables[] = {kNormalKeywords, kCullFaces, kBlendFactors, kBlendOperations};
constexpr Table kTexGenTables[] = {kTexGenWords, kNormalKeywords, kCullFaces, kBlendFactors,
                                   kBlendOperations};

} // namespace

// The returned spans view constant arrays with static storage, so they stay valid for the whole
// run and callers own nothing.
std::span<const std::span<const Keyword>> KeywordTablesOf(ScanMode mode)
{
    switch (mode)
    {
    case kNormal:
        return kNormalTables;
    case kTexture:
        return kTextureTables;
    case kFog:
        return kFogTables;
    case kStencil:
        return kStencilTables;
    case kColorMaterial:
        return kColorMaterialTables;
    case kChannel:
        return kChannelTables;
    case kComparison:
        return kComparisonTables;
    case kColorMask:
        return kColorMaskTables;
    case kTexGen:
        return kTexGenTables;
    }
    // Reached only by a value outside the enumerators, for example from a cast; it is then treated
    // as normal mode.
    return kNormalTables;
}

} // namespace Prismatica
