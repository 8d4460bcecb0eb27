/*
 * Answers debug keys: AnswerDebugKeys polls a fixed set of keys and hands most of them to a small
 * helper in the unnamed namespace. The helpers keep no state of their own; they change the shared
 * Store, the field's actors, the progress tracker, the flag list or the sound player. Instances
 * are fetched again on each press and tested before use, since the scene may not hold them. Digits
 * have three meanings, chosen in AnswerDigit by RunMode and the right control key.
 */
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/DebugKeyTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/PhraseList.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/input/Input.h"
#include "script_api/random/Random.h"
#include "sprite_ui/support/KitCameras.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// Letter, digit and punctuation codes equal the character's ASCII code, so 113 is a lower-case q;
// right control has no character and lies beyond that range.
constexpr int32_t kKeyQ = 113;
constexpr int32_t kKeyG = 103;
constexpr int32_t kKeyX = 120;
constexpr int32_t kKeyJ = 106;
constexpr int32_t kKeyK = 107;
constexpr int32_t kKeyO = 111;
constexpr int32_t kKeyY = 121;
constexpr int32_t kKeyP = 112;
constexpr int32_t kKeyT = 116;
constexpr int32_t kKeyU = 117;
constexpr int32_t kKeyI = 105;
constexpr int32_t kKeyZero = 48;
constexpr int32_t kDebugRightControl = 305;
constexpr int32_t kKeyPeriod = 46;
constexpr int32_t kKeyComma = 44;
constexpr int32_t kKeyH = 104;
constexpr int32_t kKeyA = 97;
constexpr int32_t kKeyM = 109;

constexpr int32_t kDebugAchievement = 18;
constexpr int32_t kPickCategory = 4;
constexpr int32_t kMostRecordsMarked = 50;
constexpr float kRandomMarkShare = 0.2f;
constexpr int32_t kStageCount = 6;
constexpr int32_t kLastRouteJumpDistance = 5660;
constexpr int32_t kRouteJumpShortfall = 30;
constexpr int32_t kProgressBigStep = 1000;
constexpr int32_t kUnlockFlagCount = 13;
// Entry 13 has to stay in this list: ToggleUnlocks reads flag 13 to choose its direction, and
// clearing it is what lets the next press unlock again.
constexpr int32_t kUnlockedEntries[] = {8, 9, 10, 11, 13, 16};
constexpr int32_t kFirstAvatar = 1;
constexpr int32_t kLastAvatar = 5;

bool WentDown(int32_t key)
{
    return api::Input::GetKeyDownInt(key);
}

// The queued list value and the entry index of the route jump of each digit.
struct RouteJump
{
    int32_t listValue;
    int32_t entryIndex;
};
// Indexed by the digit itself, so ten rows in digit order are needed; digit 5 takes {11, 12},
// which queues 11 and looks up the entry at 12.
constexpr RouteJump kRouteJumps[] = {{0, 1},   {2, 3},   {4, 5},   {6, 7},   {8, 9},
                                     {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}};

void ShowMenuFixedPanel(api::Component* mainCamera)
{
    api::GameObject* switcherObject = api::GameObject::Find(NewString(DebugKeyTexts::kMenuSwitcherName));
    if (!api::Object::op_Implicit(switcherObject))
        return;
    Required(switcherObject->GetComponent<ScreenSwitcher>())->ShowFixedPanel();
    if (api::Camera* camera = SpriteUI::CameraOf(mainCamera))
        camera->set_backgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
}

// Flips the armour of the actor on the object, when it carries one; whether it is armoured now.
bool FlipActorArmour(api::GameObject* actorObject)
{
    if (!api::Object::op_Implicit(actorObject))
        return false;
    auto* actor = actorObject->GetComponent<DirectionalActor>();
    if (!api::Object::op_Implicit(actor))
        return false;
    actor->armoured = !actor->armoured;
    return actor->armoured;
}

