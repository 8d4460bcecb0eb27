#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The desktop store's stats: one table of the stat-name constants in declaration order, each with its store
// id and, for a constant standing for several numbered stats, their count.
struct StatConstant
{
    std::string_view name;
    std::string_view value;
    int32_t id;
    // 0 for a single stat.
    int32_t count;
};

// The stat names by key of the achievements that have one (keys 0, 1, 4, 10, 12, 13, 15, 16 and 26).
inline constexpr std::pair<int32_t, std::string_view> kKeyStatNames[] = {
    {0, "stat_trails_started"},  {1, "stat_distance_travelled"}, {4, "stat_parts_used"},
    {10, "stat_trades_made"},    {12, "stat_supplies_provided"}, {13, "stat_stories_told"},
    {15, "stat_members_mended"}, {16, "stat_paths_found"},       {26, "stat_runs_survived"}};

inline constexpr StatConstant kStatConstants[] = {{"TrailsStarted", "stat_trails_started", 1, 0},
                                                  {"DistanceTravelled", "stat_distance_travelled", 2, 0},
                                                  {"PartsUsed", "stat_parts_used", 3, 0},
                                                  {"TradesMade", "stat_trades_made", 4, 0},
                                                  {"SuppliesProvided", "stat_supplies_provided", 5, 0},
                                                  {"StoriesTold", "stat_stories_told", 6, 0},
                                                  {"MembersMended", "stat_members_mended", 7, 0},
                                                  {"PathsFound", "stat_paths_found", 8, 0},
                                                  {"RunsSurvived", "stat_runs_survived", 9, 0},
                                                  {"SlotRuns", "stat_slot_runs_", 10, 4}};

// The map from stat name to store id, made from the constants on first use: a counted constant enters its
// numbered names (the value followed by 0 to count - 1), every other one its value.
struct StatNameRegistry : ScriptingObject
{
    // The names the prefix stands for: the prefix followed by 0, 1, ... count - 1 in decimal.
    static std::vector<std::string> GetNames(std::string_view prefix, int32_t count);
    // The names with their ids in the order they were entered.
    static const std::vector<std::pair<std::string, int32_t>>& Entries();
    // The id of the name; none for a name no constant gives.
    static std::optional<int32_t> IdOf(std::string_view name);
    // The script side's look-up: -1 for an unknown name.
    static int32_t GetId(ScriptingString* name);
};

void RegisterStatNameRegistry(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
