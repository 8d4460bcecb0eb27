#include "Classes/RenderPluginDelegate.h"

RenderPluginDelegate::~RenderPluginDelegate()
{
    UnregisterLifeCycleListener(this);
}

void RenderPluginDelegate::mainDisplayInited(OxlenDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    RegisterLifeCycleListener(this);
}

template <typename Selector, typename Call>
void RenderPluginArrayDelegate::Forward(Selector selector, Call call)
{
    for (const std::shared_ptr<RenderPluginDelegate>& element : delegateArray)
        if (element && element->RespondsTo(selector))
            call(*element);
}

void RenderPluginArrayDelegate::mainDisplayInited(OxlenDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::mainDisplayInited(surface);
    for (const std::shared_ptr<RenderPluginDelegate>& element : delegateArray)
        if (element)
            element->mainDisplayInited(surface);
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    Forward(RenderPluginSelector::onBeforeMainDisplaySurfaceRecreate,
            [params](RenderPluginDelegate& d) { d.onBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    Forward(RenderPluginSelector::onAfterMainDisplaySurfaceRecreate,
            [](RenderPluginDelegate& d) { d.onAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    Forward(RenderPluginSelector::onFrameResolved, [](RenderPluginDelegate& d) { d.onFrameResolved(); });
}

void RenderPluginArrayDelegate::didFinishLaunching(const Notification& n)
{
    Forward(LifeCycleSelector::didFinishLaunching,
            [&n](RenderPluginDelegate& d) { d.didFinishLaunching(n); });
}

void RenderPluginArrayDelegate::didBecomeActive(const Notification& n)
{
    Forward(LifeCycleSelector::didBecomeActive, [&n](RenderPluginDelegate& d) { d.didBecomeActive(n); });
}

void RenderPluginArrayDelegate::willResignActive(const Notification& n)
{
    Forward(LifeCycleSelector::willResignActive, [&n](RenderPluginDelegate& d) { d.willResignActive(n); });
}

void RenderPluginArrayDelegate::didEnterBackground(const Notification& n)
{
    Forward(LifeCycleSelector::didEnterBackground,
            [&n](RenderPluginDelegate& d) { d.didEnterBackground(n); });
}

void RenderPluginArrayDelegate::willEnterForeground(const Notification& n)
{
    Forward(LifeCycleSelector::willEnterForeground,
            [&n](RenderPluginDelegate& d) { d.willEnterForeground(n); });
}

void RenderPluginArrayDelegate::willTerminate(const Notification& n)
{
    Forward(LifeCycleSelector::willTerminate, [&n](RenderPluginDelegate& d) { d.willTerminate(n); });
}
