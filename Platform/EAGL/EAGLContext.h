#pragma once
#include <EGL/egl.h>

#include <map>
#include <memory>

class CAEAGLLayer;

// The objects of contexts in one share group see each other's textures, buffers and renderbuffers. The
// group keeps a context of its own that every member shares with, so members may go in any order.
class EAGLSharegroup
{
public:
    explicit EAGLSharegroup(EGLContext root) : m_Root(root) {}
    ~EAGLSharegroup();
    EAGLSharegroup(const EAGLSharegroup&) = delete;
    EAGLSharegroup& operator=(const EAGLSharegroup&) = delete;

    EGLContext Root() const { return m_Root; }

private:
    EGLContext m_Root;
};

// An OpenGL ES context of API 2 or 3 over Mesa's EGL, headless: every context lives on one surfaceless
// EGL display and renders into framebuffer objects only (no window surface; a present reads the pixels
// back when its layer asks for them). A context made without a share group starts a new one; the group
// lives while any of its contexts does. The current context is per thread.
class EAGLContext
{
public:
    // initWithAPI:sharegroup: ; null for an API other than 2 or 3 or when EGL refuses the context.
    static std::unique_ptr<EAGLContext> Create(int api, std::shared_ptr<EAGLSharegroup> sharegroup = nullptr);
    ~EAGLContext();

    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    int API() const { return m_Api; }
    const std::shared_ptr<EAGLSharegroup>& Sharegroup() const { return m_Sharegroup; }
    EGLContext Handle() const { return m_Context; }

    // renderbufferStorage:fromDrawable: on the renderbuffer bound to target (GL_RENDERBUFFER): storage of
    // the layer's pixel size in RGBA8; with no layer the storage is freed and the renderbuffer detached.
    // This context must be current.
    bool RenderbufferStorageFromDrawable(uint32_t target, CAEAGLLayer* layer);
    // presentRenderbuffer: submits the GL work so far and, when the layer reads back its presents, reads the
    // bound renderbuffer into the layer's presented image; false when the bound renderbuffer has no layer's
    // storage.
    bool PresentRenderbuffer(uint32_t target);

    // setCurrentContext: ; false when EGL refuses (the previous context stays current).
    static bool SetCurrentContext(EAGLContext* context);
    static EAGLContext* CurrentContext();

    // The process's surfaceless EGL display (EGL_NO_DISPLAY when Mesa offers none).
    static EGLDisplay Display();

private:
    EAGLContext(int api, EGLContext context, std::shared_ptr<EAGLSharegroup> sharegroup);

    int m_Api;
    EGLContext m_Context;
    std::shared_ptr<EAGLSharegroup> m_Sharegroup;
    struct Drawable
    {
        CAEAGLLayer* layer;
        int32_t width;
        int32_t height;
    };
    // Renderbuffers holding a layer's storage.
    std::map<uint32_t, Drawable> m_DrawableRenderbuffers;
    // The framebuffer presents read through, made on the first read-back (deleted with the context).
    uint32_t m_ReadFramebuffer = 0;
};
