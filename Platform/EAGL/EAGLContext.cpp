/*
 * Runs OpenGL ES contexts without a window on one EGL display, and presents by copying a
 * renderbuffer into its layer when the layer wants the pixels. The display opens on first use;
 * creating a context then makes a root for a new share group, or joins the group given. Storage
 * taken from a layer is recorded under the renderbuffer's name, and a present looks up the bound
 * name there. The GL calls act on the thread's current context, so the object called must be that
 * context.
 */
#include "Platform/EAGL/EAGLContext.h"

#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/HeapRetention.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace
{
// Follows EGL's own per-thread state and owns nothing.
thread_local EAGLContext* t_Current = nullptr;

EGLDisplay OpenDisplay()
{
    RetainFreedHeapMemory();
    // The function belongs to an extension, so it is looked up at run time and may be absent.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        return EGL_NO_DISPLAY;
    // The bound API is per thread; threads that did not open the display rely on EGL's default,
    // which is OpenGL ES.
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
    // Initialized once, with other threads waiting meanwhile. A failure is kept as well, so the
    // display is not tried again.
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
        // Made without a config, since the context never has to match a window surface.
        const EGLContext root = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (root == EGL_NO_CONTEXT)
            return nullptr;
        // The group owns the root from here on, so the root is destroyed with it if the second
        // context is refused.
        sharegroup = std::make_shared<EAGLSharegroup>(root);
    }
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, sharegroup->Root(), attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<EAGLContext>(new EAGLContext(api, context, std::move(sharegroup)));
}

EAGLContext::~EAGLContext()
{
    // Keeps the thread's pointer from outliving the object. It sees the calling thread only, so a
    // context must be released on other threads before it is destroyed.
    if (t_Current == this)
        SetCurrentContext(nullptr);
    // Members are destroyed after this body, so the share group's root is still there when this
    // context goes.
    eglDestroyContext(Display(), m_Context);
}

bool EAGLContext::SetCurrentContext(EAGLContext* context)
{
    const EGLContext handle = context != nullptr ? context->m_Context : EGL_NO_CONTEXT;
    if (eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, handle) != EGL_TRUE)
        return false;
    // Recorded only once EGL has accepted, so that after a refusal the pointer still names the
    // context that is really current.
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
        // Zero-sized storage lets the pixels go, and erasing the entry makes later presents of
        // this renderbuffer return false.
        glRenderbufferStorage(target, GL_RGBA8, 0, 0);
        m_DrawableRenderbuffers.erase(renderbuffer);
        return true;
    }
    const GLsizei width = static_cast<GLsizei>(layer->PixelWidth());
    const GLsizei height = static_cast<GLsizei>(layer->PixelHeight());
    glRenderbufferStorage(target, GL_RGBA8, width, height);
    // The layer is not owned and must outlive the entry. The size is the one of this moment: a
    // layer resized later needs this call again.
    m_DrawableRenderbuffers[renderbuffer] = {layer, width, height};
    return true;
}

bool EAGLContext::PresentRenderbuffer(uint32_t)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    // With nothing bound the name is 0, which is never recorded, so the present returns false.
    const auto found = m_DrawableRenderbuffers.find(static_cast<uint32_t>(bound));
    if (found == m_DrawableRenderbuffers.end())
        return false;
    const Drawable& drawable = found->second;
    if (!drawable.layer->ReadsBackPresents())
    {
        // Submits the work without waiting for it; the read-back path needs no flush, as
        // glReadPixels waits for the drawing itself.
        glFlush();
        drawable.layer->PresentWithoutImage();
        return true;
    }

    // Read through a framebuffer of our own, leaving the caller's bindings as they were.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // Framebuffer names are not shared between contexts, even within a group, so each context
    // makes its own.
    if (m_ReadFramebuffer == 0)
        glGenFramebuffers(1, &m_ReadFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              static_cast<GLuint>(bound));
    uint8_t* pixels = drawable.layer->PresentedImageStorage(static_cast<uint32_t>(drawable.width),
                                                            static_cast<uint32_t>(drawable.height));
    // Four bytes a pixel make each row a multiple of GL's default pack alignment of 4, so no
    // padding is written and the image fills the buffer exactly: 8 x 6 pixels take 192 bytes.
    glReadPixels(0, 0, drawable.width, drawable.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Detached again, so that the framebuffer keeps no storage alive once the renderbuffer is deleted.
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return true;
}
