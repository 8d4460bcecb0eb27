/*
 * Switches the current EAGL context for the length of a scope and reaches the main display's
 * buffers through the display manager. The getters walk from manager to display to surface and
 * answer null at the first missing link.
 */
#include "Classes/ShellRendering.h"

#include "Classes/DisplayManager.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"

GlesContextScope::GlesContextScope(EAGLContext* wanted) : m_Previous(EAGLContext::CurrentContext())
{
    // m_Switched takes the call's result, so the destructor puts the old context back only after a
    // switch that reported true.
    if (wanted != m_Previous)
        m_Switched = EAGLContext::SetCurrentContext(wanted);
}

// The api tag has to be tested before the downcast, because the context field belongs to the GLES
// record.
GlesContextScope::GlesContextScope(const OxlenDisplaySurfaceBase* surface)
    : GlesContextScope(surface != nullptr && surface->api != apiMetal
                           ? static_cast<const OxlenDisplaySurfaceGLES*>(surface)->context
                           : nullptr)
{
}

GlesContextScope::~GlesContextScope()
{
    if (m_Switched)
        EAGLContext::SetCurrentContext(m_Previous);
}

OxlenDisplaySurfaceBase* GetMainDisplaySurface()
{
    const DisplayManager* displays = DisplayManager::Existing();
    DisplayConnection* display = displays != nullptr ? displays->mainDisplay() : nullptr;
    return display != nullptr ? display->surface() : nullptr;
}

RenderSurfaceBase* Shell::GetMainDisplayColorSurface()
{
    const OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface();
    return surface != nullptr ? surface->colorBuffer : nullptr;
}

RenderSurfaceBase* Shell::GetMainDisplayDepthSurface()
{
    const OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface();
    return surface != nullptr ? surface->depthBuffer : nullptr;
}

MTLCommandQueue* Shell::GetMainDisplayCommandQueue()
{
    const OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface();
    // The same tag guards this cast: commandQueue is read from the Metal record only.
    if (surface == nullptr || surface->api != apiMetal)
        return nullptr;
    return static_cast<const OxlenDisplaySurfaceMTL*>(surface)->commandQueue;
}
