/*
 * Keeps the handlers that scripts attach to the ad events and forwards script calls to native ad
 * functions. Control runs two ways: the add and remove accessors go through Change to update a
 * static event field, and the private Call methods invoke what that field holds; the bindings go
 * the other way, picking a slot from g_AdsBindings and calling the function pointer in it. The
 * event fields are static, so all users of the class share one set of handlers. The slots start
 * empty and are reached from outside through AdsBindingSlots, so they have to be filled before a
 * binding is called.
 */
#include "script_api/ads/OxlenAdsInternal.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indexes into g_AdsBindings, so the order here must be the order of the table. For example kShow
// is 2 and picks the third entry, the Show signature with three strings. A value added or moved
// here without its row would make a binding call another function through the wrong pointer type.
enum AdsBinding
{
    kRegisterNative,
    kAdsInit,
    kShow,
    kCanShowAds,
    kSetLogLevel,
    kSetCampaignDataURL,
};

NamedBindingSlot g_AdsBindings[] = {
    {"OxlenEngine.Advertisements.OxlenAdsInternal::RegisterNative()", {}},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::Init(System.String,System.Boolean,System.Boolean,System."
     "String)",
     {}},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::Show(System.String,System.String,System.String)", {}},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::CanShowAds(System.String)", {}},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::SetLogLevel(System.Int32)", {}},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::SetCampaignDataURL(System.String)", {}},
};

// The field combined with or without the value, stored after the event's class check.
template <typename Event> void Change(Event*& field, Event* value, bool add)
{
    // Builds the new handler list before the field is touched. The field is taken by reference, so
    // the same code serves the six events.
    Delegate* result = add ? Delegate::Combine(field, value) : Delegate::Remove(field, value);
    // This check comes before the store: when it raises, the event keeps its earlier handlers. It
    // also justifies the unchecked static_cast on the next line.
    CheckDelegateClass(result, script_runtime::ClassOf<Event>());
    field = static_cast<Event*>(result);
}

// For events without arguments. The pointer is passed by value, so a handler that adds or removes
// handlers while it runs changes the static field and not the delegate being invoked here.
template <typename Event> void Raise(Event* field)
{
    // An event without handlers is a null field, and raising it does nothing.
    if (field != nullptr)
        field->Invoke();
}
} // namespace

// The span refers to the static table itself and not to a copy, so writing a slot through it
// changes what the bindings below call.
std::span<NamedBindingSlot> AdsBindingSlots()
{
    return g_AdsBindings;
}

