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
struct ProgressEntry;
struct ProgressGoal;

// The game's goals: a fixed list of definitions set up in the scene, five of them active at a time. Progress
// is reported by goal id; a goal whose count reaches its target is marked done and announced on a banner,
// and the next open goal takes its slot. The updates do nothing outside the endless mode (the store's
// RunMode). Counts and done marks are saved as one text of the persistence store. One tracker per scene.
struct ProgressTracker : OxlenEngine::MonoBehaviour
{
    // The banner object cloned for each announcement.
    OxlenEngine::GameObject* bannerPrefab;
    ScriptingArrayOf<ProgressGoal*>* goals;
    // Always five after Awake.
    ScriptingList<ProgressEntry*>* entries;
    // The id of the goal whose banner is on screen; 0 for none.
    int32_t showing;
    // Goal ids waiting for their banner, oldest first; made on first use.
    ScriptingList<int32_t>* pending;

    static inline ProgressTracker* instance;
    // Left by a load whose counts did not parse; the title screen shows it once and empties it.
    static inline ScriptingString* PendingMessage;

    // The static initialisation: no instance, an empty message.
    static void InitializeStatics();
    // The tracker; none, after a log line, when there is none.
    static ProgressTracker* get_Instance();

    // Registers the instance and makes the five empty entries.
    void Awake();
    // Shown again (the hub's, once the level added over it is gone): the instance again.
    void OnEnable();

    // Adds the amount to every active entry of the id and checks each; saves (with the hand-off) when one
    // matched and save is set.
    void Advance(int32_t id, int32_t amount, bool save);
    void AdvanceByOne(int32_t id, bool save) { Advance(id, 1, save); }
    // Advance, setting the count instead.
    void SetCount(int32_t id, int32_t value, bool save);
    // The count of every active entry of the id to 0, unchecked and unsaved.
    void ResetCount(int32_t id);
    // The target of the first active entry of the id, truncated; 0 after an error line outside the endless
    // mode or for an id no active entry holds.
    int32_t GetTarget(int32_t id);

    // A reached goal is marked done and announced; its entry leaves, and a new one at the end takes the next
    // open goal (none left: id 0, and stage 4 is opened).
    void CheckEntry(ProgressEntry* entry);
    // The first goal in definition order that is neither done nor active; none when there is none.
    ProgressGoal* PickNextGoal();
    // Shows the goal's banner at once when none shows; otherwise queues the id unless it is the one showing.
    void NotifyCompleted(int32_t id);
    // A banner from the prefab showing the goal's text.
    void ShowPopup(int32_t id);
    // The oldest queued goal's banner; with none queued no banner shows.
    void ShowNextQueued();
    // No banner shows and none waits.
    bool IsIdle();
    bool AllGoalsDone();
    int32_t CountDone();
    ProgressGoal* FindGoal(int32_t id);

    // The five counts, each followed by the separator, then a done or open mark per goal, under the goals
    // key; with upload the save is handed on.
    void SaveProgress(bool upload);
    // Reads the saved text back (counts into the entry slots, marks into the goals) and gives the entries the
    // first open goals. Marks of the wrong length are saved again and read once more.
    void LoadProgress(bool retried);

private:
    // Runs the change on every active entry of the id by index; the walk goes on past a completed entry, so
    // the entry that moved into its place is not looked at in this pass.
    template <typename Change> void UpdateEntries(int32_t id, bool save, Change change);
};

void RegisterProgressTracker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
