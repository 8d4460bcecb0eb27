// The Director in the running player: the engine's start-up callbacks made its manager, whose phases run in
// the player's frames.
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/manager/DirectorManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

namespace
{
using DirectorSceneTest = PlayerBundleTest;

TEST_F(DirectorSceneTest, TheManagerFillsItsHooksAndItsFramesTakeScriptedPlayablesInAndOut)
{
    DirectorManager* manager = GetDirectorManager();
    ASSERT_NE(manager, nullptr);
    // Both ends are included, so the check relies on the playables hooks having consecutive slot
    // numbers; a slot added between the two is covered as well.
    for (int32_t slot = kHookPlayablesUpdate; slot <= kHookPlayablesFixedStepStart; ++slot)
        EXPECT_NE(GetModuleHooks().Get(slot), nullptr) << slot;

    ScriptingClass* playableClass = GetScriptingManager().GetCommonClasses().playable;
    ASSERT_NE(playableClass, nullptr);
    Playable* node = NewPlayable<Playable>(playableClass);
    // Creation alone does not list the node: its index is still -1 and the list is empty until a
    // frame runs.
    EXPECT_EQ(node->GetScriptCallbacksIndex(), -1);
    EXPECT_TRUE(manager->GetScriptedPlayables().empty());
    RunFrame();
    // Stops the test on a wrong size, since the next line reads element 0.
    ASSERT_EQ(manager->GetScriptedPlayables().size(), 1u);
    EXPECT_EQ(manager->GetScriptedPlayables()[0], node);
    // The removal is checked only after another frame, and node is not used again from here.
    manager->ScheduleScriptedPlayableDelete(node);
    RunFrame();
    EXPECT_TRUE(manager->GetScriptedPlayables().empty());
}
} // namespace
