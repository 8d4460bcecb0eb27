#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <string_view>

// The process-wide folder the local handler resolves relative paths against; empty at start.
EngineString GetCurrentFolder();
// Sets the current folder and answers the previous one. A path the file layer cannot name (too long, or
// holding a NUL character) is refused and leaves the current folder as it was.
EngineString SetCurrentFolder(std::string_view path);
void ResetCurrentFolder();
