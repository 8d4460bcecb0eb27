#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>
#include <cstdint>

// 2 x count lower-case hexadecimal digits, high nibble first.
EngineString BytesToHex(const void* bytes, size_t count);

// Reads count pairs of hexadecimal digits (0-9, A-F, a-f) into bytes. Any other character reads as 0,
// and so do the digits missing when the text ends early (reading never passes its terminator).
void HexToBytes(const char* text, size_t count, uint8_t* bytes);
