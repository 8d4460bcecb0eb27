/*
 * Exercises contexts and layers on the real EGL display: sharing and lifetime within a group,
 * layer storage with both kinds of present, and the heap policy that opening the display brings. A
 * context is made current before the GL calls that need it and given up at the end, so the next
 * test starts without one. Nothing is mocked, so the tests need a working surfaceless display.
 */
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/EAGLContext.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

TEST(EAGLContext, ContextsOfBothApisShareObjectsWithinTheirGroup)
{
    // 1 and 4 lie just outside the accepted versions.
    EXPECT_EQ(EAGLContext::Create(1), nullptr);
    EXPECT_EQ(EAGLContext::Create(4), nullptr);

    std::unique_ptr<EAGLContext> first = EAGLContext::Create(2);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<EAGLContext> second = EAGLContext::Create(3, first->Sharegroup());
    ASSERT_NE(second, nullptr);
    // Made without a share group, so it starts its own and serves as the counterexample to
    // sharing.
    std::unique_ptr<EAGLContext> stranger = EAGLContext::Create(3);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(first->API(), 2);
    EXPECT_EQ(second->API(), 3);
    EXPECT_EQ(first->Sharegroup(), second->Sharegroup());
    EXPECT_NE(first->Sharegroup(), stranger->Sharegroup());

    ASSERT_TRUE(EAGLContext::SetCurrentContext(first.get()));
    EXPECT_EQ(EAGLContext::CurrentContext(), first.get());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // version text begins with these words.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).rfind("OpenGL ES", 0), 0u);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves the name; the texture exists, and glIsTexture answers true, once
    // it has been bound.
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The first context may go: the group stays for the second.
    first.reset();
    // The destroyed context was current, so its destructor has to clear the thread's pointer.
    EXPECT_EQ(EAGLContext::CurrentContext(), nullptr);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(second.get()));
    // The texture outlives the context that made it, because the group's root and the second
    // context still share it.
    EXPECT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(EAGLContext::SetCurrentContext(stranger.get()));
    // The stranger has made no texture, so this name means nothing in its group.
    EXPECT_FALSE(glIsTexture(texture));

    // The current context is per thread.
    std::thread([] { EXPECT_EQ(EAGLContext::CurrentContext(), nullptr); }).join();
    // Null is a valid argument and leaves the thread without a current context.
    EXPECT_TRUE(EAGLContext::SetCurrentContext(nullptr));
}

TEST(EAGLContext, DrawableStorageHasTheLayersPixelSizeAndPresentsReadBackOnlyWhenAsked)
{
    std::unique_ptr<EAGLContext> context = EAGLContext::Create(3);
    ASSERT_TRUE(context && EAGLContext::SetCurrentContext(context.get()));
    CAEAGLLayer layer;
    // 4 x 3 points at a scale of 2 give the 8 x 6 pixels expected below.
    layer.SetBounds({{0, 0}, {4, 3}});
    layer.SetContentsScale(2.0);

    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // A renderbuffer is bound, but no layer has given it storage yet.
    EXPECT_FALSE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    GLint width = 0, height = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    // The bottom row red, the rest green: the image keeps GL's row order.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, and GL counts rows from the bottom, so the second clear
    // colours row 0 only.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Nobody reads the pixels: the present reads nothing back.
    ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    // The present is counted even though it leaves no image.
    EXPECT_EQ(layer.PresentCount(), 1);
    EXPECT_TRUE(layer.PresentedImage().empty());

    layer.SetReadsBackPresents(true);
    ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(layer.PresentCount(), 2);
    ASSERT_EQ(layer.PresentedImage().size(), 8u * 6u * 4u);
    EXPECT_EQ(layer.PresentedWidth(), 8u);
    EXPECT_EQ(layer.PresentedHeight(), 6u);
    const uint8_t* bottom = layer.PresentedImage().data();
    // Row 5 is the last of six: 5 rows of 8 pixels of 4 bytes put its first pixel at byte 160.
    const uint8_t* top = bottom + 5 * 8 * 4;
    EXPECT_THAT(std::vector<uint8_t>(bottom, bottom + 4), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<uint8_t>(top, top + 4), ElementsAre(0, 255, 0, 255));
    // Binding GL_FRAMEBUFFER above set the read target too, so a present that left its own
    // framebuffer bound would show up here.
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);

    // The next read reuses the buffer: nothing is allocated or cleared for it.
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    // The same size fits the capacity already held, so the address is unchanged, which also keeps
    // the top pointer usable for the next check.
    EXPECT_EQ(layer.PresentedImage().data(), bottom);
    // The clear colour is still red and the scissor is off, so the top row has turned from green
    // to red.
    EXPECT_THAT(std::vector<uint8_t>(top, top + 4), ElementsAre(255, 0, 0, 255));

    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    EXPECT_EQ(width, 0);
    // The renderbuffer is still bound, but its entry went with the storage.
    EXPECT_FALSE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Released while the context still exists; the layer, declared later, is destroyed before it.
    EAGLContext::SetCurrentContext(nullptr);
}

TEST(EAGLContext, OnceTheDisplayIsOpenTheHeapKeepsWhatIsFreedAtItsTop)
{
    // The context is gone at the end of this statement, but the display stays open and the heap
    // policy with it.
    ASSERT_NE(EAGLContext::Create(3), nullptr);
    // A block several times the size Mesa's rasterizer takes and gives back within a draw.
    constexpr size_t kBlockSize = 4 << 20;
    const struct mallinfo2 before = mallinfo2();
    // The volatile pointer keeps the compiler from dropping the allocation together with its
    // release.
    auto* volatile block = static_cast<char*>(std::malloc(kBlockSize));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlockSize);
    const struct mallinfo2 taken = mallinfo2();
    // hblkhd counts bytes in separate mappings. 4 MiB is far above glibc's default threshold of
    // 128 KiB but below the 32 MiB set here, so the count must not move.
    EXPECT_EQ(taken.hblkhd, before.hblkhd) << "served from the heap, not from a mapping of its own";
    std::free(block);
    // arena is the size of the heap itself. The 4 MiB freed stay under the 64 MiB trim threshold,
    // so the heap must not shrink.
    EXPECT_EQ(mallinfo2().arena, taken.arena) << "the freed top of the heap is not given back";
}
