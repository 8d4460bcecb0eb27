#pragma once
#include "Platform/Substance/SubstanceKit.h"

#include <atomic>
#include <cstdint>

// A linked package shared by the materials linked together: the linked bytes and the kit handle made on them,
// counted by owner (the linking run, every material and snapshot that holds it). Counts change atomically:
// the main thread and the processing thread release holders concurrently.
struct SubstanceLinkedData
{
    // Owned by the record unless packageOwned (then the package's saved linked data holds them).
    uint8_t* bytes = nullptr;
    SubstanceKit::Handle* handle = nullptr;
    std::atomic<int32_t> ownerCount{1};
    // Materials linked in the run whose first results are not applied yet.
    std::atomic<int32_t> pendingCount{0};
    bool packageOwned = false;
    // The raised and the lowered memory budget level of the handle.
    int32_t budgetLevels[2] = {0, 4};

    // A record with one owner (under the Substance label, alignment 32); null when it cannot be had.
    static SubstanceLinkedData* Create();
    void AddOwner() { ownerCount.fetch_add(1); }
    // The last release makes the Substance system forget the record and releases the kit handle (through the
    // system when one exists), frees the bytes unless the package owns them, and frees the
    // record.
    void ReleaseOwner();
};
