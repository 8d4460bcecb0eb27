#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/prismatica/ParserState.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/prismatica/StateValue.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Prismatica
{

// Property types of the "Properties" block.
enum PropertyType : int32_t
{
    kPropertyColor = 0,
    kPropertyVector = 1,
    kPropertyFloat = 2,
    kPropertyRange = 3,
    kPropertyTexture = 4,
};

// Property flags set by attributes, compared without ASCII case.
enum PropertyFlag : uint32_t
{
    kPropertyHideInInspector = 1u << 0,
    kPropertyPerRendererData = 1u << 1,
    kPropertyNoScaleOffset = 1u << 2,
    kPropertyNormal = 1u << 3,
    kPropertyHDR = 1u << 4,
    kPropertyGammaSpace = 1u << 5, // "Gamma" or "sRGB"
};

struct ParserProperty
{
    EngineString name;
    EngineString description;
    // The attributes that are no flags, in text order.
    std::vector<EngineString> attributes;
    int32_t type = kPropertyColor;
    uint32_t flags = 0;
    // Colour and vector: the four numbers; float: the first; range: default, minimum, maximum.
    float value[4] = {0, 0, 0, 0};
    EngineString defaultTexture;
    int32_t dimension = 5;
};

// A texture combiner code: bits 0-7 the second source, 8-15 the operation, 16-23 the first source, 24-31
// the scale.
constexpr uint32_t MakeCombinerCode(uint32_t scale, uint32_t first, uint32_t operation, uint32_t second)
{
    return (scale << 24) | (first << 16) | (operation << 8) | second;
}

// One "SetTexture" of a pass.
struct ParserTextureStage
{
    int32_t texture = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    StateValue constantColor[4] = {MakeStateValue(0), MakeStateValue(0), MakeStateValue(0),
                                   MakeStateValue(0)};
    int32_t constantColorProperty = -1;
    bool hasConstantColor = false;
    bool usesLightmapMatrix = false;
};

enum ParserPassKind : int32_t
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

// A pass of a sub-shader; its kind tells which of the three it is.
class ParserBasePass
{
public:
    explicit ParserBasePass(int32_t kind) : kind(kind) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int32_t kind;
};

// A normal pass with the state in force where it was declared, its texture stages and its program sets.
class ParserPass final : public ParserBasePass
{
public:
    ParserPass() : ParserBasePass(kParserPassNormal) {}

    EngineString name;
    ParserRenderState state;
    ParserTags tags;
    int32_t lod = 0;
    std::vector<ParserTextureStage> stages;
    ParserProgramSlots programs;
};

// A "UsePass" with its argument as written.
class ParserUsePass final : public ParserBasePass
{
public:
    ParserUsePass() : ParserBasePass(kParserPassUse) {}

    EngineString name;
};

// A "GrabPass": its upper-cased name, its texture name (empty for the default grab texture) and its tags.
class ParserGrabPass final : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    EngineString name;
    EngineString textureName;
    ParserTags tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTags tags;
    int32_t lod = 0;
};

// The parse tree of one shader.
struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    EngineString name;
    EngineString customEditor;
    EngineString fallback;
    // (name, shader name) pairs in text order.
    std::vector<std::pair<EngineString, EngineString>> dependencies;
    bool fallbackOff = false;
};

} // namespace Prismatica
