#pragma once
#include <cstddef>
#include <string_view>

// A path of the file layer holds at most this many characters; longer paths are refused, never cut,
// because a cut path names another file.
constexpr size_t kMaxFilePathLength = 1039;
constexpr size_t kFilePathBufferSize = kMaxFilePathLength + 1;

// A path that can be named: not too long, and without a NUL character, which would cut the path as soon
// as it is handed on as C text.
inline bool IsNameablePath(std::string_view path)
{
    return path.size() <= kMaxFilePathLength && path.find('\0') == std::string_view::npos;
}
