#include "Runtime/foundation/utility/ServiceSlot.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using PlayerShutdownTest = PlayerBundleTest;

// Every seam the start filled, from the libraries above the player to the shell's bridges and the capture of
// the test, is emptied by the exit: nothing outlives the player.
TEST_F(PlayerShutdownTest, LeavesEveryServiceSlotEmpty)
{
    RunFrame();
    ShutDown();
    console.reset();

    std::string filled;
    for (const char* slot : ServiceSlotRegistry::InstalledServiceSlots())
        filled += std::string(slot) + "\n";
    EXPECT_EQ(filled, "");
}
} // namespace
