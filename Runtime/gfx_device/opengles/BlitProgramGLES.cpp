/*
 * Draws a texture over the current viewport with a small GLSL program. Prepare builds the program,
 * its buffers and the state objects, and has to succeed before Blit, which draws nothing while
 * there is no program. BlitRect wraps Blit: it turns a texel rectangle into an offset and a scale,
 * and puts the viewport and scissor back afterwards. The GL objects are made and deleted through
 * the active call layer, so Release belongs in the context that owns them.
 */
#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

namespace
{
// The attribute carries the position in xy and the texture coordinates in zw. The uniform is laid
// out the other way from its use: zw scales first, then xy shifts.
constexpr char kVertexShader[] = "precision mediump float;attribute vec4 vertex;\n"
                                 "uniform vec4 uvOffsetAndScale;\n"
                                 "varying vec2 texCoord;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n"
                                 "    texCoord = vertex.zw * uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n"
                                 "}\n";
constexpr char kFragmentShaderOpaque[] = "precision mediump float;varying vec2 texCoord;\n"
                                         "uniform sampler2D tex;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    vec4 c = texture2D(tex, texCoord);\n"
                                         "    gl_FragColor = vec4(c.rgb, 1.0);\n"
                                         "}\n";
constexpr char kFragmentShaderCopy[] = "precision mediump float;varying vec2 texCoord;\n"
                                       "uniform sampler2D tex;\n"
                                       "void main()\n"
                                       "{\n"
                                       "    vec4 c = texture2D(tex, texCoord);\n"
                                       "    gl_FragColor = c;\n"
                                       "}\n";

// One triangle (x, y, u, v) covering the viewport; its texture coordinates run from 0 to 1 over it.
constexpr float kVertices[12] = {-1.0f, 3.0f, 0.0f, 2.0f, -1.0f, -1.0f, 0.0f, 0.0f, 3.0f, -1.0f, 2.0f, 0.0f};
// Each vertex is used once, in order. The triangle reaches to 3 in x and y and is clipped at 1,
// where its texture coordinates are exactly 1, so the viewport is filled without a diagonal seam.
constexpr uint16_t kIndices[3] = {0, 1, 2};
} // namespace

bool BlitProgramGLES::Prepare(GfxDevice& device, int32_t variant)
{
    // The variant counts only while no program exists. Later calls keep the first one until
    // Release, so each variant needs an object of its own.
    if (m_Program != 0)
        return true;
    CallLayerGLES* callLayer = GetActiveCallLayerGLES();
    if (callLayer == nullptr)
        return false;
    const EntryPointsGLES& gl = callLayer->GL();
    uint32_t vertex = callLayer->CreateShader(kStageVertex, kVertexShader);
    uint32_t fragment =
        callLayer->CreateShader(kStageFragment, variant == 0 ? kFragmentShaderOpaque : kFragmentShaderCopy);
    m_Program = callLayer->CreateProgram(vertex, 0, 0, 0, fragment);
    // GL applies attribute locations at link time, so this must come before LinkProgram. Blit
    // feeds the vertices to location 0.
    gl.glBindAttribLocation(m_Program, 0, "vertex");
    callLayer->LinkProgram(m_Program);
    // GL keeps a deleted shader alive while it is attached to a program, so the linked program
    // still works.
    callLayer->DeleteShader(vertex);
    callLayer->DeleteShader(fragment);
    // Uniform locations can be asked for only once the program is linked.
    m_TextureLocation = gl.glGetUniformLocation(m_Program, "tex");
    m_UVLocation = gl.glGetUniformLocation(m_Program, "uvOffsetAndScale");
    // Leaves before any buffer or state object is made, and a later call tries again from the
    // start.
    if (m_Program == 0)
        return false;
    m_VertexBuffer = callLayer->CreateBuffer(kBufferArray, sizeof(kVertices), kVertices, GL_STATIC_DRAW);
    m_IndexBuffer = callLayer->CreateBuffer(kBufferElementArray, sizeof(kIndices), kIndices, GL_STATIC_DRAW);
    // Every colour channel written; no depth test or write, no stencil, blending or culling.
    m_DepthState = device.CreateDepthState(DepthStateDesc());
    m_StencilState = device.CreateStencilState(StencilStateDesc());
    m_BlendState = device.CreateBlendState(BlendStateDesc());
    m_RasterState = device.CreateRasterState(RasterStateDesc{0, 0, 0.0f});
    return true;
}

