#pragma once
#include <cstddef>
#include <cstdint>

// MurmurHash2A, 32-bit: the incremental variant in which the tail and the length are mixed in as blocks.
uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed);
// The standard 32-bit MurmurHash2: the length mixed into the seed, the tail bytes into the hash after the
// blocks. Render-state and property-value hashes use it.
uint32_t MurmurHash2Standard(const void* data, size_t length, uint32_t seed);
