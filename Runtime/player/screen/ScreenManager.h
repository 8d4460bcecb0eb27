#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// One display resolution (also the scripts' resolution record).
struct Resolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// Screen orientations; kAutoRotation occurs only as a request.
enum ScreenOrientation : int32_t
{
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

// Bits of the autorotation mask: 1 << (orientation - 1) for each orientation the app may rotate to.
enum AutorotationBits : uint32_t
{
    kAutorotatePortrait = 1,
    kAutorotatePortraitUpsideDown = 2,
    kAutorotateLandscapeLeft = 4,
    kAutorotateLandscapeRight = 8,
};

// The process-wide answer for the display: its size, full-screen state, resolutions, the resolution request
// collected during a frame and applied at its end, the orientation and the orientations the app may rotate
// to, and the cursor. This base holds the state and the defaults; the platform's subclass, made by the
// factory the app shell installs, answers what only the platform knows (it must supply the size).
class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager() = default;

    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stores the four values as the pending request (-1: no change of that value).
    virtual void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate);
    // False, and nothing else, without a pending value. Otherwise sets the resolution of the pending values,
    // the current ones where none is pending, clears the request and answers true.
    virtual bool ApplyPendingResolution();
    // The base changes nothing and answers false.
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
    // None in the base.
    virtual dynamic_array<Resolution> GetResolutions() const;
    // The width and height, refresh rate 0.
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    // 1 means locked.
    virtual int32_t GetCursorLockMode() const { return 0; }
    virtual void SetCursorLockMode(int32_t) {}
    // -1: never sleep.
    virtual int32_t GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int32_t) {}
    virtual bool GetCursorInWindow() const { return m_CursorInWindow; }
    // Stores the flag, then shows or hides the cursor again as it stands.
    virtual void SetCursorInWindow(bool inWindow);
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual float GetDPI() const { return 0.0f; }
    virtual bool GetIsFullscreen() const { return m_FullScreen; }
    // Whether cameras render once per eye.
    virtual bool IsStereoscopic() const { return false; }
    virtual void RequestOrientation(int32_t orientation) { m_RequestedOrientation = orientation; }
    virtual int32_t GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_ScreenOrientation = orientation; }
    // Sets (allow) or clears the bits of the autorotation mask, then has the platform re-evaluate the device
    // orientation at once.
    virtual void SetAllowedAutorotation(uint32_t bits, bool allow);

    void SetPendingFullscreen(bool fullScreen) { m_PendingFullScreen = fullScreen ? 1 : 0; }
    // Storing false also unlocks the cursor.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    uint32_t GetAutorotationMask() const { return m_AutorotationMask; }
    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }

    int32_t GetPendingWidth() const { return m_PendingWidth; }
    int32_t GetPendingHeight() const { return m_PendingHeight; }
    int32_t GetPendingFullScreen() const { return m_PendingFullScreen; }
    int32_t GetPendingRefreshRate() const { return m_PendingRefreshRate; }

    // The lower-resolution blit texture: made on first call (hide flags 61) through the installed
    // LowerResBlitTextures, the same texture afterwards while it lives; null without the service.
    Object* GetLowerResBlitTexture();

    // The player settings' four autorotation flags (portrait, portrait upside down, landscape right,
    // landscape left) as the mask's bits; the player settings must exist.
    void ApplyAutorotationFromPlayerSettings();
    // The player settings' default orientation 0, 1, 2, 3 requests portrait, upside down, landscape right,
    // landscape left; other values request nothing.
    void RequestDefaultOrientation(int32_t defaultOrientation);

private:
    int32_t m_PendingWidth = -1;
    int32_t m_PendingHeight = -1;
    int32_t m_PendingFullScreen = -1;
    int32_t m_PendingRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInWindow = false;
    bool m_FullScreen = false;
    uint32_t m_AutorotationMask = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = 0;
    // Kept by instance ID: the engine's clean-up may destroy the texture before the screen manager goes.
    int32_t m_LowerResBlitTextureID = 0;
};

// Makes the platform's screen manager through the installed ScreenManagerFactory; without a factory no
// screen manager exists and every screen step of the player is skipped.
void InitScreenManager();
// Destroys the screen manager; GetScreenManager answers null afterwards.
void ReleaseScreenManager();
// The screen manager, or null before InitScreenManager or without a factory.
ScreenManager* GetScreenManager();
