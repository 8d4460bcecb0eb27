#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"

#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include <dlfcn.h>
#include <mutex>
#include <string>

namespace
{
void* ProgramHandle()
{
    static std::once_flag once;
    static void* handle = nullptr;
    std::call_once(once, [] { handle = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL); });
    return handle;
}

template <typename Entry> void Lookup(Entry& entry, const char* name)
{
    entry = reinterpret_cast<Entry>(LookupGLEntryPoint(name));
}

// Stores the alternative only while the entry is empty, and only a resolved one.
template <typename Entry> void FillIfEmpty(Entry& entry, const char* name)
{
    if (entry != nullptr)
        return;
    if (void* address = LookupGLEntryPoint(name))
        entry = reinterpret_cast<Entry>(address);
}

template <typename Entry> void FillIfEmptyWithSuffix(Entry& entry, const char* name, const char* suffix)
{
    FillIfEmpty(entry, (std::string(name) + suffix).c_str());
}

} // namespace

void* LookupGLEntryPoint(const char* name)
{
    void* handle = ProgramHandle();
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

void LoadEntryPointsGLES(EntryPointsGLES& e, CallLayerGLES& callLayer, int32_t apiLevel)
{
    // Every name of the list, in order; the extension-only entries resolve only when the library exports
    // them under that name.
#define OXLEN_GLES_ENTRY(name, type) Lookup(e.name, #name);
#include "Runtime/gfx_device/opengles/EntryPointListGLES.h"
#undef OXLEN_GLES_ENTRY
    // The extension-only entries are filled below under their conditions, not by the plain lookup.
    e.glFramebufferTexture2DMultisampleEXT = nullptr;
    e.glResolveMultisampleFramebufferAPPLE = nullptr;
    e.glAlphaFuncQCOM = nullptr;
    e.glPushGroupMarkerEXT = nullptr;
    e.glPopGroupMarkerEXT = nullptr;
    e.glLabelObjectEXT = nullptr;
    e.glGetObjectLabelEXT = nullptr;
    e.glMapBufferOES = nullptr;
    e.glBlendBarrier = nullptr;
    e.glDebugMessageControl = nullptr;
    e.glDebugMessageCallback = nullptr;
    e.glDebugMessageInsert = nullptr;
    e.glObjectLabel = nullptr;
    e.glGetObjectLabel = nullptr;
    e.glPushDebugGroup = nullptr;
    e.glPopDebugGroup = nullptr;

    FillIfEmpty(e.glPatchParameteri, "glPatchParameteriOES");
    FillIfEmpty(e.glPatchParameteri, "glPatchParameteriEXT");
    FillIfEmpty(e.glPatchParameterfv, "glPatchParameterfvOES");
    FillIfEmpty(e.glPatchParameterfv, "glPatchParameterfvEXT");

    // Direct-state-access texture and buffer entries from their EXT names.
#define OXLEN_FILL_EXT(name) FillIfEmptyWithSuffix(e.name, #name, "EXT")
    OXLEN_FILL_EXT(glTextureStorage1D);
    OXLEN_FILL_EXT(glTextureStorage2D);
    OXLEN_FILL_EXT(glTextureStorage2DMultisample);
    OXLEN_FILL_EXT(glTextureStorage3D);
    OXLEN_FILL_EXT(glTextureStorage3DMultisample);
    OXLEN_FILL_EXT(glTextureSubImage1D);
    OXLEN_FILL_EXT(glTextureSubImage2D);
    OXLEN_FILL_EXT(glTextureSubImage3D);
    OXLEN_FILL_EXT(glTextureBuffer);
    OXLEN_FILL_EXT(glTextureBufferRange);
    OXLEN_FILL_EXT(glTextureParameteri);
    FillIfEmpty(e.glTextureParameteriiv, "glTextureParameteriiEXT");
    FillIfEmpty(e.glTextureParameteriuiv, "glTextureParameteriuiEXT");
    OXLEN_FILL_EXT(glTextureParameterf);
    OXLEN_FILL_EXT(glTextureParameterfv);
    OXLEN_FILL_EXT(glTextureParameteriv);
    OXLEN_FILL_EXT(glCompressedTextureSubImage1D);
    OXLEN_FILL_EXT(glCompressedTextureSubImage2D);
    OXLEN_FILL_EXT(glCompressedTextureSubImage3D);
    OXLEN_FILL_EXT(glCopyTextureSubImage1D);
    OXLEN_FILL_EXT(glCopyTextureSubImage2D);
    OXLEN_FILL_EXT(glCopyTextureSubImage3D);
    OXLEN_FILL_EXT(glGenerateTextureMipmap);
    OXLEN_FILL_EXT(glGetCompressedTextureImage);
    OXLEN_FILL_EXT(glGetTextureImage);
    OXLEN_FILL_EXT(glGetTextureLevelParameterfv);
    OXLEN_FILL_EXT(glGetTextureLevelParameteriv);
    OXLEN_FILL_EXT(glGetTextureLevelParameteriiv);
    OXLEN_FILL_EXT(glGetTextureLevelParameteriuiv);
    OXLEN_FILL_EXT(glGetTextureParameterfv);
    OXLEN_FILL_EXT(glGetTextureParameteriv);
    OXLEN_FILL_EXT(glNamedBufferData);
    OXLEN_FILL_EXT(glNamedBufferSubData);
    OXLEN_FILL_EXT(glFlushMappedNamedBufferRange);
    OXLEN_FILL_EXT(glMapNamedBufferRange);
    OXLEN_FILL_EXT(glUnmapNamedBuffer);
    OXLEN_FILL_EXT(glCheckNamedFramebufferStatus);
    OXLEN_FILL_EXT(glGetNamedFramebufferParameteriv);
    OXLEN_FILL_EXT(glGetNamedFramebufferAttachmentParameteriv);
    OXLEN_FILL_EXT(glNamedRenderbufferStorage);
    OXLEN_FILL_EXT(glNamedRenderbufferStorageMultisample);
#undef OXLEN_FILL_EXT

    // Multisample rendering: the EXT renderbuffer storage replaces the core entry whenever it resolves.
    if (void* storage = LookupGLEntryPoint("glRenderbufferStorageMultisampleEXT"))
        e.glRenderbufferStorageMultisample =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(storage);
    FillIfEmpty(e.glFramebufferTexture2DMultisampleEXT, "glFramebufferTexture2DMultisampleEXT");
    FillIfEmpty(e.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleIMG");
    FillIfEmpty(e.glFramebufferTexture2DMultisampleEXT, "glFramebufferTexture2DMultisampleIMG");
    FillIfEmpty(e.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
    FillIfEmpty(e.glResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    FillIfEmpty(e.glRenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV");
    FillIfEmpty(e.glAlphaFuncQCOM, "glAlphaFuncQCOM");

    // Debug output.
    if (IsES(apiLevel))
    {
        FillIfEmpty(e.glDebugMessageControl, "glDebugMessageControlKHR");
        FillIfEmpty(e.glDebugMessageCallback, "glDebugMessageCallbackKHR");
        FillIfEmpty(e.glDebugMessageInsert, "glDebugMessageInsertKHR");
        FillIfEmpty(e.glObjectLabel, "glObjectLabelKHR");
        FillIfEmpty(e.glGetObjectLabel, "glGetObjectLabelKHR");
        FillIfEmpty(e.glPushDebugGroup, "glPushDebugGroupKHR");
        FillIfEmpty(e.glPopDebugGroup, "glPopDebugGroupKHR");
    }
    else if (IsDesktop(apiLevel))
    {
        FillIfEmpty(e.glDebugMessageControl, "glDebugMessageControl");
        FillIfEmpty(e.glDebugMessageCallback, "glDebugMessageCallback");
        FillIfEmpty(e.glDebugMessageInsert, "glDebugMessageInsert");
        FillIfEmpty(e.glObjectLabel, "glObjectLabel");
        FillIfEmpty(e.glGetObjectLabel, "glGetObjectLabel");
        FillIfEmpty(e.glPushDebugGroup, "glPushDebugGroup");
        FillIfEmpty(e.glPopDebugGroup, "glPopDebugGroup");
    }
    FillIfEmpty(e.glDebugMessageControl, "glDebugMessageControlARB");
    FillIfEmpty(e.glDebugMessageCallback, "glDebugMessageCallbackARB");
    FillIfEmpty(e.glDebugMessageInsert, "glDebugMessageInsertARB");

    // Older marker, label and query extensions.
    FillIfEmpty(e.glPushGroupMarkerEXT, "glPushGroupMarkerEXT");
    FillIfEmpty(e.glPopGroupMarkerEXT, "glPopGroupMarkerEXT");
    FillIfEmpty(e.glLabelObjectEXT, "glLabelObjectEXT");
    FillIfEmpty(e.glGetObjectLabelEXT, "glGetObjectLabelEXT");
    FillIfEmpty(e.glGenQueries, "glGenQueriesEXT");
    FillIfEmpty(e.glDeleteQueries, "glDeleteQueriesEXT");
    FillIfEmpty(e.glBeginQuery, "glBeginQueryEXT");
    FillIfEmpty(e.glEndQuery, "glEndQueryEXT");
    FillIfEmpty(e.glQueryCounter, "glQueryCounterEXT");
    FillIfEmpty(e.glGetQueryObjectui64v, "glGetQueryObjectui64vEXT");
    FillIfEmpty(e.glGetQueryObjectuiv, "glGetQueryObjectuivEXT");
    FillIfEmpty(e.glQueryCounter, "glQueryCounterNV");
    FillIfEmpty(e.glGetQueryObjectui64v, "glGetQueryObjectui64vNV");

    // Extension-gated names.
    auto has = [&callLayer](const char* extension) { return callLayer.QueryExtension(extension); };
    if (has("GL_OES_texture_3D"))
    {
        FillIfEmpty(e.glTexImage3D, "glTexImage3DOES");
        FillIfEmpty(e.glTexSubImage3D, "glTexSubImage3DOES");
    }
    if (has("GL_OES_vertex_array_object"))
    {
        FillIfEmpty(e.glBindVertexArray, "glBindVertexArrayOES");
        FillIfEmpty(e.glDeleteVertexArrays, "glDeleteVertexArraysOES");
        FillIfEmpty(e.glGenVertexArrays, "glGenVertexArraysOES");
    }
    if (has("GL_EXT_disjoint_timer_query"))
        FillIfEmpty(e.glGenQueries, "glGenQueriesEXT");
    if (has("GL_EXT_draw_buffers"))
        FillIfEmpty(e.glDrawBuffers, "glDrawBuffersEXT");
    else if (has("GL_NV_draw_buffers"))
        FillIfEmpty(e.glDrawBuffers, "glDrawBuffersNV");
    if (has("GL_NV_read_buffer"))
        FillIfEmpty(e.glReadBuffer, "glReadBufferNV");
    if (has("GL_NV_framebuffer_blit"))
        FillIfEmpty(e.glBlitFramebuffer, "glBlitFramebufferNV");
    if (has("GL_EXT_discard_framebuffer"))
        FillIfEmpty(e.glInvalidateFramebuffer, "glDiscardFramebufferEXT");
    if (has("GL_EXT_map_buffer_range"))
    {
        FillIfEmpty(e.glMapBufferRange, "glMapBufferRangeEXT");
        FillIfEmpty(e.glFlushMappedBufferRange, "glFlushMappedBufferRangeEXT");
        FillIfEmpty(e.glUnmapBuffer, "glUnmapBufferOES");
        FillIfEmpty(e.glUnmapBuffer, "glUnmapBufferEXT");
    }
    if (has("GL_OES_map_buffer"))
    {
        FillIfEmpty(e.glMapBufferOES, "glMapBufferOES");
        FillIfEmpty(e.glUnmapBuffer, "glUnmapBufferOES");
    }
    if (has("GL_OES_get_program_binary"))
    {
        FillIfEmpty(e.glGetProgramBinary, "glGetProgramBinaryOES");
        FillIfEmpty(e.glProgramBinary, "glProgramBinaryOES");
    }
    if (has("GL_OES_draw_elements_base_vertex"))
    {
        FillIfEmpty(e.glDrawElementsBaseVertex, "glDrawElementsBaseVertexOES");
        FillIfEmpty(e.glDrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexOES");
    }
    else if (has("GL_EXT_draw_elements_base_vertex"))
    {
        FillIfEmpty(e.glDrawElementsBaseVertex, "glDrawElementsBaseVertexEXT");
        FillIfEmpty(e.glDrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexEXT");
    }
    if (has("GL_EXT_texture_storage"))
    {
        FillIfEmpty(e.glTexStorage2D, "glTexStorage2DEXT");
        FillIfEmpty(e.glTexStorage3D, "glTexStorage3DEXT");
        FillIfEmpty(e.glTextureStorage2D, "glTextureStorage2DEXT");
        FillIfEmpty(e.glTextureStorage3D, "glTextureStorage3DEXT");
    }
    if (has("GL_KHR_blend_equation_advanced"))
        FillIfEmpty(e.glBlendBarrier, "glBlendBarrierKHR");
    else if (has("GL_NV_blend_equation_advanced"))
        FillIfEmpty(e.glBlendBarrier, "glBlendBarrierNV");
}
