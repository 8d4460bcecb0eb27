/*
 * Checks how an arcade run is left, through the two exit buttons and through the delayed load. The
 * engine's scene load binding is replaced by a function that appends each request to g_Loads. The
 * fixture empties that list and the binding slots, registers the recorder and installs an app
 * object whose ready flag the delayed load waits for. Both tests clear the list per case, act, and
 * compare what was recorded.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/RunExits.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/time/Time.h"
#include "support/GameSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
namespace texts = Morrowcart::ArcadeTexts;

// The scene loads asked of the engine, each with the time scale at the moment it was asked for.
struct Load
{
    std::string scene;
    float timeScale;
    bool operator==(const Load&) const = default;
};
std::vector<Load> g_Loads;

ScriptingObject* RecordLoad(BindingString name, int32_t, bool additive, bool)
{
    // The suffix keeps the kinds of load apart: an additive request for "Arcade" is recorded as
    // "Arcade additive" and fails a comparison with the plain name.
    g_Loads.push_back({std::string(BindingString::ToUtf8(name).c_str()) + (additive ? " additive" : ""),
                       api::Time::get_timeScale()});
    return nullptr;
}

void RegisterNoExitClasses(script_runtime::ImageBuilder&) {}

// The run's exits with the engine's scene loads recorded, and an app object (not awake) as the instance.
class RunExitTest : public GameSceneTest
{
protected:
    RunExitTest() : GameSceneTest(&RegisterNoExitClasses) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_Loads.clear();
        // Emptied before the recorder is registered, so that the next call resolves the name again
        // and finds the recorder, not a function resolved earlier.
        ResetBindingSlots();
        RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                        reinterpret_cast<const void*>(&RecordLoad));
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::AppLifecycle::InitializeStatics();
        Morrowcart::AppLifecycle::Instance =
            GameBehaviour<Morrowcart::AppLifecycle>(NewGameObject("App", false), "AppLifecycle");
    }
    void TearDown() override
    {
        // The time scale is engine state that the exit test sets to 0; restoring it here works
        // even when a failed assertion ends a test early.
        api::Time::set_timeScale(1.0f);
        Morrowcart::AppLifecycle::InitializeStatics();
        GameSceneTest::TearDown();
        ResetBindingSlots();
    }

    // The slots keep what they resolved; the recording native must not outlive the test.
    static void ResetBindingSlots()
    {
        for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
            for (api::NamedBindingSlot& slot : table)
                slot.slot.function = nullptr;
    }
};

TEST_F(RunExitTest, RestartAndLeaveResumeTimeForgetTheLevelNameAndLoadTheirScene)
{
    auto* exits = GameBehaviour<Morrowcart::RunExitButtons>(NewGameObject("End Panel"), "RunExitButtons");
    const std::string restart(texts::kRestartScene);
    const std::string leave(texts::kLeaveScene);
    // Literal names pin the constants, which the cases below only compare with themselves.
    EXPECT_EQ(restart, "Arcade");
    EXPECT_EQ(leave, "Hub");
    struct Case
    {
        void (Morrowcart::RunExitButtons::*exit)();
        std::string scene;
    };
    for (const Case& c : {Case{&Morrowcart::RunExitButtons::Restart, restart},
                          Case{&Morrowcart::RunExitButtons::Leave, leave}})
    {
        g_Loads.clear();
        // Each case starts paused. The recorder reads the time scale during the request, so an
        // expected 1 proves that time was resumed before the load was asked for, not after it.
        api::Time::set_timeScale(0.0f);
        Morrowcart::SceneController::set_CurrentLevelName(Morrowcart::NewString(restart));
        (exits->*c.exit)();
        EXPECT_EQ(g_Loads, (std::vector<Load>{{c.scene, 1.0f}})) << c.scene;
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::get_CurrentLevelName()), "") << c.scene;
    }
}

TEST_F(RunExitTest, TheDelayedLoadAsksOnceOnTheFirstFrameWithTheAppReadyFromTheFourthOn)
{
    struct Case
    {
        int readyFromFrame;
        int loadFrame;
    };
    // Frames count from 1; the app object reports itself ready from readyFromFrame on.
    for (const Case c : {Case{1, 4}, Case{4, 4}, Case{7, 7}})
    {
        g_Loads.clear();
        // The previous case left the app ready, which would make this one load on frame 4 whatever
        // its own ready frame.
        Morrowcart::AppLifecycle::Instance->set_Ready(false);
        auto* delayed =
            GameBehaviour<Morrowcart::DelayedSceneLoad>(NewGameObject("Delay"), "DelayedSceneLoad");
        for (int frame = 1; frame <= 10; ++frame)
        {
            if (frame == c.readyFromFrame)
                Morrowcart::AppLifecycle::Instance->set_Ready(true);
            delayed->Update();
            const size_t asked = frame >= c.loadFrame ? 1 : 0;
            // An assertion that stops the test, because the check after the loop reads g_Loads[0],
            // which must exist.
            ASSERT_EQ(g_Loads.size(), asked) << "ready from " << c.readyFromFrame << ", frame " << frame;
            // The counter stops one short of the load frame. With the load on frame 4 it reads 1,
            // 2, 3 and stays at 3 through frame 10; with 7 it stays at 6.
            EXPECT_EQ(delayed->frames, std::min(frame, c.loadFrame - 1)) << frame;
        }
        EXPECT_EQ(g_Loads[0].scene, std::string(texts::kRestartScene));
    }
}
} // namespace
