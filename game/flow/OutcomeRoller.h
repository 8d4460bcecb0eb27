#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The supply counters of the store by supply kind: reading one, random amounts and kinds, the unit noun of a
// kind, and a change of a counter with every side effect the game attaches to its kind (the held unit of
// kinds 5 to 7, one achievement, goal progress, the clamp at zero and the save). Kinds 4, 10 and values
// outside 0 to 12 are invalid everywhere; 11 means no kind.
struct OutcomeRoller : ScriptingObject
{
    // The counter as an int (kind 1's float truncated); 0 for kind 11, and after an error line for an
    // invalid kind or 0.
    static int32_t GetSupply(int32_t kind);
    // A float drawn between the ends of the kind's range (the maximum included), times the factor, truncated;
    // 0 after an error line for a kind without a range.
    static int32_t RandomAmount(int32_t kind, float factor);
    // One of the nine rollable kinds, each with probability 1/9.
    static int32_t RandomSupplyKind();
    // The kind's singular noun when |amount| is exactly 1, else its plural; kind 0's own noun for any amount;
    // the fallback noun after an error line for an invalid kind.
    static ScriptingString* GetUnitNoun(int32_t kind, float amount);
    // Applies the change with its side effects and saves (handing the save on when sync is set); the new
    // counter as a float. Kind 11 logs and changes nothing; an invalid kind logs an error.
    static float ApplySupplyChange(int32_t kind, bool sync, float delta);
};

void RegisterOutcomeRoller(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
