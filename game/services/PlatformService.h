#pragma once
#include "Platform/script_runtime/Enumerator.h"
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

// C++ callers reach a back end through its class's call table: one typed function per operation, in the
// interface's order, each calling the class's own member. A class implementing IPlatformService registers
// its table right after the class (RegisterPlatformServiceCalls<T>); a class without one is found by its
// nearest registered base.
struct PlatformServiceCalls
{
    using Iterator = script_runtime::ScriptIterator;
    Iterator (*Initialise)(ScriptingObject* self, ActionCallback* onReady);
    bool (*UsesPlatformTextInput)(ScriptingObject* self);
    bool (*RemoteSaveEnabled)(ScriptingObject* self);
    bool (*PanelFlag)(ScriptingObject* self);
    bool (*SpareFlagA)(ScriptingObject* self);
    bool (*RemoteLoadMarkerFlag)(ScriptingObject* self);
    bool (*WebLinksFlag)(ScriptingObject* self);
    bool (*SpareFlagB)(ScriptingObject* self);
    bool (*FacingFlag)(ScriptingObject* self);
    bool (*SpareFlagC)(ScriptingObject* self);
    bool (*ChoiceFlag)(ScriptingObject* self);
    bool (*OverlayFlagA)(ScriptingObject* self);
    bool (*OverlayFlagB)(ScriptingObject* self);
    bool (*InputMappingFlag)(ScriptingObject* self);
    float (*CameraZoomFactor)(ScriptingObject* self);
    ScriptingString* (*GetPlatformName)(ScriptingObject* self);
    ScriptingString* (*GetTimestampText)(ScriptingObject* self);
    Iterator (*SaveAll)(ScriptingObject* self, ScriptingString* text, ActionCallback* onSaved,
                        TextCallback* onFailed);
    Iterator (*LoadAll)(ScriptingObject* self, TextCallback* onLoaded, TextCallback* onFailed);
    Iterator (*SaveSlot)(ScriptingObject* self, ScriptingString* text, int32_t slot, ActionCallback* onSaved,
                         TextCallback* onFailed);
    Iterator (*LoadSlot)(ScriptingObject* self, int32_t slot, TextCallback* onLoaded, TextCallback* onFailed);
    Iterator (*ReportScore)(ScriptingObject* self, ScriptingString* board, int32_t score,
                            ScoreResultCallback* onResult, TextCallback* onFailed);
    Iterator (*RequestEntries)(ScriptingObject* self, ScriptingString* board, ScriptingObject* request,
                               ScriptingMulticastDelegate* onResult, TextCallback* onFailed);
    bool (*IdentifiersMatch)(ScriptingObject* self, ScriptingObject* a, ScriptingObject* b);
    void (*RegisterAchievements)(ScriptingObject* self, AchievementRegistry* registry);
    void (*ReportAchievementProgress)(ScriptingObject* self, AchievementRecord* record, int32_t count);
    void (*UnlockAchievement)(ScriptingObject* self, AchievementRecord* record);
    bool (*IsAchievementUnlocked)(ScriptingObject* self, AchievementRecord* record);
    ScriptingString* (*GetLabelText)(ScriptingObject* self);
    void (*ShowTextInput)(ScriptingObject* self, ScriptingString* prompt, ScriptingString* currentText,
                          SpriteUI::UITextField* field, TextInputDoneCallback* onSubmitted,
                          TextInputCancelCallback* onCancelled);
    void (*SpareCall)(ScriptingObject* self);
    void (*ShowAchievements)(ScriptingObject* self);
    ScriptingString* (*GetAlternateLabelText)(ScriptingObject* self);
    bool (*NeedsServiceWait)(ScriptingObject* self);
};

