#pragma once
#include "game/state/GameStateStore.h"

#include <cstdint>

// The store's counter of a supply kind with a counter (kind 1's float included), for tests that set or read
// counters by kind.
inline void SetSupplyCounter(int32_t kind, int32_t value)
{
    using Store = Morrowcart::GameStateStore;
    switch (kind)
    {
    case 1:
        Store::Supply1 = static_cast<float>(value);
        break;
    case 2:
        Store::Supply2 = value;
        break;
    case 3:
        Store::Supply3 = value;
        break;
    case 5:
        Store::Supply5 = value;
        break;
    case 6:
        Store::Supply6 = value;
        break;
    case 7:
        Store::Supply7 = value;
        break;
    case 8:
        Store::Supply8 = value;
        break;
    case 9:
        Store::Supply9 = value;
        break;
    case 12:
        Store::Supply12 = value;
        break;
    default:
        break;
    }
}

// Every counter to 0.
inline void ClearSupplyCounters()
{
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9, 12})
        SetSupplyCounter(kind, 0);
}
