#include "Platform/EAGL/EAGLContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(EAGLContext, ContextsOfBothApisShareObjectsWithinTheirGroup)
{
    EXPECT_EQ(EAGLContext::Create(1), nullptr);
    EXPECT_EQ(EAGLContext::Create(4), nullptr);

    std::unique_ptr<EAGLContext> first = EAGLContext::Create(2);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<EAGLContext> second = EAGLContext::Create(3, first->Sharegroup());
    ASSERT_NE(second, nullptr);
    std::unique_ptr<EAGLContext> stranger = EAGLContext::Create(3);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(first->API(), 2);
    EXPECT_EQ(second->API(), 3);
    EXPECT_EQ(first->Sharegroup(), second->Sharegroup());
    EXPECT_NE(first->Sharegroup(), stranger->Sharegroup());

    ASSERT_TRUE(EAGLContext::SetCurrentContext(first.get()));
    EXPECT_EQ(EAGLContext::CurrentContext(), first.get());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).rfind("OpenGL ES", 0), 0u);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The first context may go: the group stays for the second.
    first.reset();
    EXPECT_EQ(EAGLContext::CurrentContext(), nullptr);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(second.get()));
    EXPECT_TRUE(glIsTexture(texture));
    ASSERT_TRUE(EAGLContext::SetCurrentContext(stranger.get()));
    EXPECT_FALSE(glIsTexture(texture));

    // The current context is per thread.
    std::thread([] { EXPECT_EQ(EAGLContext::CurrentContext(), nullptr); }).join();
    EXPECT_TRUE(EAGLContext::SetCurrentContext(nullptr));
}
