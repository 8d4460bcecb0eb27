#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

class ScreenManager;

// Makes the platform's screen manager (the app shell installs it). The object is allocated with OXLEN_NEW
// under the given label; ReleaseScreenManager deletes it under that label.
class ScreenManagerFactory
{
public:
    virtual ScreenManager* CreateScreenManager(MemoryLabel label) = 0;

protected:
    ~ScreenManagerFactory() = default;
};

// Asks the platform's view controllers to rotate to the current device orientation at once (the app shell
// installs it; without it nothing is asked).
class DeviceRotationService
{
public:
    virtual void AttemptRotationToDeviceOrientation() = 0;

protected:
    ~DeviceRotationService() = default;
};
