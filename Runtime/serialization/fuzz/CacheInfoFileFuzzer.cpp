// Reads the download cache's "__info" texts from arbitrary bytes: the entry form with and without names,
// and the cache form. A text that reads must write back in the canonical form and read back the same (an
// entry needs at least one name for that).
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace
{
void CheckEntryInfo(std::string_view text)
{
    int64_t lastUseTime = 0;
    ParseCacheEntryInfo(text, lastUseTime, nullptr);

    int64_t namedTime = 0;
    std::vector<EngineString> names;
    if (!ParseCacheEntryInfo(text, namedTime, &names))
        return;
    FuzzCheck(namedTime == lastUseTime);
    FuzzCheck(names.size() < text.size());
    // A count of 0 reads when some other line follows it; written back, no line follows and it does not.
    if (names.empty())
        return;
    int64_t readTime = 0;
    std::vector<EngineString> readNames;
    FuzzCheck(ParseCacheEntryInfo(FormatCacheEntryInfo(names, namedTime), readTime, &readNames));
    FuzzCheck(readTime == namedTime && readNames == names);
}

void CheckCacheInfo(std::string_view text)
{
    uint64_t expirationTime = 0;
    int64_t oldestTime = 0;
    if (!ParseCacheInfo(text, expirationTime, oldestTime) || oldestTime < 0)
        return;
    uint64_t readExpiration = 0;
    int64_t readOldest = 0;
    FuzzCheck(ParseCacheInfo(FormatCacheInfo(expirationTime, oldestTime), readExpiration, readOldest));
    FuzzCheck(readExpiration == expirationTime && readOldest == oldestTime);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckEntryInfo(text);
    CheckCacheInfo(text);
    return 0;
}
