#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <string_view>

// The download cache's folders: the root "OxlenCache" in the application's library folder, the caches
// below it (the current one is "Shared") and "Temp" for entries being written.

// The library folder joined with "OxlenCache"; empty when there is no library folder.
EngineString GetDownloadCacheRoot();

// The root joined with the sub-path; the root itself for an empty sub-path. With create set the folder and
// its missing parents are made first, and the answer is empty when that fails. Empty when there is no root:
// a relative cache path would put the cache, and the clean-up of its "Temp" folder, in whatever folder the
// process runs in.
EngineString GetDownloadCacheFolder(std::string_view subPath, bool create);

// A new, created folder in "Temp" named by a random UUID; empty when none could be made.
EngineString CreateDownloadTempFolder();

// Moves a folder into place (the destination's parent must exist) and, when that worked, includes the
// moved folder in device backups again. Answers whether the move worked.
bool MoveCacheFolder(const EngineString& from, const EngineString& to);

// The total size of the files below a folder, recursively, without following symbolic links: a link below
// counts nothing, and a path that is a link or not a folder is 0.
int64_t GetFolderSize(const EngineString& path);
