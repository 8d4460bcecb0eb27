#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One achievement's entry as the scene holds it: what its popup and the achievement screens show, a number
// of its own and the achievement key it belongs to.
struct AvatarEntry : ScriptingObject
{
    ScriptingString* title;
    ScriptingString* text;
    int32_t iconFrame;
    ScriptingString* extraText;
    int32_t value;
    int32_t id;

    void Construct() {}
};

// A request waiting in the avatar list's queue: the value and the kind of popup it asks for.
struct QueuedPopup : ScriptingObject
{
    // One of AvatarList's popup kinds; an item of any other kind is never shown.
    int32_t kind;
    int32_t value;

    void Construct() {}
};

// The scene's notification popups, one at a time: achievements, stages and milestones. A request shows its
// popup at once when nothing shows and the progress tracker has nothing of its own to show; otherwise it
// waits at the end of the queue, unless it asks for the last popup of its kind in the current chain. Each
// popup is a clone of one prefab carrying a MessagePopup, which hands back to ShowNext when it has flown.
struct AvatarList : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kAchievementPopup = 0;
    static constexpr int32_t kStagePopup = 1;
    static constexpr int32_t kMilestonePopup = 2;
    // The none value of each kind: one past its last real value.
    static constexpr int32_t kNoAchievement = 28;
    static constexpr int32_t kNoStage = 6;
    static constexpr int32_t kNoMilestone = 17;

    OxlenEngine::GameObject* popupPrefab;
    ScriptingArrayOf<AvatarEntry*>* entries;
    // The last popup of each kind shown since the list was last idle; the none value when there is none.
    int32_t currentAchievement;
    int32_t currentStage;
    int32_t currentMilestone;
    // Oldest first; made on first use (the runtime has no queue class).
    ScriptingList<QueuedPopup*>* queue;

    static inline AvatarList* Instance;

    // The three current values at their none values.
    void Construct();
    // No instance.
    static void InitializeStatics();

    static AvatarList* get_Instance() { return Instance; }
    void Awake();
    // Shown again (the hub's, once the level added over it is gone): the instance again.
    void OnEnable();
    // The object's destruction: the prefab and the entries are forgotten, and the instance when it is this
    // list (a level's list destroyed as the hub shows again leaves the hub's).
    void ClearInstance();

    // Nothing shown in the current chain and nothing waiting.
    bool IsIdle();
    // The value of the first entry of the id; 0 when no entry has it.
    int32_t GetEntryValue(int32_t id);

    void QueueAchievement(int32_t key);
    void QueueStagePopup(int32_t stage);
    void QueueMilestonePopup(int32_t milestone);
    // The oldest waiting request shown; with none waiting the chain ends (the current values to none) and
    // the progress tracker shows its next banner.
    void ShowNext();

    // A popup cloned from the prefab in the achievement, stage or milestone form. An achievement key
    // without an entry logs an error line and shows the title only.
    void ShowAchievement(int32_t key);
    void ShowStagePopup(int32_t stage);
    void ShowMilestonePopup(int32_t milestone);

private:
    AvatarEntry* FindEntry(int32_t id);
    int32_t& CurrentOf(int32_t kind);
    void Request(int32_t kind, int32_t value);
    void Show(int32_t kind, int32_t value);
};

// The list's end of a finished popup or banner: the list's next popup, or without a list the progress
// tracker's next banner (a popup kept across a load may end in a scene without a list).
void ShowNextNotice();
// The list is idle; a scene without a list counts as idle, so that the tracker's banners show there.
bool IsAvatarListIdle();

void RegisterAvatarList(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
