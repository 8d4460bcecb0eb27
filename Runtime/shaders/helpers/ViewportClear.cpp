/*
 * Clears the current viewport by one of two routes. ClearViewport hands a viewport that covers the
 * bound target to the device and any smaller one to ClearWithQuad, which draws over just that
 * area. The quad route takes its pass from the clear shader, applies it, then draws with temporary
 * matrices and wireframe setting.
 */
#include "Runtime/shaders/helpers/ViewportClear.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"

namespace
{
// One pass per combination of the colour, depth and stencil flags.
constexpr int32_t kClearPassCount = 8;
constexpr float kQuadDepth = -100.0f;
} // namespace

void ClearViewport(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil,
                   const GlobalShaderState& global)
{
    GfxDevice& device = GetGfxDevice();
    const RectInt viewport = device.GetViewport();
    // On a 1024 by 768 target, a viewport of 0, 0, 1024, 768 takes the device clear; a width of
    // 512 or an x of 1 takes the quad.
    if (viewport.x == 0 && viewport.y == 0 && viewport.width == device.GetCurrentTargetWidth() &&
        viewport.height == device.GetCurrentTargetHeight())
    {
        device.Clear(clearFlags, color, depth, stencil);
        return;
    }
    ClearWithQuad(clearFlags, color, global);
}

void ClearWithQuad(uint32_t clearFlags, const ClearColor& color, const GlobalShaderState& global)
{
    Shader* shader = GetClearShader();
    const Prismatica::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->subShaders.empty())
        return;
    const Prismatica::SubShader& subShader = runtime->GetActiveSubShader();
    // The flag value is used as a pass index from 0 to 7, so this check has to come before
    // GetPass.
    if (subShader.PassCount() != kClearPassCount)
        return;
    // Colour and depth, 1 + 2, pick pass 3; bits above the lowest three are masked off.
    Prismatica::Pass& pass = *subShader.GetPass(static_cast<int32_t>(clearFlags & 7));
    // The pass is applied before the quad begins because ImmediateBegin needs the channel
    // assignments it returns.
    const VertexInputMap* channels = pass.state.ApplyNormalPass(0, nullptr, global, shader);

    GfxDevice& device = GetGfxDevice();
    // The caller's wireframe setting is kept here and put back after the quad; a wireframe quad
    // would leave its inside uncleared.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    {
        const DeviceMatrixState savedMatrices(device);
        LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
        device.ImmediateBegin(kPrimitiveQuads, channels);
        device.ImmediateColor(color.r, color.g, color.b, color.a);
        device.ImmediateVertex(0.0f, 0.0f, kQuadDepth);
        device.ImmediateVertex(0.0f, 1.0f, kQuadDepth);
        device.ImmediateVertex(1.0f, 1.0f, kQuadDepth);
        device.ImmediateVertex(1.0f, 0.0f, kQuadDepth);
        device.ImmediateEnd();
        device.SetWireframe(wireframe);
    }
}
