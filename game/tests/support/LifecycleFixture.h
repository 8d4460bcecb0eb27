#pragma once
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/services/SocialPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ScriptedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifecycle_test
{
using services_test::ScriptedService;
namespace api = OxlenEngine;

// The game's script side with an app life cycle awoken on its own object; its start routine stopped and the
// scripted back end (which answers the remote-save query true) made the facade's service, with a
// remote-state indicator and one child prefab. A scene controller stands in the statics with its loaded
// level "Hub" and a resume prompt.
class LifecycleTest : public ServicesTest
{
protected:
    LifecycleTest() : ServicesTest(&services_test::RegisterScriptedService) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::AppLifecycle::InitializeStatics();
        Morrowcart::SceneController::InitializeStatics();
        ScriptedService::remoteSaveAnswer = true;
        ScriptedService::signedIn = true;
        ScriptedService::fetchFailure = false;
        ScriptedService::slotTexts.clear();
        ScriptedService::savedSlotTexts.clear();
        api::Time::set_timeScale(1.0f);
        controller = script_runtime::New<Morrowcart::SceneController>();
        controller->Construct();
        controller->resumePrompt = NewObject("Resume prompt");
        controller->resumePrompt->SetActive(false);
        Morrowcart::SceneController::Instance = controller;
        InScene("Hub");
    }
    void TearDown() override
    {
        api::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    static api::GameObject* NewObject(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject;
    }
    void InScene(const char* level) { controller->loadedLevelName = S(level); }

    // Awake (over the social back end the facade creates), then the start routine again over the scripted
    // one.
    Morrowcart::AppLifecycle* Awaken()
    {
        ReportCapture reports;
        lifecycle = NewComponent<Morrowcart::AppLifecycle>("App");
        EXPECT_EQ(Morrowcart::AppLifecycle::Instance, lifecycle);
        EXPECT_NE(api::AsInstanceOf<Morrowcart::SocialPlatformService>(Morrowcart::PlatformServices::service),
                  nullptr);
        lifecycle->StopAllCoroutines();
        reports.IgnoreMode(kReportScriptLog, "the awakening logs its start steps");
        service = NewComponent<ScriptedService>("scripted");
        Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(service);
        lifecycle->remoteStateIndicator = NewObject("Indicator");
        lifecycle->childPrefabs = Morrowcart::NewArray<api::GameObject*>(1);
        (*lifecycle->childPrefabs)[0] = NewObject("Child");
        return lifecycle;
    }
    void StartRoutine() { lifecycle->StartCoroutine(api::EnumeratorOf(lifecycle->StartRoutine())); }

    // Frames until the start routine is ready (at most 40) and one more: what happened in each, in order.
    std::vector<std::string> RunToReady()
    {
        std::vector<std::string> events;
        ReportCapture reports;
        reports.Ignore(" refused: it does not end with the end marker",
                       "the scripted back end's save text is no save file");
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        size_t reportsSeen = 0;
        StartRoutine();
        for (int frame = 1, last = 40; frame <= last; ++frame)
        {
            const bool wasReady = lifecycle->ready;
            const bool servicesWereReady = lifecycle->servicesReady;
            const bool hadAchievements = lifecycle->achievements != nullptr;
            RunFrames(1);
            // The store's hand-offs of its saves are not steps of the start.
            for (const std::string& line : TakeLog())
                if (!line.starts_with("SaveAll"))
                    events.push_back(std::to_string(frame) + " " + line);
            if (!servicesWereReady && lifecycle->servicesReady)
                events.push_back(std::to_string(frame) + " services ready, children " +
                                 std::to_string(lifecycle->get_transform()->get_childCount()));
            if (!hadAchievements && lifecycle->achievements != nullptr)
                events.push_back(std::to_string(frame) + " achievements");
            for (; reportsSeen < reports.Reports().size(); ++reportsSeen)
            {
                const std::string& text = reports.Reports()[reportsSeen].text;
                if (text == Morrowcart::SceneTexts::kStoreStartLog ||
                    text == Morrowcart::SceneTexts::kRemoteEmptyLog ||
                    text == Morrowcart::SceneTexts::kRemoteMergeLog ||
                    text == Morrowcart::SceneTexts::kRemoteMergedLog ||
                    text == Morrowcart::SceneTexts::kRemoteLoadEndedLog ||
                    text == Morrowcart::SceneTexts::kSlotSentLog)
                    events.push_back(std::to_string(frame) + " " + text);
            }
            if (!wasReady && lifecycle->ready)
            {
                events.push_back(std::to_string(frame) + " ready");
                last = frame + 1;
            }
        }
        return events;
    }

    Morrowcart::SceneController* controller = nullptr;
    Morrowcart::AppLifecycle* lifecycle = nullptr;
    ScriptedService* service = nullptr;
};
} // namespace lifecycle_test
