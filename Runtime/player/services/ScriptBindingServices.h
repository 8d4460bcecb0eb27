#pragma once

// What the player asks of the script API and bindings, installed by them when they start (ServiceSlot);
// while none is installed the player skips these steps.
class ScriptBindingServices
{
public:
    // The social platform's queue hands one pending report over.
    virtual void HandOverSocialReport() = 0;

protected:
    ~ScriptBindingServices() = default;
};
