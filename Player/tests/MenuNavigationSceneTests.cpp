#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/input/InputTexts.h"
#include "game/input/MenuNavigator.h"
#include "game/input/NavigatorTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/InjectedKeys.h"
#include "support/KitSceneLookups.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/KitScene.h"

#include <string>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::MenuNavigator;

constexpr const char* kNextScene = "Assets/Scenes/Next.scene";
constexpr float kClickInterval = 1.0f;
constexpr float kHoldOffTime = 1.0f;

// The counter "Counter <button>" that the button invokes.
bool AddCounterFor(DataFolderContent& content, SpriteUI::UIButton* button, const std::string& buttonName)
{
    MonoScript* script = Produce<MonoScript>();
    script->Init("", "ClickCounter", "Tests", scene_scripts::kImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    GameObject& counterObject = CreateGameObject(("Counter " + buttonName).c_str(), "Transform", nullptr);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    counterObject.AddComponentInternal(behaviour);
    content.sceneGameObjects.push_back(&counterObject);
    content.sharedAssets.push_back(script);
    button->invokeTarget = static_cast<api::MonoBehaviour*>(behaviour->GetInstance());
    button->invokeMethod = ScriptingStringNew("OnClick");
    button->navSelectable = true;
    return button->invokeTarget != nullptr;
}

// The built-in tag "MainCamera".
constexpr uint16_t kMainCameraTag = 5;

// A menu of the kit's scene driven by the ray pointer: the buttons A, B and C left to right on y = 0 and the
// back button "Back" below A, each with its counter; the toggle stays out of the navigation.
bool AddMenuScene(DataFolderContent& content, int32_t priorityOfA)
{
    const KitSceneControls controls = AddKitScene(content, SpriteUI::PointerSource::RayOnly);
    SpriteUI::UIButton* c = AddKitButton(content, "C", 2.0f * kKitControlSpacing, 0.0f);
    SpriteUI::UIButton* back = AddKitButton(content, "Back", 0.0f, -kKitControlSpacing);
    if (controls.a == nullptr || c == nullptr || back == nullptr)
        return false;
    controls.a->navPriority = priorityOfA;
    back->navFirstSelection = true;
    return AddCounterFor(content, controls.a, "A") && AddCounterFor(content, controls.b, "B") &&
           AddCounterFor(content, c, "C") && AddCounterFor(content, back, "Back");
}

// The player on the menu scene and a second scene of the same menu whose A has the navigation priority (the
// rays hit the real colliders); the navigator "Navigator"
// (kept across loads) is made once the player runs.
class MenuNavigationPlayerTest : public PlayerBundleTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override
    {
        if (!AddMenuScene(content, 0))
            return false;
        // The next scene's manager wakes as the scene is built, beside this scene's: it is its scene's
        // instance.
        SpriteUI::UIManager::instance = nullptr;
        DataFolderContent next;
        if (!AddMenuScene(next, 1))
            return false;
        // The first scene has the folder's main camera; the next one gets its own, from which its input
        // manager casts.
        GameObject& camera = CreateGameObject("Main Camera", "Transform", nullptr);
        camera.SetTag(kMainCameraTag);
        AddMainCameraView(camera);
        next.sceneGameObjects.push_back(&camera);
        content.furtherScenes.push_back({kNextScene, next.sceneGameObjects});
        content.sharedAssets.insert(content.sharedAssets.end(), next.sharedAssets.begin(),
                                    next.sharedAssets.end());
        return true;
    }

    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        console->Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand), "the navigator makes the hub");
        console->Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                        "the hub binds its joysticks");
        console->Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile), "no joystick profile");
        console->Ignore(std::string(Morrowcart::NavigatorTexts::kFirstPriorityControl), "the next scene's A");
        AimRayPointer();
        auto* types = Morrowcart::NewArray<ScriptingObject*>(1);
        (*types)[0] = api::SystemTypeOf<MenuNavigator>();
        auto* navigatorObject = script_runtime::New<api::GameObject>();
        navigatorObject->ConstructWithComponents(Morrowcart::NewString("Navigator"), types);
        MenuNavigator* navigator = navigatorObject->GetComponent<MenuNavigator>();
        ASSERT_EQ(MenuNavigator::get_Instance(), navigator);
        navigator->clickInterval = kClickInterval;
        navigator->holdOffTime = kHoldOffTime;
    }

    // The kit's ray pointer casts from the kit scene's ray origin along +z.
    static void AimRayPointer()
    {
        SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
        ASSERT_NE(manager, nullptr);
        GameObject* origin = FindSceneGameObject(kKitRayOriginName);
        ASSERT_NE(origin, nullptr);
        manager->rayTransform =
            static_cast<api::Transform*>(GetOrCreateScriptingWrapper(origin->GetTransformComponent()));
        manager->rayDepth = 1000.0f;
    }

    void Tap(SDL_Keycode key)
    {
        InjectKey(SDL_KEYDOWN, key);
        RunFrame();
        InjectKey(SDL_KEYUP, key);
        RunFrame();
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }
    static std::string Focused()
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        if (navigator == nullptr || !api::Object::op_Implicit(navigator->current))
            return "";
        return script_runtime::StringToUtf8(navigator->current->get_name());
    }
    static int32_t Clicks(const char* button)
    {
        auto* counter = SceneBehaviour<ClickCounter>((std::string("Counter ") + button).c_str());
        return counter != nullptr ? counter->clicks : -1;
    }
};

TEST_F(MenuNavigationPlayerTest, KeysMoveTheFocusAndPressTheButtonsThroughTheRayPointerAcrossALoad)
{
    RunFrames(2);
    ASSERT_NE(MenuNavigator::get_Instance(), nullptr);

    // Held for four frames, the right arrow moves one button; pressed again, one more.
    InjectKey(SDL_KEYDOWN, SDLK_RIGHT);
    RunFrames(4);
    EXPECT_EQ(Focused(), "B");
    InjectKey(SDL_KEYUP, SDLK_RIGHT);
    RunFrames(2);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "C");

    // Space presses C once, as a touch would; a second press within the interval is refused.
    Tap(SDLK_SPACE);
    RunFrames(2);
    Tap(SDLK_SPACE);
    RunFrames(2);
    EXPECT_EQ(Clicks("C"), 1);
    EXPECT_EQ(Clicks("A") + Clicks("B") + Clicks("Back"), 0);

    // Escape presses the back button.
    RunFrames(8);
    Tap(SDLK_ESCAPE);
    RunFrames(2);
    EXPECT_EQ(Focused(), "Back");
    EXPECT_EQ(Clicks("Back"), 1);
    EXPECT_EQ(Clicks("C"), 1);

    // In the next scene the focus reaches its buttons; the default selection (its A) holds presses off.
    api::Application::LoadLevelByIndex(1);
    RunFrames(2);
    ASSERT_EQ(script_runtime::StringToUtf8(api::Application::get_loadedLevelName()), "Next");
    ASSERT_EQ(Clicks("Back"), 0);
    AimRayPointer();
    RunFrames(8);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "B");
    RunFrames(2);
    EXPECT_EQ(Focused(), "A");
    Tap(SDLK_SPACE);
    RunFrames(2);
    EXPECT_EQ(Clicks("A"), 0);
    RunFrames(8);
    Tap(SDLK_SPACE);
    RunFrames(2);
    EXPECT_EQ(Clicks("A"), 1);
    EXPECT_EQ(Clicks("B"), 0);
}
} // namespace
