/*
 * Keeps the player's build-time settings: fills in defaults, moves them to and from stored data in
 * a fixed order, pulls two values into range and answers questions about them. Two results depend
 * on the graphics device as well as on the stored fields: the colour space counts as 0 without
 * linear colour support, and the default cursor waits for a device. The cursor therefore has two
 * ways in, AwakeFromLoad and the class callback InitDefaultCursor, which meet in
 * InstallDefaultCursor. The class's start callback also publishes the colour space source through
 * a service slot, and cleanup withdraws it.
 */
#include "Runtime/player/settings/PlayerSettings.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/DefaultCursor.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// Awake modes that install the default cursor.
constexpr int32_t kCursorAwakeModes[] = {1, 2};

// The stored resolution choices 2 and 1 are now 0 and 6.
int32_t ConvertTargetResolution(int32_t stored)
{
    // 0 and 6 map to themselves, so converting twice changes nothing: 1 becomes 6 and stays 6, 2
    // becomes 0 and stays 0. Transfer relies on this because it converts on each pass.
    if (stored == 2)
        return 0;
    if (stored == 1)
        return 6;
    return stored;
}

// The colour space query's view of the player settings and the graphics device.
class PlayerColorSpaceSources : public ColorSpaceSources
{
public:
    bool PlayerSettingsExist() const override { return HasManagerInSlot(kPlayerSettingsSlot); }
    // This value has already been through the device test in GetColorSpace, so it is 0 without
    // linear colour support, whatever the settings store. GetPlayerSettings returns a reference
    // and cannot report an empty slot; PlayerSettingsExist is the call that can.
    int32_t GetPlayerSettingsColorSpace() const override { return GetPlayerSettings().GetColorSpace(); }
    bool GraphicsSupportsSRGB() const override
    {
        GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
        return device != nullptr && device->SupportsLinearColor();
    }
};

// Static storage keeps the installed pointer valid from the class's start until its cleanup takes
// it out of the slot.
const PlayerColorSpaceSources s_ColorSpaceSources;

void InitializePlayerSettingsClass()
{
    PlayerSettings::RegisterFieldRenamings();
    ServiceSlot<const ColorSpaceSources>::Install(&s_ColorSpaceSources);
}

void CleanupPlayerSettingsClass()
{
    ServiceSlot<const ColorSpaceSources>::Install(nullptr);
}
} // namespace

