#pragma once

// The procedural texture system's work as the loading steps and the player loop reach it: whether work is
// pending or in flight, its main-thread update, the wait until it is idle, and the count of asynchronous
// loads that new procedural materials take. Installed by the library that holds the system when it starts;
// without one (or without a system) there is no work, nothing waits and loads are not counted.
class ProceduralTextureWork
{
public:
    virtual bool IsProceduralWorkPending() = 0;
    // The update; skipAnimation leaves the animated materials alone.
    virtual void UpdateProceduralWork(bool skipAnimation) = 0;
    virtual void WaitForProceduralWork() = 0;
    // Called on the loading thread when an asynchronous load performs its load.
    virtual void CountProceduralLoad() = 0;

protected:
    ~ProceduralTextureWork() = default;
};
