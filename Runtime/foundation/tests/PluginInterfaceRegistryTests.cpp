#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class PluginInterfaceRegistry : public ::testing::Test
{
protected:
    void SetUp() override { InitializePluginInterfaceRegistry(); }
    void TearDown() override { CleanupPluginInterfaceRegistry(); }

    PluginInterfaces& Table() { return *GetPluginInterfaces(); }
};

int g_First;
int g_Second;
} // namespace

TEST_F(PluginInterfaceRegistry, FirstRegistrationWinsAndLookupsMatchBothHalves)
{
    const InterfaceGUID id = {0x0123456789ABCDEFull, 0x1111222233334444ull};
    Table().RegisterInterface(&id, &g_First);
    Table().RegisterInterface(&id, &g_Second);
    EXPECT_EQ(Table().GetInterface(&id), &g_First);

    const InterfaceGUID otherLow = {id.high, id.low + 1};
    const InterfaceGUID otherHigh = {id.high + 1, id.low};
    EXPECT_EQ(Table().GetInterface(&otherLow), nullptr);
    EXPECT_EQ(Table().GetInterface(&otherHigh), nullptr);
}

TEST_F(PluginInterfaceRegistry, IdentifiersCompareUnsigned)
{
    std::vector<InterfaceGUID> ids = {
        {0x8000000000000000ull, 0}, {1, 0xFFFFFFFFFFFFFFFFull}, {1, 2}, {0x7FFFFFFFFFFFFFFFull, 0}, {0, 0}};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids[0].high, 0u);
    EXPECT_EQ(ids[1].low, 2u);
    EXPECT_EQ(ids[2].low, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(ids[3].high, 0x7FFFFFFFFFFFFFFFull);
    // The top bit set sorts after all others.
    EXPECT_EQ(ids[4].high, 0x8000000000000000ull);
}

TEST(PluginInterfaceRegistryLifetime, AfterShutdownTheTableFindsNothing)
{
    InitializePluginInterfaceRegistry();
    PluginInterfaces* table = GetPluginInterfaces();
    const InterfaceGUID id = {5, 6};
    table->RegisterInterface(&id, &g_First);
    CleanupPluginInterfaceRegistry();

    ConsoleCapture console;
    EXPECT_EQ(table->GetInterface(&id), nullptr);
    table->RegisterInterface(&id, &g_Second);
    EXPECT_TRUE(console.Contains("no plugin interface registry exists"));

    // A new registry starts empty.
    InitializePluginInterfaceRegistry();
    EXPECT_EQ(table->GetInterface(&id), nullptr);
    CleanupPluginInterfaceRegistry();
}
