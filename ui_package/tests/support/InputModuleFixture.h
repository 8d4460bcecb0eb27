#pragma once
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventSystem.h"

#include <optional>

// An event system with one input module of the test's choice, run frame by frame through the player loop
// (1/8 second frames); a raycaster of the test image hands the modules the object "under the pointer" that
// the test points at. The mouse is the input manager's (position and button keys); keys go through the input
// manager too, so "went down this frame" holds for the frame after the test pressed them.
class InputModuleTest : public UIPackageTest
{
protected:
    static constexpr int32_t kLeftButton = kFirstMouseButtonKeyCode;
    static constexpr int32_t kRightButton = kFirstMouseButtonKeyCode + 1;

    void SetUp() override
    {
        UIPackageTest::SetUp();
        frames.emplace();
        system = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
        caster = Add<ListedRaycaster>(NewObject("Caster"), "ListedRaycaster");
        g_LastClickCount = 0;
    }
    void TearDown() override
    {
        frames.reset();
        UIPackageTest::TearDown();
    }

    // The module of the class on the event system's object.
    template <typename Module> Module* AddModule(const char* className)
    {
        return Add<Module>(system->get_gameObject(), className);
    }

    void PointAt(OxlenEngine::GameObject* target)
    {
        caster->hits->Clear();
        if (target != nullptr)
            caster->AddHit(target, 1.0f);
    }
    static void MouseAt(float x, float y) { GetInputManager().SetMousePosition(Vector2f(x, y)); }
    static void Key(int32_t keyCode, bool down) { GetInputManager().SetKeyState(keyCode, down); }
    static void Key(const char* name, bool down) { Key(KeyNameToCode(name), down); }

    void Frame() { frames->Run(); }
    // One frame; then what the handlers saw in it, the trace emptied.
    std::vector<std::string> FrameTrace()
    {
        Frame();
        std::vector<std::string> seen = g_Trace;
        g_Trace.clear();
        return seen;
    }

    std::optional<PlayerLoopFrames> frames;
    UIPackage::EventSystem* system = nullptr;
    ListedRaycaster* caster = nullptr;
};
