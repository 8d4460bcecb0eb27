#pragma once
#include <cstddef>
#include <cstdint>

// SpookyHash V2, 128-bit. hash1 and hash2 carry the caller's seeds in and the two halves of the hash out.
// Messages below 192 bytes take the short form.
void SpookyHash128(const void* data, size_t length, uint64_t& hash1, uint64_t& hash2);
