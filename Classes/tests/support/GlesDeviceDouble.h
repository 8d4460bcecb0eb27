#pragma once
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"

#include <GLES3/gl3.h>

#include <cstring>

// The recording graphics device with the GL work a real device does for the display surfaces: binding
// framebuffers, answering extensions from the current context, and copying the rendered colour into the
// screen's buffer when the back buffer is prepared.
class GlesDeviceDouble : public RecordingGraphicsDevice
{
public:
    using RecordingGraphicsDevice::RecordingGraphicsDevice;

    void BindFramebuffer(int32_t target, uint32_t framebuffer) override
    {
        RecordingGraphicsDevice::BindFramebuffer(target, framebuffer);
        glBindFramebuffer(target == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
    }

    bool IsGlesExtensionSupported(const char* name) override
    {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint index = 0; index < count; ++index)
            if (std::strcmp(
                    reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index))),
                    name) == 0)
                return true;
        return false;
    }

    // Copies the resolved target (or the target) into the system framebuffer.
    void PrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase* color,
                           RenderSurfaceBase* depth) override
    {
        RecordingGraphicsDevice::PrepareBackbuffer(surface, color, depth);
        auto* gles = static_cast<OxlenDisplaySurfaceGLES*>(surface);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gles->targetFB);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gles->systemFB);
        glBlitFramebuffer(0, 0, static_cast<GLint>(gles->targetW), static_cast<GLint>(gles->targetH), 0, 0,
                          static_cast<GLint>(gles->systemW), static_cast<GLint>(gles->systemH),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
};
