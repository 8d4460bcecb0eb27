/*
 * Follows video frames from a sample buffer into a texture of the current graphics API and checks
 * when the texture cache replaces, flushes and frees them. A sampling is started, takes frames one
 * by one and is stopped; between frames it holds on to the latest pixels and their texture. The
 * shell double supplies the GL context, the Metal device and the API choice, so a test steers the
 * path by changing the double before it starts the sampling. Cache statistics and live counts
 * reveal what the returned handles cannot.
 */
#include "Classes/Video/VideoTextureCache.h"

#include "Classes/ShellAssertion.h"

#include "Platform/CoreVideo/CVMetalTextureCache.h"
#include "Platform/CoreVideo/CVOpenGLESTextureCache.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Metal/Metal.h"
#include "support/VideoShellDouble.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Prepares both APIs at once. GLES is used unless a test sets shell.api to 4, which selects Metal
// here.
class VideoSamplingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        context = EAGLContext::Create(3);
        ASSERT_NE(context, nullptr);
        EAGLContext::SetCurrentContext(context.get());
        shell.glesContext = context.get();
        shell.metalDevice = &device;
    }
    void TearDown() override { EAGLContext::SetCurrentContext(nullptr); }

    // A frame whose first pixel is the given BGRA colour.
    CMSampleBuffer* Frame(uint32_t width, uint32_t height, int64_t time, uint8_t blue = 0, uint8_t red = 0)
    {
        CVPixelBufferAttributes attributes;
        // The buffer must suit the API that will sample it, so shell.api has to be set before a
        // frame is made.
        attributes.openGLESCompatible = shell.api != 4;
        attributes.metalCompatible = shell.api == 4;
        CVPixelBuffer* pixels = nullptr;
        EXPECT_EQ(CVPixelBufferCreate(width, height, kCVPixelFormatType_32BGRA, attributes, &pixels), 0);
        // In BGRA order byte 0 is blue, 2 is red and 3 is alpha, which is 255 for an opaque pixel.
        pixels->BaseAddress()[0] = blue;
        pixels->BaseAddress()[2] = red;
        pixels->BaseAddress()[3] = 255;
        CMSampleBuffer* sample = new CMSampleBuffer(pixels, CMTimeMake(time, 30));
        // Gives up the creating reference, so the pixels live on through the sample. The caller
        // owns the returned sample and must release it.
        pixels->Release();
        return sample;
    }

    std::unique_ptr<EAGLContext> context;
    MTLDevice device;
    VideoShellDouble shell;
    ScopedService<ShellBridge> installed{&shell};
};

// The first pixel of a GL texture, as RGBA.
std::vector<uint8_t> FirstPixel(GLuint texture)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> pixel(4);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixel;
}
} // namespace

