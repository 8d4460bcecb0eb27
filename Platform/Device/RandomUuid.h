#pragma once
#include <array>
#include <cstdint>
#include <optional>

using UuidBytes = std::array<uint8_t, 16>;

// A new random UUID (version 4, RFC 4122 variant: the high nibble of byte 6 is 4, the top bits of byte 8
// are 10) from the kernel's random source; nothing when no random bytes can be had.
std::optional<UuidBytes> CreateRandomUuid();
