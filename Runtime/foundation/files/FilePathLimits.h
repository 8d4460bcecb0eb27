#pragma once
#include <cstddef>

// A path of the file layer holds at most this many characters; longer paths are refused, never cut,
// because a cut path names another file.
constexpr size_t kMaxFilePathLength = 1039;
constexpr size_t kFilePathBufferSize = kMaxFilePathLength + 1;
