#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>

// Makes the folder and every missing parent. True when the path is empty or ends up a folder; false
// when a file stands in the way or a folder cannot be made.
bool EnsureFolderExists(const EngineString& path);

// The application's documents folder, made when missing; empty when there is none or it cannot be made.
EngineString GetPersistentDataPath();

// The position in the path after the prefix (anchored: only at the start; else after its first
// occurrence anywhere; the start when it is not found) and after every '/' that follows it.
const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool anchored);
