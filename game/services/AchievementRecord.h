#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The game's achievements 0 to 27; 28 is none.
enum class AchievementKey : int32_t
{
    kNone = 28,
};
inline constexpr int32_t kAchievementCount = 28;

// The key's name as the logs show it; the number for a value without a name.
std::string AchievementName(int32_t key);

// An achievement: its key, the platform's identifier (none until a back end registers it) and the count at
// which it is reached. Two records are equal when their keys and targets are; the identifier is not compared.
struct AchievementRecord : ScriptingObject
{
    int32_t key;
    ScriptingString* identifier;
    int32_t target;

    void Construct() {}
    bool Equals(ScriptingObject* other);
    static bool op_Equality(AchievementRecord* a, AchievementRecord* b);
    static bool op_Inequality(AchievementRecord* a, AchievementRecord* b) { return !op_Equality(a, b); }
};

AchievementRecord* NewAchievementRecord(int32_t key, ScriptingString* identifier, int32_t target);

void RegisterAchievementRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
