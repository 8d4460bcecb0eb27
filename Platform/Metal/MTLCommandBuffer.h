#pragma once
#include "Platform/Foundation/ReferenceCounted.h"
#include "Platform/Metal/MTLRenderPass.h"
#include "Platform/Metal/MTLTexture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Command buffers and encoders of the Metal layer. Every encoded call is recorded, in order, as one line of
// the buffer's call list ("render.setViewport 0 70 50 20 0 1"); what needs no rasteriser is also executed
// when the buffer is committed, in encoding order: the Clear loads of a pass's attachments, the multisample
// resolves at its end, blit copies and mip generation (formats of 1 or 4 bytes a pixel). Draws are recorded
// only. Completion handlers run at the commit, or, after MTLSetCompletesAtCommit(false), when the test
// completes the buffer or a caller waits for it.

class CAMetalDrawable;
class MTLBuffer;
class MTLCommandBuffer;
class MTLDepthStencilState;
class MTLRenderPipelineState;
class MTLSamplerState;

enum MTLCullMode : uint32_t
{
    MTLCullModeNone = 0,
    MTLCullModeFront = 1,
    MTLCullModeBack = 2,
};

enum MTLWinding : uint32_t
{
    MTLWindingClockwise = 0,
    MTLWindingCounterClockwise = 1,
};

enum MTLTriangleFillMode : uint32_t
{
    MTLTriangleFillModeFill = 0,
    MTLTriangleFillModeLines = 1,
};

enum MTLPrimitiveType : uint32_t
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine = 1,
    MTLPrimitiveTypeLineStrip = 2,
    MTLPrimitiveTypeTriangle = 3,
    MTLPrimitiveTypeTriangleStrip = 4,
};

enum MTLIndexType : uint32_t
{
    MTLIndexTypeUInt16 = 0,
    MTLIndexTypeUInt32 = 1,
};

struct MTLViewport
{
    double originX = 0.0;
    double originY = 0.0;
    double width = 0.0;
    double height = 0.0;
    double znear = 0.0;
    double zfar = 1.0;
};

struct MTLScissorRect
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The part every encoder shares: the buffer it records into and whether it has ended.
class MTLCommandEncoder
{
public:
    MTLCommandEncoder(MTLCommandBuffer& buffer, const char* kind) : m_Buffer(buffer), m_Kind(kind) {}
    virtual ~MTLCommandEncoder() = default;
    MTLCommandEncoder(const MTLCommandEncoder&) = delete;
    MTLCommandEncoder& operator=(const MTLCommandEncoder&) = delete;

    virtual void EndEncoding();
    bool HasEnded() const { return m_Ended; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

protected:
    // Records "<kind>.<call>" in the buffer's list.
    void Record(const std::string& call);
    MTLCommandBuffer& Buffer() { return m_Buffer; }

private:
    MTLCommandBuffer& m_Buffer;
    const char* m_Kind;
    std::string m_Label;
    bool m_Ended = false;
};

class MTLRenderCommandEncoder : public MTLCommandEncoder
{
public:
    MTLRenderCommandEncoder(MTLCommandBuffer& buffer, const MTLRenderPassDescriptor& descriptor);
    ~MTLRenderCommandEncoder() override;

