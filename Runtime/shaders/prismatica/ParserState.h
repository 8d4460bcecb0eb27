#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/shaders/prismatica/StateValue.h"

#include <cstdint>
#include <map>

namespace Prismatica
{

// The render and fixed-function state in force at a point of a shader text. Each member's initial value is
// the root default, except the fog entries' property names, which MakeRootRenderState interns.
struct ParserRenderState
{
    StateValue zTest = MakeStateValue(4); // LEqual
    StateValue zWrite = MakeStateValue(1);
    int32_t alphaTestFunc = 0; // disabled
    StateValue alphaTestRef = MakeStateValue(0);
    StateValue shininess = MakeStateValue(0);
    StateValue cull = MakeStateValue(2); // back faces
    StateValue offsetFactor = MakeStateValue(0);
    StateValue offsetUnits = MakeStateValue(0);
    bool lighting = false;
    StateValue alphaToMask = MakeStateValue(0);
    StateValue srcBlend = MakeStateValue(1); // One
    StateValue dstBlend = MakeStateValue(0); // Zero
    StateValue srcBlendAlpha = MakeStateValue(1);
    StateValue dstBlendAlpha = MakeStateValue(0);
    StateValue blendOp = MakeStateValue(0); // Add
    StateValue blendOpAlpha = MakeStateValue(0);
    StateValue colorMask = MakeStateValue(15); // RGBA
    VectorVal color = MakeVectorVal(0, 0, 0, 1.1f);
    VectorVal diffuse = MakeVectorVal(0, 0, 0, 1);
    VectorVal ambient = MakeVectorVal(0, 0, 0, 1);
    VectorVal specular = MakeVectorVal(0, 0, 0, 1);
    VectorVal emission = MakeVectorVal(0, 0, 0, 1);
    bool separateSpecular = false;
    StateValue stencilPass = MakeStateValue(0); // Keep
    StateValue stencilFail = MakeStateValue(0);
    StateValue stencilZFail = MakeStateValue(0);
    StateValue stencilComp = MakeStateValue(8); // Always
    StateValue stencilPassFront = MakeStateValue(0);
    StateValue stencilFailFront = MakeStateValue(0);
    StateValue stencilZFailFront = MakeStateValue(0);
    StateValue stencilCompFront = MakeStateValue(8);
    StateValue stencilPassBack = MakeStateValue(0);
    StateValue stencilFailBack = MakeStateValue(0);
    StateValue stencilZFailBack = MakeStateValue(0);
    StateValue stencilCompBack = MakeStateValue(8);
    StateValue stencilReadMask = MakeStateValue(255);
    StateValue stencilWriteMask = MakeStateValue(255);
    StateValue stencilRef = MakeStateValue(0);
    StateValue fogStart = MakeStateValue(0);
    StateValue fogEnd = MakeStateValue(0);
    StateValue fogDensity = MakeStateValue(0);
    VectorVal fogColor = MakeVectorVal(0, 0, 0, 0);
    int32_t fogMode = -1; // the global fog mode
    int32_t gpuProgramID = -1;
    int32_t colorMaterial = 0; // none
    // "BindChannels": the mesh channel of each vertex input.
    VertexInputMap channels;
};

// The root state: the defaults, the fog entries naming "oxlen_FogStart", "oxlen_FogEnd",
// "oxlen_FogDensity" and "oxlen_FogColor".
ParserRenderState MakeRootRenderState();

// Shader tags by tag id (GetShaderTagID), name to value.
using ParserTags = std::map<int32_t, int32_t>;

// One level of the parser's state stack: the pass name, the render state, the tags and the level of detail.
struct ParserShaderState
{
    EngineString name;
    ParserRenderState state;
    ParserTags tags;
    int32_t lod = 0;
};

} // namespace Prismatica
