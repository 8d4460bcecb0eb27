#pragma once
#include "Platform/ConsolePad/ConsolePad.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/input/ConsolePadSource.h"
#include "game/input/InputHub.h"
#include "game/input/InputProfiles.h"
#include "game/input/NamedInputSource.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/input/UIManager.h"
#include "support/GameSceneFixture.h"
#include "support/InputEventRecorder.h"

#include <string>
#include <vector>

// The input layer in frames of the player loop (1/8 s of real time each): both players in the dual-stick
// mode, no hub, no source, no outcome record, nothing reported by the console pad layer; keys are pressed
// and let go on the input manager before a frame.
class InputSceneTest : public GameSceneTest
{
protected:
    explicit InputSceneTest(script_runtime::ImageRegistration registerTestImage = &NoTestClasses)
        : GameSceneTest(registerTestImage)
    {
    }

    void SetUp() override
    {
        GameSceneTest::SetUp();
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        Morrowcart::InputHub::InitializeStatics();
        Morrowcart::NamedInputSource::InitializeStatics();
        Morrowcart::ConsolePadSource::InitializeStatics();
        Morrowcart::InputProfiles::InitializeStatics();
        ConsolePad::Testing::Reset();
    }
    void TearDown() override
    {
        ConsolePad::Testing::Reset();
        GameSceneTest::TearDown();
    }

    static void Press(int32_t keyCode) { GetInputManager().SetKeyState(keyCode, true); }
    static void Release(int32_t keyCode) { GetInputManager().SetKeyState(keyCode, false); }

    // The hub made on demand, its warning and the pad maps' binding lines expected.
    Morrowcart::InputHub* MadeHub()
    {
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
        return Morrowcart::InputHub::get_Instance();
    }

    // A kit UI manager whose keyboard focus is a text field (on an inactive object).
    void FocusATextField()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras");
        GameObject* managerObject = NewGameObject("UI", false);
        auto* manager =
            AddBehaviour<SpriteUI::UIManager>(managerObject, "", "UIManager", SpriteUI::kSpriteUIImageName);
        managerObject->Activate();
        GameObject* fieldObject = NewGameObject("Field", false);
        auto* field =
            AddBehaviour<ScriptingObject>(fieldObject, "", "UITextField", SpriteUI::kSpriteUIImageName);
        manager->focusObj = reinterpret_cast<SpriteUI::IUIObject*>(field);
    }

    static constexpr int32_t kEscape = 27;
    static constexpr int32_t kSpace = 32;
    static constexpr int32_t kA = 97;
    static constexpr int32_t kD = 100;
    static constexpr int32_t kJ = 106;
    static constexpr int32_t kL = 108;
    static constexpr int32_t kW = 119;
    static constexpr int32_t kRightArrow = 275;

private:
    static void NoTestClasses(script_runtime::ImageBuilder&) {}
};
