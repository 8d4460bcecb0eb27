/*
 * Runs the platform operations as coroutines on the back-end component and keeps the static state
 * that lets one request refuse, cancel or replace another. Create must run before a request, since
 * a wrapper looks up the service and its call table in its first step. A wrapper then starts the
 * back end's coroutine on the component, yields the handle and resumes once that coroutine ends.
 * Slot saves and slot loads share one pattern: StartPending cancels the previous request and
 * records the new one, and EndPending clears the record. Registration exposes the same functions
 * to scripts, several under more than one name.
 */
#include "game/services/PlatformServices.h"

#include "Platform/script_runtime/Registration.h"
#include "game/services/ServiceTexts.h"
#include "game/services/SocialPlatformService.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/objects/HandleCasts.h"

namespace Morrowcart
{
namespace
{
using OxlenEngine::Coroutine;
using OxlenEngine::MonoBehaviour;

// The back end as the behaviour its coroutines run on.
MonoBehaviour* Host()
{
    // The service is held as an interface pointer, while starting and stopping coroutines needs
    // the behaviour type. A back end that is not a behaviour fails the cast and raises the same
    // error as a null one.
    auto* host = OxlenEngine::AsInstanceOf<MonoBehaviour>(ActivePlatformService());
    if (host == nullptr)
        RaiseNullReference();
    return host;
}

// The back end's coroutine started on the back end: its handle while it runs, none when it ended at once.
Coroutine* StartOnService(script_runtime::ScriptIterator routine)
{
    // The coroutine belongs to the back end's behaviour and not to whoever steps the wrapper.
    // StopPending and RequestEntries rely on this, because they stop handles through the same
    // Host().
    return Host()->StartCoroutine(OxlenEngine::EnumeratorOf(routine));
}

// Stops the pending request and gives its failure callback the cancellation text.
void StopPending(Coroutine*& pending, TextCallback*& failed, std::string_view cancelled)
{
    // A null handle means no request was made or the last one ended as it started. In both cases
    // the stored callback is left uncalled.
    if (pending == nullptr)
        return;
    Host()->StopCoroutineHandle(pending);
    // Both fields are emptied before the callback runs. A callback that itself cancels, or starts
    // another request of this kind, then finds nothing pending, so the cancellation text cannot
    // reach the same callback twice.
    pending = nullptr;
    TextCallback* callback = failed;
    failed = nullptr;
    if (callback != nullptr)
        callback->Invoke(NewString(cancelled));
}

// The first step's part of a slot request: the pending request of its kind cancelled, the new one started and
// made the pending one.
template <typename Start>
Coroutine* StartPending(Coroutine*& pending, TextCallback*& pendingFailed, std::string_view cancelled,
                        TextCallback* onFailed, Start start)
{
    // The old request is stopped before start() runs, so two requests of one kind do not run on
    // the back end together.
    StopPending(pending, pendingFailed, cancelled);
    Coroutine* handle = start();
    // The handle is null when the coroutine ended inside start(). The request then counts as not
    // pending, and a following one starts without a cancellation.
    pending = handle;
    pendingFailed = onFailed;
    return handle;
}

// After the request's coroutine: the pending fields cleared while they still hold it.
void EndPending(Coroutine*& pending, TextCallback*& pendingFailed, Coroutine* handle)
{
    // A newer request may have taken the fields meanwhile. If save A was replaced by save B,
    // pending holds B's handle, and a late call for A must leave it alone or B could no longer be
    // cancelled. A null handle matches a null pending field, which drops the callback of a request
    // that ended at once.
    if (pending != handle)
        return;
    pending = nullptr;
    pendingFailed = nullptr;
}
} // namespace

ScriptingObject* ActivePlatformService()
{
    if (PlatformServices::service == nullptr)
        RaiseNullReference();
    return PlatformServices::service;
}

const PlatformServiceCalls& ActivePlatformServiceCalls()
{
    // The table is looked up from the current service at each call and not cached here, so a
    // service replaced by Create is used from the next operation on.
    const PlatformServiceCalls* calls = PlatformServiceCallsOf(ActivePlatformService());
    if (calls == nullptr)
        RaiseNullReference();
    return *calls;
}

void PlatformServices::InitializeStatics()
{
    service = nullptr;
    // SaveAll compares with a strict less-than, so a first save stamped 0 is accepted and a
    // negative stamp is refused.
    lastSaveStamp = 0;
    runningRequest = nullptr;
    pendingSlotSave = nullptr;
    pendingSlotSaveFailed = nullptr;
    pendingSlotLoad = nullptr;
    pendingSlotLoadFailed = nullptr;
}

void PlatformServices::Create()
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(NewString(ServiceTexts::kServiceObjectName));
    ScriptingObject* component = gameObject->AddComponent<SocialPlatformService>();
    // From here get_IsCreated answers true and the forwarders reach the new component.
    // AddComponent returns the concrete component, and the cast gives the interface pointer the
    // field holds.
    service = AsPlatformService(component);
    OxlenEngine::Object::DontDestroyOnLoad(gameObject);
}

