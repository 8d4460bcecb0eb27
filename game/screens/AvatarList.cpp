/*
 * Lines up popup requests so that they show in turn. The Queue methods feed Request, which shows a
 * popup at once or appends it to the queue, and ShowNext takes the next one off when
 * ShowNextNotice passes the turn on. The current values are both the busy sign that IsIdle reads
 * and the filter against repeats, so they are set with each popup shown from a request and reset
 * when the chain ends. The end of the queue hands over to the progress tracker.
 */
#include "game/screens/AvatarList.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/ProgressTracker.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void AvatarList::Construct()
{
    currentAchievement = kNoAchievement;
    currentStage = kNoStage;
    currentMilestone = kNoMilestone;
}

void AvatarList::InitializeStatics()
{
    Instance = nullptr;
}

void AvatarList::Awake()
{
    Instance = this;
}

void AvatarList::OnEnable()
{
    Instance = this;
}

void AvatarList::ClearInstance()
{
    // The check matters when another list has already taken over: clearing without it would leave
    // that one unreachable. With entries null, lookups find nothing and GetEntryValue returns 0.
    if (Instance == this)
        Instance = nullptr;
    popupPrefab = nullptr;
    entries = nullptr;
}

bool AvatarList::IsIdle()
{
    // A current value keeps the list busy even with an empty queue, until ShowNext ends the chain.
    return currentAchievement == kNoAchievement && currentStage == kNoStage &&
           currentMilestone == kNoMilestone && (queue == nullptr || queue->GetCount() == 0);
}

AvatarEntry* AvatarList::FindEntry(int32_t id)
{
    if (entries == nullptr)
        return nullptr;
    // Empty slots are passed over, and of two entries with the same id the first wins.
    for (uint64_t i = 0; i < entries->length; ++i)
        if ((*entries)[i] != nullptr && (*entries)[i]->id == id)
            return (*entries)[i];
    return nullptr;
}

int32_t AvatarList::GetEntryValue(int32_t id)
{
    AvatarEntry* entry = FindEntry(id);
    return entry != nullptr ? entry->value : 0;
}

int32_t& AvatarList::CurrentOf(int32_t kind)
{
    // Returned by reference, so callers can assign through it; a kind other than achievement or
    // stage lands on the milestone.
    return kind == kAchievementPopup ? currentAchievement
           : kind == kStagePopup     ? currentStage
                                     : currentMilestone;
}

void AvatarList::Request(int32_t kind, int32_t value)
{
    // The tracker is asked only when the list itself is idle; without one its getter logs and the
    // null-reference error follows.
    if (IsIdle() && Required(ProgressTracker::get_Instance())->IsIdle())
    {
        // Set before the popup is made, so the list already counts as busy by then.
        CurrentOf(kind) = value;
        Show(kind, value);
        return;
    }
    // Compared with the last shown of this kind, not with waiting items: while stage 3 is current,
    // another 3 is dropped and a 4 is queued. If only the tracker is busy, the current value is
    // none and a real one goes to the queue.
    if (value == CurrentOf(kind))
        return;
    if (queue == nullptr)
        queue = script_runtime::New<ScriptingList<QueuedPopup*>>();
    auto* item = script_runtime::New<QueuedPopup>();
    item->kind = kind;
    item->value = value;
    queue->Add(item);
}

void AvatarList::QueueAchievement(int32_t key)
{
    Request(kAchievementPopup, key);
}

void AvatarList::QueueStagePopup(int32_t stage)
{
    Request(kStagePopup, stage);
}

void AvatarList::QueueMilestonePopup(int32_t milestone)
{
    Request(kMilestonePopup, milestone);
}

void AvatarList::ShowNext()
{
    if (queue != nullptr && queue->GetCount() != 0)
    {
        QueuedPopup* item = (*queue)[0];
        if (item == nullptr || item->kind < kAchievementPopup || item->kind > kMilestonePopup)
            return;
        // The other kinds keep their values: after achievement 5 and then stage 2,
        // currentAchievement is still 5, so a new request for 5 is dropped until the chain ends.
        CurrentOf(item->kind) = item->value;
        queue->RemoveAt(0);
        Show(item->kind, item->value);
        return;
    }
    // Reset before the tracker is called, so that the list already answers idle during that call.
    currentAchievement = kNoAchievement;
    currentStage = kNoStage;
    currentMilestone = kNoMilestone;
    // Without a tracker its getter logs and there is no banner to hand on to.
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->ShowNextQueued();
}

