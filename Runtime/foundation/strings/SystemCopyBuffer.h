#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <string_view>

// The process's copy buffer: one text held for the life of the process, read and written by the
// immediate-mode GUI. It is not connected to any system clipboard.
EngineString GetSystemCopyBuffer();
void SetSystemCopyBuffer(std::string_view text);
