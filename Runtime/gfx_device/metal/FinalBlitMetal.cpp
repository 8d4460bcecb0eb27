/*
 * Draws the rendered image over the whole drawable as one textured quad. PrepareFinalBlit comes
 * first: it makes the shader functions and quad buffers when the functions are missing, stores the
 * target and keeps a pipeline for its pixel format. DrawFinalBlit then encodes the quad in a
 * render pass of its own on the device's command buffer. Both work on a FinalBlitMetal that the
 * caller keeps between frames.
 */
#include "Runtime/gfx_device/metal/FinalBlitMetal.h"

#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"

#include <cstdio>

const char* const kFinalBlitShaderSource = R"(#include <metal_stdlib>
using namespace metal;
struct VertexOutput
{
    float4 position [[position]];
    float2 texcoord;
};
vertex VertexOutput vprog(const device packed_float4* vertices [[buffer(0)]], uint vid [[vertex_id]])
{
    VertexOutput out;
    float4 input = float4(vertices[vid]);
    out.position = float4(input.xy, 0.0, 1.0);
    out.texcoord = input.zw;
    return out;
}
constexpr sampler blitSampler(address::clamp_to_edge, filter::linear);
fragment half4 fshader(VertexOutput in [[stage_in]], texture2d<half> source [[texture(0)]])
{
    return source.sample(blitSampler, in.texcoord);
}
)";

// The target is not released here, as the blit just points to the texture its caller passed.
FinalBlitMetal::~FinalBlitMetal()
{
    if (vertexFunction != nullptr)
        vertexFunction->Release();
    if (fragmentFunction != nullptr)
        fragmentFunction->Release();
    if (vertices != nullptr)
        vertices->Release();
    if (indices != nullptr)
        indices->Release();
    if (pipeline != nullptr)
        pipeline->Release();
}

void GfxDeviceMetal::PrepareFinalBlit(FinalBlitMetal& blit, MTLTexture* target)
{
    if (blit.vertexFunction == nullptr)
    {
        NSError error;
        if (MTLLibrary* library = m_Device->NewLibraryWithSource(kFinalBlitShaderSource, &error))
        {
            blit.vertexFunction = library->NewFunctionWithName("vprog");
            blit.fragmentFunction = library->NewFunctionWithName("fshader");
            library->Release();
        }
        // Each group of four is x, y, u, v. The top left corner (-1, 1) takes texture coordinate
        // (0, 0) because Metal textures have their origin at the top left.
        const float quad[16] = {-1.0f, 1.0f,  0.0f, 0.0f, -1.0f, -1.0f, 0.0f, 1.0f,
                                1.0f,  -1.0f, 1.0f, 1.0f, 1.0f,  1.0f,  1.0f, 0.0f};
        const uint16_t triangles[6] = {0, 1, 2, 2, 3, 0};
        blit.vertices = m_Device->NewBufferWithBytes(quad, sizeof(quad), 0);
        blit.indices = m_Device->NewBufferWithBytes(triangles, sizeof(triangles), 0);
    }
    // Stored even when the pipeline can stay, since the target may be another texture of the same
    // format. A null target keeps the pipeline and makes DrawFinalBlit return early.
    blit.target = target;
    if (target == nullptr || (blit.pipeline != nullptr && blit.pipelineFormat == target->PixelFormat()))
        return;
    if (blit.pipeline != nullptr)
        blit.pipeline->Release();
    // Cleared before the new attempt, so after a failure the draw is skipped and the next call
    // with a target tries again.
    blit.pipeline = nullptr;
    MTLRenderPipelineDescriptor descriptor;
    descriptor.sampleCount = 1;
    descriptor.colorAttachments[0].pixelFormat = target->PixelFormat();
    descriptor.vertexFunction = blit.vertexFunction;
    descriptor.fragmentFunction = blit.fragmentFunction;
    descriptor.hasVertexDescriptor = true;
    descriptor.vertexDescriptor.attributes[0] = {MTLVertexFormatFloat4, 0, 0};
    descriptor.vertexDescriptor.layouts[0] = {16, MTLVertexStepFunctionPerVertex, 1};
    descriptor.label = "Final Blit";
    NSError error;
    blit.pipeline = m_Device->NewRenderPipelineStateWithDescriptor(descriptor, &error);
    if (blit.pipeline == nullptr)
    {
        char message[1024];
        std::snprintf(message, sizeof(message), "Metal: Error creating pipeline state: %s\n%s",
                      error.localizedDescription.c_str(), error.localizedFailureReason.c_str());
        ErrorString(message);
        return;
    }
    blit.pipelineFormat = target->PixelFormat();
}

void GfxDeviceMetal::DrawFinalBlit(FinalBlitMetal& blit, int32_t textureID)
{
    // A command buffer takes one encoder at a time, so the open pass has to end before the blit's
    // encoder begins.
    EndPass();
    EnsureCommandBuffer();
    // Without its pipeline the blit draws nothing.
    if (blit.target == nullptr || blit.pipeline == nullptr || m_CommandBuffer == nullptr)
        return;
    MTLRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = blit.target;
    // The quad covers the whole target, so its old contents need not be loaded.
    pass.colorAttachments[0].loadAction = MTLLoadActionDontCare;
    pass.colorAttachments[0].storeAction = MTLStoreActionStore;
    MTLRenderCommandEncoder* encoder = m_CommandBuffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetRenderPipelineState(blit.pipeline);
    encoder->SetCullMode(MTLCullModeNone);
    encoder->SetVertexBuffer(blit.vertices, 0, 0);
    encoder->SetFragmentTexture(TextureOf(textureID), 0);
    encoder->DrawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, blit.indices, 0);
    encoder->EndEncoding();
    // The blit set its pipeline on its own encoder; forgetting the cached one makes the next
    // DrawBuffers set its pipeline again.
    m_LastPipeline = nullptr;
}
