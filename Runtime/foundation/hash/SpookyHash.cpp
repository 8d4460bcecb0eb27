/*
 * Hashes a message to 128 bits by one of two routes, chosen by length. Short messages run through
 * four 64-bit words, 32 bytes per round; longer ones go through a twelve-word state in 96-byte
 * blocks, closed by a padded last block. Both routes start from the caller's two values and
 * overwrite them with the result, so these must be set before each call. Words are read in machine
 * byte order, so results depend on endianness.
 */
#include "Runtime/foundation/hash/SpookyHash.h"

#include <bit>
#include <cstring>

namespace
{
constexpr uint64_t kSpookyConstant = 0xDEADBEEFDEADBEEFull;
constexpr size_t kStateWords = 12;
constexpr size_t kBlockSize = kStateWords * 8; // 96 bytes per block of the long form
constexpr size_t kShortLimit = 2 * kBlockSize; // messages below 192 bytes take the short form

inline uint64_t Read64(const uint8_t* bytes)
{
    uint64_t value;
    // Copying lets the message start at any alignment.
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// Widened with a zero upper half, which leaves room for the bytes that cases 5 to 7 and 13 to 15
// add there.
inline uint64_t Read32(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// Each step rotates one word, adds a second to it and xors the sum into a third. The order and the
// rotation counts define the hash, so changing one changes stored results.
inline void ShortMix(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h2 = std::rotl(h2, 50), h2 += h3, h0 ^= h2;
    h3 = std::rotl(h3, 52), h3 += h0, h1 ^= h3;
    h0 = std::rotl(h0, 30), h0 += h1, h2 ^= h0;
    h1 = std::rotl(h1, 41), h1 += h2, h3 ^= h1;
    h2 = std::rotl(h2, 54), h2 += h3, h0 ^= h2;
    h3 = std::rotl(h3, 48), h3 += h0, h1 ^= h3;
    h0 = std::rotl(h0, 38), h0 += h1, h2 ^= h0;
    h1 = std::rotl(h1, 37), h1 += h2, h3 ^= h1;
    h2 = std::rotl(h2, 62), h2 += h3, h0 ^= h2;
    h3 = std::rotl(h3, 34), h3 += h0, h1 ^= h3;
    h0 = std::rotl(h0, 5), h0 += h1, h2 ^= h0;
    h1 = std::rotl(h1, 36), h1 += h2, h3 ^= h1;
}

// Carries the tail into the result: the last bytes are added to c and d only, while a and b are
// what ShortHash returns.
inline void ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    h3 ^= h2, h2 = std::rotl(h2, 15), h3 += h2;
    h0 ^= h3, h3 = std::rotl(h3, 52), h0 += h3;
    h1 ^= h0, h0 = std::rotl(h0, 26), h1 += h0;
    h2 ^= h1, h1 = std::rotl(h1, 51), h2 += h1;
    h3 ^= h2, h2 = std::rotl(h2, 28), h3 += h2;
    h0 ^= h3, h3 = std::rotl(h3, 9), h0 += h3;
    h1 ^= h0, h0 = std::rotl(h0, 47), h1 += h0;
    h2 ^= h1, h1 = std::rotl(h1, 54), h2 += h1;
    h3 ^= h2, h2 = std::rotl(h2, 32), h3 += h2;
    h0 ^= h3, h3 = std::rotl(h3, 25), h0 += h3;
    h1 ^= h0, h0 = std::rotl(h0, 63), h1 += h0;
}

void ShortHash(const uint8_t* bytes, size_t length, uint64_t& hash1, uint64_t& hash2)
{
    size_t remainder = length % 32;
    uint64_t a = hash1;
    uint64_t b = hash2;
    uint64_t c = kSpookyConstant;
    uint64_t d = kSpookyConstant;

    if (length > 15)
    {
        // A message of 60 bytes takes one full round here, leaving 28; the half round below takes
        // 16 and the switch gets 12.
        const uint8_t* end = bytes + (length / 32) * 32;
        for (; bytes < end; bytes += 32)
        {
            c += Read64(bytes);
            d += Read64(bytes + 8);
            ShortMix(a, b, c, d);
            // The second half of the round goes in after the mix, so it is stirred by the next mix
            // or by ShortEnd.
            a += Read64(bytes + 16);
            b += Read64(bytes + 24);
        }
        if (remainder >= 16)
        {
            c += Read64(bytes);
            d += Read64(bytes + 8);
            ShortMix(a, b, c, d);
            bytes += 16;
            remainder -= 16;
        }
    }

    // The last 0..15 bytes, and the length in the top byte of d.
    d += static_cast<uint64_t>(length) << 56;
    // Bytes 0-7 go to c and 8-14 to d, leaving the top byte of d to the length, which fits there
    // because it is below 192. Cases fall through until a wider read covers the rest: for 13
    // bytes, byte 12 lands in bits 32-39 of d, then bytes 8-11 and 0-7 are read whole.
    switch (remainder)
    {
    case 15:
        d += static_cast<uint64_t>(bytes[14]) << 48;
        [[fallthrough]];
    case 14:
        d += static_cast<uint64_t>(bytes[13]) << 40;
        [[fallthrough]];
    case 13:
        d += static_cast<uint64_t>(bytes[12]) << 32;
        [[fallthrough]];
    case 12:
        d += Read32(bytes + 8);
        c += Read64(bytes);
        break;
    case 11:
        d += static_cast<uint64_t>(bytes[10]) << 16;
        [[fallthrough]];
    case 10:
        d += static_cast<uint64_t>(bytes[9]) << 8;
        [[fallthrough]];
    case 9:
        d += static_cast<uint64_t>(bytes[8]);
        [[fallthrough]];
    case 8:
        c += Read64(bytes);
        break;
    case 7:
        c += static_cast<uint64_t>(bytes[6]) << 48;
        [[fallthrough]];
    case 6:
        c += static_cast<uint64_t>(bytes[5]) << 40;
        [[fallthrough]];
    case 5:
        c += static_cast<uint64_t>(bytes[4]) << 32;
        [[fallthrough]];
    case 4:
        c += Read32(bytes);
        break;
    case 3:
        c += static_cast<uint64_t>(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        c += static_cast<uint64_t>(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        c += static_cast<uint64_t>(bytes[0]);
        break;
    case 0:
        // With no bytes left, the constant takes the place of data.
        c += kSpookyConstant;
        d += kSpookyConstant;
        break;
    }
    ShortEnd(a, b, c, d);
    hash1 = a;
    hash2 = b;
}

// One 96-byte block into the twelve-word state.
inline void Mix(const uint8_t* block, uint64_t* s)
{
    uint64_t data[kStateWords];
    std::memcpy(data, block, kBlockSize);
    // Each line adds one data word and changes three state words. The indices move up by one per
    // line and wrap at twelve, and each line uses results of earlier ones, so the order matters.
    s[0] += data[0], s[2] ^= s[10], s[11] ^= s[0], s[0] = std::rotl(s[0], 11), s[11] += s[1];
    s[1] += data[1], s[3] ^= s[11], s[0] ^= s[1], s[1] = std::rotl(s[1], 32), s[0] += s[2];
    s[2] += data[2], s[4] ^= s[0], s[1] ^= s[2], s[2] = std::rotl(s[2], 43), s[1] += s[3];
    s[3] += data[3], s[5] ^= s[1], s[2] ^= s[3], s[3] = std::rotl(s[3], 31), s[2] += s[4];
    s[4] += data[4], s[6] ^= s[2], s[3] ^= s[4], s[4] = std::rotl(s[4], 17), s[3] += s[5];
    s[5] += data[5], s[7] ^= s[3], s[4] ^= s[5], s[5] = std::rotl(s[5], 28), s[4] += s[6];
    s[6] += data[6], s[8] ^= s[4], s[5] ^= s[6], s[6] = std::rotl(s[6], 39), s[5] += s[7];
    s[7] += data[7], s[9] ^= s[5], s[6] ^= s[7], s[7] = std::rotl(s[7], 57), s[6] += s[8];
    s[8] += data[8], s[10] ^= s[6], s[7] ^= s[8], s[8] = std::rotl(s[8], 55), s[7] += s[9];
    s[9] += data[9], s[11] ^= s[7], s[8] ^= s[9], s[9] = std::rotl(s[9], 54), s[8] += s[10];
    s[10] += data[10], s[0] ^= s[8], s[9] ^= s[10], s[10] = std::rotl(s[10], 22), s[9] += s[11];
    s[11] += data[11], s[1] ^= s[9], s[10] ^= s[11], s[11] = std::rotl(s[11], 46), s[10] += s[0];
}

// One pass of the closing mix over the twelve words; it takes no data, so End can repeat it.
inline void EndPartial(uint64_t* h)
{
    h[11] += h[1], h[2] ^= h[11], h[1] = std::rotl(h[1], 44);
    h[0] += h[2], h[3] ^= h[0], h[2] = std::rotl(h[2], 15);
    h[1] += h[3], h[4] ^= h[1], h[3] = std::rotl(h[3], 34);
    h[2] += h[4], h[5] ^= h[2], h[4] = std::rotl(h[4], 21);
    h[3] += h[5], h[6] ^= h[3], h[5] = std::rotl(h[5], 38);
    h[4] += h[6], h[7] ^= h[4], h[6] = std::rotl(h[6], 33);
    h[5] += h[7], h[8] ^= h[5], h[7] = std::rotl(h[7], 10);
    h[6] += h[8], h[9] ^= h[6], h[8] = std::rotl(h[8], 13);
    h[7] += h[9], h[10] ^= h[7], h[9] = std::rotl(h[9], 38);
    h[8] += h[10], h[11] ^= h[8], h[10] = std::rotl(h[10], 53);
    h[9] += h[11], h[0] ^= h[9], h[11] = std::rotl(h[11], 42);
    h[10] += h[0], h[1] ^= h[10], h[0] = std::rotl(h[0], 54);
}

// Adds the last block to the whole state at once instead of through Mix, then spreads it with
// three passes, since only h[0] and h[1] are returned.
inline void End(const uint8_t* block, uint64_t* h)
{
    uint64_t data[kStateWords];
    std::memcpy(data, block, kBlockSize);
    for (size_t index = 0; index < kStateWords; ++index)
        h[index] += data[index];
    EndPartial(h);
    EndPartial(h);
    EndPartial(h);
}
} // namespace

void SpookyHash128(const void* data, size_t length, uint64_t& hash1, uint64_t& hash2)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The two forms give different results, so moving this limit would change the hashes of the
    // lengths in between.
    if (length < kShortLimit)
    {
        ShortHash(bytes, length, hash1, hash2);
        return;
    }

    uint64_t h[kStateWords];
    // The two seeds and the constant repeat every three words.
    h[0] = h[3] = h[6] = h[9] = hash1;
    h[1] = h[4] = h[7] = h[10] = hash2;
    h[2] = h[5] = h[8] = h[11] = kSpookyConstant;

    const uint8_t* end = bytes + (length / kBlockSize) * kBlockSize;
    for (; bytes < end; bytes += kBlockSize)
        Mix(bytes, h);

    // The last partial block, zero-padded, with its byte count in the last byte.
    const size_t remainder = length - (length / kBlockSize) * kBlockSize;
    // The remainder is at most 95, so the count never overwrites message bytes. For 200 bytes, two
    // blocks are mixed and this one holds 8 bytes, zeros, and an 8 at the end; an exact multiple
    // of 96 still gets a block of zeros.
    uint8_t last[kBlockSize] = {};
    std::memcpy(last, end, remainder);
    last[kBlockSize - 1] = static_cast<uint8_t>(remainder);
    End(last, h);

    hash1 = h[0];
    hash2 = h[1];
}
