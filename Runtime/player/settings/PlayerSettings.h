#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/settings/PendingReferenceTypes.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>

// A byte of a stored layout that the engine gives no meaning, stored as a "bool" and kept byte for byte.
struct StoredByte
{
    uint8_t value = 0;
};

template <> struct SerializeTraits<StoredByte>
{
    static constexpr bool kIsBasicType = true;
    static const char* GetTypeString() { return CommonString("bool"); }
    template <typename TransferFunction> static void Transfer(StoredByte& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data.value);
    }
};

// The screen aspect ratios the build supports. Stored as "4:3", "5:4", "16:10", "16:9", "Others", then
// alignment.
struct AspectRatios
{
    bool others = true;
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// The build-time settings of the player (the global manager of managers-table slot 0): identity texts,
// the default screen set-up, rendering choices, the default cursor, platform behaviour and the settings of
// other platforms, which are stored and written back but never read.
//
// Stored form (version 7): 87 fields in a fixed order with alignment steps between groups; every node
// carries meta flags 0 except "cursorHotspot". "targetResolution" is rewritten after every transfer (2 as 0,
// 1 as 6). Older data names six fields differently (RegisterFieldRenamings).
class alignas(16) PlayerSettings : public GlobalGameManager
{
    OXLEN_CLASS(PlayerSettings, GlobalGameManager)

public:
    static constexpr int32_t kOrientationCount = 4;

    // Empty texts, no references, every aspect ratio supported; Reset gives the rest.
    PlayerSettings(MemoryLabel label, ObjectCreationMode mode);

    // The defaults of every field but the texts of the project, the references and the aspect ratios.
    void Reset() override;
    // The rendering path into 0 to 3 and the colour space into 0 to 1; nothing else.
    void CheckConsistency() override;
    // Woken by a mode that installs the default cursor (1 or 2) with a graphics device: installs it.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The class's start without graphics: the old names of renamed fields.
    static void RegisterFieldRenamings();
    // The class's start after the graphics: the default cursor of the settings, when they exist.
    static void InitDefaultCursor();

    // Orientation index 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; another
    // index is reported as an error and answers false.
    bool GetAutoRotationAllowed(int32_t orientation) const;
    // The stored colour space while the graphics device can render in linear colour, else 0 (gamma).
    int32_t GetColorSpace() const;
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    bool GetSubmitAnalytics() const { return m_SubmitAnalytics; }

    // 0 to 3 as for the autorotation flags, 4 automatic rotation.
    int32_t GetDefaultScreenOrientation() const { return m_DefaultScreenOrientation; }
    void SetDefaultScreenOrientation(int32_t orientation) { m_DefaultScreenOrientation = orientation; }
    int32_t GetTargetResolution() const { return m_TargetResolution; }
    int32_t GetAccelerometerFrequency() const { return m_AccelerometerFrequency; }
    int32_t GetRenderingPath() const { return m_RenderingPath; }
    int32_t GetStoredColorSpace() const { return m_ActiveColorSpace; }
    int32_t GetIOSAppInBackgroundBehavior() const { return m_IOSAppInBackgroundBehavior; }
    bool GetUseOSAutorotation() const { return m_UseOSAutorotation; }
    bool GetDisableDepthAndStencilBuffers() const { return m_DisableDepthAndStencilBuffers; }
    bool GetOverrideIPodMusic() const { return m_OverrideIPodMusic; }
    bool GetPrepareIOSForRecording() const { return m_PrepareIOSForRecording; }
    bool GetGPUSkinning() const { return m_GPUSkinning; }
    void SetGPUSkinning(bool enabled) { m_GPUSkinning = enabled; }
    bool GetVirtualRealitySupported() const { return m_VirtualRealitySupported; }
    const EngineString& GetBundleIdentifier() const { return m_BundleIdentifier; }
    const EngineString& GetBundleVersion() const { return m_BundleVersion; }
    const EngineString& GetCloudProjectId() const { return m_CloudProjectId; }
    const AspectRatios& GetSupportedAspectRatios() const { return m_SupportedAspectRatios; }
    const PPtr<PendingTexture2D>& GetDefaultCursor() const { return m_DefaultCursor; }
    const Vector2f& GetCursorHotspot() const { return m_CursorHotspot; }
    const dynamic_array<PPtr<Object>>& GetPreloadedAssets() const { return m_PreloadedAssets; }

private:
    // The cursor of the default cursor reference with the hotspot, when the reference resolves.
    void InstallDefaultCursor() const;

