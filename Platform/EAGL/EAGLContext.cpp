#include "Platform/EAGL/EAGLContext.h"

#include <EGL/eglext.h>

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