void BlitProgramGLES::Blit(GfxDevice& device, int32_t textureID, const float uvOffsetAndScale[4])
{
    CallLayerGLES* callLayer = GetActiveCallLayerGLES();
    if (callLayer == nullptr || m_Program == 0)
        return;
    const EntryPointsGLES& gl = callLayer->GL();
    // Has to come before the glUniform calls below, which act on the program in use.
    UseProgramCached(m_Program, false, 0);
    // Four components per vertex match the x, y, u, v rows of the vertex table.
    callLayer->SetVertexAttribute(0, m_VertexBuffer, 0, 4, 0, 0, 0);
    callLayer->BindElementArrayBuffer(m_IndexBuffer);
    if (GfxDeviceGLES* glesDevice = GetActiveGfxDeviceGLES())
    {
        // An id without a record binds texture name 0, and the draw still goes ahead.
        const TextureRecordGLES* texture = FindTextureRecordGLES(textureID);
        glesDevice->BindTexture(texture != nullptr ? texture->name : 0, 2, 0, kSamplerKindTexture);
    }
    gl.glUniform1i(m_TextureLocation, 0);
    gl.glUniform4fv(m_UVLocation, 1, uvOffsetAndScale);
    // These four states stay set after the draw; a caller that needs its former ones must set them
    // again.
    device.SetBlendState(m_BlendState);
    device.SetDepthState(m_DepthState);
    device.SetStencilState(m_StencilState, 0);
    device.SetRasterState(m_RasterState);
    callLayer->DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
    // Keeps later work from picking up this index buffer by accident.
    callLayer->BindElementArrayBuffer(0);
}

void BlitProgramGLES::Blit(GfxDevice& device, int32_t textureID)
{
    // Offset 0 and scale 1 leave the texture coordinates as they are.
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Blit(device, textureID, whole);
}

void BlitProgramGLES::BlitRect(GfxDevice& device, int32_t sourceWidth, int32_t sourceHeight,
                               int32_t textureID, const RectInt& sourceRect, const RectInt& destination)
{
    const float width = static_cast<float>(sourceWidth);
    const float height = static_cast<float>(sourceHeight);
    // The source size divides, so it must not be 0. In a 256 by 128 source, a 64 by 32 rectangle
    // at (128, 0) gives the offset (0.5, 0) and the scale (0.25, 0.25).
    const float uv[4] = {static_cast<float>(sourceRect.x) / width, static_cast<float>(sourceRect.y) / height,
                         static_cast<float>(sourceRect.width) / width,
                         static_cast<float>(sourceRect.height) / height};
    // Read before the changes below, because Blit fills whatever viewport is set and an enabled
    // scissor could cut the destination.
    const RectInt viewport = device.GetViewport();
    const bool scissor = device.IsScissorEnabled();
    const RectInt scissorRect = device.GetScissorRect();
    device.SetViewport(destination);
    device.DisableScissor();
    Blit(device, textureID, uv);
    device.SetViewport(viewport);
    // A scissor that was off before simply stays off.
    if (scissor)
        device.SetScissorRect(scissorRect);
}

void BlitProgramGLES::Release()
{
    // Without a call layer the GL names are forgotten, not deleted. The reset below also drops the
    // pointers to the state objects without destroying them, and lets Prepare build everything
    // anew.
    if (CallLayerGLES* callLayer = GetActiveCallLayerGLES())
    {
        callLayer->DeleteProgram(m_Program);
        callLayer->DeleteBuffer(m_VertexBuffer);
        callLayer->DeleteBuffer(m_IndexBuffer);
    }
    *this = BlitProgramGLES();
}
