#pragma once
#include <array>
#include <cstdint>

struct SubstanceLinkedData;

// The kit's memory budget of a linked package. Level indices: 0 64 MiB, 1 128 MiB, 2 256 MiB, 3 the value 0,
// above 3 the value 1; a linked package keeps a raised (initially 0) and a lowered (initially 4) index.
uint64_t SubstanceBudgetOfLevel(int32_t levelIndex);

// The 112-byte hard-resources record: zero but bytes 4-35, one per processor (1 not used, 9 in use), and the
// budget as a UInt64 at byte 72. Processor usage 1 uses processor 0 only, 2 the first max(1, count / 2), any
// other value all of them.
std::array<uint8_t, 112> BuildSubstanceHardResources(int32_t processorUsage, int32_t processorCount,
                                                     uint64_t budget);

// Hands the linked package's handle its raised budget (the value 1 becoming 64 MiB) or its lowered one, and
// runs the handle so that it takes it up; refusals are reported ("Failed to set substance memory budget",
// "Failed to update substance memory budget") and the kit keeps what it had.
void SetSubstanceMemoryBudget(SubstanceLinkedData& linkedData, bool raised, int32_t processorUsage,
                              int32_t processorCount);
