#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits, two per byte. Empty, with a report,
// when the digest cannot be computed.
EngineString ComputeSHA1Hex(const void* bytes, size_t length);
