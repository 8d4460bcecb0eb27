/*
 * Plays the game's scene flow in the running player: level changes, restarts and the loss of
 * window focus, checked frame by frame. The fixture finds behaviours by the name of their game
 * object, counts scene objects and runs frames until a level or the life-cycle object is ready.
 * Progress is read mostly from static state such as `SceneController::GameTime`,
 * `AppLifecycle::Instance` and `ScreenSwitcher::requestedPanel`, which each scene load can change.
 * The tests therefore keep pointers from before a load and compare them afterwards, to tell a
 * surviving object from a new one.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/services/ServiceTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"
#include "support/GameScenesFixture.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/GameScenes.h"

#include <ostream>
#include <string>
#include <utility>

namespace
{
namespace api = OxlenEngine;

class GameFlowSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    // Goes from the engine's game object to its script-side wrapper, made on first use, and asks
    // that for the component by its C++ type. Null when the scene has no object of the name, so
    // callers assert on the result before using it.
    template <typename T> static T* Behaviour(const char* objectName)
    {
        GameObject* gameObject = FindSceneGameObject(objectName);
        if (gameObject == nullptr)
            return nullptr;
        return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject))->GetComponent<T>();
    }

    // Frames until the level is the one loaded (at most 40); the frames run.
    static int RunUntilLoaded(const std::string& level)
    {
        // The count is 0 when the level is already loaded and 40 when the wait gave up, so a
        // caller's small upper bound on it also proves that the load happened.
        int frames = 0;
        while (LoadedLevel() != level && frames < 40)
        {
            RunFrame();
            ++frames;
        }
        return frames;
    }
    // The game objects and behaviours of the scenes (no assets), and the scene's game objects of the name.
    struct SceneObjectCounts
    {
        size_t gameObjects = 0;
        size_t behaviours = 0;
        bool operator==(const SceneObjectCounts&) const = default;
        // GoogleTest prints both counts through this when a comparison of two counts fails.
        friend std::ostream& operator<<(std::ostream& out, const SceneObjectCounts& counts)
        {
            return out << counts.gameObjects << " game objects, " << counts.behaviours << " behaviours";
        }
    };
    static SceneObjectCounts CountSceneObjects()
    {
        SceneObjectCounts counts;
        // Each pair carries a pointer to the field it fills, so one loop body counts both classes.
        for (const auto& [classID, count] : {std::pair{ClassID::GameObject, &counts.gameObjects},
                                             std::pair{ClassID::MonoBehaviour, &counts.behaviours}})
        {
            dynamic_array<Object*> objects(kMemTempAlloc);
            FindObjectsOfClass(classID, objects, true);
            for (Object* object : objects)
                *count += object->IsPersistent() ? 0 : 1;
        }
        return counts;
    }
    static size_t CountSceneGameObjects(const std::string& name)
    {
        dynamic_array<Object*> gameObjects(kMemTempAlloc);
        FindObjectsOfClass(ClassID::GameObject, gameObjects, true);
        size_t count = 0;
        // Persistent objects are skipped here as well, so an asset of the same name does not add
        // to the count.
        for (Object* gameObject : gameObjects)
            count += !gameObject->IsPersistent() && name == gameObject->GetName() ? 1 : 0;
        return count;
    }

    // Frames until the life-cycle object's start has ended (at most 40).
    static void RunUntilReady()
    {
        // The instance is dereferenced at once, so it must exist on entry; after a restart the
        // caller first waits for the new one.
        for (int frame = 0; frame < 40 && !Morrowcart::AppLifecycle::Instance->ready; ++frame)
            RunFrame();
        // A fatal assertion leaves only this helper, not the test that called it; a test that must
        // stop has to ask HasFatalFailure().
        ASSERT_TRUE(Morrowcart::AppLifecycle::Instance->ready);
    }
};

TEST_F(GameFlowSceneTest, LevelsLoadBehindTheCoverAndTheControllerSurvivesThem)
{
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kBootScene);
    Morrowcart::SceneController* controller = Morrowcart::SceneController::Instance;
    ASSERT_NE(controller, nullptr);
    RunFrame();
    RunFrame();
    RunFrame();

    // Frame 3: one loader; the menu loads on the first update after a second of game time.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(Morrowcart::SceneTexts::kMenuScene));
    ASSERT_TRUE(Morrowcart::SceneController::IsTransitionActive());
    api::GameObject* loader = Morrowcart::SceneController::ActiveLoader;
    const float requested = Morrowcart::SceneController::GameTime;
    // The boot scene must still be loaded before every frame that starts within the second.
    // Requested at 0.05, for example, the loop ends with the first frame that takes the game time
    // past 1.05. It has no frame limit and relies on the game time advancing.
    while (Morrowcart::SceneController::GameTime <= requested + 1.0f)
    {
        EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kBootScene) << Morrowcart::SceneController::GameTime;
        RunFrame();
    }
    EXPECT_LE(RunUntilLoaded(std::string(Morrowcart::SceneTexts::kMenuScene)), 2);
    EXPECT_EQ(Morrowcart::SceneController::Instance, controller);
    // Equal pointers alone would not show that the controller lives: the conversion to bool is
    // false for a destroyed object even while its pointer is not null.
    EXPECT_TRUE(api::Object::op_Implicit(controller));
    EXPECT_GT(Morrowcart::SceneController::GameTime, requested + 1.0f);
    EXPECT_FALSE(api::Object::op_Implicit(loader));

    // The same name again makes no loader.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(Morrowcart::SceneTexts::kMenuScene));
    EXPECT_FALSE(Morrowcart::SceneController::IsTransitionActive());

    // A panel after the cover: the menu's switcher shows it.
    auto* switcher = Behaviour<Morrowcart::ScreenSwitcher>("Menu Switcher");
    ASSERT_NE(switcher, nullptr);
    api::GameObject* options = (*switcher->entries)[1]->panelObject;
    Morrowcart::SceneController::ShowPanelAfterTransition(switcher, options);
    for (int frame = 0; frame < 12 && switcher->currentPanel != options; ++frame)
        RunFrame();
    EXPECT_EQ(switcher->currentPanel, options);
    EXPECT_TRUE(options->get_activeSelf());

    // Skipping the cover loads on the loader's first update.
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    EXPECT_LE(RunUntilLoaded(std::string(Morrowcart::SceneTexts::kHubScene)), 3);
    api::GameObject* hubRoot = Morrowcart::SceneController::HubRoot;
    ASSERT_TRUE(api::Object::op_Implicit(hubRoot));

    // From the hub an ordinary level is added and the hub's root hidden; back to the hub it shows again.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Camp"));
    // The wait looks for the added level's root object by name, not for a change of the loaded
    // level.
    for (int frame = 0;
         frame < 14 &&
         FindSceneGameObject(std::string(Morrowcart::SceneTexts::kLevelRootName).c_str()) == nullptr;
         ++frame)
        RunFrame();
    EXPECT_NE(FindSceneGameObject(std::string(Morrowcart::SceneTexts::kLevelRootName).c_str()), nullptr);
    EXPECT_FALSE(hubRoot->get_activeSelf());
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene));
    for (int frame = 0; frame < 14 && !hubRoot->get_activeSelf(); ++frame)
        RunFrame();
    EXPECT_TRUE(hubRoot->get_activeSelf());
    // The same root object is back, so the hub was hidden and shown again and not loaded anew.
    EXPECT_EQ(Morrowcart::SceneController::HubRoot, hubRoot);
}

TEST_F(GameFlowSceneTest, ARestartToAPanelReloadsTheBootSceneWhoseSwitcherShowsIt)
{
    Morrowcart::AppLifecycle* first = Morrowcart::AppLifecycle::Instance;
    ASSERT_NE(first, nullptr);
    Morrowcart::MenuNavigator* firstNavigator = Morrowcart::MenuNavigator::get_Instance();
    ASSERT_TRUE(api::Object::op_Implicit(firstNavigator));
    auto* restarter = Behaviour<Morrowcart::LevelRestarter>("Restarter");
    ASSERT_NE(restarter, nullptr);
    restarter->RestartToPanel();
    // Read before any frame runs: the request is static, so it is there for the switcher of the
    // reloaded scene.
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::ScreenSwitcher::requestedPanel),
              Morrowcart::SceneTexts::kRestartPanelName);
    // The instance may pass through null between the old object and the new one, so both states
    // keep the wait going.
    for (int frame = 0; frame < 10 && (Morrowcart::AppLifecycle::Instance == first ||
                                       Morrowcart::AppLifecycle::Instance == nullptr);
         ++frame)
        RunFrame();
    ASSERT_NE(Morrowcart::AppLifecycle::Instance, nullptr);
    EXPECT_FALSE(api::Object::op_Implicit(first));
    EXPECT_NE(Morrowcart::AppLifecycle::Instance, first);
    // The reloaded boot scene's navigator is the instance: the old one was gone before it woke.
    EXPECT_FALSE(api::Object::op_Implicit(firstNavigator));
    EXPECT_TRUE(api::Object::op_Implicit(Morrowcart::MenuNavigator::get_Instance()));
    auto* switcher = Behaviour<Morrowcart::ScreenSwitcher>("Boot Switcher");
    ASSERT_NE(switcher, nullptr);
    // The scene's message to the switcher shows the requested panel.
    static_cast<api::Component*>(switcher)->SendMessage(Morrowcart::NewString("ShowRequestedPanel"), nullptr,
                                                        api::SendMessageOptions(1));
    // No frame runs after the message, so the switcher has to show the panel within the call.
    ASSERT_NE(switcher->currentPanel, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(switcher->currentPanel->get_name()),
              Morrowcart::SceneTexts::kRestartPanelName);
}

TEST_F(GameFlowSceneTest, RestartsTearDownThePersistentObjectsTheBootSceneMakesAgain)
{
    // The first restart begins from a finished start, as the later ones do, since each round ends
    // by waiting for readiness.
    RunUntilReady();
    const auto restart = []
    {
        Morrowcart::AppLifecycle* before = Morrowcart::AppLifecycle::Instance;
        auto* restarter = Behaviour<Morrowcart::LevelRestarter>("Restarter");
        ASSERT_NE(restarter, nullptr);
        restarter->Restart();
        // The liveness test also covers an instance that is destroyed but whose pointer is not
        // null.
        for (int frame = 0; frame < 10 && (Morrowcart::AppLifecycle::Instance == before ||
                                           !api::Object::op_Implicit(Morrowcart::AppLifecycle::Instance));
             ++frame)
            RunFrame();
        ASSERT_TRUE(api::Object::op_Implicit(Morrowcart::AppLifecycle::Instance));
        RunUntilReady();
    };
    restart();
    // The baseline is taken after one restart, so that both sides of the comparison are restarted
    // scenes.
    const SceneObjectCounts afterOne = CountSceneObjects();
    // Rounds 2 to 50 are 49 more restarts: a single object left behind by each would raise the
    // count by 49. A fatal failure inside the lambda ends only that round, hence the check in the
    // condition.
    for (int round = 2; round <= 50 && !HasFatalFailure(); ++round)
        restart();
    EXPECT_EQ(CountSceneObjects(), afterOne);
    // Equal totals would miss a duplicate that was already there after the first restart, so the
    // persistent objects are also counted by name.
    EXPECT_EQ(CountSceneGameObjects("Scene Controller"), 1u);
    EXPECT_EQ(CountSceneGameObjects(std::string(Morrowcart::ServiceTexts::kServiceObjectName)), 1u);
    EXPECT_EQ(CountSceneGameObjects("App"), 1u);
    EXPECT_EQ(CountSceneGameObjects("Menu Navigator"), 1u);
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kBootScene);
    // The fresh controller runs the game on: a level loads behind the cover.
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kMenuScene), true);
    EXPECT_LE(RunUntilLoaded(std::string(Morrowcart::SceneTexts::kMenuScene)), 3);
}

TEST_F(GameFlowSceneTest, TheWindowLosingFocusPausesTheGameAndRegainingItResumesIt)
{
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    RunUntilLoaded(std::string(Morrowcart::SceneTexts::kHubScene));
    RunUntilReady();
    // Time must be running beforehand, or the zero below would not show that losing focus caused
    // the pause.
    ASSERT_EQ(api::Time::get_timeScale(), 1.0f);
    UIApplication::SharedApplication()->ResignActive();
    // The pause takes effect within the call, with no frame in between, while the resume is
    // checked after one frame.
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    UIApplication::SharedApplication()->BecomeActive();
    RunFrame();
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
}
} // namespace
