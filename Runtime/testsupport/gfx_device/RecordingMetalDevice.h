/*
 * Lets tests run the Metal device's own pass and surface code without pipelines or shaders. The
 * overrides cut off state, textures and programs, while everything not overridden stays the
 * base's, including EnsurePass, which Draw relies on.
 */
#pragma once
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"

// The Metal device with the render state, programs and draws a full device adds made inert (state objects
// are none, bindings change nothing); a draw only opens the pass it would encode into.
class RecordingMetalDevice final : public GfxDeviceMetal
{
public:
    using GfxDeviceMetal::GfxDeviceMetal;
    ~RecordingMetalDevice() override = default;

    // Makes the device with plain new and returns it as the base type; the caller owns it. Draw is
    // not part of that type, so a test casts the pointer back to RecordingMetalDevice to call it.
    static GfxDeviceMetal* Construct(MTLDevice* device) { return new RecordingMetalDevice(device); }

    const BlendState* CreateBlendState(const BlendStateDesc&) override { return nullptr; }
    const DepthState* CreateDepthState(const DepthStateDesc&) override { return nullptr; }
    const StencilState* CreateStencilState(const StencilStateDesc&) override { return nullptr; }
    const RasterState* CreateRasterState(const RasterStateDesc&) override { return nullptr; }
    void SetBlendState(const BlendState*) override {}
    void SetRasterState(const RasterState*) override {}
    void SetDepthState(const DepthState*) override {}
    void SetStencilState(const StencilState*, int32_t) override {}
    void SetUserBackfaceMode(bool) override {}
    void SetForceCullMode(int32_t) override {}
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetInvertFrontFace(bool) override {}
    void SetTextures(int32_t, int32_t, const ProgramTextureBinding*) override {}
    void SetShaderProperties(const ShaderPropertyList&) override {}
    void SetShadersMainThread(GpuProgram* const*, ProgramParameterLayout* const*) override {}
    void SetShadersThreadable(GpuProgram* const*, ProgramParameterLayout* const*,
                              const uint8_t* const*) override
    {
    }
    bool IsShaderActive(int32_t) const override { return false; }
    // Frees nothing, so a program passed in still belongs to the caller.
    void DestroySubProgram(Prismatica::SubProgram*) override {}
    void BeforeDrawCall() override {}

    // Encodes no geometry: asking for the pass is the whole effect.
    void Draw() { EnsurePass(); }
};
