#include "Classes/ShellRendering.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceCallbacks.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// How the player's run ends: the window system terminates the application, the scripts ask to quit, or the
// frame limit is reached. The last two end the application after their frame, through the same termination.
enum class PlayerExit
{
    kTermination,
    kScriptQuit,
    kFrameLimit,
};

// What outlives the player, one line each: a filled service slot (the module interfaces among them), a set
// loop hook, a callback array of the engine or of the graphics layer that still holds functions, an engine
// module whose library did not unregister it.
std::string LeftBehind()
{
    std::string left;
    for (const char* slot : ServiceSlotRegistry::InstalledServiceSlots())
        left += std::string("slot ") + slot + "\n";
    for (int32_t slot = 0; slot < ModuleHookTable::kSlotCount; ++slot)
        if (GetModuleHooks().Get(slot) != nullptr)
            left += "hook " + std::to_string(slot) + "\n";
    for (uint32_t array = 0; array < GlobalCallbackSet::kArrayCount; ++array)
        if (const uint32_t count = GetGlobalCallbacks().GetArray(array).GetCount())
            left += "callback array " + std::to_string(array) + ": " + std::to_string(count) + "\n";
    for (int32_t array = 0; array < GfxDeviceCallbacks::kArrayCount; ++array)
        if (const uint32_t count = GetGfxDeviceCallbacks().arrays[array].GetCount())
            left += "device callback array " + std::to_string(array) + ": " + std::to_string(count) + "\n";
    if (const size_t modules = EngineModulesLeftAtShutDown())
        left += "registered engine modules: " + std::to_string(modules) + "\n";
    return left;
}

class PlayerShutdownTest : public PlayerBundleTest, public ::testing::WithParamInterface<PlayerExit>
{
protected:
    void Exit()
    {
        switch (GetParam())
        {
        case PlayerExit::kTermination:
            break;
        case PlayerExit::kScriptQuit:
            GetInputManager().RequestQuit();
            RunFrame();
            RunLoop::Main().RunOnce(RunLoop::Clock::now());
            break;
        case PlayerExit::kFrameLimit:
            SetShellFrameLimit(1);
            RunFrame();
            RunLoop::Main().RunOnce(RunLoop::Clock::now());
            break;
        }
        ShutDown();
    }
};

// Every seam the start filled, from the libraries above the player to the shell's bridges and the capture of
// the test, is emptied by each exit: nothing outlives the player. The exit runs in a child process, which
// prints what it left behind.
TEST_P(PlayerShutdownTest, LeavesNoSlotHookOrCallbackBehind)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    RunFrame();
    EXPECT_EXIT(
        {
            Exit();
            std::fprintf(stderr, "left behind: [%s]", LeftBehind().c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "left behind: \\[\\]$");
}

INSTANTIATE_TEST_SUITE_P(EachExit, PlayerShutdownTest,
                         ::testing::Values(PlayerExit::kTermination, PlayerExit::kScriptQuit,
                                           PlayerExit::kFrameLimit),
                         [](const ::testing::TestParamInfo<PlayerExit>& exit)
                         {
                             switch (exit.param)
                             {
                             case PlayerExit::kTermination:
                                 return "Termination";
                             case PlayerExit::kScriptQuit:
                                 return "ScriptQuit";
                             case PlayerExit::kFrameLimit:
                                 break;
                             }
                             return "FrameLimit";
                         });

// A start that fails ends the application through the same termination, with status 1, and leaves nothing
// behind either: the process's bundle holds no data, so the engine's start without graphics fails.
class PlayerFailedStartTest : public PlayerBundleTest
{
protected:
    void SetUp() override {}
};

TEST_F(PlayerFailedStartTest, EndsWithStatusOneAndLeavesNoSlotHookOrCallbackBehind)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            SetPlayerEntryTables(Tables());
            InitAppShell();
            static char program[] = "Morrowcart";
            static const char* const arguments[] = {program};
            PlayerInitRuntime(1, arguments);
            UIApplication& application = UIApplication::Create(MakeApplicationDelegate("OxlenAppController"));
            const bool launched = application.Launch({});
            const bool terminated = application.IsTerminating();
            const int status = application.ExitStatus();
            ResetShell();
            std::fprintf(stderr, "launched: %d, terminated: %d, left behind: [%s]", launched, terminated,
                         LeftBehind().c_str());
            std::exit(status);
        },
        ::testing::ExitedWithCode(1), "launched: 0, terminated: 1, left behind: \\[\\]$");
}
} // namespace
