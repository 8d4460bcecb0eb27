#include "Platform/EAGL/EAGLContext.h"

#include "Platform/EAGL/CAEAGLLayer.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <vector>

namespace
{
thread_local EAGLContext* t_Current = nullptr;

EGLDisplay OpenDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        return EGL_NO_DISPLAY;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        return EGL_NO_DISPLAY;
    return display;
}
} // namespace

EAGLSharegroup::~EAGLSharegroup()
{
    eglDestroyContext(EAGLContext::Display(), m_Root);
}

EGLDisplay EAGLContext::Display()
{
    static const EGLDisplay display = OpenDisplay();
    return display;
}

EAGLContext::EAGLContext(int api, EGLContext context, std::shared_ptr<EAGLSharegroup> sharegroup)
    : m_Api(api), m_Context(context), m_Sharegroup(std::move(sharegroup))
{
}

std::unique_ptr<EAGLContext> EAGLContext::Create(int api, std::shared_ptr<EAGLSharegroup> sharegroup)
{
    if (api != 2 && api != 3)
        return nullptr;
    const EGLDisplay display = Display();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_NONE};
    if (!sharegroup)
    {
        const EGLContext root = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (root == EGL_NO_CONTEXT)
            return nullptr;
        sharegroup = std::make_shared<EAGLSharegroup>(root);
    }
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, sharegroup->Root(), attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    return std::unique_ptr<EAGLContext>(new EAGLContext(api, context, std::move(sharegroup)));
}

EAGLContext::~EAGLContext()
{
    if (t_Current == this)
        SetCurrentContext(nullptr);
    eglDestroyContext(Display(), m_Context);
}

bool EAGLContext::SetCurrentContext(EAGLContext* context)
{
    const EGLContext handle = context != nullptr ? context->m_Context : EGL_NO_CONTEXT;
    if (eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, handle) != EGL_TRUE)
        return false;
    t_Current = context;
    return true;
}

EAGLContext* EAGLContext::CurrentContext()
{
    return t_Current;
}

bool EAGLContext::RenderbufferStorageFromDrawable(uint32_t target, CAEAGLLayer* layer)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return false;
    const uint32_t renderbuffer = static_cast<uint32_t>(bound);
    if (layer == nullptr)
    {
        glRenderbufferStorage(target, GL_RGBA8, 0, 0);
        m_DrawableRenderbuffers.erase(renderbuffer);
        return true;
    }
    glRenderbufferStorage(target, GL_RGBA8, static_cast<GLsizei>(layer->PixelWidth()),
                          static_cast<GLsizei>(layer->PixelHeight()));
    m_DrawableRenderbuffers[renderbuffer] = layer;
    return true;
}

bool EAGLContext::PresentRenderbuffer(uint32_t target)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    const auto found = m_DrawableRenderbuffers.find(static_cast<uint32_t>(bound));
    if (found == m_DrawableRenderbuffers.end())
        return false;
    GLint width = 0;
    GLint height = 0;
    glGetRenderbufferParameteriv(target, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(target, GL_RENDERBUFFER_HEIGHT, &height);

    // Read through a framebuffer of our own, leaving the caller's bindings as they were.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    GLuint copy = 0;
    glGenFramebuffers(1, &copy);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              static_cast<GLuint>(bound));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glDeleteFramebuffers(1, &copy);

    found->second->StorePresentedImage(std::move(pixels), static_cast<uint32_t>(width),
                                       static_cast<uint32_t>(height));
    return true;
}
