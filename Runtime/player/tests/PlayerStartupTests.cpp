/*
 * Checks three small start-up services of the player: the seeding of the global random state, the
 * cached version text and the native plugin registry, which is empty here.
 */
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/player/startup/NativePluginRegistry.h"
#include "Runtime/player/startup/PlayerStartupStages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAreArray;
using ::testing::StartsWith;

namespace
{
TEST(GlobalRandomState, SeedingFillsTheWordsFromTheTime)
{
    struct Case
    {
        uint64_t seconds;
        uint32_t words[4];
    };
    // Each word is the one before times 1812433253 plus 1, modulo 2^32: 0 gives 1, 1 gives
    // 1812433254, and that gives 1900727103.
    const Case cases[] = {
        {0, {0u, 1u, 1812433254u, 1900727103u}},
        // Only the low 32 bits of the time count.
        {0x100000000ull, {0u, 1u, 1812433254u, 1900727103u}},
    };
    for (const Case& c : cases)
    {
        SeedGlobalRandomState(c.seconds);
        EXPECT_THAT(GetGlobalRandomState().words, ElementsAreArray(c.words)) << c.seconds;
    }
}

TEST(EngineVersion, TheVersionTextIsCachedUntilTheStringCleanup)
{
    // Held as a std::string, so the comparison after the cleanup does not rely on the cached text.
    const std::string text = GetEngineVersionText();
    EXPECT_THAT(text, StartsWith(std::string(kEngineVersionNumber) + " ("));
    EXPECT_EQ(text.back(), ')');
    EXPECT_GT(text.size(), std::string("5.2.1p3 ()").size());
    EXPECT_EQ(GetEngineVersionText(), GetEngineVersionText());

    PlayerGlobalStringCleanup(nullptr);
    // A second cleanup finds nothing left to release and must do no harm; the next call then
    // builds the same text again.
    PlayerGlobalStringCleanup(nullptr);
    EXPECT_EQ(GetEngineVersionText(), text);
}

TEST(NativePluginRegistry, ThePlayerHasNoNativePlugins)
{
    NativePluginRegistry& plugins = GetNativePluginRegistry();
    EXPECT_EQ(plugins.GetPluginCount(), 0u);
    EXPECT_EQ(plugins.GetPlugin(0), nullptr);
    EXPECT_EQ(plugins.FindPlugin("AudioPluginDemo"), nullptr);
}

} // namespace