template <typename T>
inline constexpr PlatformServiceCalls kPlatformServiceCallsOf = {
    [](ScriptingObject* self, ActionCallback* onReady) { return static_cast<T*>(self)->Initialise(onReady); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->UsesPlatformTextInput(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->RemoteSaveEnabled(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->PanelFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->SpareFlagA(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->RemoteLoadMarkerFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->WebLinksFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->SpareFlagB(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->FacingFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->SpareFlagC(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->ChoiceFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->OverlayFlagA(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->OverlayFlagB(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->InputMappingFlag(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->CameraZoomFactor(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->GetPlatformName(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->GetTimestampText(); },
    [](ScriptingObject* self, ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed)
    { return static_cast<T*>(self)->SaveAll(text, onSaved, onFailed); },
    [](ScriptingObject* self, TextCallback* onLoaded, TextCallback* onFailed)
    { return static_cast<T*>(self)->LoadAll(onLoaded, onFailed); },
    [](ScriptingObject* self, ScriptingString* text, int32_t slot, ActionCallback* onSaved,
       TextCallback* onFailed) { return static_cast<T*>(self)->SaveSlot(text, slot, onSaved, onFailed); },
    [](ScriptingObject* self, int32_t slot, TextCallback* onLoaded, TextCallback* onFailed)
    { return static_cast<T*>(self)->LoadSlot(slot, onLoaded, onFailed); },
    [](ScriptingObject* self, ScriptingString* board, int32_t score, ScoreResultCallback* onResult,
       TextCallback* onFailed)
    { return static_cast<T*>(self)->ReportScore(board, score, onResult, onFailed); },
    [](ScriptingObject* self, ScriptingString* board, ScriptingObject* request,
       ScriptingMulticastDelegate* onResult, TextCallback* onFailed)
    { return static_cast<T*>(self)->RequestEntries(board, request, onResult, onFailed); },
    [](ScriptingObject* self, ScriptingObject* a, ScriptingObject* b)
    { return static_cast<T*>(self)->IdentifiersMatch(a, b); },
    [](ScriptingObject* self, AchievementRegistry* registry)
    { static_cast<T*>(self)->RegisterAchievements(registry); },
    [](ScriptingObject* self, AchievementRecord* record, int32_t count)
    { static_cast<T*>(self)->ReportAchievementProgress(record, count); },
    [](ScriptingObject* self, AchievementRecord* record)
    { static_cast<T*>(self)->UnlockAchievement(record); },
    [](ScriptingObject* self, AchievementRecord* record)
    { return static_cast<T*>(self)->IsAchievementUnlocked(record); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->GetLabelText(); },
    [](ScriptingObject* self, ScriptingString* prompt, ScriptingString* currentText,
       SpriteUI::UITextField* field, TextInputDoneCallback* onSubmitted, TextInputCancelCallback* onCancelled)
    { static_cast<T*>(self)->ShowTextInput(prompt, currentText, field, onSubmitted, onCancelled); },
    [](ScriptingObject* self) { static_cast<T*>(self)->SpareCall(); },
    [](ScriptingObject* self) { static_cast<T*>(self)->ShowAchievements(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->GetAlternateLabelText(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->NeedsServiceWait(); },
};

// A back end as the interface handle the facade keeps (the implementation's own address, as for every script
// interface).
inline IPlatformService* AsPlatformService(ScriptingObject* implementation)
{
    return script_runtime::ObjectAs<IPlatformService>(implementation);
}

// Files the class's table (a later table of the class replaces it).
void AddPlatformServiceCalls(ScriptingClass* serviceClass, const PlatformServiceCalls* table);
// The table of the object's class, else of its nearest base that has one; null when none (or for null).
const PlatformServiceCalls* PlatformServiceCallsOf(ScriptingObject* service);

template <typename T> void RegisterPlatformServiceCalls()
{
    AddPlatformServiceCalls(script_runtime::ClassOf<T>(), &kPlatformServiceCallsOf<T>);
}

// Registers a class implementing IPlatformService: the interface, the operations under their names, the call
// table.
template <typename T> void RegisterPlatformServiceClass(script_runtime::ClassBuilder<T>& builder)
{
    builder.Implements(script_runtime::ClassOf<IPlatformService>())
        .template Method<&T::Initialise>("Initialise")
        .template Method<&T::UsesPlatformTextInput>("UsesPlatformTextInput")
        .template Method<&T::RemoteSaveEnabled>("RemoteSaveEnabled")
        .template Method<&T::PanelFlag>("PanelFlag")
        .template Method<&T::SpareFlagA>("SpareFlagA")
        .template Method<&T::RemoteLoadMarkerFlag>("RemoteLoadMarkerFlag")
        .template Method<&T::WebLinksFlag>("WebLinksFlag")
        .template Method<&T::SpareFlagB>("SpareFlagB")
        .template Method<&T::FacingFlag>("FacingFlag")
        .template Method<&T::SpareFlagC>("SpareFlagC")
        .template Method<&T::ChoiceFlag>("ChoiceFlag")
        .template Method<&T::OverlayFlagA>("OverlayFlagA")
        .template Method<&T::OverlayFlagB>("OverlayFlagB")
        .template Method<&T::InputMappingFlag>("InputMappingFlag")
        .template Method<&T::CameraZoomFactor>("CameraZoomFactor")
        .template Method<&T::GetPlatformName>("GetPlatformName")
        .template Method<&T::GetTimestampText>("GetTimestampText")
        .template Method<&T::SaveAll>("SaveAll")
        .template Method<&T::LoadAll>("LoadAll")
        .template Method<&T::SaveSlot>("SaveSlot")
        .template Method<&T::LoadSlot>("LoadSlot")
        .template Method<&T::ReportScore>("ReportScore")
        .template Method<&T::RequestEntries>("RequestEntries")
        .template Method<&T::IdentifiersMatch>("IdentifiersMatch")
        .template Method<&T::RegisterAchievements>("RegisterAchievements")
        .template Method<&T::ReportAchievementProgress>("ReportAchievementProgress")
        .template Method<&T::UnlockAchievement>("UnlockAchievement")
        .template Method<&T::IsAchievementUnlocked>("IsAchievementUnlocked")
        .template Method<&T::GetLabelText>("GetLabelText")
        .template Method<&T::ShowTextInput>("ShowTextInput")
        .template Method<&T::SpareCall>("SpareCall")
        .template Method<&T::ShowAchievements>("ShowAchievements")
        .template Method<&T::GetAlternateLabelText>("GetAlternateLabelText")
        .template Method<&T::NeedsServiceWait>("NeedsServiceWait");
    RegisterPlatformServiceCalls<T>();
}

// The interface with its operations in slot order; registered before any class implementing it.
void RegisterPlatformServiceInterface(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
