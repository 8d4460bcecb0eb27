/*
 * Holds the process-wide screen manager and the platform-independent half of its behaviour. A
 * resolution request is only stored when made; ApplyPendingResolution later fills its gaps from
 * the current state and passes it to the virtual SetResolutionImmediate, which a platform subclass
 * overrides to have any effect. Orientation settings are translated into mask bits and orientation
 * values, and the blit texture is made on demand. The platform, rotation and texture work goes
 * through ServiceSlot lookups, each of which may find nothing.
 */
#include "Runtime/player/screen/ScreenManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/screen/LowerResBlitTextures.h"
#include "Runtime/player/screen/ScreenPlatform.h"
#include "Runtime/player/settings/PlayerSettings.h"

namespace
{
constexpr MemoryLabel kScreenManagerLabel = kMemManager;
// Hide flags of the blit texture: not saved, not shown, not unloaded.
constexpr uint32_t kLowerResBlitTextureHideFlags = 61;

ScreenManager* s_ScreenManager = nullptr;
} // namespace

void ScreenManager::RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate)
{
    // A new request replaces the whole earlier one, its -1 values included: 800 x 600 followed by
    // (-1, -1, 1, -1) leaves only the full-screen change pending.
    m_PendingWidth = width;
    m_PendingHeight = height;
    m_PendingFullScreen = fullScreen;
    m_PendingRefreshRate = refreshRate;
}

bool ScreenManager::ApplyPendingResolution()
{
    if (m_PendingWidth == -1 && m_PendingHeight == -1 && m_PendingFullScreen == -1 &&
        m_PendingRefreshRate == -1)
        return false;
    const int32_t width = m_PendingWidth != -1 ? m_PendingWidth : GetWidth();
    const int32_t height = m_PendingHeight != -1 ? m_PendingHeight : GetHeight();
    // Any pending value other than -1 and 1 counts as windowed.
    const bool fullScreen = m_PendingFullScreen != -1 ? m_PendingFullScreen == 1 : GetIsFullscreen();
    const int32_t refreshRate =
        m_PendingRefreshRate != -1 ? m_PendingRefreshRate : GetCurrentResolution().refreshRate;
    SetResolutionImmediate(width, height, fullScreen, refreshRate);
    // Cleared whatever SetResolutionImmediate answered, so a refused request is not tried again on
    // the next call.
    m_PendingWidth = -1;
    m_PendingHeight = -1;
    m_PendingFullScreen = -1;
    m_PendingRefreshRate = -1;
    return true;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return false;
}

dynamic_array<Resolution> ScreenManager::GetResolutions() const
{
    return dynamic_array<Resolution>(kMemTempAlloc);
}

Resolution ScreenManager::GetCurrentResolution() const
{
    // With this default, a request without a refresh rate reaches SetResolutionImmediate with rate
    // 0.
    return Resolution{GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetCursorInWindow(bool inWindow)
{
    m_CursorInWindow = inWindow;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetAllowedAutorotation(uint32_t bits, bool allow)
{
    if (allow)
        m_AutorotationMask |= bits;
    else
        m_AutorotationMask &= ~bits;
    if (DeviceRotationService* rotation = ServiceSlot<DeviceRotationService>::Get())
        rotation->AttemptRotationToDeviceOrientation();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Allowing the lock again does not restore an earlier lock; the mode stays 0 until someone
    // sets it.
    if (!allow)
        SetCursorLockMode(0);
}

void ScreenManager::ApplyAutorotationFromPlayerSettings()
{
    // Indexed in the player settings' order, which has landscape right before landscape left,
    // while the mask has left at 4 and right at 8. A plain 1 << index would swap the two.
    constexpr uint32_t kBitOfFlag[PlayerSettings::kOrientationCount] = {
        kAutorotatePortrait, kAutorotatePortraitUpsideDown, kAutorotateLandscapeRight,
        kAutorotateLandscapeLeft};
    const PlayerSettings& settings = GetPlayerSettings();
    // Disallowed orientations are cleared too, so the four bits end up independent of the earlier
    // mask: portrait and landscape right alone give 1 | 8 = 9. Each pass also triggers a rotation
    // attempt when the service is installed.
    for (int32_t orientation = 0; orientation < PlayerSettings::kOrientationCount; ++orientation)
        SetAllowedAutorotation(kBitOfFlag[orientation], settings.GetAutoRotationAllowed(orientation));
}

void ScreenManager::RequestDefaultOrientation(int32_t defaultOrientation)
{
    // The table is needed because default + 1 fails for landscape: default 2 means landscape
    // right, which is 4, not 3.
    constexpr int32_t kOrientationOfDefault[4] = {kPortrait, kPortraitUpsideDown, kLandscapeRight,
                                                  kLandscapeLeft};
    if (defaultOrientation >= 0 && defaultOrientation < 4)
        RequestOrientation(kOrientationOfDefault[defaultOrientation]);
}

void InitScreenManager()
{
    if (ScreenManagerFactory* factory = ServiceSlot<ScreenManagerFactory>::Get())
        s_ScreenManager = factory->CreateScreenManager(kScreenManagerLabel);
}

void ReleaseScreenManager()
{
    // Must be the label InitScreenManager gave the factory, since the object was allocated under
    // it.
    OXLEN_DELETE(s_ScreenManager, kScreenManagerLabel);
    s_ScreenManager = nullptr;
}

ScreenManager* GetScreenManager()
{
    return s_ScreenManager;
}

Object* ScreenManager::GetLowerResBlitTexture()
{
    // The lookup by ID finds nothing both before the first call and after the texture was
    // destroyed elsewhere; either way a new one is made below.
    if (Object* existing = DereferencePPtr(m_LowerResBlitTextureID))
        return existing;
    LowerResBlitTextures* textures = ServiceSlot<LowerResBlitTextures>::Get();
    if (textures == nullptr)
        return nullptr;
    Object* texture = textures->CreateLowerResBlitTexture(kAwakeCloned, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kLowerResBlitTextureHideFlags);
    m_LowerResBlitTextureID = texture->GetInstanceID();
    return texture;
}

void UpdateLowerResBlitTexture(Object& texture, int32_t rendererKind, intptr_t nativeTexture, int32_t width,
                               int32_t height)
{
    if (LowerResBlitTextures* textures = ServiceSlot<LowerResBlitTextures>::Get())
        textures->UpdateLowerResBlitTexture(texture, rendererKind, nativeTexture, width, height);
}
