#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

using Md5DigestBytes = std::array<uint8_t, 16>;

// The MD5 digest (RFC 1321) of a byte range in one call, computed by OpenSSL's libcrypto. False when
// libcrypto fails; the digest is then left unspecified.
bool ComputeMd5Digest(const void* data, size_t length, Md5DigestBytes& digest);
