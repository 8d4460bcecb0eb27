#pragma once
#include "Platform/Enlighten/KitObjects.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

class FileAccessor;

// How the GI data files of a scene are named and found: each item lies in the scene's GI data folder as
// "xx/<32 hex digits>.<extension>", xx the hash's first two digits.

// Bit 0 of OpenGIDataFile's flags: a file that does not open is not reported.
inline constexpr uint32_t kOpenGIDataFileSilently = 1u;

EngineString GetGIDataFileName(const Hash128& hash, const char* extension);

// The kit's solver variant names by index: 0 "ref", 1 "sse", 2 "nil", 3 "ps3", 4 "nil", 5 "neo", -1 "neo",
// any other "nil".
const char* GetGISolverVariantName(int32_t variant);
// The variant of a loaded object's first block by the same table; "ref" for null.
const char* GetInputWorkspaceVariantName(const Enlighten::InputWorkspace* workspace);
const char* GetRadSystemCoreVariantName(const Enlighten::RadSystemCore* core);
const char* GetRadProbeSetCoreVariantName(const Enlighten::RadProbeSetCore* core);

// Opens the data folder's file of the relative name for reading, made absolute unless the folder is; a folder
// inside a mounted archive ("archive:/") falls back to the "Lightmaps" folder beside its parent. Reports
// "Failed opening GI file: '<name>'." unless the flags ask for silence.
bool OpenGIDataFile(FileAccessor& file, const char* dataFolder, const char* relativeName, uint32_t flags);
