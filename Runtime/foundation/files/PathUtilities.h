#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Text operations on paths. '/' is the separator; none of them touches the disk.

// a and b with exactly one '/' at the seam; only one slash on each side is looked at.
EngineString JoinPath(std::string_view a, std::string_view b);

// The path when the extension is empty; else path, '.', extension.
EngineString AddPathExtension(std::string_view path, std::string_view extension);

// The text after the last '.' of the last component; empty when that component has none.
EngineString GetPathExtension(std::string_view path);

// The path up to the last '.' when that '.' lies in the last component; else the path unchanged.
EngineString RemovePathExtension(std::string_view path);

// The folder holding the path: a/b/c gives a/b, a//b gives a, /a gives "/", a and "/" give "".
EngineString ParentPath(std::string_view path);

// The text after the last '/'; the whole path when it has none.
EngineString LastPathComponent(std::string_view path);

// The non-empty pieces between separators, in order.
std::vector<EngineString> SplitPathComponents(const char* text, size_t length, char separator);

// Drops a leading '/' when exactly one stands before another character.
EngineString StripLeadingSlash(std::string_view path);

// Turns every '\' of the text into '/', in place.
void ReplaceBackslashes(char* text);

// The index just after the count-th '/' at or after start (after the last one found when fewer exist);
// start itself when there is no '/' there or count is 0.
size_t SkipPathComponents(std::string_view text, size_t start, int count);

// Strips Windows volume forms ("//?/C:", "//?/UNC/server/share", "//./device", "//server/share") and
// anything up to a ':' (drive letters, "mem:" and the like), leaving the path that follows.
EngineString RemoveVolumePrefix(std::string_view path);

enum NormalizePathFlags : int
{
    kNormalizePathRelative = 1,
};

// Removes volume prefixes, doubled slashes, "." and ".." (with the component before it).
EngineString NormalizePath(std::string_view path, int flags);
