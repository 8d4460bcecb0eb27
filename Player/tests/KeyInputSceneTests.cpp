/*
 * Feeds SDL key events to the running player and checks what a listener of the input registry
 * hears, in exact order. Keys are injected between frames and take effect in the next frame run;
 * the recorder gathers the events until Take hands them over. A pressed button is reported once,
 * while its axes repeat in each frame the key is held.
 */
#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTexts.h"
#include "game/tests/support/InputEventRecorder.h"
#include "support/InjectedKeys.h"
#include "support/PlayerBundleFixture.h"

#include <string>
#include <vector>

namespace
{
using B = Morrowcart::ButtonAction;
using A = Morrowcart::AxisAction;
using S = Morrowcart::ButtonState;

class KeyInputSceneTest : public PlayerBundleTest
{
};

TEST_F(KeyInputSceneTest, SdlKeysReachAListenerOfTheRegistryAsTheHubsEvents)
{
    console->Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand),
                    "the listener's subscription makes the hub");
    console->Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                    "the hub binds its joystick maps");
    console->Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile),
                    "no joystick profile is registered");
    RunFrame();
    RunFrame();
    InputEventRecorder recorder;
    Morrowcart::InputSourceRegistry::SubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());

    // From frame 3: d held for two frames, then Escape as well.
    InjectKey(SDL_KEYDOWN, SDLK_d);
    RunFrame();
    RunFrame();
    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrame();
    // No frame runs between these releases and the first Take, so the releases are not among the
    // events it returns.
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    InjectKey(SDL_KEYUP, SDLK_d);

    const std::string keyboard(Morrowcart::InputTexts::kKeyboardProfile1);
    // Three frames: d gives Right and both axes, then the axes alone, then Escape adds Back and
    // Menu before the axes repeat.
    const std::vector<RecordedInputEvent> expected = {
        ButtonEvent(B::Right, S::Pressed, keyboard),
        AxisEvent(A::AltMoveX, 1, keyboard),
        AxisEvent(A::MoveX, 1, keyboard),
        AxisEvent(A::AltMoveX, 1, keyboard),
        AxisEvent(A::MoveX, 1, keyboard),
        ButtonEvent(B::Back, S::Pressed, keyboard),
        ButtonEvent(B::Menu, S::Pressed, keyboard),
        AxisEvent(A::AltMoveX, 1, keyboard),
        AxisEvent(A::MoveX, 1, keyboard),
    };
    EXPECT_EQ(recorder.Take(), expected);
    RunFrame();
    // Right comes between Escape's two actions although d was released last, so the order is not
    // that of the keys. No axis event follows a release.
    const std::vector<RecordedInputEvent> released = {ButtonEvent(B::Back, S::Released, keyboard),
                                                      ButtonEvent(B::Right, S::Released, keyboard),
                                                      ButtonEvent(B::Menu, S::Released, keyboard)};
    EXPECT_EQ(recorder.Take(), released);
    // The recorder is a local, so its handlers must leave the registry before it goes.
    Morrowcart::InputSourceRegistry::UnsubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());
}
} // namespace
