/*
 * Answers the platform service operations for the desktop store by combining local state with
 * calls to DesktopStoreClient. Each client call raises, so the order inside a method decides which
 * local effects still happen: loading the persistence store, writing the log line and keeping the
 * text-input callbacks come before the call. The overlay, warning and text notifications work on
 * the object's own fields and the log. Achievement keys tie together the registry, the life
 * cycle's stat values and the store's stat names.
 */
#include "game/services/DesktopStorePlatformService.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/services/DesktopStoreClient.h"
#include "game/services/ServiceTexts.h"
#include "game/services/StatNameRegistry.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/HandleCasts.h"

#include <string>

namespace Morrowcart
{
namespace
{

} // namespace

DesktopStorePlatformService::Iterator DesktopStorePlatformService::Initialise(ActionCallback*)
{
    DesktopStoreClient::Initialise();
    co_return;
}

ScriptingString* DesktopStorePlatformService::GetPlatformName()
{
    return CurrentPlatformName();
}

ScriptingString* DesktopStorePlatformService::GetTimestampText()
{
    return CurrentTimestampText();
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::SaveAll(ScriptingString*, ActionCallback*,
                                                                           TextCallback*)
{
    int32_t total = 0;
    int32_t available = 0;
    // The call raises, so neither callback runs and the text is not stored.
    DesktopStoreClient::RemoteStorageQuota(total, available);
    co_return;
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::LoadAll(TextCallback*, TextCallback*)
{
    // Must stay ahead of the client call, whose exception would otherwise leave the persistence
    // store unloaded.
    PersistenceStore::Load();
    DesktopStoreClient::RemoteFileExists(NewString(ServiceTexts::kStoreSaveFileName));
    co_return;
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::SaveSlot(ScriptingString*, int32_t,
                                                                            ActionCallback*, TextCallback*)
{
    // The co_return alone makes this empty body a coroutine; without it the function would have to
    // build and return an Iterator itself.
    co_return;
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::LoadSlot(int32_t, TextCallback*,
                                                                            TextCallback*)
{
    co_return;
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::ReportScore(ScriptingString* board,
                                                                               int32_t score,
                                                                               ScoreResultCallback*,
                                                                               TextCallback*)
{
    // Logged first, because the lookup below raises. A null board adds an empty text to the line
    // but still reaches FindLeaderboard as null.
    LogLine(std::string(ServiceTexts::kStoreScoreLog1) + std::to_string(score) +
            std::string(ServiceTexts::kStoreScoreLog2) + (board != nullptr ? Utf8(board) : std::string()));
    DesktopStoreClient::FindLeaderboard(board);
    co_return;
}

DesktopStorePlatformService::Iterator DesktopStorePlatformService::RequestEntries(ScriptingString* board,
                                                                                  ScriptingObject*,
                                                                                  ScriptingMulticastDelegate*,
                                                                                  TextCallback*)
{
    LogLine(std::string(ServiceTexts::kStoreEntriesLog) + (board != nullptr ? Utf8(board) : std::string()));
    DesktopStoreClient::FindLeaderboard(board);
    co_return;
}

bool DesktopStorePlatformService::IdentifiersMatch(ScriptingObject* a, ScriptingObject* b)
{
    auto* first = OxlenEngine::CastTo<ScriptingString>(a);
    auto* second = OxlenEngine::CastTo<ScriptingString>(b);
    // With a null on either side the pointers decide: two nulls match, a null and a text do not.
    // This also keeps null away from Utf8 below.
    if (first == nullptr || second == nullptr)
        return first == second;
    // Compares contents, since equal texts may be held by different string objects.
    return Utf8(first) == Utf8(second);
}

int32_t DesktopStorePlatformService::KeyOfStoreName(int32_t index)
{
    // Swaps 18 and 27 and leaves other indices alone, so two names never land on the same key. The
    // mapping is its own inverse: 18 gives 27, and 27 gives 18 again.
    if (index == 18)
        return 27;
    if (index == 27)
        return 18;
    return index;
}

void DesktopStorePlatformService::RegisterAchievements(AchievementRegistry* registry)
{
    // The loop index picks the name while the mapped key picks the registry entry: the name at
    // index 18 becomes the identifier of key 27. The name table needs at least kAchievementCount
    // entries.
    for (int32_t index = 0; index < kAchievementCount; ++index)
        Required(registry)->SetIdentifier(KeyOfStoreName(index),
                                          NewString(ServiceTexts::kStoreAchievementNames[index]));
}

void DesktopStorePlatformService::ReportAchievementProgress(AchievementRecord* record, int32_t count)
{
    // Without a life-cycle object the report is dropped silently, before the record is looked at.
    // IsAchievementUnlocked differs: it requires that object.
    if (AppLifecycle::get_Instance() == nullptr)
        return;
    DesktopStoreClient::IndicateAchievementProgress(Required(record)->identifier, count, record->target);
}

void DesktopStorePlatformService::UnlockAchievement(AchievementRecord* record)
{
    DesktopStoreClient::UnlockAchievement(Required(record)->identifier);
}

bool DesktopStorePlatformService::IsAchievementUnlocked(AchievementRecord* record)
{
    // Decided from the game's own stat value without asking the store. Reaching the target is
    // enough: with a target of 10, a value of 10 is unlocked and 9 is not.
    return Required(AppLifecycle::get_Instance())->GetStatValue(Required(record)->key) >= record->target;
}

ScriptingString* DesktopStorePlatformService::GetLabelText()
{
    return NewString(ServiceTexts::kStoreLabelText);
}

void DesktopStorePlatformService::ShowTextInput(ScriptingString* prompt, ScriptingString* currentText,
                                                SpriteUI::UITextField* field,
                                                TextInputDoneCallback* onSubmitted,
                                                TextInputCancelCallback* onCancelled)
{
    // Kept before the client call, which raises, so OnTextSubmitted can find them afterwards. A
    // later call replaces all three.
    textField = field;
    textSubmitted = onSubmitted;
    textCancelled = onCancelled;
    DesktopStoreClient::ShowTextInput(prompt, ServiceTexts::kStoreTextInputLength, currentText);
}

ScriptingString* DesktopStorePlatformService::GetAlternateLabelText()
{
    return NewString("");
}

void DesktopStorePlatformService::OnOverlayActivated(bool active)
{
    // Only opening the overlay opens the pause menus, and not while ScriptedRun is set; closing it
    // does not resume anything here.
    if (active && !GameStateStore::ScriptedRun)
        AppLifecycle::OpenPauseMenus();
    // Updated on both opening and closing, whatever ScriptedRun says. InputMappingFlag returns
    // this field, so it still gives the previous value while OpenPauseMenus runs.
    overlayOpen = active;
}

void DesktopStorePlatformService::OnClientWarning(ScriptingString* text)
{
    LogWarningLine(text != nullptr ? Utf8(text) : std::string());
}

void DesktopStorePlatformService::OnTextSubmitted(ScriptingString* text)
{
    // Null when no dialog was requested or its caller passed no callback. The callback is not
    // cleared after use, so another submission invokes it again with the same field.
    if (textSubmitted == nullptr)
        return;
    textSubmitted->Invoke(text, textField);
}

ScriptingString* DesktopStorePlatformService::StatNameForKey(int32_t key)
{
    // Linear search in which the first entry with the key wins.
    for (const auto& [statKey, name] : kKeyStatNames)
        if (statKey == key)
            return NewString(name);
    return NewString("");
}

void DesktopStorePlatformService::SetStatForKey(int32_t key, int32_t value)
{
    // Both paths of StatNameForKey end in NewString, so a missing name is recognised by its length
    // and not by a null test.
    ScriptingString* name = StatNameForKey(key);
    if (name->length > 0)
        DesktopStoreClient::SetStat(name, value);
}

void RegisterDesktopStorePlatformService(script_runtime::ImageBuilder& image)
{
    using Service = DesktopStorePlatformService;
    // Kept in a named variable because RegisterPlatformServiceClass takes the builder by non-const
    // reference; that call adds the interface operations and the call table to this same class.
    auto builder = image.Class<Service, OxlenEngine::MonoBehaviour>("", "DesktopStorePlatformService");
    builder.Field<&Service::overlayOpen>("overlayOpen")
        .Field<&Service::textField>("textField")
        .Field<&Service::textSubmitted>("textSubmitted")
        .Field<&Service::textCancelled>("textCancelled")
        .Method<&Service::OnOverlayActivated>("OnOverlayActivated")
        .Method<&Service::OnClientWarning>("OnClientWarning")
        .Method<&Service::OnTextSubmitted>("OnTextSubmitted")
        .Method<&Service::StatNameForKey>("StatNameForKey")
        .Method<&Service::SetStatForKey>("SetStatForKey");
    RegisterPlatformServiceClass(builder);
}
} // namespace Morrowcart
