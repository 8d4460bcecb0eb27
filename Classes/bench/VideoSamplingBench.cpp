// VideoSamplingTakeFrame of 1920x1080 BGRA frames on GLES 3, beside a hand-written glTexImage2D of the same
// bytes into one texture.
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/EAGL/EAGLContext.h"

#include "support/VideoShellDouble.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <chrono>
#include <cstdio>

namespace
{
constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1080;
constexpr int kFrames = 200;

double MillisecondsPerFrame(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           kFrames;
}
} // namespace

int main()
{
    std::unique_ptr<EAGLContext> context = EAGLContext::Create(3);
    if (!context)
    {
        std::printf("no GLES 3 context\n");
        return 1;
    }
    EAGLContext::SetCurrentContext(context.get());
    VideoShellDouble shell;
    shell.glesContext = context.get();
    ScopedService<ShellBridge> installed(&shell);

    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = true;
    CMSampleBuffer* frames[2];
    for (int index = 0; index < 2; ++index)
    {
        CVPixelBuffer* pixels = nullptr;
        CVPixelBufferCreate(kWidth, kHeight, kCVPixelFormatType_32BGRA, attributes, &pixels);
        frames[index] = new CMSampleBuffer(pixels, CMTimeMake(index, 30));
        pixels->Release();
    }

    CMVideoSampling sampling;
    VideoSamplingStart(&sampling);
    uint64_t width = 0, height = 0;
    VideoSamplingTakeFrame(&sampling, frames[0], &width, &height);
    glFinish();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame)
        VideoSamplingTakeFrame(&sampling, frames[frame % 2], &width, &height);
    glFinish();
    const double sampled = MillisecondsPerFrame(start);
    VideoSamplingStop(&sampling);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame)
    {
        const CVPixelBuffer* pixels = CMSampleBufferGetImageBuffer(frames[frame % 2]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kWidth, kHeight, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     pixels->BaseAddress());
    }
    glFinish();
    const double byHand = MillisecondsPerFrame(start);
    glDeleteTextures(1, &texture);

    std::printf(
        "VideoSamplingTakeFrame: %.2f ms a frame, glTexImage2D by hand: %.2f ms a frame, ratio %.2f\n",
        sampled, byHand, sampled / byHand);
    frames[0]->Release();
    frames[1]->Release();
    EAGLContext::SetCurrentContext(nullptr);
    return 0;
}
