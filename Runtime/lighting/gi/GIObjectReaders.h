#pragma once
#include "Platform/Enlighten/GeoStream.h"
#include "Platform/Enlighten/KitObjects.h"

// The readers of the kit's object container (the magic, the object's version, its fixed header, its blocks
// in a fixed order). A reader keeps the blocks its object needs and those its optional-block mask selects and
// seeks past the rest. Null for a wrong magic or version (no message), a block longer than what is left of
// the stream, memory that is not there, or a stream that failed; nothing is kept then.
Enlighten::InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream);
Enlighten::TextureAlbedoWorkspaceMaterialData*
ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream);
Enlighten::RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream);
Enlighten::RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream);

// The optional-block masks of the readers above.
inline constexpr uint32_t kInputWorkspaceBlockMask = 4;
inline constexpr uint32_t kMaterialDataBlockMask = 1;
inline constexpr uint32_t kRadSystemCoreBlockMask = 0;
inline constexpr uint32_t kRadProbeSetCoreBlockMask = 0xFFFFFFFFu;

// The generic reader with a mask of its own (the readers above pass theirs).
template <typename Object> Object* ReadKitObject(Geo::IGeoStream& stream, uint32_t mask);

// A uint32 length, then that many bytes into one 16-byte aligned block of the kit's allocator; null as above.
void* ReadVisibilityData(Geo::IGeoStream& stream);

// The bytes left behind the stream's position (0 past its end).
uint64_t RemainingBytes(Geo::IGeoStream& stream);