namespace Advertisements
{
void OxlenAdsInternal::add_onFetchCompleted(Events::OxlenAction* value)
{
    Change(onFetchCompleted, value, true);
}

void OxlenAdsInternal::remove_onFetchCompleted(Events::OxlenAction* value)
{
    Change(onFetchCompleted, value, false);
}

void OxlenAdsInternal::add_onFetchFailed(Events::OxlenAction* value)
{
    Change(onFetchFailed, value, true);
}

void OxlenAdsInternal::remove_onFetchFailed(Events::OxlenAction* value)
{
    Change(onFetchFailed, value, false);
}

void OxlenAdsInternal::add_onShow(Events::OxlenAction* value)
{
    Change(onShow, value, true);
}

void OxlenAdsInternal::remove_onShow(Events::OxlenAction* value)
{
    Change(onShow, value, false);
}

void OxlenAdsInternal::add_onHide(Events::OxlenAction* value)
{
    Change(onHide, value, true);
}

void OxlenAdsInternal::remove_onHide(Events::OxlenAction* value)
{
    Change(onHide, value, false);
}

void OxlenAdsInternal::add_onVideoCompleted(Events::OxlenActionStringBoolean* value)
{
    Change(onVideoCompleted, value, true);
}

void OxlenAdsInternal::remove_onVideoCompleted(Events::OxlenActionStringBoolean* value)
{
    Change(onVideoCompleted, value, false);
}

void OxlenAdsInternal::add_onVideoStarted(Events::OxlenAction* value)
{
    Change(onVideoStarted, value, true);
}

void OxlenAdsInternal::remove_onVideoStarted(Events::OxlenAction* value)
{
    Change(onVideoStarted, value, false);
}

// Clears the fields directly, without Change, since null needs no class check. An event added to
// the class needs its own line here, or its handlers would survive the reset.
void OxlenAdsInternal::RemoveAllEventHandlers()
{
    onFetchCompleted = nullptr;
    onFetchFailed = nullptr;
    onShow = nullptr;
    onHide = nullptr;
    onVideoCompleted = nullptr;
    onVideoStarted = nullptr;
}

void OxlenAdsInternal::CallFetchCompleted()
{
    Raise(onFetchCompleted);
}

void OxlenAdsInternal::CallFetchFailed()
{
    Raise(onFetchFailed);
}

void OxlenAdsInternal::CallShow()
{
    Raise(onShow);
}

void OxlenAdsInternal::CallHide()
{
    Raise(onHide);
}

// Cannot use Raise, which invokes without arguments; the null check is therefore repeated here.
void OxlenAdsInternal::CallVideoCompleted(ScriptingString* placementId, bool skipped)
{
    if (onVideoCompleted != nullptr)
        onVideoCompleted->Invoke(placementId, skipped);
}

void OxlenAdsInternal::CallVideoStarted()
{
    Raise(onVideoStarted);
}

// The type given to Get must be the exact signature of the native function, as the slot is looked
// up by index and the compiler has nothing to compare it with. The same holds for the bindings
// below.
void OxlenAdsInternal::RegisterNative()
{
    g_AdsBindings[kRegisterNative].Get<void (*)()>()();
}

void OxlenAdsInternal::Init(ScriptingString* gameId, bool testModeEnabled, bool debugModeEnabled,
                            ScriptingString* gameObjectName)
{
    auto native = g_AdsBindings[kAdsInit].Get<void (*)(BindingString, bool, bool, BindingString)>();
    // The BindingString temporaries live until the end of this full expression, so the converted
    // texts stay valid for the whole native call but not after it returns.
    native(BindingString{gameId}, testModeEnabled, debugModeEnabled, BindingString{gameObjectName});
}

bool OxlenAdsInternal::Show(ScriptingString* zoneId, ScriptingString* rewardItemKey, ScriptingString* options)
{
    auto native = g_AdsBindings[kShow].Get<bool (*)(BindingString, BindingString, BindingString)>();
    return native(BindingString{zoneId}, BindingString{rewardItemKey}, BindingString{options});
}

bool OxlenAdsInternal::CanShowAds(ScriptingString* zoneId)
{
    // Looks up, converts and calls in one expression; the temporary string again outlives the
    // call.
    return g_AdsBindings[kCanShowAds].Get<bool (*)(BindingString)>()(BindingString{zoneId});
}

void OxlenAdsInternal::SetLogLevel(int32_t logLevel)
{
    g_AdsBindings[kSetLogLevel].Get<void (*)(int32_t)>()(logLevel);
}

void OxlenAdsInternal::SetCampaignDataURL(ScriptingString* url)
{
    g_AdsBindings[kSetCampaignDataURL].Get<void (*)(BindingString)>()(BindingString{url});
}

// Publishes the class under the names scripts look up. Each string has to match its member by
// hand, since the template argument carries the pointer but not the script name.
void RegisterOxlenAdsInternal(script_runtime::ImageBuilder& image)
{
    // Static fields are registered by address with their attributes spelled out, so the static
    // flag is combined with the private one here.
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // The Call methods are public in C++ but private for scripts, so script code outside the class
    // subscribes to events without being able to raise them by ordinary calls.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    using Ads = OxlenAdsInternal;
    image.Class<Ads, ScriptingObject>("OxlenEngine.Advertisements", "OxlenAdsInternal", kTypeAttributeSealed)
        .StaticField("onFetchCompleted", &Ads::onFetchCompleted, kPrivateStatic)
        .StaticField("onFetchFailed", &Ads::onFetchFailed, kPrivateStatic)
        .StaticField("onShow", &Ads::onShow, kPrivateStatic)
        .StaticField("onHide", &Ads::onHide, kPrivateStatic)
        .StaticField("onVideoCompleted", &Ads::onVideoCompleted, kPrivateStatic)
        .StaticField("onVideoStarted", &Ads::onVideoStarted, kPrivateStatic)
        .Constructor<&Ads::Construct>()
        .Method<&Ads::add_onFetchCompleted>("add_onFetchCompleted")
        .Method<&Ads::remove_onFetchCompleted>("remove_onFetchCompleted")
        .Method<&Ads::add_onFetchFailed>("add_onFetchFailed")
        .Method<&Ads::remove_onFetchFailed>("remove_onFetchFailed")
        .Method<&Ads::add_onShow>("add_onShow")
        .Method<&Ads::remove_onShow>("remove_onShow")
        .Method<&Ads::add_onHide>("add_onHide")
        .Method<&Ads::remove_onHide>("remove_onHide")
        .Method<&Ads::add_onVideoCompleted>("add_onVideoCompleted")
        .Method<&Ads::remove_onVideoCompleted>("remove_onVideoCompleted")
        .Method<&Ads::add_onVideoStarted>("add_onVideoStarted")
        .Method<&Ads::remove_onVideoStarted>("remove_onVideoStarted")
        .Method<&Ads::RemoveAllEventHandlers>("RemoveAllEventHandlers")
        .Method<&Ads::CallFetchCompleted>("CallFetchCompleted", kPrivate)
        .Method<&Ads::CallFetchFailed>("CallFetchFailed", kPrivate)
        .Method<&Ads::CallShow>("CallShow", kPrivate)
        .Method<&Ads::CallHide>("CallHide", kPrivate)
        .Method<&Ads::CallVideoCompleted>("CallVideoCompleted", kPrivate)
        .Method<&Ads::CallVideoStarted>("CallVideoStarted", kPrivate)
        .Method<&Ads::RegisterNative>("RegisterNative")
        .Method<&Ads::Init>("Init")
        .Method<&Ads::Show>("Show")
        .Method<&Ads::CanShowAds>("CanShowAds")
        .Method<&Ads::SetLogLevel>("SetLogLevel")
        .Method<&Ads::SetCampaignDataURL>("SetCampaignDataURL");
}
} // namespace Advertisements
} // namespace OxlenEngine
