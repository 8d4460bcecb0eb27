#pragma once
#include <cstdint>

// The visible node indices of one renderer list: storage allocated once ("TempAlloc", 16-byte aligned) with
// room for every candidate, never grown, so that culling jobs write their slices without allocating. A
// plain record: a job's slice is a list over part of another's storage; the owner calls Free.
struct IndexList
{
    int32_t* indices = nullptr;
    int32_t size = 0;
    int32_t capacity = 0;

    // Frees what the list held, then allocates room for the capacity; size 0.
    void Allocate(int32_t newCapacity);
    void Free();
};
