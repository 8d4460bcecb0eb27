/*
 * Holds the one global random state and fills its four words from a seed.
 */
#include "Runtime/player/startup/GlobalRandomState.h"

namespace
{
GlobalRandomState s_GlobalRandomState = {};
} // namespace

GlobalRandomState& GetGlobalRandomState()
{
    return s_GlobalRandomState;
}

void SeedGlobalRandomState(uint64_t seconds)
{
    uint32_t word = static_cast<uint32_t>(seconds);
    for (uint32_t& stored : s_GlobalRandomState.words)
    {
        // Seed 0 gives 0, 1, 1812433254 and so on.
        stored = word;
        word = word * 1812433253u + 1u;
    }
}
