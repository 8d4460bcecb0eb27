#pragma once
#include <cstdint>

// The state of the engine's random generator behind the scripts' random numbers: four 32-bit words.
struct GlobalRandomState
{
    uint32_t words[4];
};

GlobalRandomState& GetGlobalRandomState();

// Seeds the state from a time in seconds t: word 0 is t cut to 32 bits, each following word the previous
// one times 1812433253 plus 1, wrapping at 32 bits. The engine runtime's start seeds it from the wall clock.
void SeedGlobalRandomState(uint64_t seconds);