template <typename TransferFunction> void AspectRatios::Transfer(TransferFunction& transfer)
{
    // The stored order differs from the member order: others is declared first but transferred
    // last. The closing alignment brings the stream back to a boundary after the five flags, ahead
    // of the bundle identifier.
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

PlayerSettings::PlayerSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_PreloadedAssets(label)
{
}

// Of the references only the default cursor is cleared here; the PS3 splash screen and the
// preloaded assets are not touched, nor are the company, product and cloud texts. The bundle
// identifier and version do get default texts. Many member initialisers in the header are just 0
// or false, so an object has defaults such as the 1024 by 768 screen only once this has run.
void PlayerSettings::Reset()
{
    Super::Reset();
    m_AndroidProfiler = false;
    // 4 asks for automatic rotation, and the autorotation flags set below allow it all four
    // orientations.
    m_DefaultScreenOrientation = 4;
    m_TargetDevice = 2;
    m_TargetResolution = 0;
    m_UseOnDemandResources = false;
    m_AccelerometerFrequency = 60;
    m_CursorHotspot = Vector2f(0.0f, 0.0f);
    m_ReservedByteAfterHotspot.value = 0;
    m_DefaultCursor.SetInstanceID(0);
    m_DefaultScreenWidth = 1024;
    m_DefaultScreenHeight = 768;
    m_DefaultScreenWidthWeb = 960;
    m_DefaultScreenHeightWeb = 600;
    m_RenderingPath = 1;
    m_MobileRenderingPath = 1;
    m_ActiveColorSpace = 0;
    m_MTRendering = true;
    m_MobileMTRendering = false;
    m_Stereoscopic3D = false;
    m_IOSShowActivityIndicatorOnLoading = -1;
    m_AndroidShowActivityIndicatorOnLoading = -1;
    m_IOSAppInBackgroundBehavior = 0;
    m_DisplayResolutionDialog = 1;
    m_IOSAllowHTTPDownload = true;
    std::fill(std::begin(m_AllowedAutorotate), std::end(m_AllowedAutorotate), true);
    m_UseOSAutorotation = true;
    m_Use32BitDisplayBuffer = true;
    m_DisableDepthAndStencilBuffers = false;
    m_DefaultIsFullScreen = true;
    m_DefaultIsNativeResolution = true;
    m_RunInBackground = false;
    m_CaptureSingleScreen = false;
    m_OverrideIPodMusic = false;
    m_PrepareIOSForRecording = false;
    m_SubmitAnalytics = true;
    m_UsePlayerLog = true;
    m_BakeCollisionMeshes = false;
    m_ForceSingleInstance = false;
    m_ResizableWindow = false;
    m_ReservedByteAfterResizableWindow.value = 0;
    m_GPUSkinning = false;
    m_XboxPIXTextureCapture = false;
    m_XboxEnableAvatar = false;
    m_XboxEnableKinect = false;
    m_XboxEnableKinectAutoTracking = false;
    m_XboxEnableFitness = false;
    m_VisibleInBackground = false;
    m_MacFullscreenMode = 2;
    m_D3D9FullscreenMode = 1;
    m_D3D11FullscreenMode = 1;
    m_XboxSpeechDB = 0;
    m_XboxEnableHeadOrientation = false;
    m_XboxEnableGuest = false;
    m_N3DSDisableStereoscopicView = false;
    m_N3DSEnableSharedListOpt = true;
    m_N3DSEnableVSync = false;
    m_XboxOneResolution = 0;
    m_VideoMemoryForVertexBuffers = 0;
    m_PSP2PowerMode = 0;
    m_PSP2AcquireBGM = true;
    m_WiiUTVResolution = 0;
    m_WiiUGamePadMSAA = 1;
    m_WiiUSupportsNunchuk = false;
    m_WiiUSupportsClassicController = false;
    m_WiiUSupportsBalanceBoard = false;
    m_WiiUSupportsMotionPlus = false;
    m_WiiUSupportsProController = false;
    m_WiiUAllowScreenCapture = true;
    m_WiiUControllerCount = 0;
    m_BundleIdentifier = "com.Company.ProductName";
    m_BundleVersion = "1.0";
    m_MetroEnableIndependentInputSource = false;
    m_MetroEnableLowLatencyPresentationAPI = false;
    m_XboxOneDisableKinectGpuReservation = false;
    m_VirtualRealitySupported = false;
    m_CloudEnabled = false;
}

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // An out-of-range value goes to the nearest end, not back to the default: a rendering path of
    // 7 becomes 3 and -1 becomes 0, while Reset would give 1. A colour space of 2 becomes 1.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 3);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Modes outside the table leave the cursor alone. Without a graphics device the install is
    // skipped too, and InitDefaultCursor gets another chance at it when the class's second
    // callback runs.
    const bool installsCursor = std::find(std::begin(kCursorAwakeModes), std::end(kCursorAwakeModes),
                                          static_cast<int32_t>(mode)) != std::end(kCursorAwakeModes);
    if (installsCursor && ServiceSlot<GraphicsDeviceServices>::Get() != nullptr)
        InstallDefaultCursor();
}

