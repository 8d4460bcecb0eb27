#pragma once
// The built-clip container (docs/audio.md): the magic "OXCL", a little-endian u32 count of entries, then
// per entry a u32 offset and a u32 size, both in bytes from the container's first byte. Each entry is a WAV
// file or an Ogg Vorbis stream lying after the table and within the container.
#include "Platform/FMOD/ByteSource.h"

namespace FMOD
{
struct ContainerEntry
{
    uint64_t offset = 0;
    uint64_t size = 0;
};

inline constexpr char kContainerMagic[4] = {'O', 'X', 'C', 'L'};

// True when the bytes start with the container's magic.
bool LooksLikeContainer(const uint8_t* head, size_t size);

// Reads the entry table into entries (kit memory). A table or an entry reaching outside the container answers
// FMOD_ERR_UNSUPPORTED_FORMAT.
FMOD_RESULT ReadContainerEntries(ByteSource& source, KitBuffer<ContainerEntry>& entries);
} // namespace FMOD
