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
// How crowded the water is with drifting things, 0 to 3.
enum class CrossingDensity : int32_t
{
    Sparse = 0,
    Scattered = 1,
    Crowded = 2,
    Packed = 3,
};

// How fast the current runs, 0 to 3.
enum class CrossingSpeed : int32_t
{
    Still = 0,
    Steady = 1,
    Swift = 2,
    Raging = 3,
};

inline constexpr int32_t kCrossingLevels = 4;

// The enumerations' text forms: the member's name, or the number for a value without a member.
ScriptingString* CrossingDensityName(CrossingDensity density);
ScriptingString* CrossingSpeedName(CrossingSpeed speed);

// The perks of the party's picks: the category-3 pick named for the ford (method 0), the category-1 pick
// named for the raft (method 1).
bool HasFordPerk();
bool HasRaftPerk();

// The conditions of one crossing: the two levels, rolled at the scene's start and after each wait, a warning
// shown by the info panel, and the method the player chooses (0 ford, 1 raft, 2 the paid ferry).
struct CrossingConditions : OxlenEngine::MonoBehaviour
{
    CrossingDensity density;
    CrossingSpeed speed;
    int32_t method;
    bool warning;

    // Roll, then the warning on a draw of one in two.
    void Start();
    // The speed drawn from 0 to 3; the density by the hour of the day, the further from noon the higher.
    void Roll();
};

void RegisterCrossingConditions(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
