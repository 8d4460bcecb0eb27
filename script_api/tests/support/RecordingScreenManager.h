/*
 * Puts a fake screen in place of the player's, so tests can check what the script API asks of it.
 * RecordingScreen offers itself as factory and rotation service, and InitScreenManager then
 * obtains the RecordingScreenManager from it. Cursor and resolution calls go as text to a static
 * log, cleared by each new RecordingScreen, while rotation requests are counted in the fixture
 * object.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/screen/ScreenPlatform.h"

#include <string>
#include <vector>

// A screen manager of a fixed size at 60 Hz that records the calls the script API makes of it, in order.
class RecordingScreenManager : public ScreenManager
{
public:
    static inline std::vector<std::string> s_Calls;

    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 960; }
    float GetDPI() const override { return 326.0f; }
    Resolution GetCurrentResolution() const override { return {GetWidth(), GetHeight(), 60}; }
    void SetShowCursor(bool show) override { s_Calls.push_back(show ? "visible" : "hidden"); }
    void SetCursorLockMode(int32_t mode) override { s_Calls.push_back("lock " + std::to_string(mode)); }
    void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate) override
    {
        s_Calls.push_back("request " + std::to_string(width) + "x" + std::to_string(height) + " " +
                          std::to_string(fullScreen) + " " + std::to_string(refreshRate));
        // The base still handles the request after it is logged; 800, 600, 1 and 60 give "request
        // 800x600 1 60".
        ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    }
};

// Makes the recording screen manager the player's for the fixture's life, and counts the rotation requests.
class RecordingScreen : public ScreenManagerFactory, public DeviceRotationService
{
public:
    RecordingScreen() : m_Factory(this), m_Rotation(this)
    {
        RecordingScreenManager::s_Calls.clear();
        InitScreenManager();
    }
    // The body runs before the members are destroyed, so the manager is released while both
    // services are still in place.
    ~RecordingScreen() { ReleaseScreenManager(); }
    // The two service members are built with `this`, so a copy would hold services that point to
    // the first object.
    RecordingScreen(const RecordingScreen&) = delete;
    RecordingScreen& operator=(const RecordingScreen&) = delete;

    ScreenManager* CreateScreenManager(MemoryLabel label) override
    {
        return OXLEN_NEW(RecordingScreenManager, label);
    }
    void AttemptRotationToDeviceOrientation() override { ++rotations; }

    ScreenManager& Manager() { return *GetScreenManager(); }
    static std::vector<std::string>& Calls() { return RecordingScreenManager::s_Calls; }

    int rotations = 0;

private:
    ScopedService<ScreenManagerFactory> m_Factory;
    ScopedService<DeviceRotationService> m_Rotation;
};