void PlatformServices::DestroyServiceObject()
{
    // Works on the field directly and not through Host(), which would raise when no back end was
    // created. Here a missing back end simply means there is nothing to destroy.
    auto* host = service != nullptr ? OxlenEngine::AsInstanceOf<MonoBehaviour>(service) : nullptr;
    if (!OxlenEngine::Object::op_Implicit(host))
        return;
    OxlenEngine::Object::Destroy(host->get_gameObject(), 0.0f);
    // The handles belong to coroutines that end with the object, so they must not be stopped or
    // compared later. The failure callbacks are dropped without being called, unlike in
    // StopPending. The service field and lastSaveStamp are not touched here.
    runningRequest = nullptr;
    pendingSlotSave = nullptr;
    pendingSlotSaveFailed = nullptr;
    pendingSlotLoad = nullptr;
    pendingSlotLoadFailed = nullptr;
}

PlatformServices::Iterator PlatformServices::Initialise(ActionCallback* onReady)
{
    // Being a coroutine, the wrapper does nothing until its first step, so a missing back end
    // raises there and not when the iterator is made.
    co_yield StartOnService(ActivePlatformServiceCalls().Initialise(ActivePlatformService(), onReady));
}

PlatformServices::Iterator PlatformServices::SaveAll(ScriptingString* text, ActionCallback* onSaved,
                                                     TextCallback* onFailed, float stamp)
{
    // Only a strictly older stamp is refused. After a save stamped 5, a request stamped 3 gets the
    // refusal text and ends without yielding, while another one stamped 5 goes through.
    if (stamp < lastSaveStamp)
    {
        Call(onFailed, NewString(ServiceTexts::kOlderSaveRefused));
        co_return;
    }
    // The stamp is recorded before the back end starts. It marks the last accepted request, not
    // the last successful one, so a save that later fails still blocks older stamps.
    lastSaveStamp = stamp;
    co_yield StartOnService(
        ActivePlatformServiceCalls().SaveAll(ActivePlatformService(), text, onSaved, onFailed));
}

PlatformServices::Iterator PlatformServices::LoadAll(TextCallback* onLoaded, TextCallback* onFailed)
{
    co_yield StartOnService(
        ActivePlatformServiceCalls().LoadAll(ActivePlatformService(), onLoaded, onFailed));
}

PlatformServices::Iterator PlatformServices::SaveSlot(ScriptingString* text, int32_t slot,
                                                      ActionCallback* onSaved, TextCallback* onFailed)
{
    // Fetching the table first makes a missing back end raise before StartPending has cancelled
    // anything or changed a field.
    const PlatformServiceCalls& calls = ActivePlatformServiceCalls();
    // There is one pending save for the whole facade, not one per slot: saving slot 2 while slot 1
    // is still being saved cancels the save of slot 1. A pending load is unaffected. The lambda
    // may capture by reference because StartPending calls it before returning, while the
    // coroutine's parameters are alive.
    Coroutine* handle = StartPending(
        pendingSlotSave, pendingSlotSaveFailed, ServiceTexts::kSlotSaveCancelled, onFailed,
        [&]
        { return StartOnService(calls.SaveSlot(ActivePlatformService(), text, slot, onSaved, onFailed)); });
    co_yield handle;
    // Reached after the wait. The handle was kept in a local because the static field may by now
    // name a newer request.
    EndPending(pendingSlotSave, pendingSlotSaveFailed, handle);
}

