#pragma once
#include "Platform/Device/RandomUuid.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <optional>

// A new random UUID from the platform (version 4); nothing, with a report, when no random bytes can be had.
std::optional<UuidBytes> CreateUUID();

// 32 lower-case hexadecimal digits, the bytes in order, each written low nibble first (unlike
// Hash128ToString): the bytes 0x1f 0xa0 give "f10a".
EngineString UUIDToString(const UuidBytes& bytes);