TEST_F(VideoSamplingTest, EachFrameReplacesTheLastAndTheCacheIsFlushedOnce)
{
    CMVideoSampling sampling;
    VideoSamplingStart(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    auto* cache = static_cast<CVOpenGLESTextureCache*>(sampling.cvTextureCache);

    // Blue 200 and red 10 are unequal on purpose: if the channels were swapped, the pixel read
    // back below would begin with 200 instead of 10.
    CMSampleBuffer* first = Frame(8, 4, 1, 200, 10);
    uint64_t width = 0, height = 0;
    const intptr_t firstHandle = VideoSamplingTakeFrame(&sampling, first, &width, &height);
    EXPECT_NE(firstHandle, 0);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 4u);
    // The first frame has no predecessor to let go of, so nothing is flushed yet. The later counts
    // are 1 after the second frame and 2 after the third.
    EXPECT_EQ(cache->Statistics().flushes, 0);
    // BGRA pixels arrive as RGBA colour.
    EXPECT_EQ(FirstPixel(static_cast<GLuint>(firstHandle)), (std::vector<uint8_t>{10, 0, 200, 255}));
    // The filter and wrap mode must be set on the texture itself: the GL default for the smaller
    // size expects mipmaps, which a video frame does not have.
    GLint filter = 0, wrap = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(firstHandle));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);

    // Another size than before, so the first texture cannot be reused.
    CMSampleBuffer* second = Frame(16, 2, 2);
    const intptr_t secondHandle = VideoSamplingTakeFrame(&sampling, second, &width, &height);
    EXPECT_NE(secondHandle, 0);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(VideoSamplingLastTexture(&sampling), secondHandle);
    EXPECT_EQ(cache->Statistics().flushes, 1);
    // The first texture was gone before the second was made.
    EXPECT_EQ(cache->Statistics().texturesLivePeak, 1);
    // The sampling keeps the latest frame's pixels alive.
    EXPECT_EQ(sampling.cvImageBuffer, CMSampleBufferGetImageBuffer(second));

    // A later frame of the same size is uploaded into the texture the cache kept.
    CMSampleBuffer* third = Frame(16, 2, 3, 0, 77);
    // An equal handle alone could also mean a stale picture, so the red value 77 is read back to
    // prove that the new pixels arrived.
    EXPECT_EQ(VideoSamplingTakeFrame(&sampling, third, &width, &height), secondHandle);
    EXPECT_EQ(FirstPixel(static_cast<GLuint>(secondHandle)), (std::vector<uint8_t>{77, 0, 0, 255}));
    EXPECT_EQ(cache->Statistics().flushes, 2);
    EXPECT_EQ(cache->Statistics().texturesLivePeak, 1);
    third->Release();

    // The test gives up its own references before the stop, which then has to release what the
    // sampling still holds.
    first->Release();
    second->Release();
    VideoSamplingStop(&sampling);
    EXPECT_EQ(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.cvTextureCacheTexture, nullptr);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
    EXPECT_EQ(VideoSamplingLastTexture(&sampling), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VideoSamplingTest, WithoutACacheEveryFrameGivesZero)
{
    // Taken away before the start, so creating the cache fails and the sampling goes on without
    // one.
    shell.glesContext = nullptr;
    CMVideoSampling sampling;
    testing::internal::CaptureStdout();
    VideoSamplingStart(&sampling);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error at CVOpenGLESTextureCacheCreate: -6661"),
              std::string::npos);
    // Two frames show that a failed one leaves nothing behind that would upset the next. The size
    // is still reported although the handle is 0.
    for (int64_t time = 1; time <= 2; ++time)
    {
        CMSampleBuffer* frame = Frame(4, 4, time);
        uint64_t width = 0, height = 0;
        EXPECT_EQ(VideoSamplingTakeFrame(&sampling, frame, &width, &height), 0);
        EXPECT_EQ(width, 4u);
        frame->Release();
    }
    VideoSamplingStop(&sampling);
}

TEST_F(VideoSamplingTest, MetalMakesTexturesOfTheDeviceWithoutGLCalls)
{
    // Comes before both the start and the frame, which have to agree on the API.
    shell.api = 4;
    GLuint bound = 0;
    glGenTextures(1, &bound);
    // The bound texture serves as a marker: had the Metal path bound a GL texture of its own, the
    // query below would return another name.
    glBindTexture(GL_TEXTURE_2D, bound);
    const int texturesBefore = MTLTexture::LiveCount();

    CMVideoSampling sampling;
    VideoSamplingStart(&sampling);
    CMSampleBuffer* frame = Frame(8, 8, 1);
    uint64_t width = 0, height = 0;
    const intptr_t handle = VideoSamplingTakeFrame(&sampling, frame, &width, &height);
    ASSERT_NE(handle, 0);
    // For Metal, the handle is the address of the texture object, not a GL name.
    EXPECT_EQ(reinterpret_cast<MTLTexture*>(handle)->Descriptor().width, 8u);
    EXPECT_EQ(MTLTexture::LiveCount(), texturesBefore + 1);
    GLint stillBound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &stillBound);
    EXPECT_EQ(static_cast<GLuint>(stillBound), bound);

    // Releasing the frame first leaves the sampling as the holder of the texture, so the count
    // after the stop shows that it let go.
    frame->Release();
    VideoSamplingStop(&sampling);
    EXPECT_EQ(MTLTexture::LiveCount(), texturesBefore);
    glDeleteTextures(1, &bound);
}

TEST_F(VideoSamplingTest, HandlesAskedOfTheWrongApiFailTheAssertion)
{
    CMVideoSampling sampling;
    VideoSamplingStart(&sampling);
    CMSampleBuffer* frame = Frame(2, 2, 1);
    uint64_t width = 0, height = 0;
    VideoSamplingTakeFrame(&sampling, frame, &width, &height);
    // The sampling was started for GLES, so its texture is not a Metal one. The request must throw
    // instead of returning a pointer of the wrong type.
    EXPECT_THROW(GetMetalTextureFromCVTextureCache(sampling.cvTextureCacheTexture), ShellException);
    frame->Release();
    VideoSamplingStop(&sampling);
}
