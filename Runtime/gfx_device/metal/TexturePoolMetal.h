#pragma once
#include <cstdint>

class MTLTexture;

// What a texture id stands for on the Metal device (16 bytes, filed in TextureIdMap): the texture and the
// key of its sampler: 4 zero bytes, filter (0 point, 1 bilinear, 2 trilinear), wrap (0 repeat, 1 clamp),
// anisotropy level (0 off), flags (bit 0: the texture has mip levels).
struct TextureRecordMetal
{
    MTLTexture* texture;
    uint8_t samplerKey[8];
};
static_assert(sizeof(TextureRecordMetal) == 16);

constexpr int kSamplerKeyFilter = 4;
constexpr int kSamplerKeyWrap = 5;
constexpr int kSamplerKeyAnisotropy = 6;
constexpr int kSamplerKeyFlags = 7;

// The records come from 4,096-byte blocks of 255 records each, so that a texture id costs no allocation of
// its own. A free record holds the index of the next free one in its first byte; each block ends with the
// next block, the free list's head and the free count. Blocks are freed only when the pool stops.
namespace TexturePoolMetal
{
// The graphics device library's start and stop make and free the pool.
void Start();
void Stop();
// A record with no texture and a zero sampler key.
TextureRecordMetal* Acquire();
void Return(TextureRecordMetal* record);
// Blocks the pool holds (tests).
int BlockCount();
} // namespace TexturePoolMetal
