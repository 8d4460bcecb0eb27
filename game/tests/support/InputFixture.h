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

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One event a source raised: a button event (state given) or an axis event (value given).
struct RecordedInputEvent
{
    bool button;
    int32_t action;
    int32_t state;
    std::string device;
    int32_t index;
    float value;

    bool operator==(const RecordedInputEvent&) const = default;
};

inline void PrintTo(const RecordedInputEvent& event, std::ostream* out)
{
    *out << (event.button ? "button " : "axis ") << event.action << " state " << event.state << " value "
         << event.value << " from \"" << event.device << "\" " << event.index;
}

inline RecordedInputEvent ButtonEvent(Morrowcart::ButtonAction action, Morrowcart::ButtonState state,
                                      std::string device, int32_t index = 0)
{
    return {true, static_cast<int32_t>(action), static_cast<int32_t>(state), std::move(device), index, 0.0f};
}
inline RecordedInputEvent AxisEvent(Morrowcart::AxisAction action, float value, std::string device,
                                    int32_t index = 0)
{
    return {false, static_cast<int32_t>(action), 0, std::move(device), index, value};
}

// Handlers of the input layer's two kinds that record every event they get, in order.
class InputEventRecorder
{
public:
    InputEventRecorder() { s_Events.clear(); }
    ~InputEventRecorder() { s_Events.clear(); }

    Morrowcart::ButtonEventHandler* ButtonHandler()
    {
        return static_cast<Morrowcart::ButtonEventHandler*>(OxlenEngine::Delegate::FromNativeFunction(
            script_runtime::ClassOf<Morrowcart::ButtonEventHandler>(), reinterpret_cast<void*>(&ButtonThunk),
            &ButtonThunk));
    }
    Morrowcart::AxisEventHandler* AxisHandler()
    {
        return static_cast<Morrowcart::AxisEventHandler*>(OxlenEngine::Delegate::FromNativeFunction(
            script_runtime::ClassOf<Morrowcart::AxisEventHandler>(), reinterpret_cast<void*>(&AxisThunk), &AxisThunk));
    }

    // The events so far; Take also forgets them.
    const std::vector<RecordedInputEvent>& Events() const { return s_Events; }
    std::vector<RecordedInputEvent> Take() { return std::exchange(s_Events, {}); }

private:
    static ScriptingObject* ButtonThunk(void*, void** arguments)
    {
        s_Events.push_back({true, *static_cast<int32_t*>(arguments[0]), *static_cast<int32_t*>(arguments[1]),
                            Morrowcart::Utf8(static_cast<ScriptingString*>(arguments[2])),
                            *static_cast<int32_t*>(arguments[3]), 0.0f});
        return nullptr;
    }
    static ScriptingObject* AxisThunk(void*, void** arguments)
    {
        s_Events.push_back({false, *static_cast<int32_t*>(arguments[0]), 0,
                            Morrowcart::Utf8(static_cast<ScriptingString*>(arguments[1])),
                            *static_cast<int32_t*>(arguments[2]), *static_cast<float*>(arguments[3])});
        return nullptr;
    }

    static inline std::vector<RecordedInputEvent> s_Events;
};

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
        reports.Ignore("", "the hub is made on demand and binds its joystick maps");
        return Morrowcart::InputHub::get_Instance();
    }

    // A kit UI manager whose keyboard focus is a text field (on an inactive object).
    void FocusATextField()
    {
        ReportCapture reports;
        reports.Ignore("", "the kit's manager starts without cameras and physics");
        GameObject* managerObject = NewGameObject("UI", false);
        auto* manager = AddBehaviour<SpriteUI::UIManager>(managerObject, "", "UIManager",
                                                          SpriteUI::kSpriteUIImageName);
        managerObject->Activate();
        GameObject* fieldObject = NewGameObject("Field", false);
        auto* field = AddBehaviour<ScriptingObject>(fieldObject, "", "UITextField", SpriteUI::kSpriteUIImageName);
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
