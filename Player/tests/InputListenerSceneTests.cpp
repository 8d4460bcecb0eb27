#include "game/field/ArcadeRunManager.h"
#include "game/field/FieldController.h"
#include "game/field/PanTarget.h"
#include "game/field/SteeringBody.h"
#include "game/input/FieldPanInput.h"
#include "game/input/InputTexts.h"
#include "game/input/PauseMenuInput.h"
#include "game/screens/TitleTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"

#include <string>

namespace
{
namespace api = OxlenEngine;

// The game's scenes on the player with listeners made once the title shows; keys injected as the window
// system hands them over reach the listeners through the input hub.
class InputListenerSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        console->Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                        "the hub binds its joysticks");
        console->Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile), "no joystick profile");
    }
    static api::GameObject* NewObject(const char* name, bool active = true)
    {
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(Morrowcart::NewString(name));
        object->SetActive(active);
        return object;
    }
    void Hold(SDL_Keycode key, int frames)
    {
        InjectKey(SDL_KEYDOWN, key);
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
        InjectKey(SDL_KEYUP, key);
        RunFrame();
    }
};

TEST_F(InputListenerSceneTest, TheArrowKeysPanTheFieldOnlyWhileLockedAndEscapeWorksThePauseMenu)
{
    // The boot scene hands on to the title a moment after the start, a moment that the start's own repaints
    // measure on the real clock: objects made in the boot scene would go with it at one of the test's frames
    // or another. The title stays.
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::TitleTexts::kTitleScene; }));
    RunFrame();
    // Not awake: the listener needs the controller's area kind and pan object, not a started field.
    api::GameObject* fieldObject = NewObject("Field", false);
    auto* field = fieldObject->AddComponent<Morrowcart::FieldController>();
    api::GameObject* panObject = NewObject("Pan");
    auto* pan = panObject->AddComponent<Morrowcart::PanTarget>();
    panObject->get_transform()->set_localPosition({1299.5f, 199.5f, 0.0f});
    pan->point = {1299.5f, 199.5f};
    field->panObject = panObject;
    api::GameObject* listenerObject = NewObject("Pan Input", false);
    listenerObject->AddComponent<Morrowcart::FieldPanInput>()->fieldController = field;
    listenerObject->SetActive(true);

    Hold(SDLK_RIGHT, 3);
    EXPECT_EQ(pan->point.x, 1299.5f) << "the field's input is not locked";
    field->areaKind = 5;
    Hold(SDLK_RIGHT, 3);
    EXPECT_EQ(pan->point.x, 1300.0f);
    EXPECT_EQ(panObject->get_transform()->get_localPosition().x, 1300.0f);
    Hold(SDLK_UP, 3);
    EXPECT_EQ(pan->point.y, 200.0f);

    // The run manager's object stays inactive: only its end panels are read.
    auto* game = NewObject("Arcade", false)->AddComponent<Morrowcart::ArcadeRunManager>();
    game->endPanel2 = NewObject("Menu");
    game->endPanel = NewObject("Game Over", false);
    api::GameObject* menuObject = NewObject("Pause Input", false);
    auto* menu = menuObject->AddComponent<Morrowcart::PauseMenuInput>();
    menu->game = game;
    menu->body = NewObject("Vehicle", false)->AddComponent<Morrowcart::SteeringBody>();
    menu->panelA = NewObject("Panel A");
    menu->panelB = NewObject("Panel B");
    menuObject->SetActive(true);
    EXPECT_TRUE(menu->running);

    Hold(SDLK_ESCAPE, 1);
    EXPECT_TRUE(menu->menuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    Hold(SDLK_ESCAPE, 1);
    EXPECT_FALSE(menu->menuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);

    game->endPanel->SetActive(true);
    RunFrame();
    EXPECT_TRUE(menu->menuOpen);
    Hold(SDLK_ESCAPE, 1);
    EXPECT_TRUE(menu->menuOpen) << "the game is over";
    api::Time::set_timeScale(1.0f);
}
} // namespace
