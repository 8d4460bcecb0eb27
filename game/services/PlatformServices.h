#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformService.h"
#include "script_api/coroutines/YieldInstructions.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The back end and its class's call table; the null-reference error while no back end is created, or when its
// class files no table.
ScriptingObject* ActivePlatformService();
const PlatformServiceCalls& ActivePlatformServiceCalls();

// The facade's forwarder of one operation of the back end.
template <typename Signature> struct PlatformServiceForwarder;
template <typename R, typename... A> struct PlatformServiceForwarder<R(A...)>
{
    template <script_runtime::InterfaceCallPointer<R(A...)> PlatformServiceCalls::*Entry>
    static R Forward(A... arguments)
    {
        const PlatformServiceCalls& calls = ActivePlatformServiceCalls();
        return (calls.*Entry)(ActivePlatformService(), static_cast<A&&>(arguments)...);
    }
};

#define OXLEN_PLATFORM_SERVICE_FORWARDER(entry, member, signature)                                           \
    static constexpr auto entry =                                                                            \
        &PlatformServiceForwarder<signature>::template Forward<&PlatformServiceCalls::entry>;
#define OXLEN_PLATFORM_SERVICE_WRAPPED(entry, member, signature)

// The one door to the platform back end: a static class holding the back-end component, forwarding each
// operation to it, and wrapping each of its coroutine operations in a coroutine of its own that starts the
// back end's coroutine on the back end and waits for it. Every forwarder and every wrapper's first step
// raises the null-reference error while no back end is created.
struct PlatformServices : ScriptingObject
{
    using Iterator = script_runtime::ScriptIterator;

    static inline IPlatformService* service;
    static inline float lastSaveStamp;
    static inline OxlenEngine::Coroutine* runningRequest;
    static inline OxlenEngine::Coroutine* pendingSlotSave;
    static inline TextCallback* pendingSlotSaveFailed;
    static inline OxlenEngine::Coroutine* pendingSlotLoad;
    static inline TextCallback* pendingSlotLoadFailed;

    // The static initialisation: no back end, stamp 0, nothing running or pending.
    static void InitializeStatics();

    static bool get_IsCreated() { return service != nullptr; }
    // A new game object of the service's name with the back-end component, kept across scene loads.
    static void Create();
    // Destroys the back end's game object, as a restart tears down the persistent objects before the boot
    // scene makes them again; the coroutines running on it end with it.
    static void DestroyServiceObject();

    // The operations forwarded as they are: the back end's entry called on the back end.
    OXLEN_PLATFORM_SERVICE_OPERATIONS(OXLEN_PLATFORM_SERVICE_FORWARDER, OXLEN_PLATFORM_SERVICE_WRAPPED)

    // The wrappers. SaveAll refuses a request older than the last accepted one (onFailed with the refusal
    // text, no back-end call); SaveSlot and LoadSlot keep their request pending until the back end's
    // coroutine ends, and a new one cancels the pending one first; RequestEntries stops the running request
    // first.
    static Iterator Initialise(ActionCallback* onReady);
    static Iterator SaveAll(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed,
                            float stamp);
    static Iterator LoadAll(TextCallback* onLoaded, TextCallback* onFailed);
    static Iterator SaveSlot(ScriptingString* text, int32_t slot, ActionCallback* onSaved,
                             TextCallback* onFailed);
    static Iterator LoadSlot(int32_t slot, TextCallback* onLoaded, TextCallback* onFailed);
    static Iterator ReportScore(ScriptingString* board, int32_t score, ScoreResultCallback* onResult,
                                TextCallback* onFailed);
    static Iterator RequestEntries(ScriptingString* board, ScriptingObject* request,
                                   ScriptingMulticastDelegate* onResult, TextCallback* onFailed);

    // Stop the pending slot save or load on the back end; its failure callback gets the cancellation text,
    // once. Nothing when none is pending.
    static void StopPendingSlotSave();
    static void StopPendingSlotLoad();
    static void StopPendingWait();
};

void RegisterPlatformServices(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
