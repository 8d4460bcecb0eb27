/*
 * Checks the table that runs start-up and shut-down callbacks by order, and the things built on
 * it: lazily created static objects, engine registries and the start and stop of the foundation.
 * Callbacks append to a trace string, so one comparison shows which of them ran and in what order.
 * Most tests use a table of their own. Those that need the process-wide table run in a child
 * process and report through its exit code.
 */
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/containers/FixedBlockPoolRegistry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/foundation/startup/RegisteredStaticHolder.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string g_Trace;

// Each callback appends its kind and the number its user data points at.
void TraceInitialize(void* data)
{
    g_Trace += "init" + std::to_string(*static_cast<int*>(data)) + " ";
}
void TraceCleanup(void* data)
{
    g_Trace += "clean" + std::to_string(*static_cast<int*>(data)) + " ";
}

// gtest builds a new fixture for each test, so each starts with its own table, while the global
// trace has to be cleared by hand.
class StartupCallbackTableTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Trace.clear(); }
    StartupCallbackTable table;
};
} // namespace

TEST_F(StartupCallbackTableTest, RunsByOrderAndCleansUpInReverse)
{
    int five = 5, minusOne = -1, zero = 0, cleanupOnly = 9;
    table.Register(&TraceInitialize, &TraceCleanup, 5, &five);
    table.Register(&TraceInitialize, &TraceCleanup, -1, &minusOne);
    // A null initialize function is skipped at start-up, yet its cleanup still runs at its place
    // in the order: clean9 comes between the entries of order 5 and 0.
    table.Register(nullptr, &TraceCleanup, 3, &cleanupOnly);
    table.Register(&TraceInitialize, &TraceCleanup, 0, &zero);

    table.RunStartup();
    EXPECT_EQ(g_Trace, "init-1 init0 init5 ");

    // Emptied so that the next comparison shows the second run alone.
    g_Trace.clear();
    table.RunStartup();
    EXPECT_EQ(g_Trace, "") << "a second run calls nothing already done";

    table.RunShutdown();
    EXPECT_EQ(g_Trace, "clean5 clean9 clean0 clean-1 ");
}

TEST_F(StartupCallbackTableTest, EqualOrdersKeepRegistrationOrder)
{
    int values[] = {1, 2, 3, 4};
    // Values 2 and 4 get order 0, and 1 and 3 get order 1. Within an order the sequence of
    // registration decides, hence 2, 4, 1, 3.
    for (int& value : values)
        table.Register(&TraceInitialize, nullptr, value % 2, &value);
    table.RunStartup();
    EXPECT_EQ(g_Trace, "init2 init4 init1 init3 ");
}

namespace
{
// Lets the callback below reach the table of the running test, since it ignores its user data.
StartupCallbackTable* g_TableUnderTest = nullptr;
int g_Late = 42;
void RegisterAnotherDuringStartup(void*)
{
    g_Trace += "registering ";
    // Order -100 would come first if it were registered beforehand. The expected trace has init42
    // last, after init1, so an entry added during the pass follows the one already waiting.
    g_TableUnderTest->Register(&TraceInitialize, nullptr, -100, &g_Late);
}
} // namespace

TEST_F(StartupCallbackTableTest, EntryRegisteredByAnInitializeFunctionRunsInTheSamePass)
{
    int one = 1;
    // Has to be set before RunStartup, because the callback dereferences it.
    g_TableUnderTest = &table;
    table.Register(&RegisterAnotherDuringStartup, nullptr, 0, nullptr);
    table.Register(&TraceInitialize, nullptr, 1, &one);
    table.RunStartup();
    EXPECT_EQ(g_Trace, "registering init1 init42 ");
}

