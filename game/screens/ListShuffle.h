#pragma once
#include "script_api/random/Random.h"

#include <cstdint>

namespace Morrowcart
{
// Shuffles an indexable list in place and returns it: each position from the last down swaps with one drawn
// strictly below it, so the result is one cycle through every position and no element stays where it was.
// A list of fewer than two elements is returned as it is, without a draw.
template <typename List> List* ListShuffle(List* list)
{
    for (int32_t n = list->GetCount() - 1; n >= 1; --n)
    {
        const int32_t k = OxlenEngine::Random::RandomRangeInt(0, n);
        auto atK = (*list)[k];
        auto atN = (*list)[n];
        (*list)[k] = atN;
        (*list)[n] = atK;
    }
    return list;
}
} // namespace Morrowcart