// Each actor is flipped from its own state, so two that differ still differ afterwards. The log
// tells the player object's state alone, and also reads False when that object is missing or
// carries no actor.
void FlipActorFlags()
{
    FieldController* field = FieldController::get_Instance();
    if (!api::Object::op_Implicit(field))
        return;
    const bool first = FlipActorArmour(field->playerObjectA);
    FlipActorArmour(field->partnerObject);
    LogLine(std::string(DebugKeyTexts::kActorFlags) + (first ? "True" : "False"));
}

void AdvanceDebugAchievement()
{
    AppLifecycle* lifecycle = AppLifecycle::Instance;
    if (!api::Object::op_Implicit(lifecycle))
        return;
    LogLine(std::string(DebugKeyTexts::kAchievementCount) +
            std::to_string(lifecycle->GetStatValue(kDebugAchievement)));
    lifecycle->AdvanceAchievement(kDebugAchievement);
    LogLine(std::string(DebugKeyTexts::kAchievementCount) +
            std::to_string(lifecycle->GetStatValue(kDebugAchievement)));
}

void StoreRandomPick()
{
    CategoryPicker* picker = CategoryPicker::get_Instance();
    if (api::Object::op_Implicit(picker))
        Store::StorePick(picker->PickFromCategory(kPickCategory));
}

// Marks up to 50 unused phrases (the marks grown to the phrase list first): at random while many are unused,
// otherwise the first ones in order.
void MarkUnusedRecords()
{
    PhraseList* phrases = PhraseList::get_Instance();
    if (!api::Object::op_Implicit(phrases) || phrases->phrases == nullptr)
        return;
    const int32_t records = phrases->get_Count();
    ScriptingArrayOf<bool>* marks = Store::CoverPhraseMarks(records);
    int32_t used = 0;
    for (int32_t i = 0; i < records; ++i)
        used += (*marks)[static_cast<uint64_t>(i)] ? 1 : 0;
    const int32_t unused = records - used;
    if (unused == 0)
        return;
    // Capped at the unused ones, so each round below still finds a free phrase and both search
    // loops can end.
    const int32_t count = std::min(kMostRecordsMarked, unused);
    // With 1000 phrases the limit is 200: 300 unused are marked by random draws, 100 unused by
    // walking from the start. A draw that hits a used phrase is repeated, which would take long
    // with few left.
    const bool atRandom = static_cast<float>(unused) > kRandomMarkShare * static_cast<float>(records);
    int32_t next = 0;
    for (int32_t marked = 0; marked < count; ++marked)
    {
        int32_t index = 0;
        if (atRandom)
            do
                index = api::Random::RandomRangeInt(0, records);
            while ((*marks)[static_cast<uint64_t>(index)]);
        else
        {
            // next is kept between rounds and still stands on the phrase just marked, so the walk
            // goes on from there and does not rescan the start.
            while ((*marks)[static_cast<uint64_t>(next)])
                ++next;
            index = next;
        }
        (*marks)[static_cast<uint64_t>(index)] = true;
    }
    Store::SaveRecordList(true);
}

void SetRandomNamedFlag()
{
    NamedFlagList* list = NamedFlagList::get_Instance();
    if (!api::Object::op_Implicit(list))
        return;
    // Logged before the pick, so the line also appears when PickRandom returns null and no flag is
    // set.
    LogLine(DebugKeyTexts::kRandomFlagSet);
    if (NamedFlag* flag = list->PickRandom())
        flag->isSet = true;
}

void ClearNamedFlags()
{
    NamedFlagList* list = NamedFlagList::get_Instance();
    if (!api::Object::op_Implicit(list))
        return;
    LogLine(DebugKeyTexts::kFlagsCleared);
    list->ClearAll();
}

// Digit 1 to 5: the tracker's entries 0 to 4 by one; 6 to 9 and 0: by 1000; each with its notice.
void AdvanceProgress(int32_t digit)
{
    ProgressTracker* tracker = ProgressTracker::instance;
    if (!api::Object::op_Implicit(tracker) || tracker->entries == nullptr)
        return;
    // Turns the keyboard order 1 to 9, 0 into positions 0 to 9. Digit 7 gives position 6, so entry
    // 1 by 1000; digit 0 gives position 9, so entry 4 by 1000.
    const int32_t position = (digit + 9) % 10;
    const int32_t entry = position % 5;
    if (entry >= tracker->entries->GetCount())
        return;
    const int32_t id = (*tracker->entries)[entry]->id;
    if (position < 5)
        tracker->AdvanceByOne(id, true);
    else
        tracker->Advance(id, kProgressBigStep, true);
}

