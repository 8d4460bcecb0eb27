/*
 * Checks the order and the values of the steps run after a scene load. The recording services, the
 * two recording managers and the callback each write a line of text to one shared log. The fixture
 * puts the managers into the global slots and points g_Log at its own log, and the order tests
 * compare the whole log, so a missing, extra or moved step fails.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loading/AfterSceneLoadSteps.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/RecordingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Set only between SetUp and TearDown; the managers and the plain callback function reach the
// fixture's log through it.
std::vector<std::string>* g_Log = nullptr;

class RecordingDelayedCalls : public DelayedCallManager
{
public:
    using DelayedCallManager::DelayedCallManager;
    void Update(uint32_t mode) override { g_Log->push_back("DelayedCalls " + std::to_string(mode)); }
};

class RecordingPhysicsManager : public GlobalGameManager
{
public:
    using GlobalGameManager::GlobalGameManager;
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        g_Log->push_back("Physics " + std::to_string(mode));
    }
};

void OnAfterSceneLoad()
{
    g_Log->push_back("AfterSceneLoad callback");
}

class AfterSceneLoadStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Log = &log;
        RunStartupCallbacks();
        quality.Reset();
        // The anisotropy, texture limit and LOD lines the tests expect are those of quality level
        // 1 after the reset.
        quality.SetCurrentIndex(1);
        SetManagerInSlot(kDelayedCallManagerSlot, &delayedCalls);
        SetManagerInSlot(kQualitySettingsSlot, &quality);
        GetGlobalCallbacks().Register(kAfterSceneLoadCallbacks, &OnAfterSceneLoad);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &OnAfterSceneLoad);
        // The physics manager is a local of one test body and is gone by now, so its slot must not
        // keep the pointer.
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        ClearLogMessagesOnce();
        g_Log = nullptr;
    }

    // Must come before the services: members are built in the order of their declaration, and the
    // services are handed the log.
    std::vector<std::string> log;
    RecordingServices services{log};
    RecordingDelayedCalls delayedCalls{kMemBaseObject, kCreateObjectDefault};
    QualitySettings quality{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(AfterSceneLoadStepsTest, StepsRunInOrder)
{
    RecordingPhysicsManager physics(kMemBaseObject, kCreateObjectDefault);
    SetManagerInSlot(kPhysicsManagerSlot, &physics);
    RunAfterSceneLoadSteps();
    EXPECT_THAT(log,
                ElementsAre("AfterSceneLoad callback", "ReleaseTemporaryRenderTextures 0", "InvalidateState",
                            "UpdateAllRenderers", "Physics 0", "DelayedCalls 16", "SetAnisoLimit 0",
                            "SetMasterTextureLimit 0 reload", "SetLODBias 0.400000", "SetMaximumLODLevel 0"));
}

TEST_F(AfterSceneLoadStepsTest, WithoutAPhysicsManagerTheOtherStepsRun)
{
    RunAfterSceneLoadSteps();
    EXPECT_THAT(log,
                ElementsAre("AfterSceneLoad callback", "ReleaseTemporaryRenderTextures 0", "InvalidateState",
                            "UpdateAllRenderers", "DelayedCalls 16", "SetAnisoLimit 0",
                            "SetMasterTextureLimit 0 reload", "SetLODBias 0.400000", "SetMaximumLODLevel 0"));
}

TEST_F(AfterSceneLoadStepsTest, AMessageReportedOnceIsReportedAgainAfterTheLoad)
{
    ConsoleCapture console;
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 0);
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 0);
    RunAfterSceneLoadSteps();
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 0);
    // The first call prints, the second is swallowed, and the third prints again because the steps
    // cleared the record of messages: two texts from three calls.
    EXPECT_EQ(console.Texts().size(), 2u);
}
} // namespace
