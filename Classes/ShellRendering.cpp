#include "Classes/ShellRendering.h"

#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Platform/EAGL/EAGLContext.h"

ShellGlesContextScope::ShellGlesContextScope(EAGLContext* wanted) : m_Previous(EAGLContext::CurrentContext())
{
    if (wanted != m_Previous)
        m_Switched = EAGLContext::SetCurrentContext(wanted);
}

ShellGlesContextScope::~ShellGlesContextScope()
{
    if (m_Switched)
        EAGLContext::SetCurrentContext(m_Previous);
}

OxlenDisplaySurfaceBase* GetMainDisplaySurface()
{
    OxlenAppController* controller = GetAppController();
    DisplayConnection* display = controller != nullptr ? controller->mainDisplay() : nullptr;
    return display != nullptr ? display->surface() : nullptr;
}

EAGLContext* GetMainDisplayGlesContext()
{
    return nullptr;
}

RenderSurfaceBase* GetMainDisplayColorSurface()
{
    return nullptr;
}

RenderSurfaceBase* GetMainDisplayDepthSurface()
{
    return nullptr;
}