// Rewrites the stored distance, the entry history and the current entry for the digit's place on
// the route. StoreIntB is a tenth of the route length times the digit, with the fraction dropped:
// a length of 5000 and digit 3 give 1500. Without a run controller the length counts as 0; digit 9
// takes its fixed distance either way.
void JumpAlongRoute(int32_t digit)
{
    RunController* run = RunController::get_Instance();
    const int32_t routeLength = api::Object::op_Implicit(run) ? run->routeLength : 0;
    if (digit == 9)
        Store::StoreIntB = kLastRouteJumpDistance;
    else
        Store::StoreIntB =
            static_cast<int32_t>(static_cast<float>(routeLength) / 10.0f * static_cast<float>(digit));
    const RouteJump& jump = kRouteJumps[digit];
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(jump.listValue);
    // An index without an entry leaves EntryIndex as it was.
    if (RouteEntry* entry = Store::GetEntryAt(jump.entryIndex))
        Store::EntryIndex = entry->id;
    RouteEntry* current = Store::GetCurrentEntry();
    RouteEntry* queued = Store::GetEntryAt(Store::EntryHistory->GetCount());
    // A leg of 200 leaves 170 in StoreIntE; with either entry missing the distance counts as 0 and
    // StoreIntE becomes -30.
    const int32_t distance =
        queued != nullptr && current != nullptr ? queued->GetLegDistance(current->id) : 0;
    Store::StoreIntE = distance - kRouteJumpShortfall;
    LogLine(std::string(DebugKeyTexts::kRouteJump) +
            (current != nullptr ? Utf8(current->name) : std::string()));
}

// Outside run mode a digit jumps along the route. In run mode it advances progress while right
// control is down, and otherwise sets StoreIntB to the digit repeated four times: 7 gives 7777.
void AnswerDigit(int32_t digit)
{
    if (!Store::RunMode)
        JumpAlongRoute(digit);
    else if (api::Input::GetKeyInt(kDebugRightControl))
        AdvanceProgress(digit);
    else
        Store::set_StoreIntB(1111 * digit);
}

void LogValue(std::string_view text, int32_t value)
{
    LogLine(std::string(text) + std::to_string(value));
}

// The two counters step together but wrap separately: a stage index of 5 returns to 0, while
// StoreIntA wraps at its own count.
void StepForward()
{
    Store::StageIndex = Store::StageIndex + 1 == kStageCount ? 0 : Store::StageIndex + 1;
    LogValue(DebugKeyTexts::kStageIndex, Store::StageIndex);
    Store::StoreIntA = Store::StoreIntA + 1 == Store::kStoreIntACount ? 0 : Store::StoreIntA + 1;
    LogValue(DebugKeyTexts::kStoreIntA, Store::StoreIntA);
}

// Unlike StepForward this does not wrap: a counter at 0 stays there while the other may still go
// down.
void StepBack()
{
    if (Store::StageIndex != 0)
        --Store::StageIndex;
    LogValue(DebugKeyTexts::kStageIndex, Store::StageIndex);
    if (Store::StoreIntA != 0)
        --Store::StoreIntA;
    LogValue(DebugKeyTexts::kStoreIntA, Store::StoreIntA);
}

// Start options 1 to 4 go to the next one, 4 back to 1.
void CycleStartOption()
{
    constexpr void (*kChoices[])() = {&Store::ChooseOption1, &Store::ChooseOption2, &Store::ChooseOption3,
                                      &Store::ChooseOption4};
    const int32_t level = Store::EffectiveStartOption();
    if (level < 1 || level > 4)
        return;
    // level counts from 1 and the tables from 0, so level % 4 is the slot of the following option:
    // 1 gives slot 1, ChooseOption2, and 4 gives slot 0, ChooseOption1.
    const int32_t next = level % 4;
    kChoices[next]();
    LogLine(DebugKeyTexts::kStartOptions[next]);
}

