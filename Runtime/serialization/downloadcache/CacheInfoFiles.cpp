/*
 * Turns the download cache's line-based bookkeeping texts into values and back, and reads and
 * replaces the files that hold them. The parsers work on text alone; the file functions limit how
 * much is read and then call them. Parsers and formatters must agree on the line order, so a
 * change to one needs the same change in the other. A parser may have set some outputs before it
 * answers false, so callers give them defaults first.
 */
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"

#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/foundation/strings/StringEditing.h"

#include <optional>

namespace
{
constexpr const char* kInfoFileName = "__info";

// Open flags of the bookkeeping files: retry a failing open (bit 1); bit 0 is passed on to the handlers,
// which ignore it.
constexpr uint32_t kBookkeepingOpenFlags = kFileOpenRetry | 1;
// Attribute bits 1 and 3 set: on this platform, excluded from device backups.
constexpr uint32_t kBookkeepingAttributeMask = 10;
constexpr uint32_t kBookkeepingAttributeValue = 10;

std::vector<EngineString> SplitLines(std::string_view text)
{
    std::vector<EngineString> lines;
    SplitString(text, '\n', lines);
    return lines;
}

// A line end inside a name would shift the list: the two names "a\nb" and "c" would be stored with
// count 2 and read back as "a" and "b".
bool IsStorableFileName(const EngineString& name)
{
    return !name.empty() && name.find('\n') == EngineString::npos;
}
} // namespace

bool ParseCacheEntryInfo(std::string_view text, int64_t& lastUseTime, std::vector<EngineString>* fileNames)
{
    const std::vector<EngineString> lines = SplitLines(text);
    const std::optional<int64_t> marker = lines.empty() ? std::nullopt : ParseInteger<int64_t>(lines[0]);
    // A cache file starts with an unsigned number, so its text is refused here.
    if (!marker || *marker >= 0)
        return false;
    if (lines.size() >= 2)
    {
        const std::optional<int64_t> time = ParseInteger<int64_t>(lines[1]);
        if (!time)
            return false;
        // Stored before the later checks, so a caller that ignores the answer, as
        // DownloadCache::AddEntry does, still gets the time from a text without a count line.
        lastUseTime = *time;
    }
    if (lines.size() < 3)
        return false;
    // The count is not checked here: this path may be given only the head of a file, where the
    // name list can be cut off.
    if (fileNames == nullptr)
        return true;

    // The count is bounded by the lines present: a count line alone cannot make the reader size its list.
    const std::optional<int64_t> count = ParseInteger<int64_t>(lines[2]);
    // Cannot wrap around, since fewer than three lines were refused above.
    const size_t nameLines = lines.size() - 3;
    if (!count || *count < 0 || static_cast<uint64_t>(*count) > nameLines || nameLines == 0)
        return false;
    // Example: the lines -1, 500, 2, a, b have two name lines and count 2, so the names become a
    // and b. Lines beyond the count are ignored.
    fileNames->assign(lines.begin() + 3, lines.begin() + 3 + *count);
    return true;
}

bool ParseCacheInfo(std::string_view text, uint64_t& expirationTime, int64_t& oldestTime)
{
    const std::vector<EngineString> lines = SplitLines(text);
    const std::optional<uint64_t> expiration =
        lines.empty() ? std::nullopt : ParseInteger<uint64_t>(lines[0]);
    if (!expiration)
        return false;
    expirationTime = *expiration;
    if (lines.size() < 2)
        return true;
    const std::optional<int64_t> version = ParseInteger<int64_t>(lines[1]);
    const std::optional<int64_t> oldest = lines.size() >= 3 ? ParseInteger<int64_t>(lines[2]) : std::nullopt;
    if (!version || *version <= 0 || !oldest)
        return false;
    oldestTime = *oldest;
    return true;
}

EngineString FormatCacheEntryInfo(const std::vector<EngineString>& fileNames, int64_t lastUseTime)
{
    // Two names a and b with time 500 give the lines -1, 500, 2, a, b.
    EngineString text = Format("-1\n%lld\n%zu\n", static_cast<long long>(lastUseTime), fileNames.size());
    for (const EngineString& name : fileNames)
    {
        text += name;
        text += '\n';
    }
    return text;
}

EngineString FormatCacheInfo(uint64_t expirationTime, int64_t oldestTime)
{
    // The literal 1 is the format version; ParseCacheInfo accepts any positive one.
    return Format("%llu\n%d\n%llu\n", static_cast<unsigned long long>(expirationTime), 1,
                  static_cast<unsigned long long>(oldestTime));
}

bool ReadCacheInfoHead(const EngineString& path, EngineString& text)
{
    return ReadFileHead(text, path, kCacheInfoHeadBytes);
}

bool ReadCacheEntryInfo(const EngineString& entryFolder, int64_t& lastUseTime,
                        std::vector<EngineString>* fileNames)
{
    const EngineString path = JoinPath(entryFolder, kInfoFileName);
    EngineString text;
    // The numbers fit in the head, so a long name list is not read when only the time is wanted.
    if (fileNames == nullptr)
        return ReadCacheInfoHead(path, text) && ParseCacheEntryInfo(text, lastUseTime, nullptr);
    // One byte more than a stored file may hold tells a longer one, which is refused.
    if (!ReadFileHead(text, path, kMaximumEntryInfoBytes + 1) || text.size() > kMaximumEntryInfoBytes)
        return false;
    return ParseCacheEntryInfo(text, lastUseTime, fileNames);
}

uint64_t WriteCacheEntryInfo(const EngineString& entryFolder, const std::vector<EngineString>& fileNames,
                             int64_t lastUseTime)
{
    // All names are checked before the file is opened, so a refused name leaves the stored file
    // untouched.
    for (const EngineString& name : fileNames)
    {
        if (!IsStorableFileName(name))
            return 0;
    }
    const EngineString text = FormatCacheEntryInfo(fileNames, lastUseTime);
    if (!WriteCacheBookkeepingFile(JoinPath(entryFolder, kInfoFileName), text))
        return 0;
    // Never 0, because the text begins with the marker line; 0 is therefore free to mean failure.
    return text.size();
}

bool WriteCacheBookkeepingFile(const EngineString& path, std::string_view text)
{
    File file;
    if (!file.Open(path, kFileOpenWrite, kBookkeepingOpenFlags))
        return false;
    // The result is not looked at: the answer depends only on the write and the close.
    SetFileAttributeFlags(path, kBookkeepingAttributeMask, kBookkeepingAttributeValue);
    const bool written = file.Write(text.data(), text.size());
    // Close stands first so that it also runs after a failed write.
    return file.Close() && written;
}
