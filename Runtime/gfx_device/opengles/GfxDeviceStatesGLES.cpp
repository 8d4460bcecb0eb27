// The OpenGL ES device's state objects: creation through the device state's caches and application, which
// sends GL only what differs from the state object applied before.
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <iterator>

namespace
{
// Creates blend, depth, stencil and raster states through the device's caches and applies them to
// GL. Each Set method for blend, depth and raster first works out the state that really applies,
// given placeholder surfaces, extra bias or a forced cull mode. It then compares that by pointer
// with the one in m_State, records it and sends the differing parts. Those three read the previous
// state's fields, so m_State must hold a valid state before the first call and must keep matching
// what GL has.
void SetBlendEquations(const EntryPointsGLES& gl, const BlendStateGLES& state)
{
    const GfxCaps& caps = GetGfxCaps();
    // Advanced equations cover colour and alpha in one, and GL takes them through glBlendEquation
    // but not through the separate call. Without support the equation in force stays.
    if ((state.kind & kBlendKindAdvanced) != 0)
    {
        if (caps.hasAdvancedBlend)
            gl.glBlendEquation(state.glColorEquation);
        return;
    }
    // Sending a min or max equation to a device without them would raise a GL error, so the former
    // equation is kept.
    if ((state.kind & kBlendKindMinMax) != 0 && !caps.hasBlendMinMax)
        return;
    gl.glBlendEquationSeparate(state.glColorEquation, state.glAlphaEquation);
}

void SetBlendFactors(const EntryPointsGLES& gl, const BlendStateGLES& state)
{
    // The four factors are stored in GL's argument order: source colour, destination colour,
    // source alpha, destination alpha.
    gl.glBlendFuncSeparate(state.glFactors[0], state.glFactors[1], state.glFactors[2], state.glFactors[3]);
}
} // namespace

const BlendState* GfxDeviceGLES::CreateBlendState(const BlendStateDesc& description)
{
    // The same cache also supplies the masked variants that SetBlendState derives.
    return m_State.stateCaches.Blend(description);
}

const DepthState* GfxDeviceGLES::CreateDepthState(const DepthStateDesc& description)
{
    return m_State.stateCaches.Depth(description);
}

const StencilState* GfxDeviceGLES::CreateStencilState(const StencilStateDesc& description)
{
    return m_State.stateCaches.Stencil(description);
}

const RasterState* GfxDeviceGLES::CreateRasterState(const RasterStateDesc& description)
{
    return m_State.stateCaches.Raster(description);
}

void GfxDeviceGLES::SetBlendState(const BlendState* handle)
{
    const auto* state = static_cast<const BlendStateGLES*>(handle);
    // Colour surface 0 alone decides this. On a real target, states that write no colour are
    // replaced by one shared state, so switching between two of them sends nothing even if their
    // factors differ.
    if (IsPlaceholderSurface(GetActiveRenderColorSurface(0)))
    {
        // A target without storage takes no colour: the same blending with nothing written.
        if (state->description.writeMask != 0)
        {
            // The description is copied because the state object is const and may be in use
            // elsewhere; the variant comes from the cache.
            BlendStateDesc masked = state->description;
            masked.writeMask = 0;
            state = m_State.stateCaches.Blend(masked);
        }
    }
    else if (state->description.writeMask == 0)
        state = m_State.colorWritesOffBlendState;
    const BlendStateGLES* previous = m_State.blendState;
    if (state == previous)
        return;
    m_State.blendState = state;
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const int32_t mask = state->description.writeMask;
    // The mask is compared apart from the blending, since two opaque states can still write
    // different channels.
    if (mask != previous->description.writeMask)
        gl.glColorMask((mask & kColorWriteRed) != 0, (mask & kColorWriteGreen) != 0,
                       (mask & kColorWriteBlue) != 0, (mask & kColorWriteAlpha) != 0);
    // Opaque states only switch blending off. The factors and equations of an earlier state stay
    // in GL, out of step with the state recorded here.
    if (state->IsOpaque())
    {
        if (!previous->IsOpaque())
            m_CallLayer.Disable(kGLBlend);
        return;
    }
    // After an opaque state the previous object says nothing about GL's factors and equations, so
    // both are sent without comparing.
    if (previous->IsOpaque())
    {
        m_CallLayer.Enable(kGLBlend);
        SetBlendFactors(gl, *state);
        SetBlendEquations(gl, *state);
        return;
    }
    if (!std::equal(std::begin(state->glFactors), std::end(state->glFactors),
                    std::begin(previous->glFactors)))
        SetBlendFactors(gl, *state);
    if (state->glColorEquation != previous->glColorEquation ||
        state->glAlphaEquation != previous->glAlphaEquation)
        SetBlendEquations(gl, *state);
}