PlatformServices::Iterator PlatformServices::LoadSlot(int32_t slot, TextCallback* onLoaded,
                                                      TextCallback* onFailed)
{
    const PlatformServiceCalls& calls = ActivePlatformServiceCalls();
    // Follows the same steps as SaveSlot with its own pair of fields, so a new load cancels an
    // earlier load but leaves a pending save running.
    Coroutine* handle = StartPending(
        pendingSlotLoad, pendingSlotLoadFailed, ServiceTexts::kSlotLoadCancelled, onFailed,
        [&] { return StartOnService(calls.LoadSlot(ActivePlatformService(), slot, onLoaded, onFailed)); });
    co_yield handle;
    EndPending(pendingSlotLoad, pendingSlotLoadFailed, handle);
}

PlatformServices::Iterator PlatformServices::ReportScore(ScriptingString* board, int32_t score,
                                                         ScoreResultCallback* onResult,
                                                         TextCallback* onFailed)
{
    co_yield StartOnService(
        ActivePlatformServiceCalls().ReportScore(ActivePlatformService(), board, score, onResult, onFailed));
}

PlatformServices::Iterator PlatformServices::RequestEntries(ScriptingString* board, ScriptingObject* request,
                                                            ScriptingMulticastDelegate* onResult,
                                                            TextCallback* onFailed)
{
    const PlatformServiceCalls& calls = ActivePlatformServiceCalls();
    // The earlier request is stopped silently: its onFailed is not called from here, in contrast
    // to a cancelled slot request. Requests share this one field whatever board they name, so
    // asking for a second board stops the request for the first.
    if (runningRequest != nullptr)
        Host()->StopCoroutineHandle(runningRequest);
    runningRequest =
        StartOnService(calls.RequestEntries(ActivePlatformService(), board, request, onResult, onFailed));
    co_yield runningRequest;
}

void PlatformServices::StopPendingSlotSave()
{
    StopPending(pendingSlotSave, pendingSlotSaveFailed, ServiceTexts::kSlotSaveCancelled);
}

void PlatformServices::StopPendingSlotLoad()
{
    StopPending(pendingSlotLoad, pendingSlotLoadFailed, ServiceTexts::kSlotLoadCancelled);
}

void PlatformServices::StopPendingWait()
{
    // Save first, then load. Each kind passes its own cancellation text to its own callback, and a
    // kind with nothing pending is passed over.
    StopPendingSlotSave();
    StopPendingSlotLoad();
}

