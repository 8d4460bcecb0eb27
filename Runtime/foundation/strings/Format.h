#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdarg>

// printf-style formatting through a 10,240-byte buffer: output longer than 10,239 characters is cut there.
constexpr size_t kFormatBufferSize = 10240;

EngineString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
EngineString VFormat(const char* format, va_list arguments);
