/*
 * Checks how a memory budget is chosen, packed into the 112-byte hard resources record and applied
 * to a linked package. The first test calls the pure functions on their own. The fixture builds a
 * tiny assembly, links it and opens a handle on the linked bytes, so that the other tests can set
 * a budget and read back what the kit holds. The linked bytes and the engine context must outlive
 * that handle.
 */
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitFailures.h"
#include "Platform/Substance/startup/SubstanceStartup.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceMemoryBudget.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
TEST(ProceduralMemoryBudget, LevelsAndTheProcessorsOfTheHardResources)
{
    // Levels 0 to 2 double from 64 MiB to 256 MiB, but the series ends there: level 3 gives 0 and
    // level 4 gives 1, so a higher level does not mean a larger budget.
    EXPECT_EQ(SubstanceBudgetOfLevel(0), 0x4000000u);
    EXPECT_EQ(SubstanceBudgetOfLevel(1), 0x8000000u);
    EXPECT_EQ(SubstanceBudgetOfLevel(2), 0x10000000u);
    EXPECT_EQ(SubstanceBudgetOfLevel(3), 0u);
    EXPECT_EQ(SubstanceBudgetOfLevel(4), 1u);

    // Bytes 4 to 35 of the record hold one byte per processor, 32 in all; 9 marks those in use and
    // 1 the rest.
    const auto processors = [](const std::array<uint8_t, 112>& record)
    { return std::vector<uint8_t>(record.begin() + 4, record.begin() + 36); };
    std::vector<uint8_t> one(32, 1);
    one[0] = 9;
    EXPECT_EQ(processors(BuildSubstanceHardResources(1, 8, 0)), one);
    std::vector<uint8_t> half(32, 1);
    // Usage 2 takes half of the processors given, so 8 yields four bytes of 9. Half of 1 rounds
    // down to 0 and is raised to one, while usage 0 marks the whole table.
    std::fill(half.begin(), half.begin() + 4, 9);
    EXPECT_EQ(processors(BuildSubstanceHardResources(2, 8, 0)), half);
    EXPECT_EQ(processors(BuildSubstanceHardResources(2, 1, 0)), one) << "at least one processor";
    EXPECT_EQ(processors(BuildSubstanceHardResources(0, 8, 0)), std::vector<uint8_t>(32, 9));
    // The budget needs more than 32 bits, so a record that kept only its low half would fail the
    // comparison.
    const std::array<uint8_t, 112> record = BuildSubstanceHardResources(3, 2, 0x123456789ull);
    uint64_t budget = 0;
    std::memcpy(&budget, record.data() + 72, sizeof(budget));
    EXPECT_EQ(budget, 0x123456789ull);
    // 0x123456789 fills five bytes (89, 67, 45, 23, 01) and the 32 processor bytes are nonzero,
    // which leaves 112 - 32 - 5 = 75 zeros.
    EXPECT_EQ(std::count(record.begin(), record.end(), 0), 112 - 32 - 5)
        << "zero but the processors and budget";
}

class ProceduralMemoryBudgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSubstance();
        SubstanceKit::Assembly assembly;
        assembly.prototypes.push_back({"p", {}, {{1, "out"}}});
        const std::vector<uint8_t> bytes = SubstanceKit::WriteAssembly(assembly);
        SubstanceKit::LinkerContext* context = nullptr;
        SubstanceKit::Linker* linker = nullptr;
        SubstanceKit::CreateLinkerContext(&context, 0x10001, 27);
        SubstanceKit::CreateLinker(&linker, context);
        substanceLinkerHandlePushAssemblyMemory(linker, bytes.data(), uint32_t(bytes.size()));
        const uint8_t* linkedBytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(substanceLinkerHandleLink(linker, &linkedBytes, &size), 0);
        // Words of 64 bits keep the copy aligned to 8 bytes, and the size is rounded up: 20 bytes
        // take 3 words. The copy is made before the linker that handed out the bytes is released.
        storage.assign((size + 7) / 8, 0);
        std::memcpy(storage.data(), linkedBytes, size);
        SubstanceKit::ReleaseLinker(linker);
        SubstanceKit::ReleaseLinkerContext(context);
        SubstanceKit::CreateEngineContext(&engine, {nullptr, &Allocate, &Computed, nullptr});
        linked = SubstanceLinkedData::Create();
        linked->packageOwned = true;
        ASSERT_EQ(substanceHandleInit(&linked->handle, engine, storage.data(), size, nullptr), 0);
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the linked data holds a handle made from the
        // engine context, so it goes first.
        linked->ReleaseOwner();
        SubstanceKit::ReleaseEngineContext(engine);
        StopSubstance();
    }
    static void* Allocate(void*, size_t size, size_t) { return std::malloc(size); }
    static void Computed(void*, SubstanceKit::Handle*, const SubstanceKit::ComputedOutput& output)
    {
        // The pixels are this callback's to release, with free because Allocate obtains memory
        // with malloc.
        std::free(output.pixels);
    }

    std::vector<uint64_t> storage;
    SubstanceKit::EngineContext* engine = nullptr;
    SubstanceLinkedData* linked = nullptr;
};

TEST_F(ProceduralMemoryBudgetTest, ANewPackageIsRaisedToTheBaseBudgetAndLoweredToOne)
{
    SetSubstanceMemoryBudget(*linked, true, 0, 8);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(linked->handle), 0x4000000u);
    SetSubstanceMemoryBudget(*linked, false, 0, 8);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(linked->handle), 1u);
    // Level 4 stands for a budget of 1, yet raising a package to it must give 64 MiB, since 1 is
    // the lowered state.
    linked->budgetLevels[0] = 4;
    SetSubstanceMemoryBudget(*linked, true, 0, 8);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(linked->handle), 0x4000000u) << "a raised 1 is the base budget";
}

TEST_F(ProceduralMemoryBudgetTest, RefusedBudgetCallsAreReportedAndTheKitKeepsItsBudget)
{
    SetSubstanceMemoryBudget(*linked, true, 0, 8);
    ReportCapture reports;
    // Both kit calls are made to fail, and both reports are expected, so a refused budget does not
    // keep the update from being tried.
    SubstanceKit::SetFailure(SubstanceKitOperation::SetHardResources, 4);
    SubstanceKit::SetFailure(SubstanceKitOperation::Run, 4);
    SetSubstanceMemoryBudget(*linked, false, 0, 8);
    EXPECT_TRUE(reports.ExpectReports(
        {"Failed to set substance memory budget", "Failed to update substance memory budget"}));
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(linked->handle), 0x4000000u);
}
} // namespace
