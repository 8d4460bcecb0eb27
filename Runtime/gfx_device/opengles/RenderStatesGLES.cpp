/*
 * Translates the engine's blend, depth, stencil and raster descriptions into records that hold GL
 * values. The cache methods hand the Make functions to StateCacheGLES, which runs them only for a
 * description it has not seen, so translation happens once per distinct description. Callers get
 * pointers to records the caches own, and equal descriptions share one.
 */
#include "Runtime/gfx_device/opengles/RenderStatesGLES.h"

#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

namespace
{
// The GL enums stored here lie below 0x10000, so narrowing to 16 bits loses nothing.
uint16_t Gl(uint32_t value)
{
    return static_cast<uint16_t>(value);
}

bool IsMinMax(uint8_t operation)
{
    return operation == 3 || operation == 4;
}

bool IsAdvanced(uint8_t operation)
{
    // Both ends belong to the range: 21 and 35 are advanced, 20 and 36 are not.
    return operation >= 21 && operation <= 35;
}
} // namespace

bool BlendStateGLES::IsOpaque() const
{
    return glFactors[0] == GL_ONE && glFactors[1] == GL_ZERO && glFactors[2] == GL_ONE &&
           glFactors[3] == GL_ZERO;
}

BlendStateGLES MakeBlendStateGLES(const BlendStateDesc& description)
{
    BlendStateGLES state;
    state.description = description;
    state.glFactors[0] = Gl(TranslationGLES::BlendFactor(description.sourceColor));
    state.glFactors[1] = Gl(TranslationGLES::BlendFactor(description.destinationColor));
    state.glFactors[2] = Gl(TranslationGLES::BlendFactor(description.sourceAlpha));
    state.glFactors[3] = Gl(TranslationGLES::BlendFactor(description.destinationAlpha));
    state.glColorEquation = Gl(TranslationGLES::BlendEquation(description.colorOperation));
    state.glAlphaEquation = Gl(TranslationGLES::BlendEquation(description.alphaOperation));
    // One matching operation, colour or alpha, is enough to set a bit, and both bits can be set
    // together: a colour operation of 3 with an alpha operation of 21 gives kind 3.
    if (IsMinMax(description.colorOperation) || IsMinMax(description.alphaOperation))
        state.kind |= kBlendKindMinMax;
    if (IsAdvanced(description.colorOperation) || IsAdvanced(description.alphaOperation))
        state.kind |= kBlendKindAdvanced;
    return state;
}

DepthStateGLES MakeDepthStateGLES(const DepthStateDesc& description)
{
    DepthStateGLES state;
    state.description = description;
    state.glFunction = Gl(TranslationGLES::CompareFunction(description.function));
    return state;
}

StencilStateGLES MakeStencilStateGLES(const StencilStateDesc& description)
{
    StencilStateGLES state;
    state.description = description;
    const StencilFaceDesc* faces[2] = {&description.front, &description.back};
    for (int face = 0; face < 2; ++face)
    {
        // Front fills glValues 0 to 3 and back 4 to 7, so the back face's fail operation is at 6.
        uint16_t* values = state.glValues + face * 4;
        values[0] = Gl(TranslationGLES::CompareFunction(faces[face]->function));
        // Pass comes first here, while glStencilOpSeparate takes fail, depth-fail, pass; code that
        // hands these values to GL has to pick them by index.
        values[1] = Gl(TranslationGLES::StencilOperation(faces[face]->passOperation));
        values[2] = Gl(TranslationGLES::StencilOperation(faces[face]->failOperation));
        values[3] = Gl(TranslationGLES::StencilOperation(faces[face]->depthFailOperation));
    }
    return state;
}

const BlendStateGLES* RenderStateCachesGLES::Blend(const BlendStateDesc& description)
{
    // Lookup compares the description's raw bytes, so callers should fill it completely; the
    // pointer stays owned by the cache.
    return blend.Get(description, MakeBlendStateGLES);
}

const DepthStateGLES* RenderStateCachesGLES::Depth(const DepthStateDesc& description)
{
    return depth.Get(description, MakeDepthStateGLES);
}

const StencilStateGLES* RenderStateCachesGLES::Stencil(const StencilStateDesc& description)
{
    return stencil.Get(description, MakeStencilStateGLES);
}

const RasterStateGLES* RenderStateCachesGLES::Raster(const RasterStateDesc& description)
{
    // Raster state has no translated GL values, so its record is just a copy of the description.
    return raster.Get(description,
                      [](const RasterStateDesc& value)
                      {
                          RasterStateGLES state;
                          state.description = value;
                          return state;
                      });
}
