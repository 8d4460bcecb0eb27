/*
 * Gives tests a screen they control: its size, refresh rate and stereo flag are plain fields, and
 * requests to change the resolution or the cursor are appended to lists instead of acted on.
 * ScopedTestScreen installs its factory first and then starts the screen manager, and its
 * destructor releases the manager while the factory is still installed. Between the two, Get()
 * hands out the manager to adjust or inspect.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/screen/ScreenPlatform.h"

#include <string>
#include <vector>

// A screen of settable size and refresh rate that records the resolutions set and the cursor calls.
class TestScreenManager : public ScreenManager
{
public:
    struct ResolutionSet
    {
        int32_t width;
        int32_t height;
        bool fullScreen;
        int32_t refreshRate;
        bool operator==(const ResolutionSet&) const = default;
    };

    int32_t width = 640;
    int32_t height = 480;
    int32_t refreshRate = 0;
    bool stereoscopic = false;
    std::vector<ResolutionSet> resolutionsSet;
    std::vector<std::string> cursorCalls;

    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
    bool IsStereoscopic() const override { return stereoscopic; }
    Resolution GetCurrentResolution() const override { return Resolution{width, height, refreshRate}; }
    // Reports success but leaves width, height and refreshRate as they are; a test that wants the
    // new size to show sets the fields itself.
    bool SetResolutionImmediate(int32_t w, int32_t h, bool fullScreen, int32_t rate) override
    {
        resolutionsSet.push_back({w, h, fullScreen, rate});
        return true;
    }
    void SetShowCursor(bool show) override { cursorCalls.push_back(show ? "show" : "hide"); }
    void SetCursorLockMode(int32_t mode) override { cursorCalls.push_back("lock " + std::to_string(mode)); }
};

// Makes TestScreenManagers; ScopedTestScreen installs it and makes the screen manager for a scope.
class TestScreenFactory : public ScreenManagerFactory
{
public:
    ScreenManager* CreateScreenManager(MemoryLabel label) override
    {
        return OXLEN_NEW(TestScreenManager, label);
    }
};

class ScopedTestScreen
{
public:
    ScopedTestScreen() : m_Installed(&m_Factory) { InitScreenManager(); }
    ~ScopedTestScreen() { ReleaseScreenManager(); }

    ScopedTestScreen(const ScopedTestScreen&) = delete;
    ScopedTestScreen& operator=(const ScopedTestScreen&) = delete;

    // The cast holds only while the current screen manager is one that m_Factory made.
    TestScreenManager& Get() { return static_cast<TestScreenManager&>(*GetScreenManager()); }

private:
    // Declared before m_Installed, so it exists before it is installed and is destroyed after the
    // installation ends.
    TestScreenFactory m_Factory;
    ScopedService<ScreenManagerFactory> m_Installed;
};
