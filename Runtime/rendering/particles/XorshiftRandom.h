#pragma once
#include <cstdint>

// The legacy particle system's random generator: four 32-bit words advanced by xorshift.
class XorshiftRandom
{
public:
    explicit XorshiftRandom(uint32_t seed) { SetSeed(seed); }

    // x = seed, and each later word the one before times 1812433253 plus 1 (32-bit wrap-around).
    void SetSeed(uint32_t seed);
    // The next word: the new w.
    uint32_t Get();
    // The low 23 bits of the next word times the float of bits 0x34000001 (about 1 / 8388607): in [0, 1].
    float GetFloat();

    uint32_t x = 0, y = 0, z = 0, w = 0;
};

// The three process-wide generators: emission rates (seed 5), new particles' values (seed 3) and the
// animator's random force (seed 2). Each holds its seeded state from the start; the resets seed it again
// (they run at the end of every scene load).
XorshiftRandom& GetEmissionRandom();
XorshiftRandom& GetShapeRandom();
XorshiftRandom& GetForceRandom();
void ResetEmissionRandom();
void ResetShapeRandom();
void ResetForceRandom();