// Binds script-visible names to the facade's fields and functions. A repeated function under a
// second name, such as SaveAll and Save, is one implementation with one shared state, so a change
// to it shows under both names. The name strings are what scripts bind to and must stay stable
// when a C++ member is renamed.
void RegisterPlatformServices(script_runtime::ImageBuilder& image)
{
    using Facade = PlatformServices;
    // Abstract together with sealed is how .NET metadata describes a static class: it can be
    // neither instantiated nor derived from.
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed;
    image.Class<Facade, ScriptingObject>("", "PlatformServices", kStaticClass)
        .StaticField("service", &Facade::service)
        .StaticField("lastSaveStamp", &Facade::lastSaveStamp)
        .StaticField("runningRequest", &Facade::runningRequest)
        .StaticField("pendingSlotSave", &Facade::pendingSlotSave)
        .StaticField("pendingSlotSaveFailed", &Facade::pendingSlotSaveFailed)
        .StaticField("pendingSlotLoad", &Facade::pendingSlotLoad)
        .StaticField("pendingSlotLoadFailed", &Facade::pendingSlotLoadFailed)
        .Method<&Facade::get_IsCreated>("get_IsCreated")
        .Method<&Facade::get_IsCreated>("get_HasService")
        .Method<&Facade::Create>("Create")
        .Method<Facade::UsesPlatformTextInput>("UsesPlatformTextInput")
        .Method<Facade::UsesPlatformTextInput>("ForwardSlot1")
        .Method<Facade::RemoteSaveEnabled>("RemoteSaveEnabled")
        .Method<Facade::RemoteSaveEnabled>("ForwardSlot2")
        .Method<Facade::PanelFlag>("PanelFlag")
        .Method<Facade::PanelFlag>("ForwardSlot3")
        .Method<Facade::SpareFlagA>("SpareFlagA")
        .Method<Facade::RemoteLoadMarkerFlag>("RemoteLoadMarkerFlag")
        .Method<Facade::RemoteLoadMarkerFlag>("GetRemoteState")
        .Method<Facade::WebLinksFlag>("WebLinksFlag")
        .Method<Facade::WebLinksFlag>("ForwardSlot6")
        .Method<Facade::WebLinksFlag>("AllowsSharing")
        .Method<Facade::SpareFlagB>("SpareFlagB")
        .Method<Facade::FacingFlag>("FacingFlag")
        .Method<Facade::FacingFlag>("UsesAimAssist")
        .Method<Facade::SpareFlagC>("SpareFlagC")
        .Method<Facade::ChoiceFlag>("ChoiceFlag")
        .Method<Facade::ChoiceFlag>("ForwardSlot10")
        .Method<Facade::OverlayFlagA>("OverlayFlagA")
        .Method<Facade::OverlayFlagA>("ForwardSlot11")
        .Method<Facade::OverlayFlagB>("OverlayFlagB")
        .Method<Facade::OverlayFlagB>("ForwardSlot12")
        .Method<Facade::InputMappingFlag>("InputMappingFlag")
        .Method<Facade::CameraZoomFactor>("CameraZoomFactor")
        .Method<Facade::CameraZoomFactor>("GetScaleFactor")
        .Method<Facade::CameraZoomFactor>("GetViewScale")
        .Method<Facade::GetPlatformName>("GetPlatformName")
        .Method<Facade::GetPlatformName>("ForwardSlot17")
        .Method<Facade::GetPlatformName>("GetDeviceValue")
        .Method<Facade::GetTimestampText>("GetTimestampText")
        .Method<Facade::GetTimestampText>("GetTimeText")
        .Method<Facade::IdentifiersMatch>("IdentifiersMatch")
        .Method<Facade::RegisterAchievements>("RegisterAchievements")
        .Method<Facade::ReportAchievementProgress>("ReportAchievementProgress")
        .Method<Facade::UnlockAchievement>("UnlockAchievement")
        .Method<Facade::IsAchievementUnlocked>("IsAchievementUnlocked")
        .Method<Facade::IsAchievementUnlocked>("ForwardSlot29")
        .Method<Facade::GetLabelText>("GetLabelText")
        .Method<Facade::GetLabelText>("ForwardSlot30")
        .Method<Facade::ShowTextInput>("ShowTextInput")
        .Method<Facade::ShowTextInput>("ForwardSlot31")
        .Method<Facade::SpareCall>("SpareCall")
        .Method<Facade::ShowAchievements>("ShowAchievements")
        .Method<Facade::ShowAchievements>("ForwardSlot33")
        .Method<Facade::GetAlternateLabelText>("GetAlternateLabelText")
        .Method<Facade::GetAlternateLabelText>("ForwardSlot34")
        .Method<Facade::NeedsServiceWait>("NeedsServiceWait")
        .Method<&Facade::Initialise>("Initialise")
        .Method<&Facade::SaveAll>("SaveAll")
        .Method<&Facade::SaveAll>("Save")
        .Method<&Facade::LoadAll>("LoadAll")
        .Method<&Facade::LoadAll>("Load")
        .Method<&Facade::SaveSlot>("SaveSlot")
        .Method<&Facade::SaveSlot>("UploadSlot")
        .Method<&Facade::LoadSlot>("LoadSlot")
        .Method<&Facade::ReportScore>("ReportScore")
        .Method<&Facade::RequestEntries>("RequestEntries")
        .Method<&Facade::StopPendingSlotSave>("StopPendingSlotSave")
        .Method<&Facade::StopPendingSlotLoad>("StopPendingSlotLoad")
        .Method<&Facade::StopPendingWait>("StopPendingWait");
    // The fields hold their initial values from the runtime's start, before any script code runs.
    PlatformServices::InitializeStatics();
}
} // namespace Morrowcart
