#pragma once
#include "script_api/delegates/OxlenActions.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::Advertisements
{
// The script side of the ad service. The native side shows nothing on this platform, so nothing raises
// these events; scripts may still add and remove handlers.
struct OxlenAdsInternal : ScriptingObject
{
    static inline Events::OxlenAction* onFetchCompleted = nullptr;
    static inline Events::OxlenAction* onFetchFailed = nullptr;
    static inline Events::OxlenAction* onShow = nullptr;
    static inline Events::OxlenAction* onHide = nullptr;
    static inline Events::OxlenActionStringBoolean* onVideoCompleted = nullptr;
    static inline Events::OxlenAction* onVideoStarted = nullptr;

    void Construct() {}

    // Each adds a handler after the current ones or removes its last occurrence; a result of another
    // delegate class raises System.InvalidCastException.
    static void add_onFetchCompleted(Events::OxlenAction* value);
    static void remove_onFetchCompleted(Events::OxlenAction* value);
    static void add_onFetchFailed(Events::OxlenAction* value);
    static void remove_onFetchFailed(Events::OxlenAction* value);
    static void add_onShow(Events::OxlenAction* value);
    static void remove_onShow(Events::OxlenAction* value);
    static void add_onHide(Events::OxlenAction* value);
    static void remove_onHide(Events::OxlenAction* value);
    static void add_onVideoCompleted(Events::OxlenActionStringBoolean* value);
    static void remove_onVideoCompleted(Events::OxlenActionStringBoolean* value);
    static void add_onVideoStarted(Events::OxlenAction* value);
    static void remove_onVideoStarted(Events::OxlenAction* value);
    static void RemoveAllEventHandlers();

    // The callbacks: each invokes its event when a handler is set.
    static void CallFetchCompleted();
    static void CallFetchFailed();
    static void CallShow();
    static void CallHide();
    static void CallVideoCompleted(ScriptingString* placementId, bool skipped);
    static void CallVideoStarted();

    // Bindings: they only convert their strings; Show and CanShowAds answer false.
    static void RegisterNative();
    static void Init(ScriptingString* gameId, bool testModeEnabled, bool debugModeEnabled,
                     ScriptingString* gameObjectName);
    static bool Show(ScriptingString* zoneId, ScriptingString* rewardItemKey, ScriptingString* options);
    static bool CanShowAds(ScriptingString* zoneId);
    static void SetLogLevel(int32_t logLevel);
    static void SetCampaignDataURL(ScriptingString* url);
};

void RegisterOxlenAdsInternal(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::Advertisements
