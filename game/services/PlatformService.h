#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/InterfaceCalls.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "game/services/AchievementRecord.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformCallbacks.h"

#include <cstdint>

namespace Morrowcart
{
// The platform back end's script interface, IPlatformService: its operations in slot order (the capability
// answers, the coroutine operations that return an enumerator, the achievement and dialog operations), then
// NeedsServiceWait. Every implementation is a script behaviour, on which the facade runs its coroutines.
struct IPlatformService : script_runtime::ScriptInterface
{
};

// What the coroutine operations return: the enumerator of the back end's coroutine.
using ServiceIterator = script_runtime::ScriptIterator;

// The operations in slot order, each X(entry, member, signature) (Platform/script_runtime/InterfaceCalls.h):
// the ones the facade forwards as they are through Forwarded, the coroutine operations it wraps in a
// coroutine of its own through Wrapped.
// clang-format off
#define OXLEN_PLATFORM_SERVICE_OPERATIONS(Forwarded, Wrapped)                                                       \
    Wrapped(Initialise, Initialise, ServiceIterator(ActionCallback*))                                               \
    Forwarded(UsesPlatformTextInput, UsesPlatformTextInput, bool())                                                 \
    Forwarded(RemoteSaveEnabled, RemoteSaveEnabled, bool())                                                         \
    Forwarded(PanelFlag, PanelFlag, bool())                                                                         \
    Forwarded(SpareFlagA, SpareFlagA, bool())                                                                       \
    Forwarded(RemoteLoadMarkerFlag, RemoteLoadMarkerFlag, bool())                                                   \
    Forwarded(WebLinksFlag, WebLinksFlag, bool())                                                                   \
    Forwarded(SpareFlagB, SpareFlagB, bool())                                                                       \
    Forwarded(FacingFlag, FacingFlag, bool())                                                                       \
    Forwarded(SpareFlagC, SpareFlagC, bool())                                                                       \
    Forwarded(ChoiceFlag, ChoiceFlag, bool())                                                                       \
    Forwarded(OverlayFlagA, OverlayFlagA, bool())                                                                   \
    Forwarded(OverlayFlagB, OverlayFlagB, bool())                                                                   \
    Forwarded(InputMappingFlag, InputMappingFlag, bool())                                                           \
    Forwarded(CameraZoomFactor, CameraZoomFactor, float())                                                          \
    Forwarded(GetPlatformName, GetPlatformName, ScriptingString*())                                                 \
    Forwarded(GetTimestampText, GetTimestampText, ScriptingString*())                                               \
    Wrapped(SaveAll, SaveAll, ServiceIterator(ScriptingString*, ActionCallback*, TextCallback*))                    \
    Wrapped(LoadAll, LoadAll, ServiceIterator(TextCallback*, TextCallback*))                                        \
    Wrapped(SaveSlot, SaveSlot, ServiceIterator(ScriptingString*, int32_t, ActionCallback*, TextCallback*))         \
    Wrapped(LoadSlot, LoadSlot, ServiceIterator(int32_t, TextCallback*, TextCallback*))                             \
    Wrapped(ReportScore, ReportScore,                                                                               \
            ServiceIterator(ScriptingString*, int32_t, ScoreResultCallback*, TextCallback*))                        \
    Wrapped(RequestEntries, RequestEntries,                                                                         \
            ServiceIterator(ScriptingString*, ScriptingObject*, ScriptingMulticastDelegate*, TextCallback*))        \
    Forwarded(IdentifiersMatch, IdentifiersMatch, bool(ScriptingObject*, ScriptingObject*))                         \
    Forwarded(RegisterAchievements, RegisterAchievements, void(AchievementRegistry*))                               \
    Forwarded(ReportAchievementProgress, ReportAchievementProgress, void(AchievementRecord*, int32_t))              \
    Forwarded(UnlockAchievement, UnlockAchievement, void(AchievementRecord*))                                       \
    Forwarded(IsAchievementUnlocked, IsAchievementUnlocked, bool(AchievementRecord*))                               \
    Forwarded(GetLabelText, GetLabelText, ScriptingString*())                                                       \
    Forwarded(ShowTextInput, ShowTextInput,                                                                         \
              void(ScriptingString*, ScriptingString*, SpriteUI::UITextField*, TextInputDoneCallback*,              \
                  TextInputCancelCallback*))                                                                        \
    Forwarded(SpareCall, SpareCall, void())                                                                         \
    Forwarded(ShowAchievements, ShowAchievements, void())                                                           \
    Forwarded(GetAlternateLabelText, GetAlternateLabelText, ScriptingString*())                                     \
    Forwarded(NeedsServiceWait, NeedsServiceWait, bool())
// clang-format on

// C++ callers reach a back end through the call table its class files: one typed function per operation, in
// the interface's order, each calling the class's own member. A class implementing IPlatformService files its
// table with its registration (RegisterPlatformServiceClass); a class deriving from one has its table.
struct PlatformServiceCalls
{
    OXLEN_PLATFORM_SERVICE_OPERATIONS(OXLEN_INTERFACE_CALL_ENTRY, OXLEN_INTERFACE_CALL_ENTRY)
};

template <typename T>
inline constexpr PlatformServiceCalls kPlatformServiceCallsOf = {
    OXLEN_PLATFORM_SERVICE_OPERATIONS(OXLEN_INTERFACE_CALL_OF, OXLEN_INTERFACE_CALL_OF)};

// A back end as the interface handle the facade keeps (the implementation's own address, as for every script
// interface).
inline IPlatformService* AsPlatformService(ScriptingObject* implementation)
{
    return script_runtime::ObjectAs<IPlatformService>(implementation);
}

// The table of the object's class; null when it has none (or for null).
inline const PlatformServiceCalls* PlatformServiceCallsOf(ScriptingObject* service)
{
    return script_runtime::InterfaceCallsOf<IPlatformService, PlatformServiceCalls>(service);
}

// Registers a class implementing IPlatformService: the interface, the operations under their names, the call
// table.
template <typename T> void RegisterPlatformServiceClass(script_runtime::ClassBuilder<T>& builder)
{
    builder
        .Implements(script_runtime::ClassOf<IPlatformService>())
            OXLEN_PLATFORM_SERVICE_OPERATIONS(OXLEN_INTERFACE_METHOD, OXLEN_INTERFACE_METHOD)
        .InterfaceCalls(script_runtime::ClassOf<IPlatformService>(), &kPlatformServiceCallsOf<T>);
}

// The interface with its operations in slot order; registered before any class implementing it.
void RegisterPlatformServiceInterface(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
