#pragma once
#include "Platform/Enlighten/KitObjects.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/lighting/gi/IntegerGrid2D.h"
#include "Runtime/lighting/gi/RadiosityNormalTexture.h"

#include <cstdint>

// The readers of a GI system's or probe set's data files, one per kind: each opens "<tag>" (with "." and
// the solver variant's name for "iws", "rsc" and "rpc", whose readers are asked for variant -1) of the hash
// in the data folder (OpenGIDataFile), reads it through an OxlenGeoStream and stores the result, null when
// none. True when the object was read. A file that opens but does not read reports "Failed reading from:
// '<file name>'." unless the reader is silent; a silent reader still answers false.
bool ReadGIInputWorkspace(Enlighten::InputWorkspace*& result, const char* dataFolder, const Hash128& hash,
                          bool silent, int32_t variant);
bool ReadGIVisibilityData(void*& result, const char* dataFolder, const Hash128& hash, bool silent);
bool ReadGIAlbedoWorkspace(Enlighten::TextureAlbedoWorkspaceMaterialData*& result, const char* dataFolder,
                           const Hash128& hash, bool silent);
bool ReadGISystemCore(Enlighten::RadSystemCore*& result, const char* dataFolder, const Hash128& hash,
                      bool silent, int32_t variant);
bool ReadGINormalTexture(RadiosityNormalTexture*& result, const char* dataFolder, const Hash128& hash,
                         bool silent);
// The grid is made empty first and read into; a grid that does not read is destroyed.
bool ReadGIGrid(IntegerGrid2D*& result, const char* dataFolder, const Hash128& hash, bool silent);
bool ReadGIProbeSetCore(Enlighten::RadProbeSetCore*& result, const char* dataFolder, const Hash128& hash,
                        bool silent, int32_t variant);
