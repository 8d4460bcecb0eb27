// A script playable's graph played in the player loop's own frames: its callbacks in the phases the player
// asked for, and nothing once it stopped.
#include "DirectorTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::ElementsAre;

class DirectorPlayerLoopTest : public DirectorTest
{
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // The legacy animation's per-frame update runs between phases 3 and 4, in the fixed step as well.
        frames->OnHook(kHookAnimationUpdate, [] { director_scripts::Log().push_back("animation update"); });
    }
};

TEST_F(DirectorPlayerLoopTest, AScriptGraphIsPreparedOnceAFrameAndGetsItsPhaseCallbackUntilItStops)
{
    auto* player = Produce<TestDirectorPlayer>();
    player->extraCallbackPhase = 4;
    Playable* root = MakeScripted("RecordingPlayable");
    Playable* input = MakeScripted("RecordingPlayable");
    ASSERT_TRUE(Connect(input, root, -1, -1));
    SetInputWeight(root, 0, 0.0f);
    ScriptingObject* user = ScriptingObjectNew(TestClass("SilentPlayable"));
    player->Play(root, user);
    EXPECT_THAT(TakeLog(), ElementsAre("PrepareFrame 0 0 0"));

    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre("animation update", "PrepareFrame 1 125 0", "ProcessFrame 1 user",
                                       "animation update", "phase callback 1"));
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre("animation update", "PrepareFrame 2 250 125", "ProcessFrame 2 user",
                                       "animation update", "phase callback 1"));

    player->Stop();
    EXPECT_EQ(player->GetGraph(), nullptr);
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre("animation update", "animation update"));
    EXPECT_TRUE(GetDirectorManager()->GetFrameGraphs().empty());
}
} // namespace
