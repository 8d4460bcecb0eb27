#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/services/AchievementCounts.h"
#include "game/services/AchievementRecord.h"

#include <cstdint>
#include <map>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The game's 28 achievements: each one's record (key, platform identifier, target) and the player's count,
// saved as one text through the game-state store. The records are kept in their list's order and by key
// (recordsByKey, index the key, enumerated in the list's order); the counts by key, from the first Load on.
struct AchievementRegistry : ScriptingObject
{
    AchievementRecord* noRecord;
    ScriptingList<AchievementRecord*>* records;
    ScriptingArrayOf<AchievementRecord*>* recordsByKey;
    ScriptingArrayOf<int32_t>* counts;

    // The text of the last damaged load's status; empty at start.
    static inline ScriptingString* loadStatus;
    static void InitializeStatics();
    static ScriptingString* get_PendingMessage() { return loadStatus; }

    // The records in their order, identifiers none; no counts before Load.
    void Construct();
    // Reads the saved counts. An empty or missing text is written as 28 zero counts first. An unreadable
    // count is 0 with a status and an error line; a text with fewer than 28 counts keeps those present, sets
    // the rest to 0, and (unless this is the reload) writes the counts back, hands the store over and loads
    // once more.
    void Load(bool reloaded);
    // The key's record; the no-record for a key without one.
    AchievementRecord* GetRecord(int32_t key);
    // The record by key replaced by a copy with the identifier; the list keeps its record.
    void SetIdentifier(int32_t key, ScriptingString* identifier);
    // The key of the first record (by key, in the list's order) whose identifier the platform service
    // matches; 28 when none does.
    int32_t FindKey(ScriptingString* identifier);
    // The key's count; 0 after an error line for a key without a record.
    int32_t GetCount(int32_t key);
    // One step: a count below the target is raised by one and saved; reaching the target unlocks the
    // achievement on the platform.
    void Advance(int32_t key);
    // The count that the platform's progress fraction stands for (target times fraction, truncated), when it
    // is higher than the count held; saved. Nothing for an identifier of no record.
    void SetProgress(ScriptingString* identifier, float fraction);
    // The count back to 0 when it is below its target, or when forced; not saved.
    void ResetCount(int32_t key, bool force);
    // Every count with its target, one line each.
    ScriptingString* DescribeCounts();
    ScriptingString* SerialiseCounts();

    // The counts of a saved text, by key; a part that does not parse gives no entry. None raises the
    // null-reference error.
    static std::map<int32_t, int32_t> ParseCounts(ScriptingString* text);
    // The saved text of the counts; a missing key raises the key-not-found error.
    static std::string SerialiseCounts(const std::map<int32_t, int32_t>& counts);

private:
    int32_t& CountOf(int32_t key);
    void Save();
};

void RegisterAchievementRegistry(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
