#pragma once
#include "Classes/LifeCycleListener.h"

#include <memory>
#include <vector>

struct OxlenDisplaySurfaceBase;
struct RenderingSurfaceParams;

// The surface calls a render plug-in may answer.
enum class RenderPluginSelector
{
    onBeforeMainDisplaySurfaceRecreate,
    onAfterMainDisplaySurfaceRecreate,
    onFrameResolved,
};

// A render plug-in: told when the main display's surface exists, around its recreation and when a frame
// has been resolved, and a life-cycle listener.
class RenderPluginDelegate : public LifeCycleListener
{
public:
    ~RenderPluginDelegate() override;

    // Stores the surface and registers this object as a life-cycle listener.
    virtual void mainDisplayInited(OxlenDisplaySurfaceBase* surface);

    virtual bool RespondsTo(RenderPluginSelector) const { return false; }
    using LifeCycleListener::RespondsTo;
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    virtual void onFrameResolved() {}

    OxlenDisplaySurfaceBase* mainDisplaySurface = nullptr;
};

// Forwards each call to every element of its array, in order, skipping elements that do not answer it.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;

    void mainDisplayInited(OxlenDisplaySurfaceBase* surface) override;
    bool RespondsTo(RenderPluginSelector) const override { return true; }
    bool RespondsTo(LifeCycleSelector) const override { return true; }
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onFrameResolved() override;
    void didFinishLaunching(const Notification& notification) override;
    void didBecomeActive(const Notification& notification) override;
    void willResignActive(const Notification& notification) override;
    void didEnterBackground(const Notification& notification) override;
    void willEnterForeground(const Notification& notification) override;
    void willTerminate(const Notification& notification) override;

private:
    template <typename Selector, typename Call> void Forward(Selector selector, Call call);
};
