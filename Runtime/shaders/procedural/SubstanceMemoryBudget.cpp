/*
 * Turns a budget level and a processor setting into the record that a linked package's handle
 * takes. The level is looked up first, the record is then built from the resulting byte count, and
 * the handle receives it before being run. The order matters because the run is what makes the
 * handle take up the new record.
 */
#include "Runtime/shaders/procedural/SubstanceMemoryBudget.h"

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint64_t kBaseBudget = 0x4000000;
constexpr size_t kFirstProcessorByte = 4;
constexpr int32_t kProcessorSlots = 32;
constexpr uint8_t kProcessorInUse = 9;
constexpr uint8_t kProcessorNotUsed = 1;
} // namespace

uint64_t SubstanceBudgetOfLevel(int32_t levelIndex)
{
    // The base is 64 bits wide and doubles per level, so level 2 gives 0x4000000 << 2 =
    // 0x10000000, or 256 MiB.
    if (levelIndex >= 0 && levelIndex <= 2)
        return kBaseBudget << levelIndex;
    return levelIndex == 3 ? 0 : 1;
}

std::array<uint8_t, 112> BuildSubstanceHardResources(int32_t processorUsage, int32_t processorCount,
                                                     uint64_t budget)
{
    std::array<uint8_t, 112> record = {};
    // With usage 2 and 6 processors, half is 3: slots 0 to 2 get 9 and slots 3 to 31 get 1. The
    // minimum of 1 keeps slot 0 in use when the count is 0 or 1.
    const int32_t half = std::max(1, processorCount / 2);
    for (int32_t i = 0; i < kProcessorSlots; ++i)
    {
        const bool unused = (processorUsage == 2 && i >= half) || (processorUsage == 1 && i > 0);
        record[kFirstProcessorByte + size_t(i)] = unused ? kProcessorNotUsed : kProcessorInUse;
    }
    std::memcpy(record.data() + kSubstanceHardResourcesBudgetOffset, &budget, sizeof(budget));
    return record;
}

void SetSubstanceMemoryBudget(SubstanceLinkedData& linkedData, bool raised, int32_t processorUsage,
                              int32_t processorCount)
{
    uint64_t budget = SubstanceBudgetOfLevel(linkedData.budgetLevels[raised ? 0 : 1]);
    if (raised && budget == 1)
        budget = kBaseBudget;
    const std::array<uint8_t, 112> record =
        BuildSubstanceHardResources(processorUsage, processorCount, budget);
    if (SubstanceKit::SetHardResources(linkedData.handle, 0, record.data(), nullptr, 0) != kSubstanceOk)
        ErrorString("Failed to set substance memory budget");
    if (SubstanceKit::Run(linkedData.handle, 0) != kSubstanceOk)
        ErrorString("Failed to update substance memory budget");
}
