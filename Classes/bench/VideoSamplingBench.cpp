// VideoSamplingTakeFrame of 1920x1080 BGRA frames on GLES 3, beside a hand-written glTexImage2D of the same
// bytes into one texture.
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include "support/VideoShellDouble.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1080;
// Both sides run this many frames per timing, and MillisecondsPerFrame divides by it, so a loop of
// another length would give wrong figures.
constexpr int kFrames = 200;

// Divides the wall time since start by kFrames, so it must be called after a whole loop: 500 ms
// elapsed gives 500 / 200 = 2.5 ms a frame.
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
    // The GL calls below, from glGenTextures on, act on the current context, so this comes before
    // them.
    EAGLContext::SetCurrentContext(context.get());
    VideoShellDouble shell;
    shell.glesContext = context.get();
    // Declared after the shell it points to, so it is destroyed first and the installed pointer
    // does not outlive the double.
    ScopedService<ShellBridge> installed(&shell);

    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = true;
    // Two frames are used in turn, so neither side is handed the same buffer twice running within
    // a round.
    CMSampleBuffer* frames[2];
    for (int index = 0; index < 2; ++index)
    {
        CVPixelBuffer* pixels = nullptr;
        CVPixelBufferCreate(kWidth, kHeight, kCVPixelFormatType_32BGRA, attributes, &pixels);
        frames[index] = new CMSampleBuffer(pixels, CMTimeMake(index, 30));
        // Drops the reference from the create call. The sample buffer keeps the pixels alive, and
        // both sides reach them through it later.
        pixels->Release();
    }

    CMVideoSampling sampling;
    VideoSamplingStart(&sampling);
    uint64_t width = 0, height = 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The sides alternate, 5 rounds of 200 frames each, each round starting with the other side.
    const std::vector<std::vector<double>> times = bench_figures::Alternate(
        5, {[&]
            {
                const auto start = std::chrono::steady_clock::now();
                for (int frame = 0; frame < kFrames; ++frame)
                    VideoSamplingTakeFrame(&sampling, frames[frame % 2], &width, &height);
                // GL calls may return before their work is done. Waiting here, as the other side
                // does, puts the queued work inside the measured time.
                glFinish();
                return MillisecondsPerFrame(start);
            },
            [&]
            {
                // Bound again at each round, before the clock starts, so the upload reaches this
                // texture whatever the other side left bound.
                glBindTexture(GL_TEXTURE_2D, texture);
                const auto start = std::chrono::steady_clock::now();
                for (int frame = 0; frame < kFrames; ++frame)
                {
                    const CVPixelBuffer* pixels = CMSampleBufferGetImageBuffer(frames[frame % 2]);
                    // Specifies the whole level again each frame: 1920 x 4 = 7680 bytes a row,
                    // times 1080 rows, is 8,294,400 bytes read from the base address.
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kWidth, kHeight, 0, GL_BGRA_EXT,
                                 GL_UNSIGNED_BYTE, pixels->BaseAddress());
                }
                glFinish();
                return MillisecondsPerFrame(start);
            }});
    // Sampling stops and the texture is deleted while the context is still current, and before the
    // frames are released.
    VideoSamplingStop(&sampling);
    glDeleteTextures(1, &texture);

    // The results keep the order of the two lambdas above: index 0 is the sampling side, index 1
    // the upload by hand.
    const bench_figures::Spread sampled = bench_figures::SpreadOf(times[0]);
    const bench_figures::Spread byHand = bench_figures::SpreadOf(times[1]);
    std::printf("VideoSamplingTakeFrame: %.2f ms a frame [%.2f-%.2f], glTexImage2D by hand: %.2f ms a frame "
                "[%.2f-%.2f]\n",
                sampled.median, sampled.lowest, sampled.highest, byHand.median, byHand.lowest,
                byHand.highest);
    // No target is set; the ratio is printed as a figure.
    bench_figures::PrintUntargetedFigure("VideoSamplingTakeFrame / glTexImage2D by hand",
                                         bench_figures::RatioOfMedians(times[0], times[1]), "x");
    frames[0]->Release();
    frames[1]->Release();
    // The context object is freed when main returns, so it stops being current first.
    EAGLContext::SetCurrentContext(nullptr);
    return 0;
}
