#include "Runtime/serialization/webstream/WebStreamFileTable.h"

#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/serialization/webstream/FileStream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

namespace
{
const char* const kCantReadDirectory = "Invalid Oxlen Web File (Can't read Directory).";

// The smallest stored entry: an empty name's NUL, the start offset and the size.
constexpr uint64_t kMinimumEntrySize = 1 + 4 + 4;

bool ReadWord(const uint8_t*& position, const uint8_t* end, uint32_t& value)
{
    if (end - position < 4)
        return false;
    value = uint32_t(position[0]) << 24 | uint32_t(position[1]) << 16 | uint32_t(position[2]) << 8 |
            uint32_t(position[3]);
    position += 4;
    return true;
}

// Relative, not empty, and without empty, "." or ".." components.
bool IsSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find(':') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t slash = name.find('/', start);
        std::string_view component =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

// The cache's own files in the cache folder: an entry of that name would be overwritten or deleted by the
// cache's bookkeeping while reported as cached.
bool IsReservedEntryName(std::string_view name)
{
    return name == "__info" || name == "__lock";
}

// Names are compared without regard to ASCII case, as the memory file system and case-insensitive volumes
// compare them: two names that differ only so would write one file.
std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Reads the table; with checks, also the names and the file count against the expected size.
WebStreamFileTableResult ReadTable(FileStream& stream, const uint8_t* begin, size_t count, bool check,
                                   int64_t expectedBodySize, size_t& tableEnd)
{
    ScopedMutexLock lock(stream.GetFileTableMutex());
    stream.GetFileTable().clear();
    const uint8_t* position = begin;
    const uint8_t* end = begin + count;
    uint32_t fileCount = 0;
    if (!ReadWord(position, end, fileCount))
    {
        stream.SetError(kCantReadDirectory);
        return WebStreamFileTableResult::kIncomplete;
    }
    if (check &&
        (fileCount > kMaximumWebStreamFileCount ||
         4 + uint64_t(fileCount) * kMinimumEntrySize > uint64_t(std::max<int64_t>(expectedBodySize, 0))))
    {
        stream.SetError(kCantReadDirectory);
        return WebStreamFileTableResult::kInvalid;
    }
    std::unordered_set<std::string> foldedNames;
    for (uint32_t file = 0; file < fileCount; ++file)
    {
        const void* nul =
            position == end ? nullptr : std::memchr(position, 0, static_cast<size_t>(end - position));
        uint32_t start = 0;
        uint32_t size = 0;
        if (nul == nullptr)
        {
            stream.SetError(kCantReadDirectory);
            return WebStreamFileTableResult::kIncomplete;
        }
        std::string_view name(reinterpret_cast<const char*>(position),
                              static_cast<size_t>(static_cast<const uint8_t*>(nul) - position));
        position = static_cast<const uint8_t*>(nul) + 1;
        if (!ReadWord(position, end, start) || !ReadWord(position, end, size))
        {
            stream.SetError(kCantReadDirectory);
            return WebStreamFileTableResult::kIncomplete;
        }
        const EngineString normalized = NormalizePath(name, kNormalizePathRelative);
        if (check && (!IsSafeEntryName(name) || IsReservedEntryName(normalized) ||
                      !foldedNames.insert(FoldedName(normalized)).second))
        {
            stream.SetError(kCantReadDirectory);
            return WebStreamFileTableResult::kInvalid;
        }
        stream.AddFile(normalized, start, uint64_t(start) + size);
    }
    tableEnd = static_cast<size_t>(position - begin);
    return WebStreamFileTableResult::kRead;
}

// Ascending, not overlapping, behind the table and within the body.
bool AreEntriesWellPlaced(FileStream& stream, size_t tableEnd, int64_t expectedBodySize)
{
    ScopedMutexLock lock(stream.GetFileTableMutex());
    uint64_t previousEnd = tableEnd;
    for (const FileStreamEntry& entry : stream.GetFileTable())
    {
        if (entry.name.empty() || entry.start < previousEnd || entry.end > uint64_t(expectedBodySize))
            return false;
        previousEnd = entry.end;
    }
    return true;
}
} // namespace

bool ReadWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count)
{
    size_t tableEnd = 0;
    return ReadTable(stream, begin, count, false, 0, tableEnd) == WebStreamFileTableResult::kRead;
}

WebStreamFileTableResult ReadCheckedWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count,
                                                       int64_t expectedBodySize)
{
    size_t tableEnd = 0;
    WebStreamFileTableResult result = ReadTable(stream, begin, count, true, expectedBodySize, tableEnd);
    if (result == WebStreamFileTableResult::kRead &&
        !AreEntriesWellPlaced(stream, tableEnd, expectedBodySize))
    {
        stream.SetError(kCantReadDirectory);
        return WebStreamFileTableResult::kInvalid;
    }
    return result;
}
