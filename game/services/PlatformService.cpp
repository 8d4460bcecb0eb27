#include "game/services/PlatformService.h"

#include <utility>
#include <vector>

namespace Morrowcart
{
namespace
{
using CallsEntry = std::pair<ScriptingClass*, const PlatformServiceCalls*>;

// The tables of the classes registered since the game's image was last registered.
std::vector<CallsEntry>& Tables()
{
    static std::vector<CallsEntry> tables;
    return tables;
}
} // namespace

void AddPlatformServiceCalls(ScriptingClass* serviceClass, const PlatformServiceCalls* table)
{
    for (CallsEntry& entry : Tables())
        if (entry.first == serviceClass)
        {
            entry.second = table;
            return;
        }
    Tables().emplace_back(serviceClass, table);
}

const PlatformServiceCalls* PlatformServiceCallsOf(ScriptingObject* service)
{
    if (service == nullptr)
        return nullptr;
    for (ScriptingClass* candidate = service->GetClass(); candidate != nullptr; candidate = candidate->parent)
        for (const CallsEntry& entry : Tables())
            if (entry.first == candidate)
                return entry.second;
    return nullptr;
}

void RegisterPlatformServiceInterface(script_runtime::ImageBuilder& image)
{
    // A runtime start makes new classes: the tables of the classes before it are forgotten.
    Tables().clear();
    using Iterator = script_runtime::ScriptIterator;
    image.Interface<IPlatformService>("", "IPlatformService")
        .AbstractMethod<Iterator(ActionCallback*)>("Initialise")
        .AbstractMethod<bool()>("UsesPlatformTextInput")
        .AbstractMethod<bool()>("RemoteSaveEnabled")
        .AbstractMethod<bool()>("PanelFlag")
        .AbstractMethod<bool()>("SpareFlagA")
        .AbstractMethod<bool()>("RemoteLoadMarkerFlag")
        .AbstractMethod<bool()>("WebLinksFlag")
        .AbstractMethod<bool()>("SpareFlagB")
        .AbstractMethod<bool()>("FacingFlag")
        .AbstractMethod<bool()>("SpareFlagC")
        .AbstractMethod<bool()>("ChoiceFlag")
        .AbstractMethod<bool()>("OverlayFlagA")
        .AbstractMethod<bool()>("OverlayFlagB")
        .AbstractMethod<bool()>("InputMappingFlag")
        .AbstractMethod<float()>("CameraZoomFactor")
        .AbstractMethod<ScriptingString*()>("GetPlatformName")
        .AbstractMethod<ScriptingString*()>("GetTimestampText")
        .AbstractMethod<Iterator(ScriptingString*, ActionCallback*, TextCallback*)>("SaveAll")
        .AbstractMethod<Iterator(TextCallback*, TextCallback*)>("LoadAll")
        .AbstractMethod<Iterator(ScriptingString*, int32_t, ActionCallback*, TextCallback*)>("SaveSlot")
        .AbstractMethod<Iterator(int32_t, TextCallback*, TextCallback*)>("LoadSlot")
        .AbstractMethod<Iterator(ScriptingString*, int32_t, ScoreResultCallback*, TextCallback*)>(
            "ReportScore")
        .AbstractMethod<Iterator(ScriptingString*, ScriptingObject*, ScriptingMulticastDelegate*,
                                 TextCallback*)>("RequestEntries")
        .AbstractMethod<bool(ScriptingObject*, ScriptingObject*)>("IdentifiersMatch")
        .AbstractMethod<void(AchievementRegistry*)>("RegisterAchievements")
        .AbstractMethod<void(AchievementRecord*, int32_t)>("ReportAchievementProgress")
        .AbstractMethod<void(AchievementRecord*)>("UnlockAchievement")
        .AbstractMethod<bool(AchievementRecord*)>("IsAchievementUnlocked")
        .AbstractMethod<ScriptingString*()>("GetLabelText")
        .AbstractMethod<void(ScriptingString*, ScriptingString*, SpriteUI::UITextField*,
                             TextInputDoneCallback*, TextInputCancelCallback*)>("ShowTextInput")
        .AbstractMethod<void()>("SpareCall")
        .AbstractMethod<void()>("ShowAchievements")
        .AbstractMethod<ScriptingString*()>("GetAlternateLabelText")
        .AbstractMethod<bool()>("NeedsServiceWait");
}
} // namespace Morrowcart
