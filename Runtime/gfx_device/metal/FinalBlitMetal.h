#pragma once
#include "Platform/Metal/MTLTexture.h"

class MTLBuffer;
class MTLFunction;
class MTLRenderPipelineState;

// What the final blit of the rendered image into the drawable keeps for the process: the blit shader's two
// functions, its quad's vertex and index buffers, the pipeline and the pixel format it was made for. The
// shell's bridge owns one and releases it at exit.
struct FinalBlitMetal
{
    FinalBlitMetal() = default;
    ~FinalBlitMetal();
    FinalBlitMetal(const FinalBlitMetal&) = delete;
    FinalBlitMetal& operator=(const FinalBlitMetal&) = delete;

    MTLFunction* vertexFunction = nullptr;
    MTLFunction* fragmentFunction = nullptr;
    MTLBuffer* vertices = nullptr;
    MTLBuffer* indices = nullptr;
    MTLRenderPipelineState* pipeline = nullptr;
    MTLPixelFormat pipelineFormat = MTLPixelFormatInvalid;
    MTLTexture* target = nullptr;
};

// The blit shader's source: "vprog" passes (x, y) and (u, v) of its Float4 input on, "fshader" samples
// texture 0 with a clamped linear sampler.
extern const char* const kFinalBlitShaderSource;
