#pragma once
#include <cstdint>

// The engine's 32-bit hash of a NUL-terminated text: FNV-1a over the bytes (each widened as a signed
// 8-bit value), followed by a final mix.
uint32_t ComputeStringHash32(const char* text);
