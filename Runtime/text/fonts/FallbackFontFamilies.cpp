/*
 * Builds one shared list of fallback family names on first use and hands out a reference to it.
 * Clearing deletes the list, so a reference taken earlier must not be used afterwards.
 */
#include "Runtime/text/fonts/FallbackFontFamilies.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/platform_ios/InstalledFonts.h"

namespace
{
const char* const kEngineFallbackFamilies[] = {
    "Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei", "Gulim", "MS Gothic",
};

FontNames* s_FallbackFamilies = nullptr;
} // namespace

const FontNames& GetFallbackFamilyNames()
{
    if (s_FallbackFamilies == nullptr)
        s_FallbackFamilies = OXLEN_NEW(FontNames, kMemFont);
    if (s_FallbackFamilies->empty())
    {
        for (const char* family : kEngineFallbackFamilies)
            s_FallbackFamilies->emplace_back(family);
        // The platform's array ends with a null pointer. Order matters in this list, since a
        // search stops at the first family that has the character.
        for (const char* const* family = GetFallbackFontNames(); *family != nullptr; ++family)
            s_FallbackFamilies->emplace_back(*family);
        s_FallbackFamilies->emplace_back("LastResort");
    }
    return *s_FallbackFamilies;
}

void ClearFallbackFamilyNames()
{
    OXLEN_DELETE(s_FallbackFamilies, kMemFont);
    s_FallbackFamilies = nullptr;
}