void AvatarList::Show(int32_t kind, int32_t value)
{
    if (kind == kAchievementPopup)
        ShowAchievement(value);
    else if (kind == kStagePopup)
        ShowStagePopup(value);
    else
        ShowMilestonePopup(value);
}

namespace
{
MessagePopup* NewPopup(api::GameObject* prefab)
{
    auto* popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(prefab)));
    return Required(Required(popup)->GetComponent<MessagePopup>());
}
} // namespace

void AvatarList::ShowAchievement(int32_t key)
{
    // The key is matched against entry ids, not used as a position in the array.
    AvatarEntry* entry = FindEntry(key);
    if (entry == nullptr)
        LogErrorLine(ScreenTexts::kNoAvatarEntry);
    NewPopup(popupPrefab)->ShowAvatar(entry);
}

void AvatarList::ShowStagePopup(int32_t stage)
{
    NewPopup(popupPrefab)->ShowStage(stage);
}

void AvatarList::ShowMilestonePopup(int32_t milestone)
{
    NewPopup(popupPrefab)->ShowStore(milestone);
}

void ShowNextNotice()
{
    // With a list present the tracker gets its turn only through ShowNext, once the queue is
    // empty.
    if (api::Object::op_Implicit(AvatarList::Instance))
        AvatarList::Instance->ShowNext();
    else if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->ShowNextQueued();
}

bool IsAvatarListIdle()
{
    return !api::Object::op_Implicit(AvatarList::Instance) || AvatarList::Instance->IsIdle();
}

void RegisterAvatarList(script_runtime::ImageBuilder& image)
{
    image.Class<AvatarEntry, ScriptingObject>("", "AvatarEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&AvatarEntry::title>("title")
        .Field<&AvatarEntry::text>("text")
        .Field<&AvatarEntry::iconFrame>("iconFrame")
        .Field<&AvatarEntry::extraText>("extraText")
        .Field<&AvatarEntry::value>("value")
        .Field<&AvatarEntry::id>("id")
        .Constructor<&AvatarEntry::Construct>();
    image.Class<QueuedPopup, ScriptingObject>("", "QueuedPopup")
        .Field<&QueuedPopup::kind>("kind")
        .Field<&QueuedPopup::value>("value")
        .Constructor<&QueuedPopup::Construct>();
    // Some methods are registered under several names that run the same code; the OnDestroy name
    // is what ties ClearInstance to the object's destruction.
    image.Class<AvatarList, api::MonoBehaviour>("", "AvatarList")
        .Field<&AvatarList::popupPrefab>("popupPrefab")
        .Field<&AvatarList::entries>("entries")
        .Field<&AvatarList::currentAchievement>("currentAchievement")
        .Field<&AvatarList::currentStage>("currentStage")
        .Field<&AvatarList::currentMilestone>("currentMilestone")
        .Field<&AvatarList::queue>("queue")
        .StaticField("Instance", &AvatarList::Instance)
        .Constructor<&AvatarList::Construct>()
        .Method<&AvatarList::get_Instance>("get_Instance")
        .Method<&AvatarList::Awake>("Awake")
        .Method<&AvatarList::OnEnable>("OnEnable")
        .Method<&AvatarList::ClearInstance>("ClearInstance")
        .Method<&AvatarList::ClearInstance>("OnDestroy")
        .Method<&AvatarList::IsIdle>("IsIdle")
        .Method<&AvatarList::IsIdle>("IsDateMatch")
        .Method<&AvatarList::GetEntryValue>("GetEntryValue")
        .Method<&AvatarList::QueueAchievement>("QueueAchievement")
        .Method<&AvatarList::QueueAchievement>("ShowAchievementPopup")
        .Method<&AvatarList::QueueStagePopup>("QueueStagePopup")
        .Method<&AvatarList::QueueMilestonePopup>("QueueMilestonePopup")
        .Method<&AvatarList::QueueMilestonePopup>("ShowListedEntry")
        .Method<&AvatarList::ShowNext>("ShowNext")
        .Method<&AvatarList::ShowNext>("ShowNextQueued")
        .Method<&AvatarList::ShowNext>("ShowNextPopup")
        .Method<&AvatarList::ShowAchievement>("ShowAchievement")
        .Method<&AvatarList::ShowAchievement>("ShowAvatar")
        .Method<&AvatarList::ShowStagePopup>("ShowStagePopup")
        .Method<&AvatarList::ShowMilestonePopup>("ShowMilestonePopup")
        .Method<&AvatarList::ShowMilestonePopup>("ShowNow");
    AvatarList::InitializeStatics();
}
} // namespace Morrowcart
