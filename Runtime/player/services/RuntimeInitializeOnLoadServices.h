#pragma once

// What the player asks of the runtime-initialise-on-load manager (managers-table slot 18), installed by the
// script runtime integration when it registers that manager's class (ServiceSlot); while none is installed
// no script method runs around the first scene.
class RuntimeInitializeOnLoadServices
{
public:
    // The script methods registered to run before the first scene loads.
    virtual void RunBeforeFirstSceneMethods() = 0;
    // The script methods registered to run after the first scene loaded.
    virtual void RunAfterFirstSceneMethods() = 0;

protected:
    ~RuntimeInitializeOnLoadServices() = default;
};
