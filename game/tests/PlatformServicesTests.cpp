/*
 * Tests the static facade through which the game reaches its platform service. Most tests install
 * a scripted back end that notes the calls it receives, start the facade's wrappers as coroutines
 * on it, advance frames and compare the log. That covers plain forwarding, the refusal of older
 * saves, and how pending saves, loads and requests are finished, cancelled or replaced. The others
 * look at the facade before a service exists and at the real service it creates, which has to
 * outlive a scene load.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServiceTexts.h"
#include "game/services/SocialPlatformService.h"
#include "game/services/StubPlatformService.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "support/ScriptedService.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using Facade = Morrowcart::PlatformServices;
using script_runtime::ScriptIterator;
using services_test::Note;
using services_test::ScriptedService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A coroutine that notes each frame it runs in.
ScriptIterator Ticker()
{
    // Has no end of its own, so the ticks stop only when the object running it stops them. Each
    // yield of null waits for the next frame.
    for (int frame = 1;; ++frame)
    {
        Note("tick " + std::to_string(frame));
        co_yield nullptr;
    }
}

class PlatformServicesTest : public ServicesTest
{
protected:
    PlatformServicesTest() : ServicesTest(&services_test::RegisterScriptedService) {}

    // The scripted back end as the facade's service; the wrappers run on it too.
    ScriptedService* UseScriptedService()
    {
        // Must run before Start, which uses m_Service to run the wrapper.
        m_Service = NewComponent<ScriptedService>("scripted");
        Facade::service = Morrowcart::AsPlatformService(m_Service);
        return m_Service;
    }

    // Runs the wrapper up to its first wait at once, so the back end's opening note is in the log
    // before any frame has passed.
    OxlenEngine::Coroutine* Start(ScriptIterator wrapper)
    {
        return m_Service->StartCoroutine(OxlenEngine::EnumeratorOf(wrapper));
    }

    // Null until UseScriptedService; the tests that call Facade::Create instead leave it so.
    ScriptedService* m_Service = nullptr;
};

TEST_F(PlatformServicesTest, NothingIsForwardedBeforeTheServiceIsCreated)
{
    EXPECT_FALSE(Facade::get_IsCreated());
    EXPECT_EQ(RaisedBy([] { Facade::UsesPlatformTextInput(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Facade::GetTimestampText(); }), "System.NullReferenceException");
    // Calling the wrapper does not raise yet: its body starts with the first MoveNext, and only
    // there is the missing service touched.
    script_runtime::ScriptEnumerator* wrapper =
        Facade::LoadAll(TextListener("loaded"), TextListener("failed")).GetEnumerator();
    EXPECT_EQ(RaisedBy([wrapper] { wrapper->MoveNext(); }), "System.NullReferenceException");
    // With nothing pending, both stops return quietly even though there is no service.
    Facade::StopPendingSlotSave();
    Facade::StopPendingSlotLoad();
    EXPECT_THAT(TakeLog(), IsEmpty());

    Facade::Create();
    ASSERT_TRUE(Facade::get_IsCreated());
    // The cast gives null for any other type, so the assert also settles which service Create
    // picks.
    auto* created = OxlenEngine::AsInstanceOf<Morrowcart::SocialPlatformService>(Facade::service);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Text(created->get_gameObject()->get_name()), Morrowcart::ServiceTexts::kServiceObjectName);
    EXPECT_TRUE(Facade::WebLinksFlag());
    // It serves no online board, so nothing offers its sign-in.
    EXPECT_FALSE(Facade::OverlayFlagA());
}

TEST_F(PlatformServicesTest, ForwardersPassTheirArgumentsAndAnswersThrough)
{
    UseScriptedService();
    // The scripted answers mix true and false, so a forwarder that returned a constant or called
    // its neighbour would be likely to show.
    EXPECT_TRUE(Facade::UsesPlatformTextInput());
    EXPECT_FALSE(Facade::PanelFlag());
    EXPECT_TRUE(Facade::InputMappingFlag());
    EXPECT_EQ(Facade::CameraZoomFactor(), 2.0f);
    EXPECT_EQ(Text(Facade::GetPlatformName()), "scripted");
    EXPECT_EQ(Text(Facade::GetAlternateLabelText()), "alternate");
    EXPECT_TRUE(Facade::IdentifiersMatch(S("id"), S("id")));
    EXPECT_FALSE(Facade::NeedsServiceWait());
    // The 3 comes back in the log as the record's number and the 7 below as the reported progress,
    // giving "ReportAchievementProgress 3 7".
    Morrowcart::AchievementRecord* record = Morrowcart::NewAchievementRecord(3, nullptr, 1);
    Facade::ReportAchievementProgress(record, 7);
    Facade::UnlockAchievement(record);
    Facade::ShowTextInput(S("Name?"), S("Ysolde"), nullptr, nullptr, nullptr);
    Facade::ShowAchievements();
    EXPECT_THAT(TakeLog(), ElementsAre("ReportAchievementProgress 3 7", "UnlockAchievement 3",
                                       "ShowTextInput Name? Ysolde", "ShowAchievements"));
}

TEST_F(PlatformServicesTest, AnOlderWholeSaveIsRefusedWithoutReachingTheBackEnd)
{
    UseScriptedService();
    // The last argument is a stamp compared with the newest one accepted. Stamp 5 sets the mark, 4
    // is older and goes to its failure listener, and the second 5 is let through because an equal
    // stamp is not older. No frames run, so neither accepted save has reported done yet.
    Start(Facade::SaveAll(S("a"), DoneListener("a"), TextListener("a"), 5.0f));
    Start(Facade::SaveAll(S("b"), DoneListener("b"), TextListener("b"), 4.0f));
    Start(Facade::SaveAll(S("c"), DoneListener("c"), TextListener("c"), 5.0f));
    EXPECT_THAT(TakeLog(),
                ElementsAre("SaveAll a", "b: " + std::string(Morrowcart::ServiceTexts::kOlderSaveRefused),
                            "SaveAll c"));
    // The refused save did not move the mark back to 4.
    EXPECT_EQ(Facade::lastSaveStamp, 5.0f);
    // Stamp 1 is refused too, but there is no failure listener to tell, so the refusal itself
    // raises.
    EXPECT_EQ(RaisedBy([] { Facade::SaveAll(S("d"), nullptr, nullptr, 1.0f).GetEnumerator()->MoveNext(); }),
              "System.NullReferenceException");
}

// The wrapper waits for the back end's coroutine: the pending slot load is cleared only once the wrapper
// resumes after the back end's three frames.
TEST_F(PlatformServicesTest, AWrapperResumesOnlyAfterTheBackEndsCoroutine)
{
    UseScriptedService();
    OxlenEngine::Coroutine* wrapper =
        Start(Facade::LoadSlot(2, TextListener("loaded"), TextListener("failed")));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("LoadSlot 2"));
    // Runs one frame fewer than the back end needs, two of its three, and both pending listeners
    // must still be held after each.
    for (int frame = 1; frame < ScriptedService::kFrames; ++frame)
    {
        RunFrames(1);
        EXPECT_NE(Facade::pendingSlotLoad, nullptr) << frame;
        EXPECT_NE(Facade::pendingSlotLoadFailed, nullptr) << frame;
    }
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Covers the back end's last frame and one more, by which time the wrapper has resumed and
    // cleared both fields.
    RunFrames(2);
    EXPECT_THAT(TakeLog(), ElementsAre("loaded: slot 2"));
    EXPECT_EQ(Facade::pendingSlotLoad, nullptr);
    EXPECT_EQ(Facade::pendingSlotLoadFailed, nullptr);
}

TEST_F(PlatformServicesTest, StoppingAPendingSlotLoadCallsItsFailureOnce)
{
    UseScriptedService();
    // Comes before any load, so it must leave no trace in the log.
    Facade::StopPendingSlotLoad();
    Start(Facade::LoadSlot(1, TextListener("loaded"), TextListener("failed")));
    RunFrames(1);
    Facade::StopPendingSlotLoad();
    // The first stop already cleared the pending load, so this one finds nothing and the failure
    // is not repeated.
    Facade::StopPendingSlotLoad();
    // Runs past the back end's full length, so a load that was still alive would have logged its
    // "loaded" line.
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(
        TakeLog(),
        ElementsAre("LoadSlot 1", "failed: " + std::string(Morrowcart::ServiceTexts::kSlotLoadCancelled)));
    EXPECT_EQ(Facade::pendingSlotLoad, nullptr);
}

TEST_F(PlatformServicesTest, ASecondSlotSaveCancelsThePendingOne)
{
    UseScriptedService();
    Start(Facade::SaveSlot(S("one"), 1, DoneListener("save 1"), TextListener("save 1")));
    RunFrames(1);
    // The older save's failure is called before the new save reaches the back end, which is why
    // the cancellation stands ahead of "SaveSlot 2" in the log.
    Start(Facade::SaveSlot(S("two"), 2, DoneListener("save 2"), TextListener("save 2")));
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(), ElementsAre("SaveSlot 1",
                                       "save 1: " + std::string(Morrowcart::ServiceTexts::kSlotSaveCancelled),
                                       "SaveSlot 2", "save 2: done"));
    EXPECT_EQ(Facade::pendingSlotSave, nullptr);

    // The wait stop cancels both kinds.
    Start(Facade::SaveSlot(S("three"), 3, DoneListener("save 3"), TextListener("save 3")));
    // A save and a load may be pending side by side; starting the load does not cancel the save.
    Start(Facade::LoadSlot(4, TextListener("load 4"), TextListener("load 4")));
    // Cancels the save first and then the load, and the expected log fixes that order.
    Facade::StopPendingWait();
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(),
                ElementsAre("SaveSlot 3", "LoadSlot 4",
                            "save 3: " + std::string(Morrowcart::ServiceTexts::kSlotSaveCancelled),
                            "load 4: " + std::string(Morrowcart::ServiceTexts::kSlotLoadCancelled)));
}

TEST_F(PlatformServicesTest, ASecondEntryRequestStopsTheFirst)
{
    UseScriptedService();
    Start(Facade::RequestEntries(S("a"), nullptr, nullptr, TextListener("a")));
    RunFrames(1);
    // Kept to show that the second request puts a different coroutine in the field.
    OxlenEngine::Coroutine* first = Facade::runningRequest;
    Start(Facade::RequestEntries(S("b"), nullptr, nullptr, TextListener("b")));
    EXPECT_NE(Facade::runningRequest, first);
    RunFrames(ScriptedService::kFrames + 1);
    // The replaced request ends silently: its listener hears nothing, whereas a replaced slot save
    // gets its failure call.
    EXPECT_THAT(TakeLog(), ElementsAre("RequestEntries a", "RequestEntries b", "RequestEntries b answered"));
}

TEST_F(PlatformServicesTest, TheCreatedServiceAndItsCoroutinesSurviveASceneLoad)
{
    // A single scene load applies the quality settings.
    QualitySettings* quality = Produce<QualitySettings>();
    quality->Reset();
    SetManagerInSlot(kQualitySettingsSlot, quality);
    Facade::Create();
    auto* created = OxlenEngine::AsInstanceOf<Morrowcart::SocialPlatformService>(Facade::service);
    ASSERT_NE(created, nullptr);
    // The ticker runs on the service itself, so it goes on only as long as the service's object
    // does.
    created->StartCoroutine(OxlenEngine::EnumeratorOf(Ticker()));
    RunFrames(1);
    // A single load replaces the current scene, which would take an ordinary object of that scene
    // with it.
    GetSceneManager().LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadSingle);
    RunFrames(1);
    // Tick 1 comes from the start, tick 2 from the frame before the load and tick 3 from the frame
    // after it. Had the service gone with the scene, the log would end at tick 2.
    EXPECT_THAT(TakeLog(), ElementsAre("tick 1", "tick 2", "tick 3"));
    EXPECT_EQ(Text(created->get_gameObject()->get_name()), Morrowcart::ServiceTexts::kServiceObjectName);
    // The facade still answers through the same service, without a second Create.
    EXPECT_TRUE(Facade::WebLinksFlag());
}
} // namespace