// Flag 13 alone decides the direction, so the array needs at least 14 flags. Unlocking goes
// through calls of the store and the text table, while clearing writes both flag arrays directly
// and then saves them.
void ToggleUnlocks()
{
    ScriptingArrayOf<bool>* flags = Store::FlagSetA;
    if (flags == nullptr || flags->length <= kUnlockFlagCount)
        return;
    if (!(*flags)[kUnlockFlagCount])
    {
        LogLine(DebugKeyTexts::kUnlockAll);
        for (int32_t entry : kUnlockedEntries)
            Store::FindListedEntryAt(entry);
        for (int32_t avatar = kFirstAvatar; avatar <= kLastAvatar; ++avatar)
            StateTextTable::UnlockAvatar(avatar);
        return;
    }
    LogLine(DebugKeyTexts::kClearUnlocks);
    // Entries past the end of a shorter array are skipped: with 14 flags, 16 is left out.
    for (int32_t entry : kUnlockedEntries)
        if (static_cast<uint64_t>(entry) < flags->length)
            (*flags)[static_cast<uint64_t>(entry)] = false;
    if (ScriptingArrayOf<bool>* avatars = Store::FlagSetB)
        for (int32_t avatar = kFirstAvatar; avatar <= kLastAvatar; ++avatar)
            if (static_cast<uint64_t>(avatar) < avatars->length)
                (*avatars)[static_cast<uint64_t>(avatar)] = false;
    Store::SaveFlagSetsAB(true);
}

void ToggleSound()
{
    SoundPlayer* player = SoundPlayer::instance;
    if (!api::Object::op_Implicit(player))
        return;
    // The music volume stands for all three. Any level but 0 mutes, and the next press sets 1, so
    // 0.4 comes back as 1.
    const float volume = player->get_MusicVolume() == 0.0f ? 1.0f : 0.0f;
    player->SetVolumes(volume, volume, volume);
}
} // namespace

bool SceneController::IsMenuSceneLoaded() const
{
    return loadedLevelName != nullptr && Utf8(loadedLevelName) == SceneTexts::kMenuScene;
}

void SceneController::AnswerDebugKeys()
{
    if (WentDown(kKeyQ) && IsMenuSceneLoaded())
        ShowMenuFixedPanel(mainCamera);
    if (WentDown(kKeyG))
        FlipActorFlags();
    if (WentDown(kKeyX))
    {
        PersistenceStore::DeleteAll();
        PersistenceStore::SyncRemote(true);
    }
    if (WentDown(kKeyJ))
        LogErrorLine(DebugKeyTexts::kErrorLine);
    if (WentDown(kKeyK))
        AdvanceDebugAchievement();
    if (WentDown(kKeyO))
        Store::ExtraConsumption = true;
    if (WentDown(kKeyY))
    {
        // The text is chosen from the old state, so this line has to stay above the flip.
        // overlayVisible changes even without an overlay object.
        LogLine(overlayVisible ? DebugKeyTexts::kOverlayHidden : DebugKeyTexts::kOverlayShown);
        overlayVisible = !overlayVisible;
        if (api::Object::op_Implicit(debugOverlay))
            debugOverlay->SetActive(overlayVisible);
    }
    if (WentDown(kKeyP))
        StoreRandomPick();
    if (WentDown(kKeyT))
        MarkUnusedRecords();
    if (WentDown(kKeyU))
        SetRandomNamedFlag();
    if (WentDown(kKeyI))
        ClearNamedFlags();
    // The digit codes follow one another from 48, so digit 7 is code 55.
    for (int32_t digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        if (WentDown(kKeyZero + digit))
            AnswerDigit(digit);
    // Remembered so that period wins when both keys go down together; otherwise StepBack would
    // take back the step just made.
    const bool forward = WentDown(kKeyPeriod);
    if (forward)
        StepForward();
    if (WentDown(kKeyComma) && !forward)
        StepBack();
    if (WentDown(kKeyH))
        CycleStartOption();
    if (WentDown(kKeyA))
        ToggleUnlocks();
    if (WentDown(kKeyM))
        ToggleSound();
}
} // namespace Morrowcart
