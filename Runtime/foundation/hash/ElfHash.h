#pragma once
#include <cstddef>
#include <cstdint>

// How the ELF hash widens each byte before adding it: as an unsigned value (0..255) or as a signed 8-bit
// value (-128..127). The two agree on ASCII text and differ on bytes of 0x80 and above.
enum class ElfHashBytes
{
    kUnsigned,
    kSigned,
};

// The PJW/ELF hash of the bytes: h = (h << 4) + c; the top four bits, when set, are folded into bits 4-7 and
// cleared. The hash of no bytes is 0.
uint32_t ComputeElfHash(const char* bytes, size_t length, ElfHashBytes widening);
// The same over a NUL-terminated text.
uint32_t ComputeElfHash(const char* text, ElfHashBytes widening);