    const MTLRenderPassDescriptor& PassDescriptor() const { return m_Descriptor; }
    void SetViewport(const MTLViewport& viewport);
    void SetScissorRect(const MTLScissorRect& rect);
    void SetRenderPipelineState(MTLRenderPipelineState* state);
    void SetDepthStencilState(MTLDepthStencilState* state);
    void SetStencilReferenceValue(uint32_t value);
    void SetCullMode(MTLCullMode mode);
    void SetFrontFacingWinding(MTLWinding winding);
    void SetDepthBias(float bias, float slopeScale, float clamp);
    void SetTriangleFillMode(MTLTriangleFillMode mode);
    void SetVertexBuffer(MTLBuffer* buffer, size_t offset, uint32_t index);
    void SetFragmentBuffer(MTLBuffer* buffer, size_t offset, uint32_t index);
    void SetVertexTexture(MTLTexture* texture, uint32_t index);
    void SetFragmentTexture(MTLTexture* texture, uint32_t index);
    void SetVertexSamplerState(MTLSamplerState* sampler, uint32_t index);
    void SetFragmentSamplerState(MTLSamplerState* sampler, uint32_t index);
    // Draws are recorded only.
    void DrawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount);
    void DrawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount, MTLIndexType indexType,
                               MTLBuffer* indexBuffer, size_t indexBufferOffset);
    const MTLViewport& Viewport() const { return m_Viewport; }
    const MTLScissorRect& ScissorRect() const { return m_Scissor; }
    // Queues the resolves of the attachments that store with MultisampleResolve.
    void EndEncoding() override;

private:
    MTLRenderPassDescriptor m_Descriptor;
    MTLViewport m_Viewport;
    MTLScissorRect m_Scissor;
};

class MTLBlitCommandEncoder : public MTLCommandEncoder
{
public:
    explicit MTLBlitCommandEncoder(MTLCommandBuffer& buffer) : MTLCommandEncoder(buffer, "blit") {}

    void GenerateMipmapsForTexture(MTLTexture* texture);
    void CopyFromTexture(MTLTexture* source, uint32_t sourceSlice, uint32_t sourceLevel,
                         const MTLOrigin& sourceOrigin, const MTLSize& sourceSize, MTLTexture* destination,
                         uint32_t destinationSlice, uint32_t destinationLevel,
                         const MTLOrigin& destinationOrigin);
};

enum MTLCommandBufferStatus : uint32_t
{
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusCompleted = 4,
};

class MTLCommandBuffer : public ReferenceCounted
{
public:
    MTLCommandBuffer() = default;
    ~MTLCommandBuffer() override;

    // Encoders belong to the buffer and live as long as it does.
    MTLRenderCommandEncoder* RenderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& descriptor);
    MTLBlitCommandEncoder* BlitCommandEncoder();
    // Keeps the drawable (retained) to be presented when the buffer is committed.
    void PresentDrawable(CAMetalDrawable* drawable);
    void AddCompletedHandler(std::function<void(MTLCommandBuffer*)> handler);
    // Executes the queued work in order, then completes at once unless completion is left to the test.
    void Commit();
    // Completes a committed buffer that has not completed yet.
    void WaitUntilCompleted();
    // Tests: the GPU finished this committed buffer; its completion handlers run.
    void Complete();

    bool IsCommitted() const { return m_Status != MTLCommandBufferStatusNotEnqueued; }
    MTLCommandBufferStatus Status() const { return m_Status; }
    const std::vector<CAMetalDrawable*>& PresentedDrawables() const { return m_Presented; }
    // Every call encoded into the buffer, in order.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Tests: sees every committed buffer when its work has run, before its completion handlers.
    static void SetCommitObserver(std::function<void(const MTLCommandBuffer&)> observer);

    // The encoders' side: a call line, and work run at the commit.
    void RecordCall(std::string call) { m_Calls.push_back(std::move(call)); }
    void QueueWork(std::function<void()> work) { m_Work.push_back(std::move(work)); }

private:
    std::vector<std::unique_ptr<MTLCommandEncoder>> m_Encoders;
    std::vector<CAMetalDrawable*> m_Presented;
    std::vector<std::function<void(MTLCommandBuffer*)>> m_CompletedHandlers;
    std::vector<std::function<void()>> m_Work;
    std::vector<std::string> m_Calls;
    std::string m_Label;
    MTLCommandBufferStatus m_Status = MTLCommandBufferStatusNotEnqueued;
};

// Whether committed buffers complete at once (the default) or wait for Complete or WaitUntilCompleted.
void MTLSetCompletesAtCommit(bool atCommit);

// The text a texture has in call lines: its label, else "texture".
std::string MTLTextureName(const MTLTexture* texture);
