/*
 * Checks how queued pause and resume events reach game objects as OnApplicationPause messages. The
 * fixture registers a test component for the message, and the test queues events, dispatches them
 * twice and compares what was heard.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
class ApplicationPauseMessage : public GameObjectTest
{
protected:
    void SetUp() override
    {
        Thread::SetMainThread();
        GetMemoryManager().AttachThread(0);
        GameObjectTest::SetUp();
        // The callback is registered before the dispatch tables are built from the registrations.
        RegisterMessageCallback(TestComponent::kClassID, Messages::OnApplicationPause,
                                &TestComponent::HandleMessage, kMessageParameterBool);
        BuildMessageDispatch();
    }
};
} // namespace

TEST_F(ApplicationPauseMessage, PausedThenResumedOncePerFrameToActiveGameObjects)
{
    GameObject* active = NewGameObjectWithTransform("active");
    GameObject* inactive = NewGameObjectWithTransform("inactive", false);
    std::vector<std::string> heard;
    auto record = [&heard](TestComponent& self, int32_t messageIndex, MessageData& data)
    {
        if (messageIndex == Messages::OnApplicationPause.messageIndex)
            heard.push_back(self.label + (data.GetData<int32_t>() != 0 ? " paused" : " resumed"));
    };
    AddTestComponent(*active, "active")->onMessage = record;
    AddTestComponent(*inactive, "inactive")->onMessage = record;

    // Resume is queued first and pause twice, yet one pause and then one resume arrive: neither
    // queue order nor duplicates survive. The second dispatch adds nothing, and the inactive
    // object hears nothing.
    PlayerQueueApplicationResumed();
    PlayerQueueApplicationPaused();
    PlayerQueueApplicationPaused();
    DispatchDeferredShellEvents();
    DispatchDeferredShellEvents();
    EXPECT_THAT(heard, ElementsAre("active paused", "active resumed"));
}