TEST(StartupCallbackTableDeathTest, RegisteringBeyondTheCapacityStopsTheProcess)
{
    // The loop runs to kCapacity inclusive, one registration more than the table holds, and that
    // last one must abort. The statement runs in a child process, so the test program itself
    // survives.
    EXPECT_EXIT(
        {
            StartupCallbackTable full;
            for (int i = 0; i <= StartupCallbackTable::kCapacity; ++i)
                full.Register(nullptr, nullptr, i, nullptr);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

TEST_F(StartupCallbackTableTest, HoldsExactlyTheCapacity)
{
    for (int i = 0; i < StartupCallbackTable::kCapacity; ++i)
        table.Register(nullptr, nullptr, i, nullptr);
    // The literal pins the capacity, so changing kCapacity also means changing this number.
    EXPECT_EQ(table.Count(), 350);
}

namespace
{
struct Tracked
{
    // Goes up on construction and down on destruction, so the tests can tell that an object was
    // really destroyed and not merely forgotten.
    static int live;
    Tracked() { ++live; }
    ~Tracked() { --live; }
    int value = 7;
};
int Tracked::live = 0;
} // namespace

TEST(RegisteredStaticHolder, CreationModesAndShutdown)
{
    StartupCallbackTable table;
    RegisteredStaticHolder<Tracked> immediate(kMemUtility), duringStartup(kMemUtility, 64),
        never(kMemUtility);
    // Zeroed after the holders are built, so the count covers what registration and the table's
    // callbacks create.
    Tracked::live = 0;

    RegisteredStaticHolder<Tracked>::Register(immediate, "Immediate", "Area", kStaticHolderCreateImmediately,
                                              0, table);
    RegisteredStaticHolder<Tracked>::Register(duringStartup, "DuringStartup", "",
                                              kStaticHolderCreateDuringStartup, 0, table);
    // Mode 2 creates nothing, neither at once nor at start-up, so the object stays null
    // throughout.
    RegisteredStaticHolder<Tracked>::Register(never, "Never", "", 2, 0, table);
    ASSERT_NE(immediate.object, nullptr);
    EXPECT_EQ(immediate.object->value, 7);
    EXPECT_EQ(duringStartup.object, nullptr);
    EXPECT_STREQ(immediate.areaName, "Area");

    table.RunStartup();
    ASSERT_NE(duringStartup.object, nullptr);
    // The second constructor argument of duringStartup, 64, is the alignment its object has to
    // meet.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(duringStartup.object) % 64, 0u);
    EXPECT_EQ(never.object, nullptr);
    EXPECT_EQ(Tracked::live, 2);

    table.RunShutdown();
    // Shutdown destroys the object made at registration as well, and clears the pointer so that
    // nobody can use it afterwards.
    EXPECT_EQ(immediate.object, nullptr);
    EXPECT_EQ(duringStartup.object, nullptr);
    EXPECT_EQ(Tracked::live, 0);
}

TEST(RegisteredStaticHolder, NamesAreCutTo31Characters)
{
    StartupCallbackTable table;
    RegisteredStaticHolder<Tracked> holder(kMemUtility);
    const std::string longName(40, 'n');
    // Of 40 characters 31 are kept. A null area name is stored as an empty text, so areaName can
    // be read without a null check.
    RegisteredStaticHolder<Tracked>::Register(holder, longName.c_str(), nullptr, 2, 0, table);
    EXPECT_EQ(std::string(holder.name), std::string(31, 'n'));
    EXPECT_STREQ(holder.areaName, "");
}

namespace
{
// Kept apart from the other tests' trace: another test may run the process's start-up callbacks first.
std::string g_StaticTrace;
void TraceStaticInitialize(void* data)
{
    g_StaticTrace += "init" + std::to_string(*static_cast<int*>(data)) + " ";
}
void TraceStaticCleanup(void* data)
{
    g_StaticTrace += "clean" + std::to_string(*static_cast<int*>(data)) + " ";
}

// The registrations keep pointers to these numbers and the callbacks read them much later, so they
// must live as long as the process.
int g_Seven = 7, g_MinusThree = -3;
// Registered from static initialisation, before main, into the process's table.
StartupCallbackRegistration g_LateRegistration(&TraceStaticInitialize, &TraceStaticCleanup, 7, &g_Seven);
// Registered second but with the lower order, so it starts first and is cleaned up last.
StartupCallbackRegistration g_EarlyRegistration(&TraceStaticInitialize, &TraceStaticCleanup, -3,
                                                &g_MinusThree);
} // namespace

// Runs in a child process: shutting the process's table down cannot be undone for the other tests.
TEST(StartupCallbacksDeathTest, StaticRegistrationsRunInTheProcessTable)
{
    // The child exits with 0 only on an exact trace. It prints the trace first, so a mismatch
    // shows what really ran.
    EXPECT_EXIT(
        {
            RunStartupCallbacks();
            RunShutdownCallbacks();
            std::fprintf(stderr, "trace: %s\n", g_StaticTrace.c_str());
            std::exit(g_StaticTrace == "init-3 init7 clean7 clean-3 " ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "trace");
}

namespace
{
// The plugin interface registry and the block pool registry exist exactly between the process's start-up
// and shut-down callbacks.
int CheckEngineRegistriesAcrossStartupAndShutdown()
{
    RunStartupCallbacks();
    // Its address serves as the interface and its value is never read. Being static, it outlives
    // the registry that points to it.
    static int published;
    const InterfaceGUID id = {1, 2};
    GetPluginInterfaces()->RegisterInterface(&id, &published);
    const bool pluginRegistryMade = GetPluginInterfaces()->GetInterface(&id) == &published;
    // Handed to the registry and not deleted here. The count has to be back at 0 after the
    // shutdown callbacks.
    RegisterFixedBlockPool(OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, "pool", 16, 4096, kMemPoolAlloc));
    const bool poolRegistryMade = GetRegisteredFixedBlockPoolCount() == 1;

    RunShutdownCallbacks();
    // Both accessors are called again after shutdown, so they must keep answering, with null and
    // 0, once the registries are gone.
    const bool cleanedUp =
        GetPluginInterfaces()->GetInterface(&id) == nullptr && GetRegisteredFixedBlockPoolCount() == 0;
    std::fprintf(stderr, "registries: %d %d %d\n", pluginRegistryMade, poolRegistryMade, cleanedUp);
    return pluginRegistryMade && poolRegistryMade && cleanedUp ? 0 : 1;
}
} // namespace

// Runs in a child process, as above.
TEST(StartupCallbacksDeathTest, EngineRegistriesLiveFromStartupToShutdown)
{
    EXPECT_EXIT(std::exit(CheckEngineRegistriesAcrossStartupAndShutdown()), ::testing::ExitedWithCode(0),
                "registries");
}

namespace
{
// The foundation's start makes the memory manager active, the file system and then runs the start-up
// callbacks; its stop undoes all three.
int CheckFoundationStartAndStop()
{
    // Cleared so that the exact comparisons below see nothing but what this start and stop add.
    g_StaticTrace.clear();
    StartFoundation();
    // Taken before StopFoundation, which undoes all three conditions.
    const bool started =
        GetMemoryManager().IsActive() && GetFileSystem() != nullptr && g_StaticTrace == "init-3 init7 ";
    StopFoundation();
    const bool stopped = !GetMemoryManager().IsActive() && GetFileSystem() == nullptr &&
                         g_StaticTrace == "init-3 init7 clean7 clean-3 ";
    std::fprintf(stderr, "foundation: %d %d\n", started, stopped);
    return started && stopped ? 0 : 1;
}
} // namespace

// Runs in a child process, as above.
TEST(StartupCallbacksDeathTest, FoundationStartRunsTheCallbacksOnAnActiveMemoryManagerAndFileSystem)
{
    EXPECT_EXIT(std::exit(CheckFoundationStartAndStop()), ::testing::ExitedWithCode(0), "foundation");
}