void GfxDeviceGLES::SetDepthState(const DepthState* handle)
{
    const auto* state = static_cast<const DepthStateGLES*>(handle);
    // Without real depth storage the default depth state replaces the requested one.
    if (IsPlaceholderSurface(GetActiveRenderDepthSurface()))
        state = m_State.defaultDepthState;
    const DepthStateGLES* previous = m_State.depthState;
    if (state == previous)
        return;
    m_State.depthState = state;
    const uint8_t function = state->description.function;
    if (function != previous->description.function)
    {
        // Function 0 stands for no depth test. Going from function 4 to 0 and back to 4 sends a
        // disable, then an enable and glDepthFunc again, because 4 is compared with 0 and not with
        // what GL still holds.
        if (function == 0)
            m_CallLayer.Disable(kGLDepthTest);
        else
        {
            if (previous->description.function == 0)
                m_CallLayer.Enable(kGLDepthTest);
            m_CallLayer.GL().glDepthFunc(state->glFunction);
        }
    }
    if (state->description.write != previous->description.write)
        m_CallLayer.GL().glDepthMask(state->description.write != 0 ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetStencilState(const StencilState* handle, int32_t reference)
{
    const auto* state = static_cast<const StencilStateGLES*>(handle);
    // The reference value counts as part of the state: the same object with a new reference is
    // applied again.
    if (state == m_State.stencilState && reference == m_State.stencilReference)
        return;
    m_State.stencilState = state;
    m_State.stencilReference = reference;
    m_CallLayer.ApplyStencil(state, reference);
}

void GfxDeviceGLES::SetRasterState(const RasterState* handle)
{
    const auto* state = static_cast<const RasterStateGLES*>(handle);
    // The device's own bias comes on top of the state's, through a derived state from the cache,
    // so the comparison below sees the final values.
    if (depthBias != 0.0f || slopeDepthBias != 0.0f)
    {
        RasterStateDesc biased = (state != nullptr ? state : m_State.rasterState)->description;
        // The sum is cut to a whole number: a state bias of 2 plus 0.75 gives 2. The slope bias
        // keeps its fraction.
        biased.depthBias = static_cast<int32_t>(static_cast<float>(biased.depthBias) + depthBias);
        biased.slopeDepthBias += slopeDepthBias;
        state = m_State.stateCaches.Raster(biased);
    }
    // A value of -1 means no forced mode. This step follows the bias step and starts from its
    // result, so a forced state keeps the added bias.
    if (forcedCullMode != -1)
    {
        RasterStateDesc forced = (state != nullptr ? state : m_State.rasterState)->description;
        forced.cullMode = forcedCullMode;
        state = m_State.stateCaches.Raster(forced);
    }
    const RasterStateGLES* previous = m_State.rasterState;
    // A null handle with no bias and no forced mode leaves the current state in force.
    if (state == nullptr || state == previous)
        return;
    m_State.rasterState = state;
    const RasterStateDesc& now = state->description;
    const RasterStateDesc& before = previous->description;
    if (now.cullMode != before.cullMode)
        m_CallLayer.SetCullMode(now.cullMode);
    // glPolygonOffset takes both values at once, so a change in either sends both. The offset is
    // enabled while at least one is non-zero.
    if (now.slopeDepthBias != before.slopeDepthBias || now.depthBias != before.depthBias)
    {
        m_CallLayer.GL().glPolygonOffset(now.slopeDepthBias, static_cast<float>(now.depthBias));
        if (now.slopeDepthBias != 0.0f || now.depthBias != 0)
            m_CallLayer.Enable(kGLPolygonOffsetFill);
        else
            m_CallLayer.Disable(kGLPolygonOffsetFill);
    }
}
