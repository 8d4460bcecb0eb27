#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"

#include <cstdint>

class GfxDevice;
class CallLayerGLES;

// The small built-in program that copies a texture to the current target with one triangle covering the
// viewport. Built on first use in the current context through the active call layer.
class BlitProgramGLES
{
public:
    // Variant 0 writes opaque colour, variant 1 copies colour and alpha; the blit's state objects come from
    // the device. False when no program exists.
    bool Prepare(GfxDevice& device, int32_t variant);
    // Draws the texture (an engine texture id) with the texture coordinates offset and scaled.
    void Blit(GfxDevice& device, int32_t textureID, const float uvOffsetAndScale[4]);
    void Blit(GfxDevice& device, int32_t textureID);
    // Draws the texel rectangle of a source of the size into the destination viewport rectangle.
    void BlitRect(GfxDevice& device, int32_t sourceWidth, int32_t sourceHeight, int32_t textureID,
                  const RectInt& sourceRect, const RectInt& destination);
    void Release();

    uint32_t Program() const { return m_Program; }

private:
    uint32_t m_Program = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int32_t m_TextureLocation = 0;
    int32_t m_UVLocation = 0;
    const DepthState* m_DepthState = nullptr;
    const StencilState* m_StencilState = nullptr;
    const BlendState* m_BlendState = nullptr;
    const RasterState* m_RasterState = nullptr;
};
