#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/serialization/structures/KerningEntry.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <algorithm>
#include <vector>

// The order kerning pairs are searched in: by the low 8 bits of the preceding character read as a signed
// byte, then by those of the following one.
inline bool KerningPairLess(const std::pair<uint16_t, uint16_t>& a, const std::pair<uint16_t, uint16_t>& b)
{
    const int8_t aFirst = static_cast<int8_t>(a.first & 0xFF);
    const int8_t bFirst = static_cast<int8_t>(b.first & 0xFF);
    if (aFirst != bFirst)
        return aFirst < bFirst;
    return static_cast<int8_t>(a.second & 0xFF) < static_cast<int8_t>(b.second & 0xFF);
}

// A font's kerning table: (preceding, following character) → horizontal offset at the font's size. Stored as
// a "map" (an array of "pair" entries) in the order the entries have; every read sorts the entries, stably,
// into the search order, so a table stored in another order still finds its pairs.
struct KerningValues
{
    using Entries = std::vector<KerningEntry, StaticLabelAllocator<KerningEntry, kMemFont>>;
    Entries entries;

    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
        if constexpr (TransferFunction::IsReading())
            std::stable_sort(entries.begin(), entries.end(),
                             [](const KerningEntry& a, const KerningEntry& b)
                             { return KerningPairLess(a.first, b.first); });
    }
};