    EngineString m_CloudProjectId;
    bool m_CloudEnabled = false;
    EngineString m_ProjectName;
    EngineString m_OrganizationId;
    EngineString m_CompanyName;
    EngineString m_ProductName;
    StoredByte m_ReservedByteAfterHotspot;
    PPtr<PendingTexture2D> m_DefaultCursor;
    Vector2f m_CursorHotspot;
    bool m_AndroidProfiler = false;
    int32_t m_DefaultScreenOrientation = 0;
    int32_t m_TargetDevice = 0;
    int32_t m_TargetResolution = 0;
    bool m_UseOnDemandResources = false;
    int32_t m_AccelerometerFrequency = 0;
    int32_t m_DefaultScreenWidth = 0;
    int32_t m_DefaultScreenHeight = 0;
    int32_t m_DefaultScreenWidthWeb = 0;
    int32_t m_DefaultScreenHeightWeb = 0;
    int32_t m_DisplayResolutionDialog = 0;
    AspectRatios m_SupportedAspectRatios;
    int32_t m_RenderingPath = 0;
    int32_t m_MobileRenderingPath = 0;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = false;
    bool m_MobileMTRendering = false;
    bool m_Stereoscopic3D = false;
    int32_t m_AndroidShowActivityIndicatorOnLoading = 0;
    int32_t m_IOSShowActivityIndicatorOnLoading = 0;
    int32_t m_IOSAppInBackgroundBehavior = 0;
    bool m_IOSAllowHTTPDownload = false;
    bool m_AllowedAutorotate[kOrientationCount] = {};
    bool m_UseOSAutorotation = false;
    bool m_Use32BitDisplayBuffer = false;
    bool m_DisableDepthAndStencilBuffers = false;
    bool m_DefaultIsFullScreen = false;
    bool m_DefaultIsNativeResolution = false;
    bool m_RunInBackground = false;
    bool m_CaptureSingleScreen = false;
    bool m_OverrideIPodMusic = false;
    bool m_PrepareIOSForRecording = false;
    bool m_SubmitAnalytics = false;
    bool m_UsePlayerLog = false;
    bool m_BakeCollisionMeshes = false;
    StoredByte m_ReservedByteAfterResizableWindow;
    bool m_VisibleInBackground = false;
    int32_t m_MacFullscreenMode = 0;
    int32_t m_D3D9FullscreenMode = 0;
    int32_t m_D3D11FullscreenMode = 0;
    bool m_ForceSingleInstance = false;
    bool m_ResizableWindow = false;
    bool m_GPUSkinning = false;
    bool m_XboxPIXTextureCapture = false;
    bool m_XboxEnableAvatar = false;
    bool m_XboxEnableKinect = false;
    bool m_XboxEnableKinectAutoTracking = false;
    uint32_t m_XboxSpeechDB = 0;
    bool m_XboxEnableFitness = false;
    bool m_XboxEnableHeadOrientation = false;
    bool m_XboxEnableGuest = false;
    bool m_N3DSDisableStereoscopicView = false;
    bool m_N3DSEnableSharedListOpt = false;
    bool m_N3DSEnableVSync = false;
    int32_t m_XboxOneResolution = 0;
    PPtr<PendingTexture2D> m_PS3SplashScreen;
    int32_t m_VideoMemoryForVertexBuffers = 0;
    int32_t m_PSP2PowerMode = 0;
    bool m_PSP2AcquireBGM = false;
    int32_t m_WiiUTVResolution = 0;
    int32_t m_WiiUGamePadMSAA = 0;
    bool m_WiiUSupportsNunchuk = false;
    bool m_WiiUSupportsClassicController = false;
    bool m_WiiUSupportsBalanceBoard = false;
    bool m_WiiUSupportsMotionPlus = false;
    bool m_WiiUSupportsProController = false;
    bool m_WiiUAllowScreenCapture = false;
    int32_t m_WiiUControllerCount = 0;
    EngineString m_BundleIdentifier;
    EngineString m_BundleVersion;
    dynamic_array<PPtr<Object>> m_PreloadedAssets;
    bool m_MetroEnableIndependentInputSource = false;
    bool m_MetroEnableLowLatencyPresentationAPI = false;
    bool m_XboxOneDisableKinectGpuReservation = false;
    bool m_VirtualRealitySupported = false;
};

// The settings of managers-table slot 0; FindPlayerSettings answers null before they exist.
PlayerSettings& GetPlayerSettings();
PlayerSettings* FindPlayerSettings();

void RegisterPlayerSettingsClass();