// The sequence of calls, not the member order in the header, is the stored layout:
// m_CloudProjectId is declared first but transferred near the end. Moving a line, dropping an
// alignment step or changing a name string breaks the match with existing data.
template <typename TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(7);
    transfer.Transfer(m_AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    transfer.Transfer(m_DefaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(m_TargetDevice, "targetDevice");
    transfer.Transfer(m_TargetResolution, "targetResolution");
    // Has to follow the transfer of the member, so that a value just read is converted before
    // anyone uses it. An old 1 is held as 6 from then on, and a later write stores 6.
    m_TargetResolution = ConvertTargetResolution(m_TargetResolution);
    transfer.Transfer(m_UseOnDemandResources, "useOnDemandResources");
    transfer.Align();
    transfer.Transfer(m_AccelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(m_CompanyName, "companyName");
    transfer.Transfer(m_ProductName, "productName");
    transfer.Transfer(m_DefaultCursor, "defaultCursor");
    transfer.Transfer(m_CursorHotspot, "cursorHotspot");
    // Goes through a uint8_t although its stored type name is bool, so a byte of 5 is written back
    // as 5; a bool member would reduce it to 1.
    transfer.Transfer(m_ReservedByteAfterHotspot, "reservedByteAfterHotspot");
    transfer.Align();
    transfer.Transfer(m_DefaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(m_DefaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(m_DefaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(m_DefaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    transfer.Align();
    transfer.Transfer(m_IOSShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(m_AndroidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(m_IOSAppInBackgroundBehavior, "iosAppInBackgroundBehavior");
    transfer.Transfer(m_DisplayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(m_IOSAllowHTTPDownload, "iosAllowHTTPDownload");
    // The array index is the orientation number that GetAutoRotationAllowed takes, so swapping two
    // of these lines' indices would change which orientation existing data allows.
    transfer.Transfer(m_AllowedAutorotate[0], "allowedAutorotateToPortrait");
    transfer.Transfer(m_AllowedAutorotate[1], "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(m_AllowedAutorotate[2], "allowedAutorotateToLandscapeRight");
    transfer.Transfer(m_AllowedAutorotate[3], "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(m_UseOSAutorotation, "useOSAutorotation");
    transfer.Transfer(m_Use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(m_DisableDepthAndStencilBuffers, "disableDepthAndStencilBuffers");
    transfer.Align();
    transfer.Transfer(m_DefaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(m_DefaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(m_RunInBackground, "runInBackground");
    transfer.Transfer(m_CaptureSingleScreen, "captureSingleScreen");
    // This name and the next contain spaces. They are keys in the stored data, not display labels,
    // so they have to stay as spelled.
    transfer.Transfer(m_OverrideIPodMusic, "Override IPod Music");
    transfer.Transfer(m_PrepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(m_SubmitAnalytics, "submitAnalytics");
    transfer.Transfer(m_UsePlayerLog, "usePlayerLog");
    transfer.Transfer(m_BakeCollisionMeshes, "bakeCollisionMeshes");
    transfer.Transfer(m_ForceSingleInstance, "forceSingleInstance");
    transfer.Transfer(m_ResizableWindow, "resizableWindow");
    transfer.Transfer(m_ReservedByteAfterResizableWindow, "reservedByteAfterResizableWindow");
    transfer.Transfer(m_GPUSkinning, "gpuSkinning");
    transfer.Transfer(m_XboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(m_XboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(m_XboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(m_XboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(m_XboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(m_VisibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(m_MacFullscreenMode, "macFullscreenMode");
    transfer.Transfer(m_D3D9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(m_D3D11FullscreenMode, "d3d11FullscreenMode");
    transfer.Align();
    transfer.Transfer(m_XboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(m_XboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(m_XboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(m_N3DSDisableStereoscopicView, "n3dsDisableStereoscopicView");
    transfer.Transfer(m_N3DSEnableSharedListOpt, "n3dsEnableSharedListOpt");
    transfer.Transfer(m_N3DSEnableVSync, "n3dsEnableVSync");
    transfer.Align();
    transfer.Transfer(m_XboxOneResolution, "xboxOneResolution");
    transfer.Align();
    transfer.Transfer(m_PS3SplashScreen, "ps3SplashScreen");
    transfer.Transfer(m_VideoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_PSP2PowerMode, "psp2PowerMode");
    transfer.Transfer(m_PSP2AcquireBGM, "psp2AcquireBGM");
    transfer.Align();
    transfer.Transfer(m_WiiUTVResolution, "wiiUTVResolution");
    transfer.Transfer(m_WiiUGamePadMSAA, "wiiUGamePadMSAA");
    transfer.Transfer(m_WiiUSupportsNunchuk, "wiiUSupportsNunchuk");
    transfer.Transfer(m_WiiUSupportsClassicController, "wiiUSupportsClassicController");
    transfer.Transfer(m_WiiUSupportsBalanceBoard, "wiiUSupportsBalanceBoard");
    transfer.Transfer(m_WiiUSupportsMotionPlus, "wiiUSupportsMotionPlus");
    transfer.Transfer(m_WiiUSupportsProController, "wiiUSupportsProController");
    transfer.Transfer(m_WiiUAllowScreenCapture, "wiiUAllowScreenCapture");
    transfer.Align();
    transfer.Transfer(m_WiiUControllerCount, "wiiUControllerCount");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(m_BundleIdentifier, "bundleIdentifier");
    transfer.Transfer(m_BundleVersion, "bundleVersion");
    transfer.Transfer(m_PreloadedAssets, "preloadedAssets");
    transfer.Transfer(m_MetroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(m_MetroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Transfer(m_XboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation");
    transfer.Align();
    transfer.Transfer(m_VirtualRealitySupported, "virtualRealitySupported");
    transfer.Align();
    // No field lies between the two alignment steps, so the second finds the stream already on a
    // boundary.
    transfer.Align();
    transfer.Transfer(m_CloudProjectId, "cloudProjectId");
    transfer.Transfer(m_ProjectName, "projectName");
    transfer.Transfer(m_OrganizationId, "organizationId");
    transfer.Transfer(m_CloudEnabled, "cloudEnabled");
}

OXLEN_DEFINE_TRANSFER(PlayerSettings)

void PlayerSettings::RegisterFieldRenamings()
{
    // Each pair is the old name, then the current one: enableHWStatistics in older data ends up in
    // m_SubmitAnalytics because Transfer asks for submitAnalytics. A field renamed in Transfer
    // needs a pair here as well, or its older data is no longer matched. The table goes out of
    // scope on return, but its strings are literals and last as long as the program.
    constexpr const char* kRenamings[][2] = {
        {"defaultWebScreenWidth", "defaultScreenWidthWeb"},
        {"defaultWebScreenHeight", "defaultScreenHeightWeb"},
        {"iPhoneBundleIdentifier", "bundleIdentifier"},
        {"iPhoneBundleVersion", "bundleVersion"},
        {"enableHWStatistics", "submitAnalytics"},
        {"firstStreamedLevelWithResources", "firstStreamedSceneWithResources"},
    };
    for (const auto& [oldName, newName] : kRenamings)
        DeclareFieldRenaming(kClassName, oldName, newName);
}

void PlayerSettings::InitDefaultCursor()
{
    // Uses the lookup that can answer null, because this callback may run with the slot empty;
    // then there is no cursor to install.
    if (PlayerSettings* settings = FindPlayerSettings())
        settings->InstallDefaultCursor();
}

void PlayerSettings::InstallDefaultCursor() const
{
    const int32_t textureID = m_DefaultCursor.GetInstanceID();
    Object* texture = DereferencePPtr(textureID);
    if (texture != nullptr && IsDerivedFrom(texture->GetClassID(), ClassID::Texture2D))
        SetDefaultCursor(textureID, m_CursorHotspot);
}

bool PlayerSettings::GetAutoRotationAllowed(int32_t orientation) const
{
    // -1 and 4 are both rejected. 4 is a valid default screen orientation, so a caller passing on
    // GetDefaultScreenOrientation has to handle automatic rotation first.
    if (orientation < 0 || orientation >= kOrientationCount)
    {
        ErrorString("orientation out of range");
        return false;
    }
    return m_AllowedAutorotate[orientation];
}

int32_t PlayerSettings::GetColorSpace() const
{
    GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
    // The whole && expression is the condition of the ?:. With 1 stored, the answer is 1 on a
    // device with linear colour and 0 on one without it or with no device. The device is asked on
    // each call, so the answer can change when the device does; GetStoredColorSpace gives the raw
    // value.
    return device != nullptr && device->SupportsLinearColor() ? m_ActiveColorSpace : 0;
}

PlayerSettings& GetPlayerSettings()
{
    return static_cast<PlayerSettings&>(GetManagerFromTable(kPlayerSettingsSlot));
}

PlayerSettings* FindPlayerSettings()
{
    return static_cast<PlayerSettings*>(FindManagerInTable(kPlayerSettingsSlot));
}

void RegisterPlayerSettingsClass()
{
    // The callbacks are, in order, the start that needs no graphics, the step after the graphics,
    // where a device can take the cursor, and the cleanup.
    RegisterClassOf<PlayerSettings>(&InitializePlayerSettingsClass, &PlayerSettings::InitDefaultCursor,
                                    &CleanupPlayerSettingsClass);
}
